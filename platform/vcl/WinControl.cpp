/*
 * Implements the windowed control base: the ordered child list, a lazily rebuilt snapshot of child
 * places, edge alignment, look propagation and focus bookkeeping through the parent form.
 * InsertControl and RemoveControl change the list and call ChildPlacesChanged, so the next
 * ChildPlaces call rebuilds its cache. Realign is put off while locked or loading and runs again
 * from EnableAlign or Loaded. Focus lives in the form's ActiveControl: these methods read and set
 * it, and a control that leaves the tree drops it without focus events.
 */
#include "WinControl.h"

#include "Form.h"

#include <algorithm>

namespace vcl {

const TMetaClass& TWinControl::Meta() {
    static const TMetaClass meta = TMetaClass("TWinControl", &TControl::Meta())
                                       .Property("TabStop", &TWinControl::SetTabStop)
                                       .Property("TabOrder", &TWinControl::SetTabOrder)
                                       .Event("OnEnter", &TWinControl::OnEnter)
                                       .Event("OnExit", &TWinControl::OnExit)
                                       .Event("OnKeyDown", &TWinControl::OnKeyDown)
                                       .Event("OnKeyPress", &TWinControl::OnKeyPress)
                                       .Event("OnKeyUp", &TWinControl::OnKeyUp);
    return meta;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    MarkDestroying();
    DestroyComponents();
    // Children owned elsewhere (usually by the form) stay alive without a parent.
    if (!FControls.empty())
        ForgetFocusWithin(this);
    for (TControl* child : FControls)
        child->FParent = nullptr;
    FControls.clear();
    ChildPlacesChanged();
}

// --- children --------------------------------------------------------------------------------

int TWinControl::IndexOfControl(const TControl* control) const {
    // Child order is also stacking order: the last child is topmost for ControlAtPos. A control
    // that is not a child gives -1.
    auto it = std::find(FControls.begin(), FControls.end(), control);
    return it == FControls.end() ? -1 : static_cast<int>(it - FControls.begin());
}

const std::vector<TWinControl::TChildPlace>& TWinControl::ChildPlaces() const {
    // The snapshot is rebuilt only when the version has moved since the last build. A rebuild
    // invalidates references returned earlier.
    if (FPlacesBuilt != FPlacesVersion) {
        FPlaces.clear();
        for (TControl* c : FControls)
            FPlaces.push_back({c, c->BoundsRect(), c->Visible(), c->AsWinControl() != nullptr});
        FPlacesBuilt = FPlacesVersion;
    }
    return FPlaces;
}

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    control->FParent = this;
    ChildPlacesChanged();
}

void TWinControl::RemoveControl(TControl* control) {
    ForgetFocusWithin(control);
    // Erases every occurrence of the control, and none if it is not a child. Its parent is cleared
    // either way.
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    control->FParent = nullptr;
    ChildPlacesChanged();
}

// A control leaving the form's tree takes the focus with it, without focus events.
void TWinControl::ForgetFocusWithin(TControl* control) {
    TForm* form = ParentForm();
    if (!form || !form->ActiveControl())
        return;
    TWinControl* active = form->ActiveControl();
    // A container drops the focus when the active control lies anywhere beneath it. A plain
    // control drops it only when it is the active control itself.
    auto* container = dynamic_cast<TWinControl*>(control);
    if (active == control || (container && container->ContainsControl(active)))
        form->DropFocus();
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
    // The scan runs from last to first, so where children overlap the one added last wins.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || (!c->Enabled() && !allowDisabled))
            continue;
        // HitTest gets coordinates relative to the child's top-left: for a child at Left 10, Top
        // 20, the point (15, 25) becomes (5, 5).
        if (c->BoundsRect().Contains(p) && c->HitTest(p.X - c->Left(), p.Y - c->Top()))
            return c;
    }
    return nullptr;
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // A control counts as containing itself.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

// --- layout ----------------------------------------------------------------------------------

