/*
 * Builds the manager's icon and the about box's logo as pixel arrays in code. The icon is painted
 * on a 16-unit grid by TGridPainter, which scales every rectangle to the requested size; DrawFader
 * and DrawMeter build the desk out of such rectangles on a frame and face. MakerLogo sets pixels
 * directly, clipped to the bitmap: a wave whose swing shrinks to the right, above a bar along the
 * bottom.
 */
#include "MixerIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::uint32_t Transparent = 0x00000000;
constexpr std::uint32_t Frame = 0xFF202020;
constexpr std::uint32_t Face = 0xFFC0C0C0;
constexpr std::uint32_t Groove = 0xFF000000;
constexpr std::uint32_t Knob = 0xFFF0F0F0;
constexpr std::uint32_t KnobLine = 0xFF000080;
constexpr std::uint32_t LedGreen = 0xFF00C000;
constexpr std::uint32_t LedOrange = 0xFFFF8000;
constexpr std::uint32_t LedRed = 0xFFFF0000;

// Draws on a 16-unit grid scaled to the image's size, so both sizes show the same picture.
class TGridPainter {
public:
    // The scale comes from Width alone, so the image is taken to be square, as MixerIconImage
    // makes it: 2.0 for 32 pixels, 1.0 for 16.
    explicit TGridPainter(win::ICONIMAGE& image) : FImage(image), FScale(image.Width / 16.0) {}

    // Fills the grid rectangle [x0, x1) × [y0, y1).
    void Fill(double x0, double y0, double x1, double y1, std::uint32_t colour) {
        const int left = Pixel(x0), top = Pixel(y0);
        // Each edge is rounded on its own, and a rectangle keeps at least one pixel each way, so
        // thin half-unit details such as the knob line do not vanish at 16 pixels.
        const int right = std::max(left + 1, Pixel(x1)), bottom = std::max(top + 1, Pixel(y1));
        // The loops are clamped to the image, so a rectangle reaching past the grid writes only
        // inside the pixel array.
        for (int y = std::max(0, top); y < std::min(FImage.Height, bottom); ++y)
            for (int x = std::max(0, left); x < std::min(FImage.Width, right); ++x)
                FImage.Pixels[static_cast<std::size_t>(y * FImage.Width + x)] = colour;
    }

private:
    // lround rounds halves away from zero: the knob line's 9 to 9.5 units at scale 1 become pixels
    // 9 to 10, one row.
    int Pixel(double unit) const { return static_cast<int>(std::lround(unit * FScale)); }

    win::ICONIMAGE& FImage;
    double FScale;
};

// The groove is one unit wide over rows 3 to 14; the knob is three units wide and two high and
// centred on it, with a half-unit line through its middle.
void DrawFader(TGridPainter& painter, double x, double knobTop) {
    painter.Fill(x + 0.5, 3, x + 1.5, 14, Groove);
    painter.Fill(x - 0.5, knobTop, x + 2.5, knobTop + 2, Knob);
    painter.Fill(x - 0.5, knobTop + 1, x + 2.5, knobTop + 1.5, KnobLine);
}

// The green loop runs for y 8.5 and 11 only, since 13.5 fails the test, so the meter shows two
// green lights under the orange and red ones.
void DrawMeter(TGridPainter& painter, double x) {
    painter.Fill(x, 3, x + 2, 14, Groove);
    painter.Fill(x + 0.5, 3.5, x + 1.5, 5, LedRed);
    painter.Fill(x + 0.5, 6, x + 1.5, 7.5, LedOrange);
    for (double y = 8.5; y < 13; y += 2.5)
        painter.Fill(x + 0.5, y, x + 1.5, y + 1.5, LedGreen);
}

} // namespace

win::ICONIMAGE MixerIconImage(int size) {
    win::ICONIMAGE image;
    image.Width = size;
    image.Height = size;
    // The grid row 0 to 1 is never painted, so a transparent strip stays above the frame.
    image.Pixels.assign(static_cast<std::size_t>(size * size), Transparent);
    TGridPainter painter(image);
    painter.Fill(0, 1, 16, 16, Frame);
    painter.Fill(1, 2, 15, 15, Face);
    DrawFader(painter, 2, 8);
    DrawFader(painter, 5.5, 4);
    DrawFader(painter, 9, 10);
    DrawMeter(painter, 12.5);
    return image;
}

void RegisterMixerIcon() {
    // The resource holds only the 32-pixel image.
    win::RegisterIconResource(MixerIconResource, MixerIconImage(32));
}

vcl::TBitmapData MakerLogo(int width, int height) {
    constexpr std::uint32_t Background = 0xFFE1E1E1;
    constexpr std::uint32_t Navy = 0xFF000080;
    constexpr std::uint32_t Teal = 0xFF008080;
    vcl::TBitmapData logo;
    logo.Width = width;
    logo.Height = height;
    logo.Pixels.assign(static_cast<std::size_t>(width * height), Background);
    // Points outside the bitmap are dropped, so the wave may reach past the edges without writing
    // out of range.
    const auto put = [&](int x, int y, std::uint32_t colour) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            logo.Pixels[static_cast<std::size_t>(y * width + x)] = colour;
    };
    // A damped wave over a solid bar.
    const double middle = (height - 6) / 2.0;
    // With height 33, middle is 13.5 and the wave stays between 1.35 and 25.65, above the bar in
    // rows 29 to 32; fade falls from 1 at x 0 towards 0 at the right edge.
    for (int x = 0; x < width; ++x) {
        const double fade = 1.0 - static_cast<double>(x) / width;
        const double y = middle + middle * 0.9 * fade * std::sin(x * 0.35);
        for (int thick = 0; thick < 2; ++thick)
            put(x, static_cast<int>(std::lround(y)) + thick, Navy);
    }
    for (int y = height - 4; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put(x, y, Teal);
    return logo;
}
