/*
 * Implements horizontal scrolling for containers, and the scroll box built on it. The scroll
 * offset lives in the horizontal bar's FPosition. SetHorzPosition shifts unaligned children by
 * each change, and HorzContentWidth adds FPosition back to recover their unscrolled extent. That
 * extent feeds the position clamp, the client rect, the align area and the thumb. The metaclass
 * exposes each bar's fields as dotted properties written through member-pointer setters.
 * TScrollBox adds the border, shortens the client by the bar's height when the bar shows, and
 * turns left presses on the bar into scrolls.
 */
#include "ScrollBox.h"

#include <algorithm>

namespace vcl {

namespace {

using TBarField = int TControlScrollBar::*;

// The control's own bar, which the nested property's setter writes into.
TControlScrollBar& Bar(TObject& obj, bool horizontal) {
    // A reference dynamic_cast throws std::bad_cast when the object is not a scrolling control.
    auto& self = dynamic_cast<TScrollingWinControl&>(obj);
    if (horizontal)
        return self.HorzScrollBar();
    return self.VertScrollBar();
}

TMetaClass::TSetter BarSetter(bool horizontal, TBarField field) {
    // The member pointer lets one lambda serve every int field of either bar; the value is
    // converted by ValueToInt.
    return [horizontal, field](TObject& obj, const TValue& v) {
        Bar(obj, horizontal).*field = ValueToInt(v);
    };
}

TMetaClass::TSetter BarFlagSetter(bool horizontal, bool TControlScrollBar::*field) {
    return [horizontal, field](TObject& obj, const TValue& v) {
        Bar(obj, horizontal).*field = ValueToBool(v);
    };
}

TMetaClass ScrollingMeta() {
    TMetaClass meta("TScrollingWinControl", &TWinControl::Meta());
    for (bool horizontal : {true, false}) {
        std::string prefix = horizontal ? "HorzScrollBar." : "VertScrollBar.";
        meta.Property(prefix + "Increment", BarSetter(horizontal, &TControlScrollBar::Increment))
            .Property(prefix + "Margin", BarSetter(horizontal, &TControlScrollBar::Margin))
            .Property(prefix + "Range", BarSetter(horizontal, &TControlScrollBar::Range))
            .Property(prefix + "Visible", BarFlagSetter(horizontal, &TControlScrollBar::Visible))
            .Property(prefix + "Tracking", BarFlagSetter(horizontal, &TControlScrollBar::Tracking));
    }
    return meta;
}

const char* const BorderStyleNames[2] = {"bsNone", "bsSingle"};

} // namespace

const TMetaClass& TScrollingWinControl::Meta() {
    static const TMetaClass meta = ScrollingMeta();
    return meta;
}

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}

// Controls aligned to the top, the bottom or the client follow the range rather than make it.
int TScrollingWinControl::HorzContentWidth() const {
    // A set Range replaces the measured extent, and Margin is not added to it.
    if (FHorzScrollBar.Range > 0)
        return FHorzScrollBar.Range;
    int right = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        TAlign align = c->Align();
        if (c->Visible() &&
            (align == TAlign::alNone || align == TAlign::alLeft || align == TAlign::alRight))
            right = std::max(right, c->Left() + c->Width() + FHorzScrollBar.FPosition);
    }
    return right > 0 ? right + FHorzScrollBar.Margin : 0;
}

TRect TScrollingWinControl::AlignArea() const {
    TRect r = ClientRect();
    if (!FHorzScrollBar.Visible)
        return r;
    int width = std::max(r.Width(), HorzContentWidth());
    // With client 0..200, content 300 and position 50, the area is -50..250, so aligned children
    // span the whole content and move with the scroll.
    return {r.Left - FHorzScrollBar.FPosition, r.Top, r.Left - FHorzScrollBar.FPosition + width,
            r.Bottom};
}

bool TScrollingWinControl::HorzScrollBarShowing() const {
    return FHorzScrollBar.Visible && HorzContentWidth() > ClientWidth();
}

