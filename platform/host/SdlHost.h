// The SDL host: the program's forms as real windows on a display.
//
// One borderless window per visible form, at exactly the form's place, with the title bar,
// frame and controls drawn by the painter. The host does what a window manager would (and may
// not be there to do): it moves windows by their title bar, gives the clicked window the
// keyboard, raises it, keeps topmost and modal windows above the others and refuses input to
// windows a modal one blocks. Message boxes, pop-up menus, combo drop-downs and tips are windows
// of its own.
//
// The tray icon goes where the desktop keeps tray icons: docked into an X system tray (XEmbed)
// when a tray manager is there, else offered as a StatusNotifierItem when a watcher is on the
// session bus, else shown in a small notification-area window of the host's own, a dock-like
// utility window above the others. A right click on the icon offers the menu the program gave it.
//
// SDL is used only on the user-interface thread: the host is the message loop's waiter. On X it
// waits on the display connection and an event counter of its own, which other threads count up
// to wake it (no round trip through the X server); elsewhere they push a registered SDL event.
#pragma once

#include "SdlWindow.h"
#include "TrayArea.h"

#include "platform/paint/canvas.h"
#include "platform/vcl/FormHost.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

union SDL_Event;

namespace host {

class TSdlFormWindow;
class TSdlTrayWindow;
class TSdlTipWindow;
class TXEmbedTray;
class TStatusNotifierItem;

// How a pop-up looks: a menu (raised, check marks, separators) or a drop-down list (thin frame,
// at least as wide as its combo box, the chosen item highlighted).
struct TSdlPopupLook {
    bool List = false;
    int MinWidth = 0;
    int Selected = -1; // index of the item highlighted at first
};

// One entry of a pop-up menu or drop-down list.
struct TSdlMenuItem {
    std::string Text; // empty: a separator
    unsigned Id = 0;
    bool Checked = false;
    bool Enabled = true;
};

class TSdlHost : public win::TUserHost,
                 public vcl::TFormHost,
                 public win::TMessageWaiter,
                 public TTrayHost {
public:
    // SDL must be initialised with video. `scale`: see DisplayScale.h.
    explicit TSdlHost(int scale = 1);
    ~TSdlHost() override;

    // --- win::TUserHost ------------------------------------------------------------------------
    int MessageBox(win::HWND owner, const std::string& text, const std::string& caption,
                   win::UINT type) override;
    void MessageBeep(win::UINT type) override;
    win::BOOL NotifyIcon(win::DWORD message, const win::NOTIFYICONDATAA& data) override;
    void ExitWindows(win::UINT flags) override;

    // --- vcl::TFormHost ------------------------------------------------------------------------
    void FormShown(vcl::TForm& form) override;
    void FormHidden(vcl::TForm& form) override;
    void FormDestroyed(vcl::TForm& form) override;
    void FormBoundsChanged(vcl::TForm& form) override;
    void FormCaptionChanged(vcl::TForm& form) override;
    void FormZOrderChanged(vcl::TForm& form) override;
    void Invalidate(vcl::TForm& form, const vcl::TRect& rect) override;
    void ShowException(const std::string& text) override;
    void CaptureChanged(vcl::TForm* form) override;
    vcl::TRect ScreenRect() const override;

    // --- TTrayHost -------------------------------------------------------------------------------
    TTrayArea& Tray() override { return FTray; }
    void TrayChanged() override;

    // --- win::TMessageWaiter -------------------------------------------------------------------
    // Repaints what is invalid, then waits for SDL events (input, or a wake from another
    // thread) and dispatches them.
    void Wait(std::optional<std::chrono::milliseconds> timeout) override;
    void Wake() override;

    // --- what the windows use ------------------------------------------------------------------
    // The user pressed a mouse button in the window: close pop-ups that it does not belong to,
    // refuse it (false) when a modal window blocks it, otherwise raise it and give it the
    // keyboard.
    bool BeginClick(TSdlWindow& window);
    // Puts the window at the top of its band and restacks every band.
    void Raise(TSdlWindow& window);
    // A pop-up menu or list at screen point `at`, modal until the user picks an item (its id)
    // or clicks elsewhere (nothing).
    std::optional<unsigned> TrackPopup(const std::vector<TSdlMenuItem>& items, paint::TPoint at,
                                       const TSdlPopupLook& look = {});
    // The pixels of an icon (16 or 32 square), or nullptr for the default glyph.
    const paint::TPixmap* IconImage(win::HICON icon, int size);
    void ShowTip(const std::string& text, paint::TPoint at);
    void HideTip();
    // A control's hint: shown at `at` once the mouse has rested for HintDelay; an empty text
    // cancels a pending one (and hides the tip).
    void ScheduleHint(const std::string& text, paint::TPoint at);
    static constexpr std::chrono::milliseconds HintDelay{500};
    vcl::TForm* CaptureForm() const { return FCapture; }
    bool MessageBoxOpen() const { return !FModal.empty(); }
    // Whether the window is still in use (an event handler may have closed it).
    bool Alive(const TSdlWindow& window) const;
    // Windows no longer in use are destroyed here, outside their own event handlers.
    void Retire(std::unique_ptr<TSdlWindow> window);

    // Minimized forms line up along the bottom of the screen, left to right, in the order they
    // were minimized.
    void IconicChanged(TSdlFormWindow& window);
    paint::TRect IconicBounds(const TSdlFormWindow& window) const;
    static constexpr int IconicWidth = 160;

    // The tray icon's mouse input, wherever it is shown: the icon's callback message with the
    // mouse message; a right button's release opens the icon's menu at `at` (screen).
    void TrayPress(const TTrayIcon& icon, int button, int clicks);
    void TrayRelease(const TTrayIcon& icon, int button, paint::TPoint at);

    // Every window is shown this many times as large; coordinates stay logical.
    int Scale() const { return FScale; }

    // The window of a form, for tests; nullptr while it has none.
    TSdlFormWindow* WindowOf(const vcl::TForm& form) const;

private:
    // A position on the display, in logical pixels.
    int Logical(int physical) const;
    paint::TPoint Logical(paint::TPoint physical) const;
    void Dispatch(const SDL_Event& e);
    void DispatchWindowEvent(const SDL_Event& e);
    TSdlWindow* Find(std::uint32_t id) const;
    void Register(TSdlWindow& window);
    void Unregister(TSdlWindow& window);
    // Where keys go: the innermost pop-up or message box, else the window with the focus.
    TSdlWindow* KeyTarget(std::uint32_t id) const;
    // A modal window above it refuses the window input.
    bool Blocked(const TSdlWindow& window) const;
    void FlushAll();
    void Restack();
    // Waits up to `ms` (-1: no limit) for input on the display connection or a wake; true when
    // SDL has an event for us in `e`.
    bool WaitForEvent(SDL_Event& e, int ms);
    // The X connection's descriptor, once a window has shown which it is; -1 until then.
    int DisplayFd();
    // Every form's title bar is drawn again (the active window changed).
    void InvalidateTitleBars();
    // The desktop's trays: opened once the first icon is added.
    void OpenDesktopTrays();
    // Handles what the desktop's trays have sent.
    void ProcessDesktopTrays();
    // Opens the first icon's menu at a screen point (outside every event handler).
    void TrayMenu(paint::TPoint at);
    void PostTrayMenu(paint::TPoint at);

    int FScale = 1;
    std::uint32_t FWakeEvent = 0;
    int FWakeFd = -1;                // the wake counter (an eventfd) on X; -1: wakes are SDL events
    int FDisplayFd = -1;             // the X connection, once known
    win::HWND FHostWindow = nullptr; // receives the null messages that end nested loops
    int FDepth = 0;
    std::atomic<bool> FWakePending{false};
    std::map<const vcl::TForm*, std::unique_ptr<TSdlFormWindow>> FForms;
    std::vector<TSdlWindow*> FZOrder; // bottom to top
    std::vector<std::unique_ptr<TSdlWindow>> FRetired;
    std::vector<TSdlWindow*> FModal;      // open message boxes, innermost last
    std::vector<TSdlWindow*> FPopups;     // open pop-up menus, innermost last
    std::vector<TSdlFormWindow*> FIconic; // minimized, in the order they were minimized
    TTrayArea FTray;
    std::unique_ptr<TSdlTrayWindow> FTrayWindow;
    bool FDesktopTraysOpened = false;
    std::unique_ptr<TXEmbedTray> FXEmbed;
    std::unique_ptr<TStatusNotifierItem> FStatusNotifier;
    std::unique_ptr<TSdlTipWindow> FTip;
    std::map<std::tuple<win::HICON, int, const void*>, paint::TPixmap> FIcons;
    vcl::TForm* FCapture = nullptr;
    std::string FHintText;
    paint::TPoint FHintAt;
    std::optional<std::chrono::steady_clock::time_point> FHintDue;
    TSdlWindow* FHover = nullptr;
};

} // namespace host
