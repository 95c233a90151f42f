// Scrolling containers: the scroll box and the base of forms.
#pragma once

#include "WinControl.h"

namespace vcl {

// One scroll bar of a scrolling container. Range 0 means "as far as the children reach";
// Margin is kept free beyond the rightmost child; Increment is one arrow click.
class TControlScrollBar {
public:
    int Increment = 8;
    int Margin = 0;
    int Range = 0;
    bool Visible = true;
    bool Tracking = false;
    int Position() const { return FPosition; }

private:
    friend class TScrollingWinControl;
    int FPosition = 0;
};

class TScrollingWinControl : public TWinControl {
public:
    explicit TScrollingWinControl(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    TControlScrollBar& HorzScrollBar() { return FHorzScrollBar; }
    TControlScrollBar& VertScrollBar() { return FVertScrollBar; }
    const TControlScrollBar& HorzScrollBar() const { return FHorzScrollBar; }
    const TControlScrollBar& VertScrollBar() const { return FVertScrollBar; }

    // The horizontal extent the children need (the rightmost child's right edge plus Margin),
    // or Range when it is set.
    int HorzContentWidth() const;
    // Whether the horizontal bar is needed now: visible and the content wider than the client.
    bool HorzScrollBarShowing() const;
    // Scrolls the children horizontally to the position (kept within the content).
    void SetHorzPosition(int value);
    // Brings a child fully into view.
    void ScrollInView(TControl* control);

protected:
    // With the horizontal bar, aligned children span the whole scroll range (a top-aligned
    // header reaches over every column) and move with the scroll position.
    TRect AlignArea() const override;
    bool AlignsToContent() const override { return FHorzScrollBar.Visible; }

private:
    TControlScrollBar FHorzScrollBar;
    TControlScrollBar FVertScrollBar;
};

// A container with a horizontal scroll bar when its children reach beyond its width.
class TScrollBox : public TScrollingWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    // The client area leaves room for the horizontal bar when it shows.
    TRect ClientRect() const override;
    TPoint ClientOffset() const override;
    // A press on the horizontal bar: the arrows scroll by Increment, the track by a page.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The thumb's centre on the bar, in client x coordinates.
    int ThumbCentre() const;
    void Paint(paint::TCanvas& Canvas) override;
    bool Opaque() const override { return true; }

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

private:
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
};

// Height of a horizontal scroll bar in the classic metrics.
constexpr int ScrollBarHeight = 16;

} // namespace vcl