void TScrollingWinControl::SetHorzPosition(int value) {
    // The position runs from 0 to the content's excess over the client; content narrower than the
    // client pins it at 0.
    int limit = std::max(0, HorzContentWidth() - ClientWidth());
    value = std::clamp(value, 0, limit);
    int delta = value - FHorzScrollBar.FPosition;
    if (delta == 0)
        return;
    FHorzScrollBar.FPosition = value;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Only unaligned children are shifted by the delta: when the position goes from 0 to 30, a
        // child at Left 100 moves to 70.
        if (c->Align() == TAlign::alNone)
            c->SetBounds(c->Left() - delta, c->Top(), c->Width(), c->Height());
    }
    Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
    if (!control || control->Parent() != this)
        return;
    // Client 200, a child at 180..230, position 0 and Margin 4 give position 34, which leaves the
    // child's right edge 4 pixels inside the client.
    if (control->Left() < 0)
        SetHorzPosition(FHorzScrollBar.FPosition + control->Left() - FHorzScrollBar.Margin);
    else if (control->Left() + control->Width() > ClientWidth())
        SetHorzPosition(FHorzScrollBar.FPosition + control->Left() + control->Width() -
                        ClientWidth() + FHorzScrollBar.Margin);
}

// --- TScrollBox ------------------------------------------------------------------------------

const TMetaClass& TScrollBox::Meta() {
    static const TMetaClass meta =
        TMetaClass::Of<TScrollBox>("TScrollBox", TScrollingWinControl::Meta())
            .Property("BorderStyle", &TScrollBox::SetBorderStyle, BorderStyleNames);
    return meta;
}

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    // Default size is 185 x 41, and the box itself takes no Tab focus.
    SetBounds(0, 0, 185, 41);
    SetTabStop(false);
}

void TScrollBox::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    // The border changes the client area, so the children are aligned again.
    Realign();
    Invalidate();
}

// A single border is a 2-pixel sunken edge outside the client area.
TPoint TScrollBox::ClientOffset() const {
    int border = FBorderStyle == TBorderStyle::bsSingle ? 2 : 0;
    return {border, border};
}

void TScrollBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TScrollingWinControl::MouseDown(Button, Shift, X, Y);
    TRect client = ClientRect();
    // The base handler runs first; only a left press on the bar row below the client area, while
    // the bar shows, scrolls.
    if (Button != TMouseButton::mbLeft || !HorzScrollBarShowing() || Y < client.Bottom)
        return;
    const TControlScrollBar& bar = HorzScrollBar();
    // The outer ScrollBarHeight pixels at each end are the arrows; a press anywhere between them
    // pages one client width towards the thumb.
    if (X < ScrollBarHeight)
        SetHorzPosition(bar.Position() - bar.Increment);
    else if (X >= client.Right - ScrollBarHeight)
        SetHorzPosition(bar.Position() + bar.Increment);
    else
        SetHorzPosition(bar.Position() + (X < ThumbCentre() ? -1 : 1) * client.Width());
}

// Where the bar's thumb stands between the two arrows.
int TScrollBox::ThumbCentre() const {
    int client = ClientRect().Width();
    int track = std::max(0, client - 2 * ScrollBarHeight);
    int content = std::max(1, HorzContentWidth());
    // Client 200 gives a 168-pixel track. Content 400 and position 100 put the centre at 16 + 168
    // * 200 / 400 = 100. content is at least 1, so the division is never by zero.
    return ScrollBarHeight + track * (HorzScrollBar().Position() + client / 2) / content;
}

TRect TScrollBox::ClientRect() const {
    int border = ClientOffset().X;
    int width = std::max(0, Width() - 2 * border);
    int height = std::max(0, Height() - 2 * border);
    // The bar test uses the width inside the border. Width 185 and Height 41 with a single border
    // give 181 x 37, or 181 x 21 when the bar shows.
    bool bar = HorzScrollBar().Visible && HorzContentWidth() > width;
    return {0, 0, width, std::max(0, height - (bar ? ScrollBarHeight : 0))};
}

} // namespace vcl
