// How the standard controls draw themselves. Each control works out its geometry from its
// properties and leaves the look (colours, edges, glyphs) to the classic style painter.
// The canvas's origin is the control's top-left corner; its clip is what needs repainting.
#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "ScrollBox.h"
#include "StdCtrls.h"
#include "VclPaint.h"

#include "platform/paint/font.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vcl {

namespace {

using paint::TRole;

// Named so, not Style(): several controls have a Style property of their own.
const paint::TClassicStyle& Look() {
    // Every painter below takes its colours, edges and glyphs from the style object this returns,
    // so a change to the look is made there and not per control.
    return paint::TClassicStyle::Instance();
}

// The whole outer rectangle in the control's own coordinates, matching the canvas origin. It reads
// Width and Height directly rather than the virtual ClientRect, so a control with a border still
// gets its full area.
TRect Area(const TControl& c) {
    return {0, 0, c.Width(), c.Height()};
}

paint::TColor32 FontColor(const TControl& c) {
    return ToPaint(c.Font().Color());
}

// The caption of a control in its font: embossed when disabled.
void DrawCaption(paint::TCanvas& canvas, const TControl& c, TRect r, paint::TAlign align,
                 bool vcenter) {
    // Enabled is passed through so a disabled caption is drawn embossed; vcenter chooses between
    // vertical centring and top alignment in r.
    Look().CaptionText(canvas, r, c.Caption(), ToPaint(c.Font()), FontColor(c), align, c.Enabled(),
                       vcenter);
}

// Breaks text into lines no wider than `width` at blanks (a word longer than a line stands
// alone on its line).
std::vector<std::string> WrapLines(const paint::TFontSpec& font, const std::string& text,
                                   int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        // Words are cut at the next blank after i, so every word but the first carries its leading
        // blank. For "ab cd ef" the words are "ab", " cd" and " ef".
        const std::size_t end = std::min(text.find(' ', i + 1), text.size());
        const std::string word = text.substr(i, end - i);
        const std::string candidate = line + word;
        // A word is only moved to a new line when the line already holds something, so a word
        // wider than width is placed alone rather than looping. Example: if "ab cd" fits and "ab
        // cd ef" does not, "ab cd" is pushed and " ef" starts the next line.
        if (!line.empty() && paint::TClassicStyle::CaptionExtent(font, candidate).X > width) {
            lines.push_back(line);
            // The carried blank is dropped from the word that begins a line, so "ef" and not " ef"
            // starts it; only one blank is removed.
            line = word.starts_with(' ') ? word.substr(1) : word;
        } else {
            line = candidate;
        }
        i = end;
    }
    // Empty text still gives one empty line, so callers always get at least one line.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

// Glyph and caption of check boxes and radio buttons. Returns the caption's rectangle (for
// the focus rectangle).
TRect GlyphAndCaption(paint::TCanvas& canvas, const TWinControl& c, TAlignment alignment,
                      bool isRadio, bool checked, bool grayed) {
    const int g = paint::TClassicStyle::GlyphSize;
    // taLeftJustify puts the caption on the left and the glyph at the right edge; every other
    // alignment puts the glyph at the left.
    const bool glyphLeft = alignment != TAlignment::taLeftJustify;
    // The glyph is centred vertically: (Height - GlyphSize) / 2.
    const TPoint at{glyphLeft ? 0 : c.Width() - g, (c.Height() - g) / 2};
    if (isRadio)
        Look().RadioGlyph(canvas, at, checked, c.Enabled());
    else
        Look().CheckGlyph(canvas, at, checked, grayed, c.Enabled());
    const paint::TFontSpec font = ToPaint(c.Font());
    const TPoint size = paint::TClassicStyle::CaptionExtent(font, c.Caption());
    // The caption begins 4 pixels past a left glyph, or ends 4 pixels before a right one.
    const int left = glyphLeft ? g + 4 : 0;
    // The returned rectangle is the measured text, vertically centred like the drawn caption, not
    // the whole caption area, so the focus rectangle hugs the words.
    const TRect text = Bounds(left, (c.Height() - size.Y) / 2, size.X, size.Y);
    DrawCaption(canvas, c, {left, 0, glyphLeft ? c.Width() : c.Width() - g - 4, c.Height()},
                paint::TAlign::Left, true);
    return text;
}

void FocusAround(paint::TCanvas& canvas, const TWinControl& c, TRect text) {
    // No focus rectangle is drawn around an empty caption; otherwise it sits one pixel outside the
    // text.
    if (c.Focused() && !c.Caption().empty())
        Look().FocusRect(canvas, text.Inflate(1));
}

// Where a track bar value sits along its channel: the thumb's centre travels the channel
// less half a thumb at each end.
int TrackOffset(const TTrackBar& t, int value, int length, int thumb) {
    // With no range (Max not above Min) the thumb centre stays at the start of the channel, which
    // also keeps the division below from dividing by zero.
    if (t.Max() <= t.Min())
        return thumb / 2;
    const int travel = length - thumb;
    // Example: length 100, thumb 10, Min 0, Max 10, value 5 gives 5 + 90 * 5 / 10 = 50; value 0
    // gives 5 and value 10 gives 95. The product is taken in 64 bits so a long channel times a
    // wide range cannot overflow int, and the clamp keeps out-of-range values on the channel.
    return thumb / 2 + int(std::int64_t(travel) * (std::clamp(value, t.Min(), t.Max()) - t.Min()) /
                           (t.Max() - t.Min()));
}

} // namespace

