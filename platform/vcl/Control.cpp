/*
 * Implements the base control: its place in a parent (bounds, alignment, z-order), the look it can
 * take from its parent (color, font, Ctl3D), repaint requests and default input handlers. Left and
 * Top are relative to the parent's client area. FormOrigin and ShowingForm walk up the parent
 * chain, summing Left/Top and each inner parent's ClientOffset, to reach form client coordinates,
 * which Invalidate hands to FormHost. Every constructed TControl is recorded in a live set until
 * its destructor runs. Setters that change placement notify the parent through ChildPlacesChanged
 * or Realign and repaint both the old and the new area.
 */
#include "Control.h"

#include "Form.h"
#include "FormHost.h"
#include "WinControl.h"

#include <algorithm>
#include <unordered_set>

namespace vcl {

// Identifiers accepted for Align in form files.
const char* const AlignNames[6] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};

namespace {
const char* const PitchNames[3] = {"fpDefault", "fpVariable", "fpFixed"};

// Sets a property of the control's font; the control then no longer follows its parent's.
template <class T> TMetaClass::TSetter FontSetter(void (TFont::*setter)(T)) {
    // The conversion follows the setter's parameter type: string setters get ValueToString and all
    // others ValueToInt. remove_cvref_t lets a setter taking const std::string& match as well.
    return [setter](TObject& obj, const TValue& v) {
        TFont& font = dynamic_cast<TControl&>(obj).Font();
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, std::string>)
            (font.*setter)(ValueToString(v));
        else
            (font.*setter)(ValueToInt(v));
    };
}
} // namespace

const TMetaClass& TControl::Meta() {
    static const TMetaClass meta =
        TMetaClass("TControl", &TComponent::Meta())
            .Property("Left", &TControl::SetLeft)
            .Property("Top", &TControl::SetTop)
            .Property("Width", &TControl::SetWidth)
            .Property("Height", &TControl::SetHeight)
            .Property("Visible", &TControl::SetVisible)
            .Property("Enabled", &TControl::SetEnabled)
            .Property("Align", &TControl::SetAlign, AlignNames)
            .Property("Caption", &TControl::SetCaption)
            .Property("Color", &TControl::SetColor)
            .Property("ParentColor", &TControl::SetParentColor)
            .Property("ParentFont", &TControl::SetParentFont)
            .Property("Ctl3D", &TControl::SetCtl3D)
            .Property("ParentCtl3D", &TControl::SetParentCtl3D)
            .Property("Hint", &TControl::SetHint)
            .Property("ShowHint", &TControl::SetShowHint)
            .Property("ParentShowHint", &TControl::SetParentShowHint)
            .Property("Cursor", &TControl::SetCursor)
            .Property("Font.Name", FontSetter(&TFont::SetName))
            .Property("Font.Height", FontSetter(&TFont::SetHeight))
            .Property("Font.Size", FontSetter(&TFont::SetSize))
            .Property("Font.Color", FontSetter(&TFont::SetColor))
            .Property("Font.Charset", FontSetter(&TFont::SetCharset))
            .Property("Font.Style",
                      [](TObject& obj, const TValue& v) {
                          // Style is read as a set of FontStyleNames identifiers.
                          dynamic_cast<TControl&>(obj).Font().SetStyle(
                              ValueToSet(v, FontStyleNames));
                      })
            .Property("Font.Pitch",
                      [](TObject& obj, const TValue& v) {
                          // Pitch is read as one of PitchNames and cast to TFontPitch by its
                          // position in that list.
                          dynamic_cast<TControl&>(obj).Font().SetPitch(
                              static_cast<TFontPitch>(ValueToEnum(v, PitchNames)));
                      })
            .Event("OnClick", &TControl::OnClick)
            .Event("OnDblClick", &TControl::OnDblClick)
            .Event("OnMouseDown", &TControl::OnMouseDown)
            .Event("OnMouseMove", &TControl::OnMouseMove)
            .Event("OnMouseUp", &TControl::OnMouseUp)
            .Event("OnResize", &TControl::OnResize);
    return meta;
}

