/*
 * Implements a classic three-dimensional look: a fixed palette of colour roles, the layout of
 * window frames, and drawing routines for bevels, controls, window frames, menus, lists and tool
 * tips. Most controls are built from RaisedEdge or SunkenEdge, which paint two one-pixel rings and
 * return the rectangle two pixels in, which the caller then fills. All text goes through the
 * process-wide TFontCache, and captions have their '&' markers parsed before they are measured or
 * drawn. WindowFrame calls LayoutFrame first, so the painted areas match the rectangles that
 * LayoutFrame reports. The style object is a single const instance.
 */
#include "style.h"

#include "font.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace paint {

namespace {

// A caption with its '&' markers removed, plus the byte position of the character to underline.
struct TParsedCaption {
    std::string Text;
    int Accel = -1; // index into Text of the underlined character, -1 for none
};

// "&Einstellungen" -> "Einstellungen" with 'E' underlined; "&&" -> "&".
TParsedCaption ParseCaption(std::string_view caption) {
    // Only the first marker sets Accel, and a lone '&' at the end is kept as text. For example,
    // "&&x&Y" gives Text "&xY" and Accel 2.
    TParsedCaption out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && out.Accel < 0)
                out.Accel = int(out.Text.size());
        }
        out.Text += caption[i];
    }
    return out;
}

// Byte length of the UTF-8 (or single-byte) character starting at s[i].
std::size_t CharLength(std::string_view s, std::size_t i) {
    // The lead byte gives the sequence length, and bytes below 0xC0 count as one. The result is
    // clamped so that a sequence cut off at the end of s never reaches past its size.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(n, s.size() - i);
}

} // namespace

TClassicStyle::TClassicStyle() {
    // Colours are stored by the role's numeric value, so Color can index FPalette directly with
    // the low byte of a library colour.
    const auto set = [this](TRole r, TColor32 c) { FPalette[std::size_t(r)] = c; };
    set(TRole::ScrollBar, Rgb(0xC0, 0xC0, 0xC0));
    set(TRole::Desktop, Rgb(0x00, 0x80, 0x80));
    set(TRole::ActiveCaption, Rgb(0x00, 0x00, 0x80));
    set(TRole::InactiveCaption, Rgb(0x80, 0x80, 0x80));
    set(TRole::Menu, Rgb(0xC0, 0xC0, 0xC0));
    set(TRole::Window, Rgb(0xFF, 0xFF, 0xFF));
    set(TRole::WindowFrame, Rgb(0x00, 0x00, 0x00));
    set(TRole::MenuText, Rgb(0x00, 0x00, 0x00));
    set(TRole::WindowText, Rgb(0x00, 0x00, 0x00));
    set(TRole::CaptionText, Rgb(0xFF, 0xFF, 0xFF));
    set(TRole::ActiveBorder, Rgb(0xC0, 0xC0, 0xC0));
    set(TRole::InactiveBorder, Rgb(0xC0, 0xC0, 0xC0));
    set(TRole::AppWorkspace, Rgb(0x80, 0x80, 0x80));
    set(TRole::Highlight, Rgb(0x00, 0x00, 0x80));
    set(TRole::HighlightText, Rgb(0xFF, 0xFF, 0xFF));
    set(TRole::ButtonFace, Rgb(0xC0, 0xC0, 0xC0));
    set(TRole::ButtonShadow, Rgb(0x80, 0x80, 0x80));
    set(TRole::GrayText, Rgb(0x80, 0x80, 0x80));
    set(TRole::ButtonText, Rgb(0x00, 0x00, 0x00));
    set(TRole::InactiveCaptionText, Rgb(0xC0, 0xC0, 0xC0));
    set(TRole::ButtonHighlight, Rgb(0xFF, 0xFF, 0xFF));
    set(TRole::DarkShadow, Rgb(0x00, 0x00, 0x00));
    set(TRole::Light, Rgb(0xC0, 0xC0, 0xC0));
    set(TRole::InfoText, Rgb(0x00, 0x00, 0x00));
    set(TRole::InfoBack, Rgb(0xFF, 0xFF, 0xE1));
}

const TClassicStyle& TClassicStyle::Instance() {
    // Built once, on the first call, and shared by every caller after that.
    static const TClassicStyle style;
    return style;
}

TColor32 TClassicStyle::Color(std::uint32_t libraryColor) const {
    // A top byte of 0x80 marks a role reference, and its low byte indexes the palette. An index
    // past TRole::Count falls back to ButtonFace. Any other value has its top byte dropped and the
    // remaining 24 bits passed to FromBgr.
    if ((libraryColor & 0xFF000000u) == 0x80000000u) {
        const std::uint32_t index = libraryColor & 0xFF;
        return index < std::size_t(TRole::Count) ? FPalette[index] : Role(TRole::ButtonFace);
    }
    return FromBgr(libraryColor & 0xFFFFFF);
}

