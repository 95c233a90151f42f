// The pixels of one SDL window and how they reach the screen.
//
// Where the window surface already has the canvas's layout (32-bit xRGB), the painter draws
// straight into it; otherwise into a back buffer that is converted on presenting. Presenting
// pushes only the given rectangles (SDL_UpdateWindowSurfaceRects, the cheap path without
// framebuffer acceleration).
//
// The window surface is only a staging copy: the display keeps the window's pixels, and every
// push is of rectangles painted just before. On X it is a shared-memory image as large as the
// window. After a push of at least half the window (showing, exposing, resizing) its memory is
// given back; the small repaints that follow (meter segments) bring back only the pages they
// touch.
//
// At a scale above 1 the canvas is a back buffer of the window's logical size; presenting
// enlarges each rectangle, every pixel repeated scale x scale times, into the window surface.
#pragma once

#include "platform/paint/canvas.h"

#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace host {

class TSdlSurface {
public:
    explicit TSdlSurface(SDL_Window* window, int scale = 1);

    // Fetches the window's surface again (after a resize); everything must be repainted.
    void Reset();
    // The logical size (the window's pixels divided by the scale).
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // A canvas over the window's pixels, clip and origin at their defaults.
    paint::TCanvas Canvas();
    void Present(const std::vector<paint::TRect>& rects);
    void PresentAll() { Present({{0, 0, FWidth, FHeight}}); }

private:
    void ReleasePixels();
    // Copies the back buffer's rectangle (clipped) into the window surface, enlarged.
    void Enlarge(const paint::TRect& r);

    SDL_Window* FWindow;
    int FScale;
    SDL_Surface* FSurface = nullptr;
    bool FDirect = false; // the painter draws into the window surface itself
    bool FXrgb = false;   // the surface has the canvas's pixel layout
    int FWidth = 0;
    int FHeight = 0;
    paint::TPixmap FBack;     // used only when the surface has another pixel layout
    bool FReleasable = false; // on X, until giving the memory back fails once
};

} // namespace host
