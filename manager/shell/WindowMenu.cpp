#include "WindowMenu.h"

#include "language/Language.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/menus.h"

#include <cstdint>
#include <map>

namespace {

constexpr win::UINT IdStep = 16;
constexpr win::UINT FirstId = IdStep;
constexpr win::UINT IdLimit = 0xF000; // the system's commands start here

class TMenuIds {
public:
    win::UINT Find(const vcl::TComponent* object) const {
        const auto it = FIds.find(object);
        return it == FIds.end() ? 0 : it->second;
    }
    vcl::TComponent* Object(win::UINT id) const {
        const auto it = FObjects.find(id & ~(IdStep - 1));
        return it == FObjects.end() ? nullptr : it->second;
    }
    win::UINT Assign(vcl::TComponent* object);
    void Release(const vcl::TComponent* object) {
        const auto it = FIds.find(object);
        if (it == FIds.end())
            return;
        FObjects.erase(it->second);
        FIds.erase(it);
    }

private:
    std::map<const vcl::TComponent*, win::UINT> FIds;
    std::map<win::UINT, vcl::TComponent*> FObjects;
    win::UINT FNext = FirstId;
};

// Never destroyed: ids are released by components that may be freed late in the program's end.
TMenuIds& MenuIds() {
    static TMenuIds* ids = new TMenuIds;
    return *ids;
}

// Owned by the object an id stands for, so the id is released when the object is freed.
class TMenuIdKeeper : public vcl::TComponent {
public:
    using vcl::TComponent::TComponent;
    ~TMenuIdKeeper() override { MenuIds().Release(Owner()); }
};

// Takes the next free id after the last one given, so a freed object's id is not reused at
// once by the next object.
win::UINT TMenuIds::Assign(vcl::TComponent* object) {
    if (const win::UINT id = Find(object))
        return id;
    for (win::UINT tries = 0; tries < IdLimit / IdStep; ++tries) {
        const win::UINT id = FNext;
        FNext = FNext + IdStep < IdLimit ? FNext + IdStep : FirstId;
        if (FObjects.count(id) != 0)
            continue;
        FIds[object] = id;
        FObjects[id] = object;
        new TMenuIdKeeper(object);
        return id;
    }
    throw vcl::Exception("No free window menu id");
}

// Column by column, and top to bottom within a column.
std::uint32_t PlaceKey(const vcl::TControl& box) {
    return static_cast<std::uint32_t>(box.Left()) * 65536u + static_cast<std::uint32_t>(box.Top());
}

// The check box of the panel with the smallest key above `last` (the first on a tie).
vcl::TCheckBox* NextCheckBox(const vcl::TWinControl& panel, std::uint32_t last) {
    vcl::TCheckBox* best = nullptr;
    for (int i = 0; i < panel.ControlCount(); ++i) {
        auto* box = dynamic_cast<vcl::TCheckBox*>(panel.Controls(i));
        if (box && PlaceKey(*box) > last && (!best || PlaceKey(*box) < PlaceKey(*best)))
            best = box;
    }
    return best;
}

win::UINT CheckFlag(bool checked) {
    return checked ? win::MF_CHECKED : win::MF_UNCHECKED;
}

win::HMENU SystemMenuOf(const vcl::TControl& control) {
    const vcl::TForm* form = control.ParentForm();
    return form ? win::GetSystemMenu(form->Handle(), win::FALSE) : nullptr;
}

} // namespace

win::UINT WindowMenuId(vcl::TComponent* object) {
    return MenuIds().Assign(object);
}

vcl::TComponent* WindowMenuObject(win::UINT id) {
    return MenuIds().Object(id);
}

win::HMENU AppendWindowMenuItems(vcl::TWinControl* checkPanel, vcl::TForm* aboutBox) {
    win::HMENU menu = SystemMenuOf(*checkPanel);
    win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
    for (vcl::TCheckBox* box = NextCheckBox(*checkPanel, 0); box;
         box = NextCheckBox(*checkPanel, PlaceKey(*box)))
        win::AppendMenuA(menu, win::MF_STRING | CheckFlag(box->Checked()), WindowMenuId(box),
                         box->Caption().c_str());
    win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenuA(menu, win::MF_STRING | CheckFlag(checkPanel->Visible()),
                     WindowMenuId(checkPanel), language::Text(CheckPanelMenuText));
    win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenuA(menu, win::MF_STRING, WindowMenuId(aboutBox), language::Text(AboutMenuText));
    return menu;
}

void UpdateWindowMenuItem(vcl::TControl* control) {
    if (!control)
        return;
    const win::UINT id = MenuIds().Find(control);
    const win::HMENU menu = SystemMenuOf(*control);
    if (id == 0 || !menu)
        return;
    if (auto* box = dynamic_cast<vcl::TCheckBox*>(control))
        win::ModifyMenuA(menu, id, win::MF_BYCOMMAND | win::MF_STRING | CheckFlag(box->Checked()),
                         id, box->Caption().c_str());
    else if (dynamic_cast<vcl::TPanel*>(control))
        win::ModifyMenuA(menu, id,
                         win::MF_BYCOMMAND | win::MF_STRING | CheckFlag(control->Visible()), id,
                         language::Text(CheckPanelMenuText));
}