// Sizeable frames are one pixel thicker than the others. The final return covers values outside
// the listed cases.
int TClassicStyle::FrameWidth(TFrameStyle style) {
    switch (style) {
    case TFrameStyle::None:
        return 0;
    case TFrameStyle::Sizeable:
        return 4;
    case TFrameStyle::Single:
    case TFrameStyle::Dialog:
    case TFrameStyle::ToolWindow:
        return 3;
    }
    return 0;
}

// Example: a 200×100 window with a Single frame (f = 3) and TitleHeight 18 gives TitleBar
// {3,3,197,21} and Client {3,22,197,97}, leaving one pixel below the bar. The buttons are 16×14 at
// top 5: Close spans 179–195, Maximize 161–177 and Minimize 145–161.
TFrameLayout TClassicStyle::LayoutFrame(const TFrameInfo& info, TRect window) {
    TFrameLayout l;
    const int f = FrameWidth(info.Style);
    // Without a frame the whole window is client, and the title bar, icon and button rectangles
    // stay empty.
    if (info.Style == TFrameStyle::None) {
        l.Client = window;
        return l;
    }
    l.TitleBar = {window.Left + f, window.Top + f, window.Right - f,
                  window.Top + f + info.TitleHeight};
    l.Client = {window.Left + f, l.TitleBar.Bottom + 1, window.Right - f, window.Bottom - f};
    // Dialogs show an icon only when they have one of their own; tool windows never do.
    const bool icon = info.Style == TFrameStyle::Dialog ? info.Icon != nullptr
                                                        : info.Style != TFrameStyle::ToolWindow;
    // The icon is centred vertically in the bar. With TitleHeight 18 it starts one pixel below the
    // bar's top.
    if (icon)
        l.Icon = Bounds(l.TitleBar.Left + 2, l.TitleBar.Top + (info.TitleHeight - 16) / 2, 16, 16);
    // Buttons two pixels shorter than the bar at each end, two wider than tall.
    const int height = info.TitleHeight - 4;
    // Close keeps a two-pixel gap to its neighbour, while Maximize and Minimize touch each other.
    const int width = height + 2;
    const int top = l.TitleBar.Top + 2;
    int right = l.TitleBar.Right - 2;
    if (info.HasClose) {
        l.Close = Bounds(right - width, top, width, height);
        right = l.Close.Left - 2;
    }
    if (info.HasMaximize) {
        l.Maximize = Bounds(right - width, top, width, height);
        right = l.Maximize.Left;
    }
    if (info.HasMinimize)
        l.Minimize = Bounds(right - width, top, width, height);
    return l;
}

// --- edges and frames -----------------------------------------------------------------------

TRect TClassicStyle::Bevel(TCanvas& c, TRect r, TBevel kind, int width) const {
    // Each pass draws one ring and moves in one pixel. Raised passes highlight first and shadow
    // second, and sunken swaps them. The loop stops early once the rectangle is used up, and the
    // inner rectangle left over is returned.
    if (kind == TBevel::None)
        return r;
    const TColor32 hi = Role(TRole::ButtonHighlight);
    const TColor32 lo = Role(TRole::ButtonShadow);
    for (int i = 0; i < width && !r.Empty(); ++i) {
        c.Frame3D(r, kind == TBevel::Raised ? hi : lo, kind == TBevel::Raised ? lo : hi);
        r = r.Inflate(-1);
    }
    return r;
}

// The outer ring uses Light and DarkShadow, the inner ring ButtonHighlight and ButtonShadow. The
// caller fills the returned rectangle, which lies two pixels in.
TRect TClassicStyle::RaisedEdge(TCanvas& c, TRect r) const {
    c.Frame3D(r, Role(TRole::Light), Role(TRole::DarkShadow));
    c.Frame3D(r.Inflate(-1), Role(TRole::ButtonHighlight), Role(TRole::ButtonShadow));
    return r.Inflate(-2);
}

// Uses the same two rings as RaisedEdge, with the colour pairs reversed so the field looks pressed
// in.
TRect TClassicStyle::SunkenEdge(TCanvas& c, TRect r) const {
    c.Frame3D(r, Role(TRole::ButtonShadow), Role(TRole::ButtonHighlight));
    c.Frame3D(r.Inflate(-1), Role(TRole::DarkShadow), Role(TRole::Light));
    return r.Inflate(-2);
}

void TClassicStyle::EtchedFrame(TCanvas& c, TRect r) const {
    // The highlight frame, shifted one pixel right and down, is drawn first, and the shadow frame
    // is drawn over it. Where the two overlap the shadow wins, which gives a groove, so this order
    // matters.
    c.FrameRect({r.Left + 1, r.Top + 1, r.Right, r.Bottom}, Role(TRole::ButtonHighlight));
    c.FrameRect({r.Left, r.Top, r.Right - 1, r.Bottom - 1}, Role(TRole::ButtonShadow));
}

void TClassicStyle::EtchedHLine(TCanvas& c, int x0, int x1, int y) const {
    // The shadow line sits on top of a highlight line one row lower, which gives an etched line
    // two rows tall.
    c.HLine(x0, x1, y, Role(TRole::ButtonShadow));
    c.HLine(x0, x1, y + 1, Role(TRole::ButtonHighlight));
}

