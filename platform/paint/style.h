// The classic style painter: the one place that knows colours and the 3-D look. Controls
// compute their geometry and call it; they never use colour literals of their own (only the
// colours their properties carry, resolved through Color()).
#pragma once

#include "canvas.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace paint {

// Colour roles of the classic scheme, numbered as the system colour indexes the class library's
// system colours carry (clBtnFace is role 15 with the high byte 0x80 set).
enum class TRole : std::uint8_t {
    ScrollBar = 0,
    Desktop = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    InactiveCaptionText = 19,
    ButtonHighlight = 20,
    DarkShadow = 21,
    Light = 22,
    InfoText = 23,
    InfoBack = 24,
    Count = 25
};

enum class TBevel : std::uint8_t { None, Lowered, Raised };
enum class TAlign : std::uint8_t { Left, Right, Center };
enum class TArrow : std::uint8_t { Up, Down, Left, Right };
enum class TCaptionButton : std::uint8_t { Minimize, Maximize, Restore, Close };
enum class TMessageIcon : std::uint8_t { None, Error, Warning, Information, Question };
enum class TFrameStyle : std::uint8_t { None, Single, Dialog, Sizeable, ToolWindow };

// Everything the frame painter needs to know of a form.
struct TFrameInfo {
    TFrameStyle Style = TFrameStyle::Sizeable;
    bool Active = true;
    std::string_view Caption;
    const TPixmap* Icon = nullptr; // 16 x 16 (or larger, drawn cropped); none: no icon
    bool HasMinimize = true;
    bool HasMaximize = false;
    bool HasClose = true;
    // Height of the title bar without the line beneath it: CaptionHeight, less for tool
    // windows.
    int TitleHeight = 18;
    // A minimized window shown as its title bar alone: the maximize button restores.
    bool Iconic = false;
    // The caption button the mouse holds down, drawn pushed in.
    std::optional<TCaptionButton> Pressed;
};

// Where the parts of a frame are, in window coordinates.
struct TFrameLayout {
    TRect Client;
    TRect TitleBar; // empty without a caption
    TRect Icon;
    TRect Minimize;
    TRect Maximize;
    TRect Close;
};

class TClassicStyle {
public:
    TClassicStyle();

    static const TClassicStyle& Instance();

    TColor32 Role(TRole role) const { return FPalette[std::size_t(role)]; }
    // The class library's colour value: $00BBGGRR, or a system colour with the high byte 0x80.
    TColor32 Color(std::uint32_t libraryColor) const;

    // Metrics of the classic look at 96 dpi.
    static constexpr int CaptionHeight = 18; // title bar without the line beneath it
    static constexpr int CaptionButtonWidth = 16;
    static constexpr int CaptionButtonHeight = 14;
    static constexpr int GlyphSize = 13; // check box and radio button
    static int FrameWidth(TFrameStyle style);
    static TFrameLayout LayoutFrame(const TFrameInfo& info, TRect window);

    // --- edges and frames -------------------------------------------------------------------
    // A panel-style bevel of `width` lines; returns the rectangle inside it.
    TRect Bevel(TCanvas& c, TRect r, TBevel kind, int width = 1) const;
    // Two-line edges of buttons and windows (raised) and of fields (sunken). Return the inside.
    TRect RaisedEdge(TCanvas& c, TRect r) const;
    TRect SunkenEdge(TCanvas& c, TRect r) const;
    // A grooved line pair (group boxes, bevels with a line shape).
    void EtchedFrame(TCanvas& c, TRect r) const;
    void EtchedHLine(TCanvas& c, int x0, int x1, int y) const;
    void EtchedVLine(TCanvas& c, int x, int y0, int y1) const;
    void FocusRect(TCanvas& c, TRect r) const;

    // --- text -------------------------------------------------------------------------------
    // Caption text with '&' marking the accelerator (underlined) and "&&" a literal ampersand.
    // Disabled text is embossed: highlight offset by one pixel, shadow on top.
    void CaptionText(TCanvas& c, TRect r, std::string_view caption, const TFontSpec& font,
                     TColor32 color, TAlign align, bool enabled, bool vcenter = false) const;
    // The extent of such a caption (ampersands removed).
    static TPoint CaptionExtent(const TFontSpec& font, std::string_view caption);

