/*
 * Builds copies of a container's named child controls for CloneComponents. CopyByClass picks a
 * copier per class by dynamic_cast, and each copier creates the new control with the form as owner
 * and copies that class's properties and event handlers. The main loop then places and tags each
 * copy and offers it to OnClone. Panels and group boxes are marked as containers, and their
 * children are copied into the copy by a recursive call. Copies are collected first and parented
 * to the destination only after every child has been visited, so a destination that equals the
 * source never sees its own copies during the loop.
 */
#include "Clone.h"

#include "controls/Class_b.h"
#include "controls/LevelMeter.h"
#include "controls/Slider.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

#include <vector>

using controls::TExtRadioButton;
using controls::TExtSpeedButton;
using controls::TLevelMeter;
using controls::TSlider;

namespace {

// A copy in the making: the control and whether its children are copied with it.
struct TCopy {
    // Created with the form as owner; OnClone may replace it or set it to nullptr.
    vcl::TControl* Control = nullptr;
    // True only for panels and group boxes, whose children CloneComponents then copies into this
    // control by recursion.
    bool Container = false;
};

vcl::TControl* CopyLabel(const vcl::TLabel& source, vcl::TComponent* owner) {
    auto* copy = new vcl::TLabel(owner);
    copy->SetCaption(source.Caption());
    copy->SetFont(source.Font());
    copy->SetAlignment(source.Alignment());
    copy->SetAutoSize(source.AutoSize());
    copy->SetTransparent(source.Transparent());
    return copy;
}

vcl::TControl* CopyButton(const vcl::TButton& source, vcl::TComponent* owner) {
    auto* copy = new vcl::TButton(owner);
    copy->SetCaption(source.Caption());
    copy->SetFont(source.Font());
    copy->SetShowHint(source.ShowHint());
    copy->SetHint(source.Hint());
    // The copy is given the same handlers as the source, so a click on either runs the same code.
    copy->OnClick = source.OnClick;
    copy->OnEnter = source.OnEnter;
    copy->OnExit = source.OnExit;
    return copy;
}

// The speed button rows share everything up to Flat. Glyph layout (Layout, Margin, NumGlyphs,
// Spacing) does not exist on this class library's speed buttons, which draw no glyphs.
template <class T> T* CopySpeedButtonBase(const vcl::TSpeedButton& source, vcl::TComponent* owner) {
    auto* copy = new T(owner);
    copy->SetCaption(source.Caption());
    copy->SetFont(source.Font());
    // Down only stays on a button of a group: the group comes first.
    copy->SetGroupIndex(source.GroupIndex());
    copy->SetAllowAllUp(source.AllowAllUp());
    copy->SetDown(source.Down());
    copy->OnClick = source.OnClick;
    copy->OnDblClick = source.OnDblClick;
    copy->OnMouseDown = source.OnMouseDown;
    copy->OnMouseUp = source.OnMouseUp;
    copy->SetCursor(source.Cursor());
    copy->SetShowHint(source.ShowHint());
    copy->SetHint(source.Hint());
    return copy;
}

vcl::TControl* CopyExtSpeedButton(const TExtSpeedButton& source, vcl::TComponent* owner) {
    // A TExtSpeedButton goes through the shared base as a vcl::TSpeedButton, so only Flat and
    // OnDown are added here; Visible is not copied, so the copy keeps the value it is created
    // with.
    auto* copy = CopySpeedButtonBase<TExtSpeedButton>(source, owner);
    copy->SetFlat(source.Flat());
    copy->OnDown = source.OnDown;
    return copy;
}

vcl::TControl* CopySpeedButton(const vcl::TSpeedButton& source, vcl::TComponent* owner) {
    auto* copy = CopySpeedButtonBase<vcl::TSpeedButton>(source, owner);
    // Visible is copied for plain speed buttons only.
    copy->SetVisible(source.Visible());
    copy->SetFlat(source.Flat());
    return copy;
}

// Check boxes and radio buttons: the state goes in before the click event, so no handler runs.
template <class T, class S> vcl::TControl* CopyCheckable(const S& source, vcl::TComponent* owner) {
    // S is deduced from the source and T names the class created, so one body serves check boxes,
    // radio buttons and extended radio buttons.
    auto* copy = new T(owner);
    copy->SetCaption(source.Caption());
    copy->SetFont(source.Font());
    copy->SetChecked(source.Checked());
    copy->OnClick = source.OnClick;
    copy->OnEnter = source.OnEnter;
    copy->OnExit = source.OnExit;
    copy->OnMouseDown = source.OnMouseDown;
    copy->OnMouseUp = source.OnMouseUp;
    copy->SetShowHint(source.ShowHint());
    copy->SetHint(source.Hint());
    return copy;
}

// BtnHeight goes in before and after the range and position.
vcl::TControl* CopySlider(const TSlider& source, vcl::TComponent* owner) {
    auto* copy = new TSlider(owner);
    copy->SetBtnHeight(source.BtnHeight());
    copy->SetBtnWidth(source.BtnWidth());
    copy->SetMax(source.Max());
    copy->SetMin(source.Min());
    copy->SetMoveRestriction(source.MoveRestriction());
    copy->SetNumber(source.Number());
    copy->SetBtnHeight(source.BtnHeight());
    // Position is set after Min and Max so that the copied range is in place. It is set before
    // OnChange is assigned, so setting it runs no handler.
    copy->SetPosition(source.Position());
    copy->OnChange = source.OnChange;
    return copy;
}

vcl::TControl* CopyLevelMeter(const TLevelMeter& source, vcl::TComponent* owner) {
    // No event handlers are copied for meters.
    auto* copy = new TLevelMeter(owner);
    copy->SetNumLumisOrange(source.NumLumisOrange());
    copy->SetNumLumisRed(source.NumLumisRed());
    copy->SetLumiColor(source.LumiColor());
    copy->SetLumiHeight(source.LumiHeight());
    copy->SetTimerEnable(source.TimerEnable());
    copy->SetTimerInterval(source.TimerInterval());
    copy->Set_On(source._On());
    copy->SetLevelMax(source.GetLevelMax());
    copy->SetLevelMaxHold(source.LevelMaxHold());
    // Level goes in last, after every other setting of the meter.
    copy->SetLevel(source.Level());
    return copy;
}

vcl::TControl* CopyPanel(const vcl::TPanel& source, vcl::TComponent* owner) {
    // Only the panel itself is copied here; its children follow through the container flag that
    // CopyByClass sets.
    auto* copy = new vcl::TPanel(owner);
    copy->SetCaption(source.Caption());
    copy->SetParentColor(source.ParentColor());
    copy->SetFont(source.Font());
    copy->SetAlign(source.Align());
    copy->SetBevelInner(source.BevelInner());
    copy->SetBevelOuter(source.BevelOuter());
    copy->SetBevelWidth(source.BevelWidth());
    return copy;
}

vcl::TControl* CopyGroupBox(const vcl::TGroupBox& source, vcl::TComponent* owner) {
    auto* copy = new vcl::TGroupBox(owner);
    copy->SetAlign(source.Align());
    copy->SetCaption(source.Caption());
    copy->SetFont(source.Font());
    copy->SetCtl3D(source.Ctl3D());
    copy->SetParentCtl3D(source.ParentCtl3D());
    return copy;
}

vcl::TControl* CopyBevel(const vcl::TBevel& source, vcl::TComponent* owner) {
    auto* copy = new vcl::TBevel(owner);
    copy->SetAlign(source.Align());
    copy->SetShape(source.Shape());
    copy->SetStyle(source.Style());
    return copy;
}

// The copy of one control by the first class it is, in the order of the supported classes:
// descendants come before the classes they derive from where both are supported.
TCopy CopyByClass(const vcl::TControl& source, vcl::TComponent* owner) {
    // A dynamic_cast matches a class and everything derived from it, so the first matching test
    // wins and each derived class must be tested before its base; TExtSpeedButton precedes
    // TSpeedButton, TExtRadioButton precedes TRadioButton, and TSlider precedes TPanel.
    if (auto* label = dynamic_cast<const vcl::TLabel*>(&source))
        return {CopyLabel(*label, owner)};
    if (auto* button = dynamic_cast<const vcl::TButton*>(&source))
        return {CopyButton(*button, owner)};
    if (auto* ext = dynamic_cast<const TExtSpeedButton*>(&source))
        return {CopyExtSpeedButton(*ext, owner)};
    if (auto* speed = dynamic_cast<const vcl::TSpeedButton*>(&source))
        return {CopySpeedButton(*speed, owner)};
    if (auto* box = dynamic_cast<const vcl::TCheckBox*>(&source))
        return {CopyCheckable<vcl::TCheckBox>(*box, owner)};
    if (auto* extRadio = dynamic_cast<const TExtRadioButton*>(&source))
        return {CopyCheckable<TExtRadioButton>(*extRadio, owner)};
    if (auto* radio = dynamic_cast<const vcl::TRadioButton*>(&source))
        return {CopyCheckable<vcl::TRadioButton>(*radio, owner)};
    if (auto* slider = dynamic_cast<const TSlider*>(&source))
        return {CopySlider(*slider, owner)};
    if (auto* meter = dynamic_cast<const TLevelMeter*>(&source))
        return {CopyLevelMeter(*meter, owner)};
    // Only panels and group boxes carry the container flag; a slider, tested earlier, is copied
    // without children.
    if (auto* panel = dynamic_cast<const vcl::TPanel*>(&source))
        return {CopyPanel(*panel, owner), true};
    if (auto* group = dynamic_cast<const vcl::TGroupBox*>(&source))
        return {CopyGroupBox(*group, owner), true};
    if (auto* bevel = dynamic_cast<const vcl::TBevel*>(&source))
        return {CopyBevel(*bevel, owner)};
    // Any other class ends the whole call with EComponentError naming the child.
    throw EComponentError("CloneComponents: Komponentenklasse von " + source.Name() +
                          " nicht implementiert.");
}

// The window that holds the container owns the copies.
vcl::TComponent* CopyOwner(vcl::TWinControl* source) {
    // ParentForm is tried first; a container with no form above it falls back to its own owner.
    if (vcl::TForm* form = source->ParentForm())
        return form;
    return source->Owner();
}

} // namespace