void TClassicStyle::EtchedVLine(TCanvas& c, int x, int y0, int y1) const {
    c.VLine(x, y0, y1, Role(TRole::ButtonShadow));
    c.VLine(x + 1, y0, y1, Role(TRole::ButtonHighlight));
}

void TClassicStyle::FocusRect(TCanvas& c, TRect r) const {
    c.DotFrame(r, Role(TRole::WindowText));
}

// --- text -----------------------------------------------------------------------------------

TPoint TClassicStyle::CaptionExtent(const TFontSpec& font, std::string_view caption) {
    // Measures the text with its markers removed, so the size matches what CaptionText draws.
    return TFontCache::Instance().TextExtent(font, ParseCaption(caption).Text);
}

void TClassicStyle::CaptionText(TCanvas& c, TRect r, std::string_view caption,
                                const TFontSpec& font, TColor32 color, TAlign align, bool enabled,
                                bool vcenter) const {
    auto& fonts = TFontCache::Instance();
    const TParsedCaption p = ParseCaption(caption);
    const TPoint size = fonts.TextExtent(font, p.Text);
    // Example: text 40 wide in a rect 100 wide is centred at Left + 30. Text wider than the rect
    // gives a negative offset and reaches past Left.
    int x = r.Left;
    if (align == TAlign::Right)
        x = r.Right - size.X;
    else if (align == TAlign::Center)
        x = r.Left + (r.Width() - size.X) / 2;
    const int y = vcenter ? r.Top + (r.Height() - size.Y) / 2 : r.Top;

    // The underline spans the accelerator character, starting after the width of the text before
    // it, and lies one pixel below the ascent.
    const auto draw = [&](int dx, int dy, TColor32 ink) {
        fonts.TextOut(c, x + dx, y + dy, font, p.Text, ink);
        if (p.Accel < 0)
            return;
        const std::size_t at = std::size_t(p.Accel);
        const int ux = fonts.TextExtent(font, p.Text.substr(0, at)).X;
        // CharLength makes a multi-byte UTF-8 character be measured as a whole, not as its first
        // byte.
        const int uw = fonts.TextExtent(font, p.Text.substr(at, CharLength(p.Text, at))).X;
        c.HLine(x + dx + ux, x + dx + ux + uw, y + dy + fonts.Ascent(font) + 1, ink);
    };
    if (enabled) {
        draw(0, 0, color);
    } else {
        // The highlight copy, offset by (1, 1), is drawn first and the shadow copy over it, which
        // gives an embossed look. Drawn the other way round, the highlight would cover the shadow.
        draw(1, 1, Role(TRole::ButtonHighlight));
        draw(0, 0, Role(TRole::ButtonShadow));
    }
}

// --- controls -------------------------------------------------------------------------------

void TClassicStyle::Button(TCanvas& c, TRect r, bool down, bool isDefault, bool focused) const {
    // A default or pressed button gets a WindowFrame outline and shrinks by one pixel, so its face
    // stays the same size inside. A pressed button shows a flat shadow frame in place of the two
    // rings.
    if (isDefault || down) {
        c.FrameRect(r, Role(TRole::WindowFrame));
        r = r.Inflate(-1);
    }
    if (down) {
        c.FrameRect(r, Role(TRole::ButtonShadow));
        c.FillRect(r.Inflate(-1), Role(TRole::ButtonFace));
    } else {
        c.Frame3D(r, Role(TRole::ButtonHighlight), Role(TRole::DarkShadow));
        c.Frame3D(r.Inflate(-1), Role(TRole::Light), Role(TRole::ButtonShadow));
        c.FillRect(r.Inflate(-2), Role(TRole::ButtonFace));
    }
    if (focused)
        FocusRect(c, r.Inflate(-3));
}

void TClassicStyle::FlatButton(TCanvas& c, TRect r, bool down) const {
    if (down) {
        c.Frame3D(r, Role(TRole::ButtonShadow), Role(TRole::ButtonHighlight));
        // A pressed speed button shows the dithered "down" face of the classic look.
        const TRect in = r.Inflate(-1);
        for (int y = in.Top; y < in.Bottom; ++y)
            for (int x = in.Left; x < in.Right; ++x)
                c.Pixel(x, y,
                        ((x + y) & 1) ? Role(TRole::ButtonHighlight) : Role(TRole::ButtonFace));
    } else {
        c.Frame3D(r, Role(TRole::ButtonHighlight), Role(TRole::DarkShadow));
        c.Frame3D(r.Inflate(-1), Role(TRole::Light), Role(TRole::ButtonShadow));
        c.FillRect(r.Inflate(-2), Role(TRole::ButtonFace));
    }
}