// A plain control draws nothing, leaving its area to whatever was painted beneath it.
void TControl::Paint(paint::TCanvas&) {}

void TForm::Paint(paint::TCanvas& Canvas) {
    // Only the client size is filled, starting at the canvas origin.
    Canvas.FillRect({0, 0, ClientWidth(), ClientHeight()}, ToPaint(Color()));
}

void TScrollBox::Paint(paint::TCanvas& Canvas) {
    TRect r = Area(*this);
    if (BorderStyle() == TBorderStyle::bsSingle)
        r = Look().SunkenEdge(Canvas, r);
    Canvas.FillRect(r, ToPaint(Color()));
    if (!HorzScrollBarShowing())
        return;
    // The scroll bar takes the bottom ScrollBarHeight pixels inside the border. It is given the
    // position, the content width and the visible client width.
    const TRect bar{r.Left, r.Bottom - ScrollBarHeight, r.Right, r.Bottom};
    Look().HScrollBar(Canvas, bar, HorzScrollBar().Position(), HorzContentWidth(), ClientWidth());
}

void TLabel::Paint(paint::TCanvas& Canvas) {
    // A transparent label skips its fill so its parent shows through behind the text.
    if (!Transparent())
        Canvas.FillRect(Area(*this), ToPaint(Color()));
    const paint::TAlign align = ToPaint(Alignment());
    if (!WordWrap()) {
        // Without wrapping, the whole caption is drawn once, top-aligned.
        DrawCaption(Canvas, *this, Area(*this), align, false);
        return;
    }
    const paint::TFontSpec font = ToPaint(Font());
    const int lineHeight = paint::TFontCache::Instance().LineHeight(font);
    int y = 0;
    // Lines are wrapped to the label's width and stacked from the top, one line height apart, each
    // keeping the label's horizontal alignment.
    for (const std::string& line : WrapLines(font, Caption(), Width())) {
        Look().CaptionText(Canvas, {0, y, Width(), y + lineHeight}, line, font, FontColor(*this),
                           align, Enabled());
        y += lineHeight;
    }
}