namespace {
// A function-local static, so the set exists before the first control is constructed, whatever the
// static initialization order.
std::unordered_set<const TControl*>& LiveControls() {
    static std::unordered_set<const TControl*> live;
    return live;
}
} // namespace

bool IsLiveControl(const TControl* control) {
    // True from the end of a control's constructor until the start of its destructor.
    return LiveControls().count(control) != 0;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // Every font change, including those made through Font() by the Font.* property setters,
    // reaches FontChanged.
    FFont.OnChange = [this] { FontChanged(); };
    LiveControls().insert(this);
}

TControl::~TControl() {
    // Removed first, so the control already counts as gone for the rest of its destruction.
    LiveControls().erase(this);
    MarkDestroying();
    if (FParent) {
        Invalidate();
        // Unlinks the control from the parent's control list so the parent keeps no pointer to it.
        FParent->RemoveControl(this);
    }
}

// --- place -----------------------------------------------------------------------------------

void TControl::SetParent(TWinControl* value) {
    if (value == FParent)
        return;
    // Refuses to make a cycle: a parent that is this control, or that this windowed control
    // contains, throws EInvalidOperation.
    if (value == this || (value && dynamic_cast<TWinControl*>(this) &&
                          static_cast<TWinControl*>(this)->ContainsControl(value)))
        throw EInvalidOperation("A control cannot have itself or its child as parent");
    // Repaints the old area, leaves the old parent, and realigns that parent if this control was
    // aligned or the parent sizes to its content.
    if (FParent) {
        Invalidate();
        TWinControl* old = FParent;
        old->RemoveControl(this);
        if (FAlign != TAlign::alNone || old->AlignsToContent())
            old->Realign();
    }
    if (value) {
        value->InsertControl(this);
        // While loading, the parent's look is taken in Loaded instead, once ParentColor,
        // ParentFont and ParentCtl3D have been read.
        if (!Loading())
            TakeParentLook();
        RequestAlign();
        Invalidate();
    }
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    // Climbs to the top of the tree and returns null when the top is not a form.
    while (c->FParent)
        c = c->FParent;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Positions and sizes keep to the window system's 16-bit coordinates, so that a far edge
    // (Left + Width) and every sum taken from it remains a number.
    constexpr int Limit = 32767;
    ALeft = std::clamp(ALeft, -Limit - 1, Limit);
    ATop = std::clamp(ATop, -Limit - 1, Limit);
    // Negative sizes become 0. A Left of 40000 is stored as 32767.
    AWidth = std::clamp(AWidth, 0, Limit);
    AHeight = std::clamp(AHeight, 0, Limit);
    // Unchanged bounds cause no repaint, realign or OnResize.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    bool resized = AWidth != FWidth || AHeight != FHeight;
    // Invalidating before and after the change repaints both the old and the new area.
    Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (FParent)
        FParent->ChildPlacesChanged();
    Invalidate();
    // Only a size change realigns the children and runs OnResize; a move alone does neither.
    if (resized) {
        if (auto* self = dynamic_cast<TWinControl*>(this))
            self->Realign();
        Resize();
    }
    // The parent realigns too when this control is aligned or the parent sizes to its content.
    RequestAlign();
}

// A form's client area is the origin of everything inside it; a child sits at its Left/Top
// inside its parent's client area, which may start inside a border.
TPoint TControl::FormOrigin() const {
    TPoint p;
    // Adds the client offset of every parent except the top one, whose client area is the origin.
    // A button at (10,5) in a panel at (20,30) whose client area starts 2 pixels in, on a form,
    // ends up at (32,37).
    for (const TControl* c = this; c->FParent; c = c->FParent) {
        TPoint offset = c->FParent->FParent ? c->FParent->ClientOffset() : TPoint{};
        p.X += c->FLeft + offset.X;
        p.Y += c->FTop + offset.Y;
    }
    return p;
}

TPoint TControl::ClientToForm(TPoint p) const {
    TPoint origin = FormOrigin();
    // A top-level control's client coordinates already are form coordinates, so its own
    // ClientOffset is added only when it has a parent.
    TPoint offset = FParent ? ClientOffset() : TPoint{};
    return {p.X + origin.X + offset.X, p.Y + origin.Y + offset.Y};
}