void TClassicStyle::CheckGlyph(TCanvas& c, TPoint at, bool checked, bool grayed,
                               bool enabled) const {
    const TRect box = Bounds(at.X, at.Y, GlyphSize, GlyphSize);
    const TRect inside = SunkenEdge(c, box);
    c.FillRect(inside, enabled && !grayed ? Role(TRole::Window) : Role(TRole::ButtonFace));
    if (!checked)
        return;
    // The classic check mark: seven columns, each three pixels tall.
    static constexpr int Top[7] = {2, 3, 4, 3, 2, 1, 0};
    // Column i covers rows Top[i]+3 to Top[i]+6 from at.Y. The mark's lowest point is the third
    // column and it rises to the seventh.
    const TColor32 ink = enabled && !grayed ? Role(TRole::WindowText) : Role(TRole::GrayText);
    for (int i = 0; i < 7; ++i)
        c.VLine(at.X + 3 + i, at.Y + 3 + Top[i], at.Y + 6 + Top[i], ink);
}

void TClassicStyle::RadioGlyph(TCanvas& c, TPoint at, bool checked, bool enabled) const {
    // Drawn by rings around the centre of a 12-pixel cell: outer ring shadow above-left and
    // highlight below-right, inner ring dark shadow and light, a white well and a 4-pixel dot.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The centre lies between pixels 5 and 6. Pixels farther than 6.1 are left alone,
            // giving transparent corners. From 5.0 to 6.1 is the outer ring, from 4.0 to 5.0 the
            // inner ring, and under 2.3 the dot. The line x + y = 11 splits each ring into its two
            // colours.
            const double d = std::hypot(x - 5.5, y - 5.5);
            const bool upperLeft = x + y < 11;
            TColor32 color;
            if (d > 6.1)
                continue;
            if (d > 5.0)
                color = upperLeft ? Role(TRole::ButtonShadow) : Role(TRole::ButtonHighlight);
            else if (d > 4.0)
                color = upperLeft ? Role(TRole::DarkShadow) : Role(TRole::Light);
            else if (checked && d < 2.3)
                color = enabled ? Role(TRole::WindowText) : Role(TRole::GrayText);
            else
                color = enabled ? Role(TRole::Window) : Role(TRole::ButtonFace);
            c.Pixel(at.X + x, at.Y + y, color);
        }
    }
}

void TClassicStyle::Arrow(TCanvas& c, TRect r, TArrow dir, bool enabled) const {
    // A filled triangle of four rows (7, 5, 3, 1 pixels), centred in r.
    const auto draw = [&](int ox, int oy, TColor32 ink) {
        // Row i runs from cx-3+i to cx+4-i. With a rect 16 wide, cx is Left+8 and the widest row
        // starts at Left+5. Down rows go from cy-2 downward, and Up mirrors them from cy+1 upward.
        const int cx = r.Left + r.Width() / 2 + ox;
        const int cy = r.Top + r.Height() / 2 + oy;
        for (int i = 0; i < 4; ++i) {
            switch (dir) {
            case TArrow::Down:
                c.HLine(cx - 3 + i, cx + 4 - i, cy - 2 + i, ink);
                break;
            case TArrow::Up:
                c.HLine(cx - 3 + i, cx + 4 - i, cy + 1 - i, ink);
                break;
            case TArrow::Right:
                c.VLine(cx - 2 + i, cy - 3 + i, cy + 4 - i, ink);
                break;
            case TArrow::Left:
                c.VLine(cx + 1 - i, cy - 3 + i, cy + 4 - i, ink);
                break;
            }
        }
    };
    if (enabled) {
        draw(0, 0, Role(TRole::ButtonText));
    } else {
        // A disabled arrow is embossed like disabled captions: the highlight is offset first and
        // the gray is drawn over it.
        draw(1, 1, Role(TRole::ButtonHighlight));
        draw(0, 0, Role(TRole::GrayText));
    }
}

void TClassicStyle::ScrollButton(TCanvas& c, TRect r, TArrow dir, bool down) const {
    if (down) {
        c.FrameRect(r, Role(TRole::ButtonShadow));
        c.FillRect(r.Inflate(-1), Role(TRole::ButtonFace));
        // The arrow of a pressed button moves one pixel right and down, so it looks pushed.
        r = r.Offset(1, 1);
    } else {
        c.FillRect(RaisedEdge(c, r), Role(TRole::ButtonFace));
    }
    Arrow(c, r, dir, true);
}

void TClassicStyle::HScrollBar(TCanvas& c, TRect r, int pos, int range, int page) const {
    // Each button is square with the bar's height, but never more than half the width, so both
    // buttons fit on a short bar.
    const int b = std::min(r.Height(), r.Width() / 2);
    ScrollButton(c, {r.Left, r.Top, r.Left + b, r.Bottom}, TArrow::Left, false);
    ScrollButton(c, {r.Right - b, r.Top, r.Right, r.Bottom}, TArrow::Right, false);
    const TRect track{r.Left + b, r.Top, r.Right - b, r.Bottom};
    // The classic track is a checker of highlight and face.
    for (int y = track.Top; y < track.Bottom; ++y)
        for (int x = track.Left; x < track.Right; ++x)
            c.Pixel(x, y, ((x + y) & 1) ? Role(TRole::ButtonHighlight) : Role(TRole::ScrollBar));
    if (range <= page || track.Width() <= 0)
        return;
    // The thumb is proportional to page over range, at least 8 pixels, with 64-bit products
    // against overflow. Example: track 100, page 10, range 50 gives thumb 20 and travel 80. Pos
    // 20, clamped to 0..40, puts the thumb at Left+40.
    const int thumb = std::max(8, int(std::int64_t(track.Width()) * page / range));
    const int travel = track.Width() - thumb;
    const int x =
        track.Left + int(std::int64_t(travel) * std::clamp(pos, 0, range - page) / (range - page));
    c.FillRect(RaisedEdge(c, {x, track.Top, x + thumb, track.Bottom}), Role(TRole::ButtonFace));
}

