/*
 * Gives painting code a 32-bit canvas over an SDL window surface and pushes chosen rectangles to
 * the screen. When the surface is XRGB, needs no lock and is unscaled, the canvas writes straight
 * into the window's pixels. Otherwise painting goes to a back pixmap in logical pixels, and
 * Present converts or enlarges each rectangle into the surface. Reset caches the surface pointer,
 * sizes and mode, so it must run again whenever the window surface is replaced.
 */
#include "SdlSurface.h"

#include <SDL2/SDL.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace host {

TSdlSurface::TSdlSurface(SDL_Window* window, int scale) : FWindow(window), FScale(scale) {
    Reset();
}

void TSdlSurface::Reset() {
    FSurface = SDL_GetWindowSurface(FWindow);
    // On X the image is shared with the server only while a push lasts: SDL waits for the
    // server to have read it before the push returns. Other video drivers may hand the pixels
    // to a compositor that reads them later.
    const char* driver = SDL_GetCurrentVideoDriver();
    FReleasable = driver && std::strcmp(driver, "x11") == 0;
    // FWidth and FHeight are logical pixels: a surface 1280 pixels wide at scale 2 gives 640.
    FWidth = FSurface ? FSurface->w / FScale : 0;
    FHeight = FSurface ? FSurface->h / FScale : 0;
    const Uint32 format = FSurface ? FSurface->format->format : 0;
    // Both formats store four bytes per pixel in the same layout as the pixmap's ARGB8888 pixels,
    // so rows can be written without conversion.
    FXrgb = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
            !SDL_MUSTLOCK(FSurface) && FSurface->pitch % 4 == 0;
    FDirect = FXrgb && FScale == 1;
    if (FDirect)
        FBack = paint::TPixmap();
    else
        FBack.Resize(FWidth, FHeight);
}

paint::TCanvas TSdlSurface::Canvas() {
    if (FDirect)
        return paint::TCanvas(static_cast<paint::TColor32*>(FSurface->pixels), FWidth, FHeight,
                              FSurface->pitch / 4);
    return paint::TCanvas(FBack);
}

void TSdlSurface::Present(const std::vector<paint::TRect>& rects) {
    if (!FSurface || rects.empty())
        return;
    // In direct mode the canvas already wrote into the surface, so there is nothing to copy and no
    // lock is taken.
    const bool lock = !FDirect && SDL_MUSTLOCK(FSurface);
    if (lock && SDL_LockSurface(FSurface) != 0)
        return;
    std::vector<SDL_Rect> out;
    out.reserve(rects.size());
    const paint::TRect all{0, 0, FWidth, FHeight};
    std::int64_t area = 0;
    for (const paint::TRect& r : rects) {
        // Each rectangle is clipped to the logical size, and empty results are dropped.
        const paint::TRect c = r.Intersect(all);
        if (c.Empty())
            continue;
        area += std::int64_t(c.Width()) * c.Height();
        if (FScale > 1) {
            Enlarge(c);
            // Scaled rectangles are pushed in surface pixels: logical (10,10)-(20,15) at scale 2
            // becomes x 20, y 20, 20 by 10.
            out.push_back(
                {c.Left * FScale, c.Top * FScale, c.Width() * FScale, c.Height() * FScale});
            continue;
        }
        if (!FDirect) {
            auto* dst = static_cast<Uint8*>(FSurface->pixels) + c.Top * FSurface->pitch +
                        c.Left * FSurface->format->BytesPerPixel;
            SDL_ConvertPixels(c.Width(), c.Height(), SDL_PIXELFORMAT_ARGB8888,
                              FBack.Row(c.Top) + c.Left, FWidth * 4, FSurface->format->format, dst,
                              FSurface->pitch);
        }
        out.push_back({c.Left, c.Top, c.Width(), c.Height()});
    }
    if (lock)
        SDL_UnlockSurface(FSurface);
    if (out.empty())
        return;
    SDL_UpdateWindowSurfaceRects(FWindow, out.data(), int(out.size()));
    // When the pushed area is at least half the logical window, the pixel pages are given back
    // afterwards. An 800 by 600 window does so once 240000 pixels are pushed in one call.
    if (2 * area >= std::int64_t(FWidth) * FHeight)
        ReleasePixels();
}

// Each logical pixel becomes an s by s block. A row is widened by repeating each pixel s times and
// is then written s times downwards. For XRGB the widened row is built in the first surface row
// and copied to the other s-1. Otherwise it is built in a buffer and converted into each of the s
// rows.
void TSdlSurface::Enlarge(const paint::TRect& c) {
    const int s = FScale;
    const int width = c.Width() * s;
    std::vector<paint::TColor32> converted; // one enlarged row, for other pixel layouts
    if (!FXrgb)
        converted.resize(std::size_t(width));
    for (int y = c.Top; y < c.Bottom; ++y) {
        const paint::TColor32* from = FBack.Row(y) + c.Left;
        auto* first =
            static_cast<Uint8*>(FSurface->pixels) + std::ptrdiff_t(y * s) * FSurface->pitch;
        paint::TColor32* row =
            FXrgb ? reinterpret_cast<paint::TColor32*>(first) + c.Left * s : converted.data();
        for (int x = 0; x < c.Width(); ++x)
            std::fill_n(row + x * s, s, from[x]);
        for (int k = 0; k < s; ++k) {
            Uint8* line = first + std::ptrdiff_t(k) * FSurface->pitch;
            if (!FXrgb)
                SDL_ConvertPixels(
                    width, 1, SDL_PIXELFORMAT_ARGB8888, row, width * 4, FSurface->format->format,
                    line + c.Left * s * FSurface->format->BytesPerPixel, FSurface->pitch);
            else if (k > 0)
                std::memcpy(line + c.Left * s * 4, row, std::size_t(width) * 4);
        }
    }
}

void TSdlSurface::ReleasePixels() {
    // Only shared memory gives its pages back this way (an image in private memory, without
    // the shared-memory extension, fails, and is then left alone).
    if (!FReleasable || SDL_MUSTLOCK(FSurface))
        return;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(FSurface->pixels);
    const std::uintptr_t end =
        begin + std::uintptr_t(FSurface->pitch) * std::uintptr_t(FSurface->h);
    // Only whole pages inside the pixel buffer are advised, so the start is rounded up and the end
    // down to page boundaries. A failure turns releasing off until the next Reset.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = end / page * page;
    if (last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_REMOVE) != 0)
        FReleasable = false;
}

} // namespace host