namespace {

// The order in which controls of one alignment are stacked from their edge inwards.
int StackKey(const TControl* c) {
    switch (c->Align()) {
    case TAlign::alTop:
        return c->Top();
    case TAlign::alBottom:
        // Keys for the far edges are negated so that the control nearest its edge sorts first. A
        // bottom bar with Top 80 and Height 20 gets -100 and comes before one with Top 50 and
        // Height 20, which gets -70.
        return -(c->Top() + c->Height());
    case TAlign::alLeft:
        return c->Left();
    case TAlign::alRight:
        return -(c->Left() + c->Width());
    default:
        return 0;
    }
}

// Places one aligned control in what is left of the area and shrinks the area.
void PlaceAligned(TControl* c, TRect& area) {
    switch (c->Align()) {
    case TAlign::alTop:
        c->SetBounds(area.Left, area.Top, area.Width(), c->Height());
        area.Top += c->Height();
        break;
    case TAlign::alBottom:
        c->SetBounds(area.Left, area.Bottom - c->Height(), area.Width(), c->Height());
        area.Bottom -= c->Height();
        break;
    case TAlign::alLeft:
        c->SetBounds(area.Left, area.Top, c->Width(), area.Height());
        area.Left += c->Width();
        break;
    case TAlign::alRight:
        c->SetBounds(area.Right - c->Width(), area.Top, c->Width(), area.Height());
        area.Right -= c->Width();
        break;
    // alClient does not shrink the area, so several client controls all get the same remaining
    // rectangle.
    case TAlign::alClient:
        c->SetBounds(area.Left, area.Top, area.Width(), area.Height());
        break;
    case TAlign::alNone:
        break;
    }
    // The clamp leaves an overrun area empty instead of inverted. Two 60-high top bars in an area
    // running from 0 to 100 leave Top at 120, so Bottom becomes 120 and the height 0, not -20.
    area.Right = std::max(area.Left, area.Right);
    area.Bottom = std::max(area.Top, area.Bottom);
}

} // namespace

// Top bars take the whole width, then bottom bars; left and right bars fill the height that is
// left; client controls take the rest. Within one alignment, controls stack by their current
// coordinate (child order on ties); hidden controls take no room.
void TWinControl::Realign() {
    // Only a lock or loading marks the realign as pending. A call made while a pass is already
    // running is dropped without marking it.
    if (FAlignLock > 0 || Loading() || FAligning) {
        FAlignPending = FAlignPending || FAlignLock > 0 || Loading();
        return;
    }
    FAlignPending = false;
    FAligning = true;
    // AlignArea is virtual: TGroupBox overrides it.
    TRect area = AlignArea();
    for (TAlign kind :
         {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        std::vector<TControl*> group;
        for (TControl* c : FControls)
            if (c->Align() == kind && c->Visible())
                group.push_back(c);
        std::stable_sort(group.begin(), group.end(), [](const TControl* a, const TControl* b) {
            return StackKey(a) < StackKey(b);
        });
        for (TControl* c : group)
            PlaceAligned(c, area);
    }
    FAligning = false;
}

void TWinControl::EnableAlign() {
    // The count goes down only while it is above zero, so an extra EnableAlign cannot drive it
    // negative. A pending realign runs only when the last lock is released.
    if (FAlignLock > 0 && --FAlignLock == 0 && FAlignPending)
        Realign();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Runs the realign that was put off while the form file was read.
    if (FAlignPending)
        Realign();
}

void TWinControl::ParentColorChanged() {
    TControl::ParentColorChanged();
    PropagateLook();
}

void TWinControl::ParentFontChanged() {
    TControl::ParentFontChanged();
    PropagateLook();
}

void TWinControl::ParentCtl3DChanged() {
    TControl::ParentCtl3DChanged();
    PropagateLook();
}

void TWinControl::PropagateLook() {
    // Nothing is pushed while this control loads, and children that are still loading are skipped.
    // Each child gets all three notifications whatever changed. A windowed child passes them on
    // through its own PropagateLook, so they reach the whole subtree.
    if (Loading())
        return;
    for (TControl* c : FControls) {
        if (c->Loading())
            continue;
        c->ParentColorChanged();
        c->ParentFontChanged();
        c->ParentCtl3DChanged();
    }
}

// --- focus -----------------------------------------------------------------------------------

bool TWinControl::CanFocus() const {
    if (!ParentForm() || !Showing())
        return false;
    // The control itself and every control up its parent chain must be enabled.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const {
    TForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    TForm* form = ParentForm();
    // A missing form or a control that cannot take the focus raises an exception instead of being
    // ignored. Callers unsure of the state can test CanFocus first.
    if (!form || !CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    form->SetActiveControl(this);
}

void TWinControl::KeyDown(win::WORD& Key, TShiftState Shift) {
    // The key is passed by reference, so a handler can change it for the code that handles it
    // next, or set it to 0.
    if (OnKeyDown && EventsEnabled())
        OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
    if (OnKeyPress && EventsEnabled())
        OnKeyPress(this, Key);
}

void TWinControl::KeyUp(win::WORD& Key, TShiftState Shift) {
    if (OnKeyUp && EventsEnabled())
        OnKeyUp(this, Key, Shift);
}

void TWinControl::DoEnter() {
    if (OnEnter && EventsEnabled())
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit && EventsEnabled())
        OnExit(this);
}

// --- TCustomControl --------------------------------------------------------------------------

const TMetaClass& TCustomControl::Meta() {
    static const TMetaClass meta("TCustomControl", &TWinControl::Meta());
    return meta;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

} // namespace vcl