TPoint TControl::FormToClient(TPoint p) const {
    // Inverts ClientToForm by subtracting the form position of this control's client origin.
    TPoint zero = ClientToForm({0, 0});
    return {p.X - zero.X, p.Y - zero.Y};
}

TRect TControl::FormRect() const {
    // A parentless control's rect in its own client coordinates is its ClientRect.
    if (!FParent)
        return ClientRect();
    TPoint origin = FormOrigin();
    return Bounds(origin.X, origin.Y, FWidth, FHeight);
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign)
        return;
    TAlign old = FAlign;
    FAlign = value;
    if (FParent && (old != TAlign::alNone || value != TAlign::alNone))
        FParent->Realign();
}

void TControl::RequestAlign() {
    // No realign while the parent's FAligning flag is set, or for an unaligned child of a parent
    // that does not size to its content.
    if (FParent && !FParent->FAligning && (FAlign != TAlign::alNone || FParent->AlignsToContent()))
        FParent->Realign();
}

void TControl::BringToFront() {
    if (!FParent)
        return;
    auto& list = FParent->FControls;
    // The end of the parent's list is the front. The control must be in its parent's list, since
    // find's result is erased.
    list.erase(std::find(list.begin(), list.end(), this));
    list.push_back(this);
    FParent->ChildPlacesChanged();
    Invalidate();
}

void TControl::SendToBack() {
    if (!FParent)
        return;
    auto& list = FParent->FControls;
    list.erase(std::find(list.begin(), list.end(), this));
    list.insert(list.begin(), this);
    FParent->ChildPlacesChanged();
    Invalidate();
}

// --- state -----------------------------------------------------------------------------------

void TControl::SetVisible(bool value) {
    if (value == FVisible)
        return;
    // Invalidate does nothing for a hidden control, so hiding repaints before the flag changes and
    // showing repaints after it.
    if (!value)
        Invalidate();
    FVisible = value;
    if (FParent)
        FParent->ChildPlacesChanged();
    if (value)
        Invalidate();
    else
        LoseFocus();
    RequestAlign();
}

bool TControl::Showing() const {
    if (!FVisible)
        return false;
    // A parentless control reports false here.
    return FParent ? FParent->Showing() : false;
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    if (!value)
        LoseFocus();
    Changed();
}

// A focused control that is hidden or disabled (or sits in a container that is) no longer has
// the focus; the form forgets it without focus events.
void TControl::LoseFocus() {
    TForm* form = ParentForm();
    // Nothing to do outside a form, for the form itself, or when no control has the focus.
    if (!form || form == this || !form->ActiveControl())
        return;
    auto* self = dynamic_cast<TWinControl*>(this);
    // Only a windowed control containing the active control makes the form drop the focus; other
    // controls change nothing.
    if (self && self->ContainsControl(form->ActiveControl()))
        form->DropFocus();
}

void TControl::SetCaption(const std::string& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    Changed();
}

void TControl::SetParentFont(bool value) {
    FParentFont = value;
    // Turning ParentFont on copies the parent's font now; turning it off keeps the current font.
    // While loading, Loaded does the copy.
    if (value && FParent && !Loading())
        ParentFontChanged();
}

void TControl::SetColor(TColor value) {
    // Setting a color explicitly stops following the parent, even when the new color equals the
    // current one.
    FParentColor = false;
    if (value == FColor)
        return;
    FColor = value;
    Changed();
    // A windowed control passes its look on to those children that follow their parent.
    if (auto* self = dynamic_cast<TWinControl*>(this))
        self->PropagateLook();
}

void TControl::SetParentColor(bool value) {
    FParentColor = value;
    if (value && FParent && !Loading())
        ParentColorChanged();
}

void TControl::SetCtl3D(bool value) {
    FParentCtl3D = false;
    if (value == FCtl3D)
        return;
    FCtl3D = value;
    Changed();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        self->PropagateLook();
}

