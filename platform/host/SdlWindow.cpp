/*
 * Creates the SDL window behind each TSdlWindow and maps the logical bounds in FBounds to SDL
 * pixels by multiplying them by the host's scale. Changes mark areas invalid in FDirty; Flush
 * paints those areas through the derived Paint into FSurface and then presents them. Showing and
 * resizing fetch the surface anew and invalidate everything.
 */
#include "SdlWindow.h"

#include "SdlHost.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace host {

namespace {

// The window is always created hidden; Show maps it later. A size of zero is raised to 1, so
// bounds of 0x0 at scale 2 give a 2x2 SDL window.
SDL_Window* CreateWindow(const std::string& title, paint::TRect b, TSdlKind kind, int s) {
    // Menus and tips are override-redirect windows: no window manager moves or decorates them.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (kind == TSdlKind::PopupMenu)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else if (kind == TSdlKind::ToolTip)
        flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
    else if (kind == TSdlKind::Utility)
        flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* w =
        SDL_CreateWindow(title.c_str(), b.Left * s, b.Top * s, std::max(b.Width(), 1) * s,
                         std::max(b.Height(), 1) * s, flags);
    // The throw leaves the constructor, so no window object exists without an SDL window.
    if (!w)
        throw std::runtime_error(std::string("cannot create a window: ") + SDL_GetError());
    return w;
}

} // namespace

// FScale must be declared before FWindow in the class, since CreateWindow reads it during this
// initializer list.
TSdlWindow::TSdlWindow(TSdlHost& host, const std::string& title, paint::TRect bounds, TSdlKind kind)
    : FHost(host), FScale(host.Scale()), FWindow(CreateWindow(title, bounds, kind, FScale)),
      FId(SDL_GetWindowID(FWindow)), FBounds(bounds), FSurface(FWindow, FScale) {}

TSdlWindow::~TSdlWindow() {
    SDL_DestroyWindow(FWindow);
}

void TSdlWindow::Show() {
    // Calling Show on a shown window does nothing, so it does not reset the surface or repaint.
    if (FShown)
        return;
    FShown = true;
    SDL_ShowWindow(FWindow);
    // Mapping may move a window; put it back where the program wants it.
    SDL_SetWindowPosition(FWindow, FBounds.Left * FScale, FBounds.Top * FScale);
    // The surface is fetched again after mapping, and the whole window is invalidated so every
    // pixel is painted.
    FSurface.Reset();
    InvalidateAll();
}

void TSdlWindow::Hide() {
    if (!FShown)
        return;
    FShown = false;
    SDL_HideWindow(FWindow);
}

void TSdlWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(FWindow, title.c_str());
}

void TSdlWindow::MoveTo(int left, int top) {
    SetBounds(paint::Bounds(left, top, FBounds.Width(), FBounds.Height()));
}

void TSdlWindow::SetBounds(paint::TRect bounds) {
    // Both comparisons run before FBounds is overwritten.
    const bool resized = bounds.Width() != FBounds.Width() || bounds.Height() != FBounds.Height();
    const bool moved = bounds.Left != FBounds.Left || bounds.Top != FBounds.Top;
    FBounds = bounds;
    if (moved)
        SDL_SetWindowPosition(FWindow, bounds.Left * FScale, bounds.Top * FScale);
    if (resized) {
        SDL_SetWindowSize(FWindow, std::max(bounds.Width(), 1) * FScale,
                          std::max(bounds.Height(), 1) * FScale);
        // A new size makes the old surface unusable; everything is painted again.
        FSurface.Reset();
        InvalidateAll();
    }
}

void TSdlWindow::Flush() {
    // A hidden window keeps its invalid areas; Show invalidates everything anyway.
    if (!FShown || FDirty.Empty())
        return;
    // The same rectangles are painted and then presented, so only what Paint was given reaches the
    // screen.
    const std::vector<paint::TRect> rects = FDirty.Take();
    paint::TCanvas canvas = FSurface.Canvas();
    Paint(canvas, rects);
    FSurface.Present(rects);
}

} // namespace host
