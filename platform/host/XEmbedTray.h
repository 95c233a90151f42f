// The tray icon docked into an X system tray (the freedesktop System Tray Protocol over XEmbed).
//
// The icon is a small X window of its own connection. While the host shows an icon and a tray
// manager owns the selection _NET_SYSTEM_TRAY_S<screen>, the window asks that manager to dock
// it; when the manager goes away the window is withdrawn, and when a manager announces itself
// (a MANAGER message on the root window) it docks again. Mouse input on the docked icon goes to
// the host's handlers in screen coordinates.
#pragma once

#include "platform/paint/canvas.h"

#include <functional>
#include <memory>

namespace host {

class TXEmbedTray {
public:
    struct THandlers {
        // `clicks` is 2 for the second press of a double click.
        std::function<void(int button, int clicks, paint::TPoint screen)> Press;
        std::function<void(int button, paint::TPoint screen)> Release;
        std::function<void(paint::TPoint screen)> Move;
        std::function<void()> Leave;
        // A tray manager came or went.
        std::function<void()> TrayChanged;
        // The size the icon is drawn at where the tray gives it room (else the largest multiple
        // of 16 pixels that fits).
        int IconSize = 16;
        // The icon's pixels at a size (square), or nullptr for none.
        std::function<const paint::TPixmap*(int size)> Image;
    };

    // nullptr when the display (DISPLAY) cannot be opened.
    static std::unique_ptr<TXEmbedTray> Open(THandlers handlers);
    ~TXEmbedTray();
    TXEmbedTray(const TXEmbedTray&) = delete;
    TXEmbedTray& operator=(const TXEmbedTray&) = delete;

    // The display connection, to wait on.
    int Fd() const;
    // Handles every event the display has sent and sends what is pending.
    void Process();
    // Whether a tray manager owns the selection now.
    bool TrayPresent() const;
    // Whether the icon sits in the tray.
    bool Docked() const;
    // Shows the icon in the tray (docking now or when a tray comes) or takes it out.
    void SetShown(bool shown);
    // The icon's pixels changed.
    void Repaint();

private:
    struct TState;
    explicit TXEmbedTray(std::unique_ptr<TState> state);
    std::unique_ptr<TState> F;
};

} // namespace host