void TClassicStyle::Field(TCanvas& c, TRect r, TColor32 back) const {
    c.FillRect(SunkenEdge(c, r), back);
}

void TClassicStyle::ComboBox(TCanvas& c, TRect r, TColor32 back, bool enabled) const {
    const TRect inside = SunkenEdge(c, r);
    c.FillRect(inside, enabled ? back : Role(TRole::ButtonFace));
    const TRect button{inside.Right - 16, inside.Top, inside.Right, inside.Bottom};
    c.FillRect(RaisedEdge(c, button), Role(TRole::ButtonFace));
    Arrow(c, button, TArrow::Down, enabled);
}

void TClassicStyle::ProgressBar(TCanvas& c, TRect r, int min, int max, int pos) const {
    c.Frame3D(r, Role(TRole::ButtonShadow), Role(TRole::ButtonHighlight));
    const TRect in = r.Inflate(-1);
    c.FillRect(in, Role(TRole::ButtonFace));
    if (max <= min || in.Empty())
        return;
    const TRect bar = in.Inflate(-1);
    // Example: a bar 100 wide with min 0, max 200 and pos 50 fills 25 pixels. A position outside
    // the range is clamped first.
    const int filled =
        int(std::int64_t(bar.Width()) * (std::clamp(pos, min, max) - min) / (max - min));
    // Classic progress bars fill with separate blocks two thirds as wide as the bar is tall.
    const int block = std::max(2, bar.Height() * 2 / 3);
    // A bar 12 tall gives blocks 8 wide, each followed by a two-pixel gap. The last block is cut
    // off at the filled edge.
    for (int x = bar.Left; x < bar.Left + filled; x += block + 2)
        c.FillRect({x, bar.Top, std::min(x + block, bar.Left + filled), bar.Bottom},
                   Role(TRole::Highlight));
}

void TClassicStyle::GroupFrame(TCanvas& c, TRect r, int captionTop) const {
    // The top edge is moved down by captionTop, so the caller decides where the frame line crosses
    // the caption.
    EtchedFrame(c, {r.Left, r.Top + captionTop, r.Right, r.Bottom});
}

void TClassicStyle::TabFrame(TCanvas& c, TRect body) const {
    c.Frame3D(body, Role(TRole::ButtonHighlight), Role(TRole::DarkShadow));
    c.Frame3D(body.Inflate(-1), Role(TRole::Light), Role(TRole::ButtonShadow));
    c.FillRect(body.Inflate(-2), Role(TRole::ButtonFace));
}

void TClassicStyle::Tab(TCanvas& c, TRect r, bool selected) const {
    // Rounded top corners, no bottom line: the selected tab joins the page below it.
    c.FillRect(r, Role(TRole::ButtonFace));
    // The left side starts two rows down and one diagonal pixel rounds each top corner. The right
    // side has a DarkShadow line outside a ButtonShadow line. Only an unselected tab gets a bottom
    // highlight line, which separates it from the page.
    const TColor32 hi = Role(TRole::ButtonHighlight);
    c.VLine(r.Left, r.Top + 2, r.Bottom, hi);
    c.Pixel(r.Left + 1, r.Top + 1, hi);
    c.HLine(r.Left + 2, r.Right - 2, r.Top, hi);
    c.Pixel(r.Right - 2, r.Top + 1, Role(TRole::DarkShadow));
    c.VLine(r.Right - 1, r.Top + 2, r.Bottom, Role(TRole::DarkShadow));
    c.VLine(r.Right - 2, r.Top + 2, r.Bottom, Role(TRole::ButtonShadow));
    if (!selected)
        c.HLine(r.Left, r.Right, r.Bottom - 1, hi);
}

void TClassicStyle::TrackChannel(TCanvas& c, TRect channel) const {
    c.FillRect(SunkenEdge(c, channel), Role(TRole::Window));
}

void TClassicStyle::TrackTick(TCanvas& c, TPoint at, bool vertical) const {
    // A tick is a short line across the track: horizontal on a vertical track, vertical otherwise.
    if (vertical)
        c.HLine(at.X, at.X + 3, at.Y, Role(TRole::WindowText));
    else
        c.VLine(at.X, at.Y, at.Y + 3, Role(TRole::WindowText));
}