void TButton::Paint(paint::TCanvas& Canvas) {
    // A focused button takes the default frame, as the classic dialogs show it.
    Look().Button(Canvas, Area(*this), Pressed(), Default() || Focused(), Focused());
    // While pressed, the caption shifts one pixel right and down so the face looks pushed in.
    const int d = Pressed() ? 1 : 0;
    DrawCaption(Canvas, *this, Area(*this).Offset(d, d), paint::TAlign::Center, true);
}

void TCheckBox::Paint(paint::TCanvas& Canvas) {
    Canvas.FillRect(Area(*this), ToPaint(Color()));
    const TRect text =
        GlyphAndCaption(Canvas, *this, Alignment(), false, State() != TCheckBoxState::cbUnchecked,
                        State() == TCheckBoxState::cbGrayed);
    FocusAround(Canvas, *this, text);
}

void TRadioButton::Paint(paint::TCanvas& Canvas) {
    Canvas.FillRect(Area(*this), ToPaint(Color()));
    // A radio button has no grayed state.
    const TRect text = GlyphAndCaption(Canvas, *this, Alignment(), true, Checked(), false);
    FocusAround(Canvas, *this, text);
}

void TGroupBox::Paint(paint::TCanvas& Canvas) {
    Canvas.FillRect(Area(*this), ToPaint(Color()));
    const paint::TFontSpec font = ToPaint(Font());
    const TPoint size = paint::TClassicStyle::CaptionExtent(font, Caption());
    // The frame's top line runs at half the caption height, so it passes through the middle of the
    // caption text.
    Look().GroupFrame(Canvas, Area(*this), size.Y / 2);
    if (Caption().empty())
        return;
    // The caption interrupts the frame's top line.
    Canvas.FillRect(Bounds(6, 0, size.X + 4, size.Y), ToPaint(Color()));
    DrawCaption(Canvas, *this, {8, 0, Width() - 8, size.Y}, paint::TAlign::Left, false);
}

void TEdit::Paint(paint::TCanvas& Canvas) {
    // The field shows the edit's own colour, which is how a form marks an invalid entry.
    const paint::TColor32 back = Enabled() ? ToPaint(Color()) : Look().Role(TRole::ButtonFace);
    Look().Field(Canvas, Area(*this), back);
    const paint::TFontSpec font = ToPaint(Font());
    auto& fonts = paint::TFontCache::Instance();
    const int lineHeight = fonts.LineHeight(font);
    // The text is centred vertically; for example Height 21 and line height 13 put it at y 4.
    const int y = (Height() - lineHeight) / 2;
    paint::TCanvas::TState keep(Canvas);
    // Clipping 2 pixels inside the field keeps long text off the field's border.
    Canvas.IntersectClip({2, 2, Width() - 2, Height() - 2});
    const paint::TColor32 ink = Enabled() ? FontColor(*this) : Look().Role(TRole::GrayText);
    fonts.TextOut(Canvas, 4, y, font, Text(), ink);
    // The caret always sits at the end of the text, e.g. at x 34 for text 30 pixels wide, and only
    // when the edit is focused and editable.
    if (Focused() && !ReadOnly()) {
        const int x = 4 + fonts.TextExtent(font, Text()).X;
        Canvas.VLine(x, y, y + lineHeight, Look().Role(TRole::WindowText));
    }
}

void TComboBox::Paint(paint::TCanvas& Canvas) {
    Look().ComboBox(Canvas, Area(*this), ToPaint(Color()), Enabled());
    const paint::TFontSpec font = ToPaint(Font());
    auto& fonts = paint::TFontCache::Instance();
    // The text field leaves a 3-pixel border and 16 pixels on the right for the drop-down button;
    // with Width 120 it spans x 3 to 101.
    const TRect field{3, 3, Width() - 3 - 16, Height() - 3};
    paint::TColor32 ink = Enabled() ? FontColor(*this) : Look().Role(TRole::GrayText);
    // A focused drop-down list shows its whole field highlighted, with highlight text colour.
    if (Focused() && Style() == TComboBoxStyle::csDropDownList) {
        Canvas.FillRect(field, Look().Role(TRole::Highlight));
        ink = Look().Role(TRole::HighlightText);
    }
    paint::TCanvas::TState keep(Canvas);
    Canvas.IntersectClip(field);
    fonts.TextOut(Canvas, field.Left + 1, (Height() - fonts.LineHeight(font)) / 2, font, Text(),
                  ink);
}