void CloneComponents(vcl::TWinControl* source, vcl::TWinControl* destination, int dx, int dy,
                     const TCloneEvent& OnClone) {
    // Every copy, nested ones included, gets this one owner.
    vcl::TComponent* owner = CopyOwner(source);
    // The count is taken once, before any copy exists.
    const int count = source->ControlCount();
    std::vector<vcl::TControl*> copies;
    for (int i = 0; i < count; ++i) {
        vcl::Application().ProcessMessages();
        vcl::TControl* child = source->Controls(i);
        // Unnamed children are skipped, together with any children they hold.
        if (child->Name().empty())
            continue;
        TCopy copy = CopyByClass(*child, owner);
        // Place and Tag are set before OnClone, so the handler sees and may change the final
        // values; width and height are kept. Example: a child at (10, 20) with dx = 100 and dy = 0
        // gives a copy at (110, 20).
        copy.Control->SetBounds(child->Left() + dx, child->Top() + dy, child->Width(),
                                child->Height());
        copy.Control->SetTag(child->Tag());
        if (OnClone)
            OnClone(copy.Control);
        // A handler that set the copy to nullptr drops it: the copy is neither collected nor given
        // children.
        if (!copy.Control)
            continue;
        copies.push_back(copy.Control);
        // A replacement from OnClone gets children only if it is still a window control and the
        // original was a container.
        auto* container = dynamic_cast<vcl::TWinControl*>(copy.Control);
        // The recursion passes no offset because children keep their positions inside the copy. It
        // parents the grandchildren to the copy before the copy itself is parented.
        if (copy.Container && container)
            CloneComponents(static_cast<vcl::TWinControl*>(child), container, 0, 0, OnClone);
    }
    // Parenting waits until the loop is over and follows child order, so the copies land in the
    // destination in the order of the source's children.
    for (vcl::TControl* copy : copies) {
        copy->SetParent(destination);
        vcl::Application().ProcessMessages();
    }
}
