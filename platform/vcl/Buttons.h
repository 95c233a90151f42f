// The speed button: a flat or raised button without a window that can stay down, alone or as
// one of a group.
#pragma once

#include "Control.h"

namespace vcl {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Buttons with the same non-zero GroupIndex under the same parent exclude each other: at most
// one is down. With AllowAllUp a click on the down button raises it; without, one stays down.
// GroupIndex 0: the button springs back after the click. Down from code runs no OnClick; a
// user's click changes Down first and runs OnClick on release. It never takes the focus.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return FAllowAllUp; }
    // Changes the setting for the whole group.
    void SetAllowAllUp(bool value);
    bool Down() const { return FDown; }
    virtual void SetDown(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // Where the glyph sits beside the caption, its distance from the edge (-1: centred), the
    // gap between glyph and caption (-1: centred) and how many images the glyph holds.
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    // Drawn pressed while the mouse holds it (for the painter).
    bool Pressed() const { return FPressed; }

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The user's click: the group's Down states change, then OnClick runs.
    void UserClick() override;
    void Paint(paint::TCanvas& Canvas) override;

private:
    template <class F> void ForEachInGroup(F f);

    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FFlat = false;
    TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    int FNumGlyphs = 1;
    bool FPressed = false;
};

} // namespace vcl