void TPanel::Paint(paint::TCanvas& Canvas) {
    TRect r = Area(*this);
    Canvas.FillRect(r, ToPaint(Color()));
    // A single border is a sunken edge in 3-D, or a one-pixel window-frame line with r inset by 1.
    if (BorderStyle() == TBorderStyle::bsSingle && Ctl3D()) {
        r = Look().SunkenEdge(Canvas, r);
    } else if (BorderStyle() == TBorderStyle::bsSingle) {
        Canvas.FrameRect(r, Look().Role(TRole::WindowFrame));
        r = r.Inflate(-1);
    }
    // Each bevel step shrinks r, so later parts draw inside earlier ones; bvNone leaves r as it
    // is.
    const auto bevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::bvLowered)
            r = Look().Bevel(Canvas, r, paint::TBevel::Lowered, BevelWidth());
        else if (cut == TBevelCut::bvRaised)
            r = Look().Bevel(Canvas, r, paint::TBevel::Raised, BevelWidth());
        else if (cut == TBevelCut::bvSpace)
            r = r.Inflate(-BevelWidth());
    };
    // Order matters: outer bevel, then BorderWidth, then inner bevel. Example with bvSpace,
    // BevelWidth 2, BorderWidth 3 and no border: r goes from 0 to 2 to 5 on each side before the
    // inner bevel.
    bevel(BevelOuter());
    r = r.Inflate(-BorderWidth());
    bevel(BevelInner());
    // The caption is centred vertically in whatever r is left after the border and bevels.
    if (!Caption().empty())
        DrawCaption(Canvas, *this, r, ToPaint(Alignment()), true);
}

void TBevel::Paint(paint::TCanvas& Canvas) {
    const bool lowered = Style() == TBevelStyle::bsLowered;
    const paint::TColor32 hi = Look().Role(TRole::ButtonHighlight);
    const paint::TColor32 lo = Look().Role(TRole::ButtonShadow);
    // Lowered swaps the colours so the shadow is on the top and left and the highlight on the
    // bottom and right.
    const paint::TColor32 first = lowered ? lo : hi; // top or left line
    const paint::TColor32 second = lowered ? hi : lo;
    const int w = Width();
    const int h = Height();
    switch (Shape()) {
    case TBevelShape::bsBox:
        Canvas.Frame3D(Area(*this), first, second);
        break;
    case TBevelShape::bsFrame:
        // Two frames offset by one pixel give an etched double line.
        Canvas.FrameRect({1, 1, w, h}, second);
        Canvas.FrameRect({0, 0, w - 1, h - 1}, first);
        break;
    case TBevelShape::bsTopLine:
        Canvas.HLine(0, w, 0, first);
        Canvas.HLine(0, w, 1, second);
        break;
    case TBevelShape::bsBottomLine:
        // Bottom and right lines use the last two rows or columns of the control.
        Canvas.HLine(0, w, h - 2, first);
        Canvas.HLine(0, w, h - 1, second);
        break;
    case TBevelShape::bsLeftLine:
        Canvas.VLine(0, 0, h, first);
        Canvas.VLine(1, 0, h, second);
        break;
    case TBevelShape::bsRightLine:
        Canvas.VLine(w - 2, 0, h, first);
        Canvas.VLine(w - 1, 0, h, second);
        break;
    // A spacer only takes up room and draws nothing.
    case TBevelShape::bsSpacer:
        break;
    }
}

