/*
 * Checks the classic style painter by drawing single parts onto pixmaps of a known colour and
 * probing pixels against the scheme colours defined below. Palette resolution comes first, then
 * bevels, glyphs, window frames, caption text and controls. The frame tests compare WindowFrame's
 * painting with the rectangles LayoutFrame reports for the same info and window, so the two must
 * agree. Text is measured through the shared font cache, so text expectations use counts or
 * tolerances rather than exact glyph shapes.
 */
#include "platform/paint/font.h"
#include "platform/paint/style.h"

#include <gtest/gtest.h>

namespace paint {
namespace {

const TClassicStyle& S = TClassicStyle::Instance();
const TColor32 Face = Rgb(0xC0, 0xC0, 0xC0);
const TColor32 Hi = Rgb(0xFF, 0xFF, 0xFF);
const TColor32 Shadow = Rgb(0x80, 0x80, 0x80);
const TColor32 Dark = Rgb(0, 0, 0);
const TColor32 Navy = Rgb(0, 0, 0x80);

TEST(Style, PaletteHoldsTheClassicSchemeAndResolvesLibraryColours) {
    EXPECT_EQ(S.Role(TRole::ButtonFace), Face);
    EXPECT_EQ(S.Role(TRole::ActiveCaption), Navy);
    // A high byte of 0x80 marks a system colour whose low byte is the role: 0x0F is 15,
    // ButtonFace, and 0x05 is Window.
    EXPECT_EQ(S.Color(0x8000000F), Face); // clBtnFace
    EXPECT_EQ(S.Color(0x80000005), Hi);   // clWindow
    // Any other value is BGR, so 0x0000FF is red.
    EXPECT_EQ(S.Color(0x000000FF), Rgb(255, 0, 0));
    EXPECT_EQ(S.Color(0x00E1E1E1), Rgb(0xE1, 0xE1, 0xE1));
}

// A panel with a lowered outer and a raised inner bevel, as the mixer window's panels have.
TEST(Style, PanelBevelsRaisedAndLowered) {
    TPixmap pm(20, 20, Face);
    TCanvas c(pm);
    const TRect inner = S.Bevel(c, {0, 0, 20, 20}, TBevel::Lowered);
    EXPECT_EQ(inner, (TRect{1, 1, 19, 19}));
    S.Bevel(c, inner, TBevel::Raised);
    // The outer lowered bevel has shadow on top and left and highlight on bottom and right; the
    // raised bevel inside it is the reverse.
    struct {
        int x, y;
        TColor32 want;
    } const probes[] = {
        {0, 5, Shadow}, {5, 0, Shadow}, {19, 5, Hi},     {5, 19, Hi},     // outer, lowered
        {1, 5, Hi},     {5, 1, Hi},     {18, 5, Shadow}, {5, 18, Shadow}, // inner, raised
        {9, 9, Face},
    };
    for (const auto& p : probes)
        EXPECT_EQ(pm.At(p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST(Style, BevelWidthDrawsThatManyLines) {
    TPixmap pm(20, 20, Face);
    TCanvas c(pm);
    // A width of 3 insets by three: columns 0 to 2 are highlight, 17 to 19 are shadow, and column
    // 3 is already face.
    EXPECT_EQ(S.Bevel(c, {0, 0, 20, 20}, TBevel::Raised, 3), (TRect{3, 3, 17, 17}));
    EXPECT_EQ(pm.At(2, 10), Hi);
    EXPECT_EQ(pm.At(17, 10), Shadow);
    EXPECT_EQ(pm.At(3, 10), Face);
}

int CountColour(const TPixmap& pm, TRect r, TColor32 colour) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += pm.At(x, y) == colour;
    return n;
}

TEST(Style, CheckBoxGlyphCheckedAndUnchecked) {
    TPixmap pm(40, 13, Face);
    TCanvas c(pm);
    S.CheckGlyph(c, {0, 0}, false, false, true);
    S.CheckGlyph(c, {20, 0}, true, false, true);
    for (int x : {0, 20}) {
        EXPECT_EQ(pm.At(x, 6), Shadow);   // sunken: shadow outside on the left
        EXPECT_EQ(pm.At(x + 1, 6), Dark); // dark shadow inside it
        EXPECT_EQ(pm.At(x + 12, 6), Hi);  // highlight on the right
        EXPECT_EQ(pm.At(x + 2, 2), Hi);   // white well
    }
    const TRect well{2, 2, 11, 11};
    // The well spans 2..10 in both directions; an unchecked box leaves it free of dark pixels.
    EXPECT_EQ(CountColour(pm, well, Dark), 0);
    EXPECT_EQ(CountColour(pm, well.Offset(20, 0), Dark), 21); // 7 columns of 3
    EXPECT_EQ(pm.At(20 + 3, 5), Dark);                        // the mark's left arm
    EXPECT_EQ(pm.At(20 + 9, 3), Dark);                        // its right tip
}

TEST(Style, DisabledCheckBoxHasAFaceWellAndGreyMark) {
    // The background is white, so a face-coloured well can come only from the disabled glyph.
    TPixmap pm(13, 13, Hi);
    TCanvas c(pm);
    S.CheckGlyph(c, {0, 0}, true, false, false);
    EXPECT_EQ(pm.At(2, 2), Face);
    EXPECT_EQ(pm.At(3, 5), Shadow);
}

TEST(Style, RadioGlyphHasARoundWellAndADotWhenChecked) {
    TPixmap pm(30, 13, Face);
    TCanvas c(pm);
    S.RadioGlyph(c, {0, 0}, false, true);
    S.RadioGlyph(c, {15, 0}, true, true);
    for (int x : {0, 15}) {
        EXPECT_EQ(pm.At(x, 0), Face) << "corners stay uncovered";
        EXPECT_EQ(pm.At(x + 11, 11), Face);
        EXPECT_EQ(pm.At(x + 5, 0), Shadow); // top of the outer ring
        EXPECT_EQ(pm.At(x + 5, 11), Hi);    // bottom of the outer ring
        EXPECT_EQ(pm.At(x + 3, 3), Hi);     // well
    }
    // Only the checked glyph puts a dark dot at the centre.
    EXPECT_EQ(pm.At(5, 5), Hi);
    EXPECT_EQ(pm.At(15 + 5, 5), Dark);
    EXPECT_EQ(pm.At(15 + 6, 6), Dark);
}

TEST(Style, TitleBarOfAnActiveSizeableWindow) {
    TPixmap pm(176, 60, Rgb(1, 2, 3));
    TCanvas c(pm);
    TFrameInfo info;
    info.Caption = "Vexlor";
    const TRect client = S.WindowFrame(c, {0, 0, 176, 60}, info);
    // The sizeable frame is 4 pixels wide. The top adds the 18-pixel title and the line beneath
    // it, giving 4 + 19 = 23. Right and bottom are 176 - 4 and 60 - 4.
    EXPECT_EQ(client, (TRect{4, 4 + 19, 172, 56}));
    const TFrameLayout l = TClassicStyle::LayoutFrame(info, {0, 0, 176, 60});
    EXPECT_EQ(l.TitleBar, (TRect{4, 4, 172, 22}));
    // The close button is 16 x 14, inset 2 from the title bar's right (172 - 2 = 170) and top (4 +
    // 2 = 6). With no maximize button, minimize ends 2 pixels left of close.
    EXPECT_EQ(l.Close, (TRect{154, 6, 170, 20}));
    EXPECT_EQ(l.Minimize.Right, l.Close.Left - 2);
    EXPECT_EQ(pm.At(0, 30), Face);                           // outer edge: light
    EXPECT_EQ(pm.At(1, 30), Hi);                             // inner edge: highlight
    EXPECT_EQ(pm.At(175, 30), Dark);                         // right: dark shadow
    EXPECT_EQ(pm.At(100, 5), Navy);                          // caption
    EXPECT_EQ(pm.At(100, 22), Face);                         // the line under the title
    // The unusual background Rgb(1, 2, 3) reveals any write into the client area.
    EXPECT_EQ(pm.At(client.Left, client.Top), Rgb(1, 2, 3)); // client untouched
    // Bold white caption text right of the icon, the close button's X in black.
    EXPECT_GT(CountColour(pm, {l.Icon.Right, l.TitleBar.Top, 100, l.TitleBar.Bottom}, Hi), 20);
    EXPECT_GT(CountColour(pm, l.Close.Inflate(-2), Dark), 10);
}

TEST(Style, InactiveTitleBarIsGreyAndDialogFrameIsThree) {
    TPixmap pm(100, 40);
    TCanvas c(pm);
    TFrameInfo info;
    info.Style = TFrameStyle::Dialog;
    info.Active = false;
    info.HasMinimize = false;
    // A dialog frame is 3 pixels wide: the client's top is 3 + 18 + 1 = 22 and its bottom is 40 -
    // 3 = 37.
    EXPECT_EQ(S.WindowFrame(c, {0, 0, 100, 40}, info), (TRect{3, 22, 97, 37}));
    EXPECT_EQ(pm.At(50, 5), Shadow);
    EXPECT_TRUE(TClassicStyle::LayoutFrame(info, {0, 0, 100, 40}).Minimize.Empty());
}

TEST(Style, ToolWindowHasASmallTitleWithoutIcon) {
    TFrameInfo info;
    info.Style = TFrameStyle::ToolWindow;
    info.TitleHeight = 14;
    info.HasMinimize = false;
    const TFrameLayout l = TClassicStyle::LayoutFrame(info, {0, 0, 166, 61});
    // With a 14-pixel title on a 3-pixel frame, the client starts at 3 + 14 + 1 = 18.
    EXPECT_EQ(l.Client, (TRect{3, 18, 163, 58}));
    EXPECT_TRUE(l.Icon.Empty());
    // The tool window's close button shrinks to 12 x 10 but keeps the 2-pixel inset: right 163 - 2
    // = 161, top 3 + 2 = 5.
    EXPECT_EQ(l.Close, (TRect{149, 5, 161, 15}));
    TPixmap pm(166, 61);
    TCanvas c(pm);
    S.WindowFrame(c, {0, 0, 166, 61}, info);
    EXPECT_GT(CountColour(pm, l.Close.Inflate(-2), Dark), 5); // the X fits the small button
}

TEST(Style, CaptionExtentIgnoresAmpersands) {
    const TFontSpec font{"Arial", 11, 0};
    auto& fonts = TFontCache::Instance();
    // A doubled ampersand is measured as a single literal one.
    EXPECT_EQ(TClassicStyle::CaptionExtent(font, " &Einstellungen"),
              fonts.TextExtent(font, " Einstellungen"));
    EXPECT_EQ(TClassicStyle::CaptionExtent(font, "designed && developed"),
              fonts.TextExtent(font, "designed & developed"));
}

TEST(Style, AcceleratorIsUnderlinedAndDisabledTextEmbossed) {
    const TFontSpec font{"Arial", 11, 0};
    TPixmap pm(100, 40, Face);
    TCanvas c(pm);
    S.CaptionText(c, {0, 0, 100, 20}, "&Einstellungen", font, Dark, TAlign::Left, true);
    // The accelerator's underline lies one row below the ascent, and x = 1 falls under the first
    // letter.
    const int underline = TFontCache::Instance().Ascent(font) + 1;
    EXPECT_EQ(pm.At(1, underline), Dark);
    S.CaptionText(c, {0, 20, 100, 40}, "Einstellungen", font, Dark, TAlign::Left, false);
    // Disabled text uses no ink colour at all, only the shadow and highlight of the emboss.
    EXPECT_EQ(CountColour(pm, {0, 20, 100, 40}, Dark), 0);
    EXPECT_GT(CountColour(pm, {0, 20, 100, 40}, Shadow), 20);
    EXPECT_GT(CountColour(pm, {0, 20, 100, 40}, Hi), 20);
}

TEST(Style, SymbolTextUsesTheSymbolCodePage) {
    // "\xEB" and "\xFB" in the Symbol face are the lower corners of a bracket, not Latin
    // letters: they must draw as U+23A3 and U+23A6, whichever way the text is encoded.
    const TFontSpec symbol{"Symbol", 13, 0};
    // Draws the text into a fresh face-coloured pixmap and returns all of its pixels, so whole
    // images can be compared.
    auto draw = [&](std::string_view text) {
        TPixmap pm(20, 20, Face);
        TCanvas c(pm);
        TFontCache::Instance().TextOut(c, 2, 2, symbol, text, Dark);
        return std::vector<TColor32>(pm.Data(), pm.Data() + 20 * 20);
    };
    const auto corner = draw("\u23A3");
    ASSERT_NE(corner, draw(""));
    EXPECT_EQ(draw("\xEB"), corner);
    EXPECT_EQ(draw("\u00EB"), corner); // the same character as Latin-1 in UTF-8
    EXPECT_EQ(draw("\xFB"), draw("\u23A6"));
    // The two bytes must map to different glyphs rather than both falling back to the same one.
    EXPECT_NE(draw("\xEB"), draw("\xFB"));
}

TEST(Style, CaptionAlignment) {
    const TFontSpec font{"Arial", 11, 0};
    const int w = TClassicStyle::CaptionExtent(font, "OK").X;
    // Expected first inked column for each alignment: the left edge, half the spare width, or all
    // of it. With a 14-pixel extent, centring would give 43.
    struct {
        TAlign align;
        int left;
    } const cases[] = {
        {TAlign::Left, 0}, {TAlign::Center, (100 - w) / 2}, {TAlign::Right, 100 - w}};
    for (const auto& k : cases) {
        TPixmap pm(100, 20, Face);
        TCanvas c(pm);
        S.CaptionText(c, {0, 0, 100, 20}, "OK", font, Dark, k.align, true);
        int first = -1;
        // Scans columns from left to right: the break ends the row loop, and first >= 0 ends the
        // column loop.
        for (int x = 0; x < 100 && first < 0; ++x)
            for (int y = 0; y < 20; ++y)
                if (pm.At(x, y) == Dark) {
                    first = x;
                    break;
                }
        // Two pixels of slack are allowed, since the first inked column need not match the
        // extent's edge exactly.
        EXPECT_NEAR(first, k.left, 2) << int(k.align);
    }
}

TEST(Style, DefaultButtonHasABlackFrameAndFocusDots) {
    TPixmap pm(75, 25, Hi);
    TCanvas c(pm);
    S.Button(c, {0, 0, 75, 25}, false, true, true);
    // A default button has a dark outline at x = 0, then the raised edge's highlight at 1. On the
    // right, shadow at 72 sits inside dark at 73.
    EXPECT_EQ(pm.At(0, 10), Dark);
    EXPECT_EQ(pm.At(1, 10), Hi);
    EXPECT_EQ(pm.At(73, 10), Dark);
    EXPECT_EQ(pm.At(72, 10), Shadow);
    // The focus rectangle is dotted: dark at (4,4) and face at (5,4).
    EXPECT_EQ(pm.At(4, 4), Dark); // focus rectangle
    EXPECT_EQ(pm.At(5, 4), Face);
}

TEST(Style, ProgressBarFillsInProportion) {
    TPixmap pm(102, 10, Hi);
    TCanvas c(pm);
    S.ProgressBar(c, {0, 0, 102, 10}, 0, 100, 50);
    // Comparing against a full bar, rather than the pixel area, cancels out borders and the fill's
    // own geometry; half the range should light about half as many pixels.
    const int lit = CountColour(pm, {0, 0, 102, 10}, Navy);
    TPixmap full(102, 10, Hi);
    TCanvas cf(full);
    S.ProgressBar(cf, {0, 0, 102, 10}, 0, 100, 100);
    const int all = CountColour(full, {0, 0, 102, 10}, Navy);
    EXPECT_NEAR(double(lit) / all, 0.5, 0.1);
}

} // namespace
} // namespace paint
