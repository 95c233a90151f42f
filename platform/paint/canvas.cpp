/*
 * Implements the pixmap storage and the canvas drawing primitives. Each drawing call shifts its
 * origin-relative coordinates by FOrigin into surface coordinates, clips them to FClip, and writes
 * into a pixel buffer the canvas does not own, stepping rows by the pitch. Rectangle fills and
 * lines go through FillRect, and the frames build on those lines. Lines, dots, ellipse outlines,
 * images and masks go one pixel at a time through Pixel. Every write adds to FPixelsWritten.
 * Origin and clip are shared state that callers set before drawing and can restore through TState.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace paint {

TPixmap::TPixmap(int width, int height, TColor32 fill) {
    Resize(width, height, fill);
}

// Negative sizes clamp to zero and give an empty buffer; assign refills every pixel with fill, so
// earlier content is lost.
void TPixmap::Resize(int width, int height, TColor32 fill) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FPixels.assign(std::size_t(FWidth) * std::size_t(FHeight), fill);
}

TCanvas::TCanvas(TColor32* pixels, int width, int height, int pitchPixels)
    : FPixels(pixels), FWidth(width), FHeight(height),
      FPitch(pitchPixels), FClip{0, 0, width, height} {}

TCanvas::TCanvas(TPixmap& pixmap)
    : TCanvas(pixmap.Data(), pixmap.Width(), pixmap.Height(), pixmap.Width()) {}

// The rectangle is in surface coordinates and ignores the origin; intersecting it with the surface
// keeps every later write inside the buffer.
void TCanvas::SetClip(const TRect& surfaceRect) {
    FClip = surfaceRect.Intersect({0, 0, FWidth, FHeight});
}

// The clip can only shrink here. The rectangle is shifted by the origin first, so origin (10,20)
// and rect {0,0,5,5} narrow the clip to at most {10,20,15,25}.
void TCanvas::IntersectClip(const TRect& rect) {
    FClip = FClip.Intersect(ToSurface(rect));
}

void TCanvas::Pixel(int x, int y, TColor32 color) {
    const int sx = x + FOrigin.X;
    const int sy = y + FOrigin.Y;
    if (!Visible(sx, sy))
        return;
    FPixels[std::size_t(sy) * std::size_t(FPitch) + std::size_t(sx)] = color;
    ++FPixelsWritten;
}

// Only the surface bounds are tested, not the clip, so reads outside the clip still return the
// stored pixel.
TColor32 TCanvas::PixelAt(int x, int y) const {
    const int sx = x + FOrigin.X;
    const int sy = y + FOrigin.Y;
    if (sx < 0 || sy < 0 || sx >= FWidth || sy >= FHeight)
        return 0;
    return FPixels[std::size_t(sy) * std::size_t(FPitch) + std::size_t(sx)];
}

void TCanvas::FillRect(const TRect& rect, TColor32 color) {
    // FClip always lies inside the surface, so the row pointers stay in the buffer, and the
    // counter adds only the clipped area.
    const TRect r = ToSurface(rect).Intersect(FClip);
    if (r.Empty())
        return;
    for (int y = r.Top; y < r.Bottom; ++y) {
        TColor32* row = FPixels + std::size_t(y) * std::size_t(FPitch);
        std::fill(row + r.Left, row + r.Right, color);
    }
    FPixelsWritten += std::uint64_t(r.Width()) * std::uint64_t(r.Height());
}

void TCanvas::HLine(int x0, int x1, int y, TColor32 color) {
    FillRect({x0, y, x1, y + 1}, color);
}

void TCanvas::VLine(int x, int y0, int y1, TColor32 color) {
    FillRect({x, y0, x + 1, y1}, color);
}

void TCanvas::Line(TPoint from, TPoint to, TColor32 color) {
    // Bresenham: exact pixels, so diagonal marks (check marks, tick marks) look as drawn by hand.
    int x = from.X;
    int y = from.Y;
    const int dx = std::abs(to.X - x);
    const int dy = -std::abs(to.Y - y);
    const int sx = x < to.X ? 1 : -1;
    const int sy = y < to.Y ? 1 : -1;
    // err mixes both distances, with dy negative; a step moves x when 2*err >= dy and y when 2*err
    // <= dx, and both on a diagonal. From (0,0) to (3,1) this plots (0,0), (1,0), (2,1) and (3,1).
    int err = dx + dy;
    for (;;) {
        Pixel(x, y, color);
        if (x == to.X && y == to.Y)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void TCanvas::FrameRect(const TRect& rect, TColor32 color) {
    Frame3D(rect, color, color);
}

void TCanvas::Frame3D(const TRect& rect, TColor32 topLeft, TColor32 bottomRight) {
    if (rect.Empty())
        return;
    // The top and left lines stop one pixel short, so the top-right and bottom-left corners take
    // bottomRight and no pixel is written twice.
    HLine(rect.Left, rect.Right - 1, rect.Top, topLeft);
    VLine(rect.Left, rect.Top + 1, rect.Bottom - 1, topLeft);
    HLine(rect.Left, rect.Right, rect.Bottom - 1, bottomRight);
    VLine(rect.Right - 1, rect.Top, rect.Bottom - 1, bottomRight);
}

void TCanvas::DotFrame(const TRect& rect, TColor32 color) {
    for (int x = rect.Left; x < rect.Right; x += 2) {
        Pixel(x, rect.Top, color);
        Pixel(x, rect.Bottom - 1, color);
    }
    for (int y = rect.Top; y < rect.Bottom; y += 2) {
        Pixel(rect.Left, y, color);
        Pixel(rect.Right - 1, y, color);
    }
}

namespace {

// Half width of an ellipse row, measured from the centre, for a row centre at dy.
int EllipseHalfWidth(double a, double b, double dy) {
    // An empty height or a row beyond the ellipse's vertical extent gives an empty span.
    if (b <= 0)
        return 0;
    const double t = 1.0 - (dy * dy) / (b * b);
    if (t <= 0)
        return 0;
    return int(a * std::sqrt(t) + 0.5);
}

// The rows of a filled ellipse as [left, right) spans, one per row of rect.
std::vector<std::pair<int, int>> EllipseSpans(const TRect& rect) {
    const double a = rect.Width() / 2.0;
    const double b = rect.Height() / 2.0;
    const int cx2 = rect.Left + rect.Right; // twice the centre, to keep odd widths exact
    std::vector<std::pair<int, int>> spans;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        // Rows are sampled at their centres. For a 4x4 rect, row 0 has half width 1 and span
        // (1,3), and row 1 has half width 2 and span (0,4).
        const int h2 = 2 * EllipseHalfWidth(a, b, y + 0.5 - (rect.Top + b)) + (rect.Width() & 1);
        spans.emplace_back((cx2 - h2) / 2, (cx2 + h2) / 2);
    }
    return spans;
}

} // namespace

void TCanvas::FillEllipse(const TRect& rect, TColor32 color) {
    const auto spans = EllipseSpans(rect);
    for (int i = 0; i < int(spans.size()); ++i)
        HLine(spans[i].first, spans[i].second, rect.Top + i, color);
}

void TCanvas::Ellipse(const TRect& rect, TColor32 color) {
    // The outline is every pixel of the filled shape with a 4-neighbour outside it.
    const auto spans = EllipseSpans(rect);
    // Rows outside the rect count as outside, so the first and last rows end up wholly in the
    // outline.
    const auto inside = [&](int x, int i) {
        return i >= 0 && i < int(spans.size()) && x >= spans[i].first && x < spans[i].second;
    };
    for (int i = 0; i < int(spans.size()); ++i)
        for (int x = spans[i].first; x < spans[i].second; ++x)
            if (!inside(x - 1, i) || !inside(x + 1, i) || !inside(x, i - 1) || !inside(x, i + 1))
                Pixel(x, rect.Top + i, color);
}

void TCanvas::Draw(int x, int y, const TPixmap& image) {
    DrawPixels(x, y, image.Data(), image.Width(), image.Height(), image.Width());
}

// Alpha is tested only for zero: there is no blending, and a partly transparent pixel is written
// fully opaque.
void TCanvas::DrawPixels(int x, int y, const TColor32* pixels, int width, int height, int pitch) {
    for (int iy = 0; iy < height; ++iy) {
        const TColor32* row = pixels + std::size_t(iy) * std::size_t(pitch);
        for (int ix = 0; ix < width; ++ix)
            if ((row[ix] >> 24) != 0)
                Pixel(x + ix, y + iy, row[ix] | 0xFF000000u);
    }
}

void TCanvas::DrawStretched(const TRect& rect, const TColor32* pixels, int width, int height) {
    if (rect.Empty() || width <= 0 || height <= 0)
        return;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        // Nearest-pixel mapping through 64-bit products: with a 2-pixel source drawn 4 pixels
        // wide, columns 0 and 1 read source 0, and columns 2 and 3 read source 1. The source rows
        // are read with a pitch equal to width.
        const int sy = int(std::int64_t(y - rect.Top) * height / rect.Height());
        for (int x = rect.Left; x < rect.Right; ++x) {
            const int sx = int(std::int64_t(x - rect.Left) * width / rect.Width());
            const TColor32 p = pixels[std::size_t(sy) * std::size_t(width) + std::size_t(sx)];
            if ((p >> 24) != 0)
                Pixel(x, y, p | 0xFF000000u);
        }
    }
}

void TCanvas::DrawMask(int x, int y, const std::uint8_t* mask, int width, int height, int pitch,
                       TColor32 color) {
    // Any non-zero coverage counts as full ink; mask values do not blend with the background.
    for (int iy = 0; iy < height; ++iy)
        for (int ix = 0; ix < width; ++ix)
            if (mask[std::size_t(iy) * std::size_t(pitch) + std::size_t(ix)] != 0)
                Pixel(x + ix, y + iy, color);
}

} // namespace paint
