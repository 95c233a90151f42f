/*
 * Exercises the canvas, colour conversion, text rendering and PNG writer by drawing onto small
 * pixmaps of a known background, then probing single pixels or counting them. Clip and origin are
 * checked together because every drawing call must honour both. Text cases go through the shared
 * font cache, and the PNG case writes a real temporary file and removes it.
 */
#include "platform/paint/canvas.h"
#include "platform/paint/font.h"
#include "platform/paint/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace paint {
namespace {

constexpr TColor32 White = Rgb(255, 255, 255);
constexpr TColor32 Red = Rgb(255, 0, 0);

TEST(Canvas, ClipAndOriginBoundEveryWrite) {
    TPixmap pm(20, 20, White);
    TCanvas c(pm);
    // With the origin at (5,5), these expectations hold only if SetClip takes pixmap coordinates:
    // the clip stays at 5..10 rather than moving to 10..15.
    c.SetOrigin({5, 5});
    c.SetClip({5, 5, 10, 10});
    c.FillRect({-100, -100, 100, 100}, Red);
    c.Line({-3, -3}, {30, 30}, Red);
    c.FillEllipse({-20, -20, 40, 40}, Red);
    int red = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (pm.At(x, y) == Red) {
                ++red;
                EXPECT_TRUE((TRect{5, 5, 10, 10}.Contains({x, y}))) << x << "," << y;
            }
    // All three shapes cover the whole 5 x 5 clip, so exactly 25 distinct pixels turn red.
    EXPECT_EQ(red, 25);
}

TEST(Canvas, CountsOnlyPixelsInsideTheClip) {
    TPixmap pm(100, 100);
    TCanvas c(pm);
    c.SetClip({10, 10, 20, 15});
    c.FillRect({0, 0, 100, 100}, Red);
    // The clip {10,10,20,15} is 10 wide and 5 high, so a fill over the whole pixmap writes 50
    // pixels.
    EXPECT_EQ(c.PixelsWritten(), 50u);
    c.Pixel(0, 0, Red); // outside: not counted
    EXPECT_EQ(c.PixelsWritten(), 50u);
}

TEST(Canvas, StateRestoresOriginAndClip) {
    TPixmap pm(10, 10);
    TCanvas c(pm);
    {
        TCanvas::TState keep(c);
        c.SetOrigin({3, 3});
        // IntersectClip takes drawing coordinates: {0,0,2,2} shifted by the origin (3,3) becomes
        // the reported clip {3,3,5,5}.
        c.IntersectClip({0, 0, 2, 2});
        EXPECT_EQ(c.Clip(), (TRect{3, 3, 5, 5}));
    }
    // Leaving the scope restores what TState saved: a zero origin and a clip covering the whole 10
    // x 10 pixmap.
    EXPECT_EQ(c.Origin(), (TPoint{0, 0}));
    EXPECT_EQ(c.Clip(), (TRect{0, 0, 10, 10}));
}

TEST(Canvas, Frame3DColoursTheSidesAndLeavesTheInside) {
    TPixmap pm(6, 6, White);
    TCanvas c(pm);
    const TColor32 a = Rgb(1, 1, 1), b = Rgb(2, 2, 2);
    // The first colour paints the top and left sides and the second the right and bottom; only the
    // one-pixel border of the 6 x 6 square changes.
    c.Frame3D({0, 0, 6, 6}, a, b);
    EXPECT_EQ(pm.At(0, 0), a);
    EXPECT_EQ(pm.At(0, 4), a);
    EXPECT_EQ(pm.At(4, 0), a);
    EXPECT_EQ(pm.At(5, 0), b); // top-right corner belongs to the dark side
    EXPECT_EQ(pm.At(0, 5), b); // so does bottom-left
    EXPECT_EQ(pm.At(5, 5), b);
    EXPECT_EQ(pm.At(3, 3), White);
}

TEST(Canvas, DrawSkipsTransparentPixels) {
    TPixmap icon(2, 1);
    icon.Row(0)[0] = 0x00FF0000u; // alpha 0
    icon.Row(0)[1] = 0x80FF0000u; // any alpha: drawn opaque
    TPixmap pm(2, 1, White);
    TCanvas c(pm);
    c.Draw(0, 0, icon);
    EXPECT_EQ(pm.At(0, 0), White);
    // Equality with Rgb(255, 0, 0) shows that the half-alpha source pixel is not blended with the
    // white beneath.
    EXPECT_EQ(pm.At(1, 0), Red);
}

TEST(Colors, LibraryColoursAreBgr) {
    // The library value keeps red in its low byte: 0x0080FF gives red 0xFF, green 0x80 and blue 0.
    EXPECT_EQ(FromBgr(0x0000FF), Rgb(255, 0, 0));
    EXPECT_EQ(FromBgr(0x0080FF), Rgb(255, 128, 0));
    EXPECT_EQ(FromBgr(0x800000), Rgb(0, 0, 128)); // navy
}

TEST(Text, Latin1BecomesUtf8AndUtf8StaysAsIs) {
    // A byte that cannot start valid UTF-8 is read as Latin-1 and becomes two bytes, while text
    // that is already valid UTF-8 passes through unchanged.
    EXPECT_EQ(ToUtf8("f\xFCr"), "f\xC3\xBCr");
    EXPECT_EQ(ToUtf8("f\xC3\xBCr"), "f\xC3\xBCr");
    EXPECT_EQ(ToUtf8("\xC3"), "\xC3\x83"); // a lone lead byte is Latin-1
}

TEST(Text, DrawsInsideItsExtentWithOneColour) {
    auto& fonts = TFontCache::Instance();
    const TFontSpec font{"Arial", 11, 0};
    const TPoint size = fonts.TextExtent(font, "Analog Inputs");
    ASSERT_GT(size.X, 40);
    ASSERT_GE(size.Y, 11);
    TPixmap pm(200, 40, White);
    TCanvas c(pm);
    fonts.TextOut(c, 10, 10, font, "Analog Inputs", Red);
    TRect inked;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const TColor32 p = pm.At(x, y);
            // Only the background or the ink colour may appear, because text is drawn without
            // smoothing.
            ASSERT_TRUE(p == White || p == Red) << "smoothed pixel at " << x << "," << y;
            if (p == Red)
                inked = inked.Union({x, y, x + 1, y + 1});
        }
    EXPECT_FALSE(inked.Empty());
    // The bounding box of all inked pixels must lie inside the measured extent at (10,10), widened
    // by one pixel on each side.
    EXPECT_TRUE(TRect(Bounds(10, 10, size.X, size.Y)).Inflate(1).Intersect(inked) == inked);
}

TEST(Text, WiderStringsAreWiderAndBoldIsWider) {
    auto& fonts = TFontCache::Instance();
    const TFontSpec plain{"MS Sans Serif", 11, 0};
    const TFontSpec bold{"MS Sans Serif", 11, std::uint8_t(TFontStyle::Bold)};
    EXPECT_LT(fonts.TextExtent(plain, "Vex").X, fonts.TextExtent(plain, "Vexlor").X);
    // The extent must grow with added letters, and with the bold style at the same size.
    EXPECT_LT(fonts.TextExtent(plain, "Vexlor").X, fonts.TextExtent(bold, "Vexlor").X);
}

TEST(Png, WritesAFileThatStartsWithTheSignature) {
    TPixmap pm(3, 2, Red);
    const auto file = std::filesystem::temp_directory_path() / "paint_png_test.png";
    ASSERT_TRUE(WritePng(file.string(), pm));
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    std::filesystem::remove(file);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
    // An empty pixmap cannot be written, so WritePng reports failure.
    EXPECT_FALSE(WritePng(file.string(), TPixmap()));
}

} // namespace
} // namespace paint