void TClassicStyle::TrackThumb(TCanvas& c, TRect r, bool vertical, bool pointed,
                               bool enabled) const {
    // While disabled, faceAt gives pixels where x + y is even the highlight colour, a checker tied
    // to canvas coordinates.
    const TColor32 face = Role(TRole::ButtonFace);
    const TColor32 hi = Role(TRole::ButtonHighlight);
    const TColor32 shadow = Role(TRole::ButtonShadow);
    const TColor32 dark = Role(TRole::DarkShadow);
    // The face at a pixel of the canvas: plain, or checkered while disabled.
    const auto faceAt = [&](int x, int y) { return enabled || (x + y) % 2 != 0 ? face : hi; };
    if (!pointed) {
        const TRect inner = RaisedEdge(c, r);
        for (int y = inner.Top; y < inner.Bottom; ++y)
            for (int x = inner.Left; x < inner.Right; ++x)
                c.Pixel(x, y, faceAt(x, y));
        return;
    }
    // A raised block whose far end narrows to a point, one pixel per row.
    const int span = vertical ? r.Height() : r.Width();
    // Along runs the length of span and across runs over the rows. The first rows are full length,
    // then each further row loses one pixel at each end. Example: a horizontal 11×21 thumb has
    // point 5 and body 16, so rows 16–20 narrow to a single pixel at column 5.
    const int point = span / 2;
    const int body = (vertical ? r.Width() : r.Height()) - point;
    const auto px = [&](int along, int across, TColor32 col) {
        if (vertical)
            c.Pixel(r.Left + across, r.Top + along, col);
        else
            c.Pixel(r.Left + along, r.Top + across, col);
    };
    for (int across = 0; across < body + point; ++across) {
        const int inset = across < body ? 0 : across - body + 1;
        const int first = inset;
        const int last = span - 1 - inset;
        if (first > last)
            break;
        for (int along = first; along <= last; ++along)
            px(along, across,
               vertical ? faceAt(r.Left + across, r.Top + along)
                        : faceAt(r.Left + along, r.Top + across));
        // Each row gets a highlight first pixel, a dark last pixel and, where there is room, a
        // shadow pixel before the last.
        px(first, across, hi);
        px(last, across, dark);
        if (last - 1 > first)
            px(last - 1, across, shadow);
    }
    // The top row becomes highlight except its last pixel, which keeps the dark corner.
    for (int along = 0; along < span - 1; ++along)
        px(along, 0, hi);
}

// --- windows --------------------------------------------------------------------------------

TRect TClassicStyle::WindowFrame(TCanvas& c, TRect window, const TFrameInfo& info) const {
    // Layout comes first, so drawing uses the same rectangles that hit testing gets from
    // LayoutFrame. A frameless window draws nothing.
    const TFrameLayout l = LayoutFrame(info, window);
    if (info.Style == TFrameStyle::None)
        return l.Client;
    const TRect inner = RaisedEdge(c, window);
    // The rest of the frame (one pixel, or two when sizeable) and the line under the title.
    const TColor32 border = Role(info.Active ? TRole::ActiveBorder : TRole::InactiveBorder);
    c.FillRect({inner.Left, inner.Top, inner.Right, l.Client.Top}, border);
    c.FillRect({inner.Left, l.Client.Bottom, inner.Right, inner.Bottom}, border);
    c.FillRect({inner.Left, l.Client.Top, l.Client.Left, l.Client.Bottom}, border);
    c.FillRect({l.Client.Right, l.Client.Top, inner.Right, l.Client.Bottom}, border);
    c.FillRect(l.TitleBar, Role(info.Active ? TRole::ActiveCaption : TRole::InactiveCaption));
    if (!l.Icon.Empty()) {
        // While this block's TState is alive, the clip is narrowed to the icon cell, so an image
        // larger than 16×16 cannot spill into the title.
        TCanvas::TState keep(c);
        c.IntersectClip(l.Icon);
        if (info.Icon)
            c.Draw(l.Icon.Left, l.Icon.Top, *info.Icon);
        else
            DefaultIcon(c, {l.Icon.Left, l.Icon.Top}, 16);
    }
    // The caption runs from two pixels after the icon, or the bar's left edge, to two pixels
    // before the leftmost button present.
    const int textLeft = l.Icon.Empty() ? l.TitleBar.Left + 2 : l.Icon.Right + 2;
    int textRight = l.TitleBar.Right - 2;
    for (const TRect& b : {l.Minimize, l.Maximize, l.Close})
        if (!b.Empty())
            textRight = std::min(textRight, b.Left - 2);
    {
        TCanvas::TState keep(c);
        c.IntersectClip({textLeft, l.TitleBar.Top, textRight, l.TitleBar.Bottom});
        const TColor32 ink = Role(info.Active ? TRole::CaptionText : TRole::InactiveCaptionText);
        auto& fonts = TFontCache::Instance();
        const TFontSpec font = CaptionFont();
        // Centres the font's line height in the bar. The clip above cuts off text that would run
        // under the buttons.
        const int y = l.TitleBar.Top + (info.TitleHeight - fonts.LineHeight(font)) / 2;
        fonts.TextOut(c, textLeft, y, font, info.Caption, ink);
    }
    // An iconic window shows Restore in the Maximize slot, so Pressed must then equal Restore for
    // that button to look down.
    const std::pair<TRect, TCaptionButton> buttons[] = {
        {l.Minimize, TCaptionButton::Minimize},
        {l.Maximize, info.Iconic ? TCaptionButton::Restore : TCaptionButton::Maximize},
        {l.Close, TCaptionButton::Close}};
    for (const auto& [rect, kind] : buttons)
        if (!rect.Empty())
            CaptionButton(c, rect, kind, info.Pressed == kind);
    return l.Client;
}