void TControl::SetParentCtl3D(bool value) {
    FParentCtl3D = value;
    if (value && FParent && !Loading())
        ParentCtl3DChanged();
}

void TControl::ParentColorChanged() {
    // Copies only on a real difference, so Changed runs only when something changed.
    if (FParentColor && FParent && FColor != FParent->Color()) {
        FColor = FParent->Color();
        Changed();
    }
}

void TControl::ParentFontChanged() {
    if (FParentFont && FParent && !(FFont == FParent->Font())) {
        // FTakingParentFont makes FontChanged, which the font's OnChange triggers during Assign,
        // leave ParentFont set.
        FTakingParentFont = true;
        FFont.Assign(FParent->Font());
        FTakingParentFont = false;
    }
}

void TControl::ParentCtl3DChanged() {
    if (FParentCtl3D && FParent && FCtl3D != FParent->Ctl3D()) {
        FCtl3D = FParent->Ctl3D();
        Changed();
    }
}

void TControl::FontChanged() {
    if (!FTakingParentFont)
        FParentFont = false;
    Changed();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        self->PropagateLook();
}

void TControl::TakeParentLook() {
    ParentColorChanged();
    ParentFontChanged();
    ParentCtl3DChanged();
}

void TControl::Loaded() {
    // The base first clears csLoading, then the control takes the parent look that the setters
    // deferred during loading.
    TComponent::Loaded();
    TakeParentLook();
}

// --- drawing ---------------------------------------------------------------------------------

TForm* TControl::ShowingForm(TPoint& origin) const {
    // A control being destroyed never requests a repaint.
    if (Destroying())
        return nullptr;
    TPoint p;
    const TControl* c = this;
    for (; c->FParent; c = c->FParent) {
        // Any hidden control on the way up means there is nothing to repaint.
        if (!c->FVisible)
            return nullptr;
        const TPoint offset = c->FParent->FParent ? c->FParent->ClientOffset() : TPoint{};
        p.X += c->FLeft + offset.X;
        p.Y += c->FTop + offset.Y;
    }
    // The top of the tree shows when it is a shown form.
    auto* form = c->Showing() ? dynamic_cast<TForm*>(const_cast<TControl*>(c)) : nullptr;
    // Also null when the top is not a form or the form is being destroyed. On success, origin
    // holds the same sum as FormOrigin.
    if (!form || form->Destroying())
        return nullptr;
    origin = p;
    return form;
}

void TControl::Invalidate() {
    TPoint origin;
    // A form invalidates its client rect, and a child its bounds at its position in the form.
    if (TForm* form = ShowingForm(origin))
        FormHost().Invalidate(*form,
                              FParent ? Bounds(origin.X, origin.Y, FWidth, FHeight) : ClientRect());
}

void TControl::InvalidateRect(const TRect& rect) {
    TPoint origin;
    TForm* form = ShowingForm(origin);
    if (!form)
        return;
    // rect is in this control's client coordinates and is shifted to form coordinates exactly as
    // ClientToForm does.
    const TPoint offset = FParent ? ClientOffset() : TPoint{};
    FormHost().Invalidate(*form, rect.Offset(origin.X + offset.X, origin.Y + offset.Y));
}

// --- input -----------------------------------------------------------------------------------

void TControl::Click() {
    // Every default handler runs its event only when one is set and EventsEnabled() is true.
    if (OnClick && EventsEnabled())
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick && EventsEnabled())
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown && EventsEnabled())
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove && EventsEnabled())
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp && EventsEnabled())
        OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::HitTest(int X, int Y) const {
    // Tests against the control's full bounds, in the control's own coordinates.
    return Bounds(0, 0, FWidth, FHeight).Contains({X, Y});
}

void TControl::Resize() {
    if (OnResize && EventsEnabled())
        OnResize(this);
}

// --- TGraphicControl -------------------------------------------------------------------------

const TMetaClass& TGraphicControl::Meta() {
    // Adds no properties to those of TControl.
    static const TMetaClass meta("TGraphicControl", &TControl::Meta());
    return meta;
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

} // namespace vcl
