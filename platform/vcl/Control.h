// Controls: components with a place on a parent, a look and mouse events.
#pragma once

#include "Component.h"
#include "Graphics.h"
#include "Types.h"

#include <string>

namespace paint {
class TCanvas;
}

namespace vcl {

class TWinControl;
class TForm;
class TControl;

extern const char* const AlignNames[6];

// Whether the pointer is a control that has not been freed (for input that runs event
// handlers, which may free controls).
bool IsLiveControl(const TControl* control);

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    // --- place ---------------------------------------------------------------------------------
    TWinControl* Parent() const { return FParent; }
    // Appends the control to the new parent's children (nullptr takes it out of the tree).
    virtual void SetParent(TWinControl* value);
    // The form whose tree holds the control (the control itself for a form), or nullptr.
    TForm* ParentForm() const;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    // Every change of place or size goes through here.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    // Where the client area starts inside the control (a border outside the client area).
    virtual TPoint ClientOffset() const { return {0, 0}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // Client coordinates of this control to / from the client coordinates of its form.
    TPoint ClientToForm(TPoint p) const;
    TPoint FormToClient(TPoint p) const;
    // The control's outer rectangle in its form's client coordinates.
    TRect FormRect() const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    // Child order within the parent is the z-order: the last child is on top.
    void BringToFront();
    void SendToBack();

    // --- state -------------------------------------------------------------------------------
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    // Visible and every parent visible (for a form: shown).
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    const std::string& Caption() const { return FCaption; }
    virtual void SetCaption(const std::string& value);

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value) { FFont.Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    // The 3-D look (sunken fields, raised panels); with ParentCtl3D it follows the parent.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value);

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }

    // --- drawing -----------------------------------------------------------------------------
    // Draws the control (not its children) with the canvas's origin at its top left corner.
    virtual void Paint(paint::TCanvas& Canvas);
    // Whether Paint covers every pixel of the control's rectangle, so that what lies under it
    // need not be painted first.
    virtual bool Opaque() const { return false; }
    // The control as a windowed control (one that holds children), else nullptr.
    virtual TWinControl* AsWinControl() { return nullptr; }
    // Reports the control's rectangle to the host for repainting (nothing while hidden).
    void Invalidate();
    // A part of the control, in its own client coordinates.
    void InvalidateRect(const TRect& rect);

    // --- input -------------------------------------------------------------------------------
    // Runs OnClick.
    virtual void Click();
    // What a user's click does: the state change of a box or button, ending in Click.
    virtual void UserClick() { Click(); }
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The mouse moved off the control (onto another control, or out of its form).
    virtual void MouseLeave() {}
    // Whether a mouse press at a point of the control (relative to its outer top left corner,
    // border included) belongs to it; false lets it through to what lies below.
    virtual bool HitTest(int X, int Y) const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;

protected:
    // Runs OnResize after the size changed.
    virtual void Resize();
    // A property that changes the look changed: repaint.
    virtual void Changed() { Invalidate(); }
    // The parent's colour or font changed; controls that follow it take it over.
    virtual void ParentColorChanged();
    virtual void ParentFontChanged();
    virtual void ParentCtl3DChanged();
    // Loading ends: the control takes its parent's colour and font where it follows them.
    void Loaded() override;
    // Events do not run while a form file is being read.
    bool EventsEnabled() const { return !Loading() && !Destroying(); }
    // Stores a property that only changes the look, repainting when the value changed.
    template <class T> void SetLook(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        Invalidate();
    }

private:
    friend class TWinControl;
    void FontChanged();
    void RequestAlign();
    void TakeParentLook();
    void LoseFocus();
    // The outer top left corner in the form's client coordinates.
    TPoint FormOrigin() const;
    // The form that shows the control, with the control's outer top left corner in its client
    // coordinates: one walk up the tree. Nothing while the control or a parent is hidden or
    // the control or the form is being destroyed.
    TForm* ShowingForm(TPoint& origin) const;

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FCaption;
    TFont FFont;
    bool FParentFont = true;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    bool FTakingParentFont = false;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
};

// A control drawn on its parent, without a window of its own: it cannot take the focus.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
};

} // namespace vcl
