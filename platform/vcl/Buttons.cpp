/*
 * Implements the speed button's group behaviour, its look setters, its pressed state and its
 * form-file properties. A group is not stored anywhere: ForEachInGroup finds it on each call by
 * scanning the parent's controls for other TSpeedButtons with the same non-zero GroupIndex.
 * SetDown and SetAllowAllUp use that scan to keep at most one button of a group down and to share
 * AllowAllUp across it. UserClick changes Down before Click runs, so OnClick sees the new state.
 * MouseDown and MouseUp only track FPressed for painting and then pass on to the base class.
 */
#include "Buttons.h"

#include "WinControl.h"

#include <algorithm>

namespace vcl {

namespace {
// Must follow TButtonLayout's order, because the index ValueToEnum returns is cast straight to the
// enum; "blGlyphTop" gives 2.
const char* const LayoutNames[4] = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
} // namespace

const TMetaClass& TSpeedButton::Meta() {
    // Maps form-file property names to setters. Layout passes the names table so that it is read
    // as an identifier.
    static const TMetaClass meta =
        TMetaClass::Of<TSpeedButton>("TSpeedButton", TGraphicControl::Meta())
            .Property("GroupIndex", &TSpeedButton::SetGroupIndex)
            .Property("AllowAllUp", &TSpeedButton::SetAllowAllUp)
            .Property("Down", &TSpeedButton::SetDown)
            .Property("Flat", &TSpeedButton::SetFlat)
            .Property("Layout", &TSpeedButton::SetLayout, LayoutNames)
            .Property("Margin", &TSpeedButton::SetMargin)
            .Property("Spacing", &TSpeedButton::SetSpacing)
            .Property("NumGlyphs", &TSpeedButton::SetNumGlyphs);
    return meta;
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 23, 22);
}

template <class F> void TSpeedButton::ForEachInGroup(F f) {
    // Index 0 or no parent means no group, so the callback never runs.
    if (FGroupIndex == 0 || !Parent())
        return;
    TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TSpeedButton*>(parent->Controls(i));
            b && b != this && b->FGroupIndex == FGroupIndex)
            f(*b);
}

void TSpeedButton::SetGroupIndex(int value) {
    FGroupIndex = value;
    // Down only stays with a group, so leaving one releases the button.
    if (value == 0 && FDown) {
        FDown = false;
        Invalidate();
    }
}

void TSpeedButton::SetAllowAllUp(bool value) {
    FAllowAllUp = value;
    // Sets this button first, then copies the value to each other member, so the whole group
    // agrees.
    ForEachInGroup([value](TSpeedButton& b) { b.FAllowAllUp = value; });
}

// Down only stays with a group; going down releases the group's other buttons; the only down
// button of a group without AllowAllUp stays down. No OnClick.
void TSpeedButton::SetDown(bool value) {
    // An ungrouped button is forced up.
    if (FGroupIndex == 0)
        value = false;
    if (value == FDown)
        return;
    // Without AllowAllUp, code cannot raise the down button, except while loading a form file.
    if (!value && !FAllowAllUp && !Loading())
        return;
    FDown = value;
    Invalidate();
    if (value)
        ForEachInGroup([](TSpeedButton& b) {
            // Releases the previously down button and repaints only the buttons that changed.
            if (b.FDown) {
                b.FDown = false;
                b.Invalidate();
            }
        });
}

void TSpeedButton::SetFlat(bool value) {
    SetLook(FFlat, value);
}

void TSpeedButton::SetLayout(TButtonLayout value) {
    SetLook(FLayout, value);
}

void TSpeedButton::SetMargin(int value) {
    SetLook(FMargin, value);
}

void TSpeedButton::SetSpacing(int value) {
    SetLook(FSpacing, value);
}

void TSpeedButton::SetNumGlyphs(int value) {
    // Keeps the count between 1 and 4, so 0 gives 1 and 7 gives 4.
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == TMouseButton::mbLeft) {
        FPressed = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A release that had no left press before it leaves the button alone.
    if (Button == TMouseButton::mbLeft && FPressed) {
        FPressed = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

// A grouped button goes down (or, when down and all may be up, comes up) before OnClick.
void TSpeedButton::UserClick() {
    // Ungrouped buttons skip the Down change, but Click still runs.
    if (FGroupIndex != 0) {
        if (!FDown)
            SetDown(true);
        else if (FAllowAllUp)
            SetDown(false);
    }
    Click();
}

} // namespace vcl
