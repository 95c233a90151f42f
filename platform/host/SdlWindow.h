// One borderless SDL window of the SDL host: its pixels, what needs repainting, and the input
// it receives. Forms, the notification area, message boxes, pop-up menus and tips derive it.
#pragma once

#include "SdlSurface.h"

#include "platform/paint/DirtyRegion.h"

#include <cstdint>
#include <string>

struct SDL_Window;

namespace host {

class TSdlHost;

// Stacking bands, bottom to top. The host keeps every window in its band, since a window
// manager that would do it may be absent.
enum class TSdlLayer { Normal, TopMost, Modal, Popup };

// What the window is to a window manager, if there is one.
// Utility: a dock-like window (the host's notification area) kept above the others and out of
// task lists and window switching.
enum class TSdlKind { Normal, Utility, PopupMenu, ToolTip };

class TSdlWindow {
public:
    TSdlWindow(TSdlHost& host, const std::string& title, paint::TRect bounds, TSdlKind kind);
    virtual ~TSdlWindow();
    TSdlWindow(const TSdlWindow&) = delete;
    TSdlWindow& operator=(const TSdlWindow&) = delete;

    std::uint32_t Id() const { return FId; }
    SDL_Window* Window() const { return FWindow; }
    paint::TRect Bounds() const { return FBounds; } // logical screen coordinates

    void Show();
    void Hide();
    bool Shown() const { return FShown; }
    void SetTitle(const std::string& title);
    void MoveTo(int left, int top);
    void SetBounds(paint::TRect bounds);

    // Window coordinates.
    void Invalidate(const paint::TRect& rect) { FDirty.Add(rect); }
    void InvalidateAll() { FDirty.Add({0, 0, FBounds.Width(), FBounds.Height()}); }
    // Paints what is invalid and pushes it to the screen.
    void Flush();

    virtual TSdlLayer Layer() const { return TSdlLayer::Normal; }
    // Input, in window coordinates. `clicks` is 2 for the second press of a double click.
    virtual void MouseDown(int x, int y, int button, int clicks) = 0;
    virtual void MouseUp(int x, int y, int button) = 0;
    virtual void MouseMove(int x, int y, bool buttonHeld) = 0;
    virtual void MouseLeave() {}
    virtual void KeyDown(int sdlKey, unsigned shift) { (void)sdlKey, (void)shift; }
    virtual void TextInput(const std::string& utf8) { (void)utf8; }

protected:
    virtual void Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>& rects) = 0;
    TSdlHost& Host() const { return FHost; }

private:
    TSdlHost& FHost;
    int FScale; // the host's display scale: the SDL window is this many times as large
    SDL_Window* FWindow;
    std::uint32_t FId;
    paint::TRect FBounds;
    TSdlSurface FSurface;
    paint::TDirtyRegion FDirty;
    bool FShown = false;
};

} // namespace host