void TClassicStyle::CaptionButton(TCanvas& c, TRect r, TCaptionButton kind, bool down) const {
    if (down) {
        c.Frame3D(r, Role(TRole::DarkShadow), Role(TRole::ButtonHighlight));
        c.Frame3D(r.Inflate(-1), Role(TRole::ButtonShadow), Role(TRole::Light));
    } else {
        c.Frame3D(r, Role(TRole::Light), Role(TRole::DarkShadow));
        c.Frame3D(r.Inflate(-1), Role(TRole::ButtonHighlight), Role(TRole::ButtonShadow));
    }
    c.FillRect(r.Inflate(-2), Role(TRole::ButtonFace));
    const TColor32 ink = Role(TRole::ButtonText);
    // Glyphs n pixels tall: 7 on full-size buttons, 5 on the small ones of tool windows.
    const int n = r.Height() >= 14 ? 7 : 5;
    // Example: a 16×14 button gets n = 7, so the glyph starts at Left+4 and Top+3. A pressed
    // button shifts it one pixel right and down.
    const int d = down ? 1 : 0;
    const int x = r.Left + (r.Width() - n - 1) / 2 + d;
    const int y = r.Top + (r.Height() - n) / 2 + d;
    switch (kind) {
    case TCaptionButton::Close:
        // An X of two-pixel-wide diagonals, n + 1 wide.
        for (int i = 0; i < n; ++i) {
            // Each row draws two two-pixel runs, one on each diagonal, which cross in the middle.
            c.HLine(x + i, x + i + 2, y + i, ink);
            c.HLine(x + n - 1 - i, x + n + 1 - i, y + i, ink);
        }
        break;
    case TCaptionButton::Minimize:
        // A bar two rows thick along the bottom of the glyph cell.
        c.FillRect(Bounds(x, y + n - 1, n - 1, 2), ink);
        break;
    case TCaptionButton::Maximize:
        // An outline one pixel larger than the glyph cell, with a second line under its top that
        // makes a thicker title.
        c.FrameRect(Bounds(x - 1, y - 1, n + 2, n + 2), ink);
        c.HLine(x - 1, x + n + 1, y, ink);
        break;
    case TCaptionButton::Restore: // two overlapping windows
        // The back window is drawn first, then the front window's area is filled with the face
        // colour before it is framed, which hides the back window's lines behind it.
        c.FrameRect(Bounds(x + 1, y - 1, n - 1, n - 1), ink);
        c.HLine(x + 1, x + n, y, ink);
        c.FillRect(Bounds(x - 1, y + 2, n - 1, n - 1), Role(TRole::ButtonFace));
        c.FrameRect(Bounds(x - 1, y + 2, n - 1, n - 1), ink);
        c.HLine(x - 1, x + n - 2, y + 3, ink);
        break;
    }
}

void TClassicStyle::MessageIcon(TCanvas& c, TPoint at, TMessageIcon kind) const {
    auto& fonts = TFontCache::Instance();
    const TRect box = Bounds(at.X, at.Y, 32, 32);
    const TColor32 black = Role(TRole::WindowText);
    const TColor32 white = Role(TRole::Window);
    const auto glyph = [&](std::string_view text, TColor32 ink, int dy) {
        // A bold character 22 pixels tall, centred in the 32-pixel cell and moved down by dy.
        const TFontSpec font{"Arial", 22, std::uint8_t(TFontStyle::Bold)};
        const TPoint size = fonts.TextExtent(font, text);
        fonts.TextOut(c, at.X + (32 - size.X) / 2, at.Y + (32 - size.Y) / 2 + dy, font, text, ink);
    };
    switch (kind) {
    case TMessageIcon::None:
        break;
    case TMessageIcon::Error: {
        c.FillEllipse(box.Inflate(-1), Rgb(0xFF, 0x00, 0x00));
        c.Ellipse(box.Inflate(-1), Rgb(0x80, 0x00, 0x00));
        // Row i draws three-pixel runs on both diagonals, which run between (10,10)–(21,21) and
        // (21,10)–(10,21) of the cell.
        for (int i = 0; i < 12; ++i) { // a white X, three pixels thick
            c.HLine(at.X + 10 + i - 1, at.X + 10 + i + 2, at.Y + 10 + i, white);
            c.HLine(at.X + 21 - i - 1, at.X + 21 - i + 2, at.Y + 10 + i, white);
        }
        break;
    }
    case TMessageIcon::Warning:
        // Row y has half-width (y-2)/2. A black run one pixel wider on each side is drawn first,
        // then a yellow run over it, which leaves a black outline. The last row and the rows where
        // half is zero stay black only, forming the base and the tip.
        for (int y = 2; y < 30; ++y) { // a yellow triangle with a black outline
            const int half = (y - 2) / 2;
            c.HLine(at.X + 16 - half - 1, at.X + 16 + half + 1, at.Y + y, black);
            if (y < 29 && half > 0)
                c.HLine(at.X + 16 - half, at.X + 16 + half, at.Y + y, Rgb(0xFF, 0xFF, 0x00));
        }
        // The mark is moved three pixels down into the wider lower part of the triangle.
        glyph("!", black, 3);
        break;
    case TMessageIcon::Information:
    case TMessageIcon::Question:
        c.FillEllipse(box.Inflate(-1), white);
        c.Ellipse(box.Inflate(-1), black);
        glyph(kind == TMessageIcon::Information ? "i" : "?", Rgb(0x00, 0x00, 0xFF), 0);
        break;
    }
}

