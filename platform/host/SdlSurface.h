// The pixels of one SDL window and how they reach the screen.
//
// Where the window surface already has the canvas's layout (32-bit xRGB), the painter draws
// straight into it; otherwise into a back buffer that is converted on presenting. Presenting
// pushes only the given rectangles (SDL_UpdateWindowSurfaceRects, the cheap path without
// framebuffer acceleration).
#pragma once

#include "paint/canvas.h"

#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace host {

class TSdlSurface {
public:
    explicit TSdlSurface(SDL_Window* window);

    // Fetches the window's surface again (after a resize); everything must be repainted.
    void Reset();
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // A canvas over the window's pixels, clip and origin at their defaults.
    paint::TCanvas Canvas();
    void Present(const std::vector<paint::TRect>& rects);
    void PresentAll() { Present({{0, 0, FWidth, FHeight}}); }

private:
    SDL_Window* FWindow;
    SDL_Surface* FSurface = nullptr;
    bool FDirect = false;
    int FWidth = 0;
    int FHeight = 0;
    paint::TPixmap FBack; // used only when the surface has another pixel layout
};

} // namespace host