void TShape::Paint(paint::TCanvas& Canvas) {
    TRect r = Area(*this);
    const bool square = Shape() == TShapeType::stSquare || Shape() == TShapeType::stRoundSquare ||
                        Shape() == TShapeType::stCircle;
    if (square) {
        const int side = std::min(r.Width(), r.Height());
        // Square, round-square and circle use the shorter side, centred; a 100 by 60 control gives
        // a 60-pixel square at x 20.
        r = Bounds((r.Width() - side) / 2, (r.Height() - side) / 2, side, side);
    }
    const bool round = Shape() == TShapeType::stEllipse || Shape() == TShapeType::stCircle;
    // No outline is drawn for a clear pen or a pen width of zero or less.
    const bool pen = PenStyle() != TPenStyle::psClear && PenWidth() > 0;
    const paint::TColor32 penColor = ToPaint(PenColor());
    if (round) {
        if (BrushStyle() == TBrushStyle::bsSolid)
            Canvas.FillEllipse(r, ToPaint(BrushColor()));
        // A wide pen is drawn as concentric one-pixel ellipses, each inset one more pixel.
        for (int i = 0; pen && i < PenWidth(); ++i)
            Canvas.Ellipse(r.Inflate(-i), penColor);
        return;
    }
    // Rectangles (the level meter's segments among them): a fill inside a pen-wide outline.
    const int pw = pen ? PenWidth() : 0;
    if (BrushStyle() == TBrushStyle::bsSolid)
        Canvas.FillRect(r.Inflate(-pw), ToPaint(BrushColor()));
    for (int i = 0; i < pw; ++i)
        Canvas.FrameRect(r.Inflate(-i), penColor);
    const bool rounded = Shape() == TShapeType::stRoundRect || Shape() == TShapeType::stRoundSquare;
    if (rounded && pw > 0) {
        // Cut the corners by one pixel so the outline reads as rounded.
        const paint::TColor32 back = ToPaint(Parent() ? Parent()->Color() : Color());
        for (const TPoint p : {TPoint{r.Left, r.Top},
                               {r.Right - 1, r.Top},
                               {r.Left, r.Bottom - 1},
                               {r.Right - 1, r.Bottom - 1}})
            Canvas.Pixel(p.X, p.Y, back);
    }
}

void TImage::Paint(paint::TCanvas& Canvas) {
    const TBitmapData& pic = Picture();
    if (pic.Empty())
        return;
    if (Stretch()) {
        // Stretching fills the whole control, whatever the picture's proportions.
        Canvas.DrawStretched(Area(*this), pic.Pixels.data(), pic.Width, pic.Height);
        return;
    }
    // When centred and the picture is larger than the control, the offset is negative and the
    // middle of the picture shows; e.g. Width 50 and picture width 70 give x -10.
    const int x = Center() ? (Width() - pic.Width) / 2 : 0;
    const int y = Center() ? (Height() - pic.Height) / 2 : 0;
    Canvas.DrawPixels(x, y, pic.Pixels.data(), pic.Width, pic.Height, pic.Width);
}

void TSpeedButton::Paint(paint::TCanvas& Canvas) {
    // The button looks down while latched down or while being pressed.
    const bool down = Down() || Pressed();
    // A flat button that is up draws only its background, with no edge.
    if (Flat() && !down)
        Canvas.FillRect(Area(*this), ToPaint(Color()));
    else
        Look().FlatButton(Canvas, Area(*this), down);
    const int d = down ? 1 : 0;
    DrawCaption(Canvas, *this, Area(*this).Offset(d, d), paint::TAlign::Center, true);
}

void TTabSheet::Paint(paint::TCanvas& Canvas) {
    Canvas.FillRect(Area(*this), ToPaint(Color()));
}