void TClassicStyle::MenuFrame(TCanvas& c, TRect r) const {
    c.FillRect(RaisedEdge(c, r), Role(TRole::Menu));
}

void TClassicStyle::MenuItem(TCanvas& c, TRect r, std::string_view text, bool checked,
                             bool highlighted, bool enabled) const {
    c.FillRect(r, Role(highlighted ? TRole::Highlight : TRole::Menu));
    const TColor32 ink = Role(highlighted ? TRole::HighlightText : TRole::MenuText);
    if (checked) { // the menu's check mark: the check box's, without its box
        // The same seven-column shape as CheckGlyph, placed 6 pixels in and 5 down in the item.
        static constexpr int Top[7] = {2, 3, 4, 3, 2, 1, 0};
        for (int i = 0; i < 7; ++i)
            c.VLine(r.Left + 6 + i, r.Top + 5 + Top[i], r.Top + 8 + Top[i], ink);
    }
    // A tab separates the item's text from its shortcut, which is right-aligned.
    const std::size_t tab = text.find('\t');
    // With no tab, substr(npos) keeps the whole text as the label and the shortcut stays empty.
    const std::string_view label = text.substr(0, tab);
    const std::string_view shortcut = tab == std::string_view::npos ? "" : text.substr(tab + 1);
    const TRect textRect{r.Left + 18, r.Top, r.Right - 8, r.Bottom};
    const auto draw = [&](std::string_view part, TAlign align) {
        // A disabled but highlighted item is drawn flat in gray. A disabled plain item goes
        // through CaptionText's embossed path, which ignores the ink it is given.
        if (enabled || highlighted)
            CaptionText(c, textRect, part, MenuFont(), enabled ? ink : Role(TRole::GrayText), align,
                        true, true);
        else
            CaptionText(c, textRect, part, MenuFont(), ink, align, false, true);
    };
    draw(label, TAlign::Left);
    if (!shortcut.empty())
        draw(shortcut, TAlign::Right);
}

void TClassicStyle::MenuSeparator(TCanvas& c, TRect r) const {
    c.FillRect(r, Role(TRole::Menu));
    // Puts the two-row etched line at the middle. An 8-pixel row uses rows Top+3 and Top+4.
    EtchedHLine(c, r.Left + 1, r.Right - 1, r.Top + r.Height() / 2 - 1);
}

int TClassicStyle::ListItemHeight() {
    // One pixel more than the menu font's line height.
    return TFontCache::Instance().LineHeight(MenuFont()) + 1;
}

void TClassicStyle::ListFrame(TCanvas& c, TRect r) const {
    c.FrameRect(r, Role(TRole::WindowFrame));
    c.FillRect(r.Inflate(-1), Role(TRole::Window));
}

void TClassicStyle::ListItem(TCanvas& c, TRect r, std::string_view text, bool highlighted) const {
    c.FillRect(r, Role(highlighted ? TRole::Highlight : TRole::Window));
    // The item's clip is narrowed to its rectangle, so long text is cut at its edge and does not
    // spill into neighbouring items.
    TCanvas::TState keep(c);
    c.IntersectClip(r);
    TFontCache::Instance().TextOut(c, r.Left + 2, r.Top, MenuFont(), text,
                                   Role(highlighted ? TRole::HighlightText : TRole::WindowText));
}

void TClassicStyle::ToolTip(TCanvas& c, TRect r, std::string_view text) const {
    c.FillRect(r, Role(TRole::InfoBack));
    c.FrameRect(r, Role(TRole::InfoText));
    TFontCache::Instance().TextOut(c, r.Left + 3, r.Top + 1, MenuFont(), text,
                                   Role(TRole::InfoText));
}

void TClassicStyle::DefaultIcon(TCanvas& c, TPoint at, int size) const {
    // A small window: white body, caption strip and a dark outline.
    const TRect r = Bounds(at.X + size / 8, at.Y + size / 8, size * 3 / 4, size * 3 / 4);
    // The body is three quarters of the size, inset by an eighth. At size 16 it is 12×12 at
    // (+2,+2), with a caption strip max(2, 16/5) = 3 rows tall.
    c.FillRect(r, Role(TRole::Window));
    c.FillRect({r.Left, r.Top, r.Right, r.Top + std::max(2, size / 5)}, Role(TRole::ActiveCaption));
    c.FrameRect(r, Role(TRole::WindowText));
}

} // namespace paint
