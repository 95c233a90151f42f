// The drawing surface every window and control paints into: 32-bit pixels 0xAARRGGBB with a
// clip rectangle and an origin, and the few primitives the style painter builds on.
#pragma once

#include "geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace paint {

// 0xAARRGGBB. Alpha 0xFF is opaque; alpha 0 in an image means "transparent pixel".
using TColor32 = std::uint32_t;

constexpr TColor32 Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

// The class library's colour values are $00BBGGRR (red in the low byte).
constexpr TColor32 FromBgr(std::uint32_t bgr) {
    return Rgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Owned pixels: a window's back buffer, an icon, a glyph image.
class TPixmap {
public:
    TPixmap() = default;
    TPixmap(int width, int height, TColor32 fill = 0);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TColor32* Row(int y) { return FPixels.data() + std::size_t(y) * std::size_t(FWidth); }
    const TColor32* Row(int y) const {
        return FPixels.data() + std::size_t(y) * std::size_t(FWidth);
    }
    TColor32 At(int x, int y) const { return Row(y)[x]; }
    TColor32* Data() { return FPixels.data(); }
    const TColor32* Data() const { return FPixels.data(); }
    void Resize(int width, int height, TColor32 fill = 0);

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TColor32> FPixels;
};

enum class TFontStyle : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

// What a control asks for; TFontCache turns it into a face (see font.h).
struct TFontSpec {
    std::string Name = "MS Sans Serif";
    int Height = 13;        // character cell height in pixels (the class library's negative Height)
    std::uint8_t Style = 0; // TFontStyle bits
    bool Has(TFontStyle s) const { return (Style & std::uint8_t(s)) != 0; }
    friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

// Draws into pixels it does not own (a TPixmap or a window surface). All coordinates are
// relative to the origin; everything drawn is clipped to the clip rectangle (in surface
// coordinates) and the surface bounds. Counts the pixels it writes, so tests can check that a
// change repaints only what changed.
class TCanvas {
public:
    TCanvas(TColor32* pixels, int width, int height, int pitchPixels);
    explicit TCanvas(TPixmap& pixmap);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint origin) { FOrigin = origin; }
    TRect Clip() const { return FClip; }
    void SetClip(const TRect& surfaceRect); // intersected with the surface bounds
    // Narrow the clip to a rectangle given in current (origin-relative) coordinates.
    void IntersectClip(const TRect& rect);

    // Saves origin and clip, restores them on destruction.
    class TState {
    public:
        explicit TState(TCanvas& canvas)
            : FCanvas(canvas), FOrigin(canvas.FOrigin), FClip(canvas.FClip) {}
        ~TState() {
            FCanvas.FOrigin = FOrigin;
            FCanvas.FClip = FClip;
        }
        TState(const TState&) = delete;
        TState& operator=(const TState&) = delete;

    private:
        TCanvas& FCanvas;
        TPoint FOrigin;
        TRect FClip;
    };

    void Pixel(int x, int y, TColor32 color);
    TColor32 PixelAt(int x, int y) const; // 0 outside the surface
    void FillRect(const TRect& rect, TColor32 color);
    void HLine(int x0, int x1, int y, TColor32 color); // x1 excluded
    void VLine(int x, int y0, int y1, TColor32 color); // y1 excluded
    void Line(TPoint from, TPoint to, TColor32 color); // both ends included
    void FrameRect(const TRect& rect, TColor32 color);
    // One pixel frame: top and left in topLeft, bottom and right in bottomRight.
    void Frame3D(const TRect& rect, TColor32 topLeft, TColor32 bottomRight);
    void DotFrame(const TRect& rect, TColor32 color); // every other pixel, for focus rectangles
    void FillEllipse(const TRect& rect, TColor32 color);
    void Ellipse(const TRect& rect, TColor32 color);
    // Draws an image; pixels with alpha 0 are skipped, others are written opaque.
    void Draw(int x, int y, const TPixmap& image);
    void DrawPixels(int x, int y, const TColor32* pixels, int width, int height, int pitch);
    // The image scaled to the rectangle, nearest pixel (pictures stretched to their control).
    void DrawStretched(const TRect& rect, const TColor32* pixels, int width, int height);
    // Draws an 8-bit coverage mask (non-zero is ink) in one colour.
    void DrawMask(int x, int y, const std::uint8_t* mask, int width, int height, int pitch,
                  TColor32 color);

    std::uint64_t PixelsWritten() const { return FPixelsWritten; }
    void ResetPixelsWritten() { FPixelsWritten = 0; }

private:
    TRect ToSurface(const TRect& r) const { return r.Offset(FOrigin.X, FOrigin.Y); }
    bool Visible(int sx, int sy) const { return FClip.Contains({sx, sy}); }

    TColor32* FPixels;
    int FWidth;
    int FHeight;
    int FPitch;
    TPoint FOrigin;
    TRect FClip;
    std::uint64_t FPixelsWritten = 0;
};

} // namespace paint