void TPageControl::Paint(paint::TCanvas& Canvas) {
    // The strip behind the tabs takes the parent's colour, so gaps between and beside tabs blend
    // with it.
    Canvas.FillRect({0, 0, Width(), TabHeight}, ToPaint(Parent() ? Parent()->Color() : Color()));
    // The frame starts 2 pixels above the tab strip's bottom, so the tabs' lower edges meet it.
    Look().TabFrame(Canvas, {0, TabHeight - 2, Width(), Height()});
    const int active = ActivePageIndex();
    const auto tab = [&](int i, bool selected) {
        TRect r = TabRect(i);
        // The chosen tab stands out: two pixels wider on each side and taller.
        if (selected)
            r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom};
        Look().Tab(Canvas, r, selected);
        const paint::TColor32 ink =
            i == HotTab() ? paint::TClassicStyle::HotTrackText() : FontColor(*this);
        // The selected tab's caption is raised one pixel and the others lowered one, following its
        // taller rectangle; the tab under the mouse uses the hot-track colour.
        Look().CaptionText(Canvas, r.Offset(0, selected ? -1 : 1), Pages(i)->Caption(),
                           ToPaint(Font()), ink, paint::TAlign::Center, Enabled(), true);
        if (selected && Focused())
            Look().FocusRect(Canvas, r.Inflate(-3));
    };
    // Inactive tabs are drawn first and the active one last, so its enlarged rectangle overlaps
    // its neighbours. Hidden tabs are skipped, and an index below zero draws no selected tab.
    for (int i = 0; i < PageCount(); ++i)
        if (i != active && Pages(i)->TabVisible())
            tab(i, false);
    if (active >= 0 && Pages(active)->TabVisible())
        tab(active, true);
}

void TTrackBar::Paint(paint::TCanvas& Canvas) {
    Canvas.FillRect(Area(*this), ToPaint(Color()));
    const bool vertical = Orientation() == TTrackBarOrientation::trVertical;
    const TRect channel = ChannelRect();
    const TRect thumb = ThumbRect();
    Look().TrackChannel(Canvas, channel);
    // Ticks are drawn only with automatic ticks and a positive Frequency; a zero step would never
    // advance the loop.
    if (TickStyle() == TTickStyle::tsAuto && Frequency() > 0) {
        const int length = vertical ? channel.Height() : channel.Width();
        const int thumbLength = vertical ? thumb.Height() : thumb.Width();
        const auto ticksAt = [&](int across) {
            // Ticks fall at Min and every Frequency step after it; Max gets one only if it lies on
            // a step (Min 0, Max 10, Frequency 3 gives 0, 3, 6, 9).
            for (int v = Min(); v <= Max(); v += Frequency()) {
                const int along = TrackOffset(*this, v, length, thumbLength);
                Look().TrackTick(Canvas,
                                 vertical ? TPoint{across, channel.Top + along}
                                          : TPoint{channel.Left + along, across},
                                 vertical);
            }
        };
        // tmTopLeft draws only the top or left row and tmBottomRight only the bottom or right row;
        // any other setting draws both. The bottom or right row is 2 pixels past the thumb and the
        // top or left row 5 pixels before it.
        if (TickMarks() != TTickMark::tmTopLeft)
            ticksAt(vertical ? thumb.Right + 2 : thumb.Bottom + 2);
        if (TickMarks() != TTickMark::tmBottomRight)
            ticksAt(vertical ? thumb.Left - 5 : thumb.Top - 5);
    }
    // The thumb is told whether ticks are only on the bottom or right, and the focus rectangle
    // surrounds the whole control.
    Look().TrackThumb(Canvas, thumb, vertical, TickMarks() == TTickMark::tmBottomRight, Enabled());
    if (Focused())
        Look().FocusRect(Canvas, Area(*this));
}

void TProgressBar::Paint(paint::TCanvas& Canvas) {
    // The bar's range and position are handed to the style, which draws all of it.
    Look().ProgressBar(Canvas, Area(*this), Min(), Max(), Position());
}

} // namespace vcl
