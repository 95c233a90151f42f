// The tray icon as a StatusNotifierItem on the D-Bus session bus, for desktops whose panel
// shows such items (a StatusNotifierWatcher owns its name on the bus).
//
// The item lives at /StatusNotifierItem under a bus name of its own and registers with the
// watcher, again whenever a watcher comes (a restarted panel). Its icon is the icon's pixels,
// its tooltip the icon's tip; Activate and ContextMenu go to the host's handlers.
#pragma once

#include "platform/paint/canvas.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace host {

class TStatusNotifierItem {
public:
    struct THandlers {
        std::function<void(paint::TPoint screen)> Activate;
        std::function<void(paint::TPoint screen)> ContextMenu;
        // A watcher came or went.
        std::function<void()> WatcherChanged;
    };

    // nullptr when there is no session bus.
    static std::unique_ptr<TStatusNotifierItem> Open(THandlers handlers);
    ~TStatusNotifierItem();
    TStatusNotifierItem(const TStatusNotifierItem&) = delete;
    TStatusNotifierItem& operator=(const TStatusNotifierItem&) = delete;

    // The bus connection to wait on, the events to wait for (poll flags) and until when.
    int Fd() const;
    short Events() const;
    std::optional<std::chrono::milliseconds> Timeout() const;
    // Handles what the bus has sent (method calls, the watcher's coming and going).
    void Process();

    // Whether a watcher is on the bus.
    bool WatcherPresent() const;
    // Offers the item (registering it with the watcher) or withdraws it; the pixels (32 square,
    // 0xAARRGGBB) and the tooltip to show.
    void Update(bool shown, const paint::TPixmap* icon, const std::string& tip);

    struct TState; // the connection and what the item shows

private:
    explicit TStatusNotifierItem(std::unique_ptr<TState> state);
    std::unique_ptr<TState> F;
};

} // namespace host