    // --- controls ---------------------------------------------------------------------------
    void Button(TCanvas& c, TRect r, bool down, bool isDefault, bool focused) const;
    void FlatButton(TCanvas& c, TRect r, bool down) const; // speed buttons
    void CheckGlyph(TCanvas& c, TPoint at, bool checked, bool grayed, bool enabled) const;
    void RadioGlyph(TCanvas& c, TPoint at, bool checked, bool enabled) const;
    void Arrow(TCanvas& c, TRect r, TArrow dir, bool enabled) const;
    void ScrollButton(TCanvas& c, TRect r, TArrow dir, bool down) const;
    // A horizontal scroll bar: arrows at both ends and a thumb at `pos` of `range`, where the
    // visible part is `page` long.
    void HScrollBar(TCanvas& c, TRect r, int pos, int range, int page) const;
    void Field(TCanvas& c, TRect r, TColor32 back) const; // sunken white field of edits
    void ComboBox(TCanvas& c, TRect r, TColor32 back, bool enabled) const;
    void ProgressBar(TCanvas& c, TRect r, int min, int max, int pos) const;
    void GroupFrame(TCanvas& c, TRect r, int captionTop) const;
    // The raised body of a page control and one tab along its top; the selected tab has no
    // line beneath, so it joins the page.
    void TabFrame(TCanvas& c, TRect body) const;
    void Tab(TCanvas& c, TRect r, bool selected) const;
    // The colour of a hot-tracked tab's caption (the one under the mouse).
    static constexpr TColor32 HotTrackText() { return Rgb(0x00, 0x00, 0x80); }
    // Track bar parts: the sunken channel, a tick mark, and the thumb, pointed towards the
    // ticks (down or right) or square-ended when ticks are on both sides.
    void TrackChannel(TCanvas& c, TRect channel) const;
    void TrackTick(TCanvas& c, TPoint at, bool vertical) const;
    // A disabled thumb's face is checkered with the highlight colour.
    void TrackThumb(TCanvas& c, TRect thumb, bool vertical, bool pointed,
                    bool enabled = true) const;

    // --- windows ----------------------------------------------------------------------------
    // Frame, title bar with icon, bold caption and buttons; returns the client rectangle.
    TRect WindowFrame(TCanvas& c, TRect window, const TFrameInfo& info) const;
    void CaptionButton(TCanvas& c, TRect r, TCaptionButton kind, bool down) const;
    // Glyphs of message boxes (32 x 32) and the default window icon, drawn, not loaded.
    void MessageIcon(TCanvas& c, TPoint at, TMessageIcon kind) const;
    void DefaultIcon(TCanvas& c, TPoint at, int size) const;
    // Menus and pop-up lists: the raised frame, one item (highlighted while the mouse is on
    // it, with a check mark when checked) and a separator.
    static constexpr int MenuItemHeight = 18;
    void MenuFrame(TCanvas& c, TRect r) const;
    void MenuItem(TCanvas& c, TRect r, std::string_view text, bool checked, bool highlighted,
                  bool enabled) const;
    void MenuSeparator(TCanvas& c, TRect r) const;
    // Drop-down lists: a thin dark frame around a window-coloured list whose chosen item is
    // highlighted.
    static int ListItemHeight();
    void ListFrame(TCanvas& c, TRect r) const;
    void ListItem(TCanvas& c, TRect r, std::string_view text, bool highlighted) const;
    // A tool tip: info colours, a thin dark frame.
    void ToolTip(TCanvas& c, TRect r, std::string_view text) const;

    static TFontSpec MenuFont() { return {"MS Sans Serif", 11, 0}; }
    static TFontSpec CaptionFont() { return {"MS Sans Serif", 11, std::uint8_t(TFontStyle::Bold)}; }

private:
    TColor32 FPalette[std::size_t(TRole::Count)];
};

} // namespace paint
