#include "SdlSurface.h"

#include <SDL2/SDL.h>

namespace host {

TSdlSurface::TSdlSurface(SDL_Window* window) : FWindow(window) {
    Reset();
}

void TSdlSurface::Reset() {
    FSurface = SDL_GetWindowSurface(FWindow);
    FWidth = FSurface ? FSurface->w : 0;
    FHeight = FSurface ? FSurface->h : 0;
    const Uint32 format = FSurface ? FSurface->format->format : 0;
    FDirect = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
              !SDL_MUSTLOCK(FSurface) && FSurface->pitch % 4 == 0;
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
    const bool lock = !FDirect && SDL_MUSTLOCK(FSurface);
    if (lock && SDL_LockSurface(FSurface) != 0)
        return;
    std::vector<SDL_Rect> out;
    out.reserve(rects.size());
    const paint::TRect all{0, 0, FWidth, FHeight};
    for (const paint::TRect& r : rects) {
        const paint::TRect c = r.Intersect(all);
        if (c.Empty())
            continue;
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
    if (!out.empty())
        SDL_UpdateWindowSurfaceRects(FWindow, out.data(), int(out.size()));
}

} // namespace host
