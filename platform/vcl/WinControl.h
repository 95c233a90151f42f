// Windowed controls: controls that hold children, lay them out and can take the focus.
#pragma once

#include "Control.h"

#include <cstdint>
#include <vector>

namespace vcl {

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    TWinControl* AsWinControl() override { return this; }

    // --- children ----------------------------------------------------------------------------
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }
    int IndexOfControl(const TControl* control) const;
    // The topmost visible child at the point (client coordinates), or nullptr. Disabled
    // children count only with allowDisabled.
    TControl* ControlAtPos(TPoint p, bool allowDisabled) const;
    bool ContainsControl(const TControl* control) const; // a descendant, at any depth

    // Where each child lies in the client area and whether it is visible, in child order, kept
    // in one compact list: painting reads the places of many children and little else of them.
    struct TChildPlace {
        TControl* Control;
        TRect Bounds;
        bool Visible;
        bool Windowed; // a windowed control, drawn above every graphic sibling
    };
    const std::vector<TChildPlace>& ChildPlaces() const;
    // Counts every change of the children's places, order or visibility.
    std::uint64_t ChildPlacesVersion() const { return FPlacesVersion; }

    // --- layout ------------------------------------------------------------------------------
    // Lays the aligned children out in the client area: top, bottom, left, right, client.
    void Realign();
    // Batch changes: layout waits until the last EnableAlign.
    void DisableAlign() { ++FAlignLock; }
    void EnableAlign();

    // --- focus -------------------------------------------------------------------------------
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }
    // Showing and enabled along the whole parent chain.
    virtual bool CanFocus() const;
    bool Focused() const;
    // Makes this control its form's active control (OnExit of the old one first).
    virtual void SetFocus();
    // Whether a mouse press moves the focus here (buttons, boxes, edits; not containers).
    virtual bool FocusOnClick() const { return false; }

    // Whether typed characters are this control's input (edits, combo boxes). Where the focused
    // control takes none, a typed letter presses the control that underlines it.
    virtual bool WantsCharacters() const { return false; }
    // The user pressed the letter this control's caption underlines; true when it acted.
    virtual bool AcceleratorPressed() { return false; }

    // Keyboard input reaching the focused control. Overrides call the base for the events.
    virtual void KeyDown(win::WORD& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    virtual void KeyUp(win::WORD& Key, TShiftState Shift);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // Called by the form when the focus enters or leaves this control.
    virtual void DoEnter();
    virtual void DoExit();

protected:
    void Loaded() override;
    void ParentColorChanged() override;
    void ParentFontChanged() override;
    void ParentCtl3DChanged() override;
    // Tells the children that follow this control's colour, font or 3-D look about a change.
    void PropagateLook();
    // The area aligned children share (the client rectangle; group boxes leave room for the
    // caption, page controls for the tabs).
    virtual TRect AlignArea() const { return ClientRect(); }
    // Whether the layout depends on where unaligned children reach (scrolling containers),
    // so any child's move or resize lays the children out again.
    virtual bool AlignsToContent() const { return false; }

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    void ForgetFocusWithin(TControl* control);

    // A child was added, removed, moved, resized, shown, hidden or restacked.
    void ChildPlacesChanged() { ++FPlacesVersion; }

    std::vector<TControl*> FControls;
    mutable std::vector<TChildPlace> FPlaces;
    std::uint64_t FPlacesVersion = 1;
    mutable std::uint64_t FPlacesBuilt = 0; // the version FPlaces shows
    int FAlignLock = 0;
    bool FAligning = false;
    bool FAlignPending = false;
    bool FTabStop = false;
    int FTabOrder = -1;
};

// A windowed control that paints itself (panels and most of the standard controls).
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }
};

} // namespace vcl
