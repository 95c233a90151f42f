// The window menu items of a check panel and the about box.
#include "WindowMenu.h"
#include "about.h"

#include "controls/Class_b.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture: Form carries a Panel and is the form whose system menu gets the items, while About is a
// second, separate form passed in as the about-box object; the unique_ptrs delete both forms when
// each test ends.
class WindowMenuTest : public ::testing::Test {
protected:
    WindowMenuTest()
        : Form(std::make_unique<vcl::TForm>(nullptr)),
          About(std::make_unique<vcl::TForm>(nullptr)) {
        // The Panel's owner and parent are both Form, and each Box is parented to the Panel, so a
        // menu built from Panel sees those boxes.
        Panel = new vcl::TPanel(Form.get());
        Panel->SetParent(Form.get());
    }

    // Adds a 100 x 17 TExtCheckBox at (left, top) inside Panel and returns it as a TCheckBox, so a
    // test can check it or change its caption.
    vcl::TCheckBox* Box(const std::string& caption, int left, int top) {
        auto* box = new controls::TExtCheckBox(Form.get());
        box->SetCaption(caption);
        box->SetBounds(left, top, 100, 17);
        box->SetParent(Panel);
        return box;
    }

    // The items after the system's own, as "text" with "*" for a check mark, "-" a separator.
    std::vector<std::string> AppendedItems(win::HMENU menu, int from) const {
        std::vector<std::string> items;
        for (int i = from; i < win::GetMenuItemCount(menu); ++i) {
            const win::UINT id = win::GetMenuItemID(menu, i);
            if (id == static_cast<win::UINT>(-1)) {
                items.push_back("-");
                continue;
            }
            // The check state is looked up by command id, not by position, so this relies on each
            // appended item having an id of its own, which the ids test checks.
            const bool checked =
                (win::GetMenuState(menu, id, win::MF_BYCOMMAND) & win::MF_CHECKED) != 0;
            items.push_back(win::MenuItemText(menu, i) + (checked ? "*" : ""));
        }
        return items;
    }

    // Counted before AppendWindowMenuItems runs, so AppendedItems can skip the system's own
    // entries. FALSE asks for the form's current system menu.
    int SystemItems() const {
        return win::GetMenuItemCount(win::GetSystemMenu(Form->Handle(), win::FALSE));
    }

    std::unique_ptr<vcl::TForm> Form;
    std::unique_ptr<vcl::TForm> About;
    vcl::TPanel* Panel = nullptr;
};

// The order goes by left, then by top: Analog (8,4) and Digital (8,21) share column 8, so they
// come before ADAT (80,4). Digital carries "*" because it is checked. The panel item is checked
// because the panel is visible.
TEST_F(WindowMenuTest, ItemsFollowTheBoxesColumnByColumnThenPanelAndAbout) {
    Box(" ADAT", 80, 4);
    Box(" Digital", 8, 21)->SetChecked(true);
    Box(" Analog", 8, 4);
    Box(" Twin", 8, 21);         // same place as an earlier box: no item
    Box(" Corner", 0, 0);        // key 0: no item
    new vcl::TLabel(Form.get()); // not a check box
    const int system = SystemItems();
    const win::HMENU menu = AppendWindowMenuItems(Panel, About.get());
    // AppendWindowMenuItems adds to the form's own system menu and returns that same handle.
    EXPECT_EQ(menu, win::GetSystemMenu(Form->Handle(), win::FALSE));
    EXPECT_EQ(AppendedItems(menu, system),
              (std::vector<std::string>{"-", " Analog", " Digital*", " ADAT", "-",
                                        " Fenstersteuerung anzeigen*", "-", " Info..."}));
}

TEST_F(WindowMenuTest, IdsAreDistinctMultiplesOf16BelowTheSystemRangeAndMapBack) {
    std::vector<vcl::TComponent*> objects{Box(" A", 8, 4), Box(" B", 8, 21), Panel, About.get()};
    std::vector<win::UINT> ids;
    for (auto* object : objects) {
        const win::UINT id = WindowMenuId(object);
        EXPECT_EQ(id % 16, 0u);
        EXPECT_GT(id, 0u);
        EXPECT_LT(id, 0xF000u);
        EXPECT_EQ(WindowMenuId(object), id) << "an object keeps its id";
        // Passing id | 0x7 checks that any value in the low four bits still maps back to the same
        // object.
        EXPECT_EQ(WindowMenuObject(id | 0x7), object) << "the low four bits are the system's";
        for (win::UINT other : ids)
            EXPECT_NE(id, other);
        ids.push_back(id);
    }
    // Box B is deleted before the fixture ends, so its id must stop resolving to the freed
    // pointer.
    delete objects[1];
    EXPECT_EQ(WindowMenuObject(ids[1]), nullptr) << "a freed object's id maps to nothing";
}

// After the update, the box item shows its new caption and check mark, and the panel item loses
// its mark because the panel is hidden. A null pointer and a box without an item must change
// nothing, so the list keeps exactly six entries.
TEST_F(WindowMenuTest, UpdateKeepsTheItemsInStepWithBoxAndPanel) {
    vcl::TCheckBox* box = Box(" Analog", 8, 4);
    const int system = SystemItems();
    const win::HMENU menu = AppendWindowMenuItems(Panel, About.get());
    box->SetChecked(true);
    box->SetCaption(" Analog In");
    UpdateWindowMenuItem(box);
    Panel->SetVisible(false);
    UpdateWindowMenuItem(Panel);
    UpdateWindowMenuItem(nullptr);
    // This box is parented to Form, not Panel, and it is created after the menu was built.
    auto* stray = new vcl::TCheckBox(Form.get()); // has no item
    stray->SetParent(Form.get());
    UpdateWindowMenuItem(stray);
    EXPECT_EQ(AppendedItems(menu, system),
              (std::vector<std::string>{"-", " Analog In*", "-", " Fenstersteuerung anzeigen", "-",
                                        " Info..."}));
}

// The about box as its form file lays it out: the system line in MS Sans Serif, 13 pixels.
TEST(AboutBox, SystemLineUsesMsSansSerif13) {
    // Created with no owner, so the unique_ptr alone deletes it.
    std::unique_ptr<TAboutBox> about(vcl::CreateForm<TAboutBox>(nullptr));
    // lbSys is cast to TLabel* so that both labels fit one initializer list.
    for (const vcl::TLabel* label : {about->lbsytem, static_cast<vcl::TLabel*>(about->lbSys)}) {
        EXPECT_EQ(label->Font().Name(), "MS Sans Serif") << label->Name();
        EXPECT_EQ(label->Font().Height(), -13) << label->Name();
    }
    EXPECT_EQ(about->lbSys->Caption(), "für Windows 95/98 (TM)");
}

} // namespace
