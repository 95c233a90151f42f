#include "SdlHost.h"

#include "DisplayScale.h"
#include "Program.h"
#include "SdlFormWindow.h"
#include "SdlKeys.h"
#include "SdlMessageBox.h"
#include "SdlPopup.h"
#include "SdlTray.h"
#include "StatusNotifierItem.h"
#include "XEmbedTray.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormPainter.h"
#include "platform/win/icons.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace host {

namespace {

// Posted to the host's own window: open the tray icon's menu at (wParam, lParam).
constexpr win::UINT WM_TRAY_MENU = win::WM_USER + 1;

// Counts how deep the host is in dispatching events, so that retired windows are destroyed
// only when none of their handlers can be running.
class TDepth {
public:
    explicit TDepth(int& depth) : FDepth(depth) { ++FDepth; }
    ~TDepth() { --FDepth; }
    TDepth(const TDepth&) = delete;
    TDepth& operator=(const TDepth&) = delete;

private:
    int& FDepth;
};

paint::TPixmap Scaled(const win::ICONIMAGE& image, int size) {
    paint::TPixmap out(size, size, 0);
    paint::TCanvas canvas(out);
    canvas.DrawStretched({0, 0, size, size}, image.Pixels.data(), image.Width, image.Height);
    // DrawStretched writes opaque pixels; keep the image's transparency.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int sx = x * image.Width / size;
            const int sy = y * image.Height / size;
            if ((image.Pixels[std::size_t(sy * image.Width + sx)] >> 24) == 0)
                out.Row(y)[x] = 0;
        }
    return out;
}

} // namespace

TSdlHost::TSdlHost(int scale) : FScale(scale), FWakeEvent(SDL_RegisterEvents(1)) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        FWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    FHostWindow =
        win::CreateWindowHandle([this](win::HWND, win::UINT msg, win::WPARAM x, win::LPARAM y) {
            if (msg == WM_TRAY_MENU)
                TrayMenu({int(x), int(y)});
            return win::LRESULT{0};
        });
}

TSdlHost::~TSdlHost() {
    for (auto& [form, window] : FForms)
        Unregister(*window);
    FForms.clear();
    HideTip();
    FXEmbed.reset();
    FStatusNotifier.reset();
    if (FTrayWindow)
        Unregister(*FTrayWindow);
    FRetired.clear();
    win::DestroyWindow(FHostWindow);
    if (FWakeFd >= 0)
        close(FWakeFd);
}

// --- win::TUserHost ------------------------------------------------------------------------

int TSdlHost::MessageBox(win::HWND, const std::string& text, const std::string& caption,
                         win::UINT type) {
    auto box = std::make_unique<TSdlMessageBox>(*this, text, caption, type);
    Register(*box);
    FModal.push_back(box.get());
    InvalidateTitleBars();
    box->Show();
    Raise(*box);
    SDL_SetWindowInputFocus(box->Window());
    while (!box->Done())
        win::HandleOneMessage();
    FModal.pop_back();
    InvalidateTitleBars();
    const int answer = box->Answer();
    Retire(std::move(box));
    return answer;
}

void TSdlHost::MessageBeep(win::UINT) {}

win::BOOL TSdlHost::NotifyIcon(win::DWORD message, const win::NOTIFYICONDATAA& data) {
    if (!FTray.Notify(message, data))
        return win::FALSE;
    TrayChanged();
    return win::TRUE;
}

// --- the tray icon -------------------------------------------------------------------------

void TSdlHost::OpenDesktopTrays() {
    if (FDesktopTraysOpened)
        return;
    FDesktopTraysOpened = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
        // X numbers the buttons as SDL does: 1 left, 2 middle, 3 right.
        TXEmbedTray::THandlers x;
        x.Press = [this](int button, int clicks, paint::TPoint) {
            if (const TTrayIcon* icon = FTray.First())
                TrayPress(*icon, button, clicks);
        };
        x.Release = [this](int button, paint::TPoint at) {
            if (const TTrayIcon* icon = FTray.First())
                TrayRelease(*icon, button, Logical(at));
        };
        x.Move = [this](paint::TPoint physical) {
            const paint::TPoint at = Logical(physical);
            const TTrayIcon* icon = FTray.First();
            if (!icon)
                return;
            if (icon->CallbackMessage != 0)
                win::PostMessageA(icon->Wnd, icon->CallbackMessage, icon->Id, win::WM_MOUSEMOVE);
            // The tip never covers the pointer (it would take the icon's mouse away): above it
            // in a panel at the bottom, below it in one at the top.
            const paint::TRect screen = ScreenRect();
            const bool lower = at.Y > (screen.Top + screen.Bottom) / 2;
            if (!FTip && !icon->Tip.empty())
                ShowTip(icon->Tip, {at.X, lower ? at.Y - 28 : at.Y + 20});
        };
        x.Leave = [this] { HideTip(); };
        x.TrayChanged = [this] { TrayChanged(); };
        x.IconSize = 16 * FScale;
        x.Image = [this](int size) {
            const TTrayIcon* icon = FTray.First();
            return icon ? IconImage(icon->Icon, size) : nullptr;
        };
        FXEmbed = TXEmbedTray::Open(std::move(x));
    }
    TStatusNotifierItem::THandlers sni;
    sni.Activate = [this](paint::TPoint) {
        if (const TTrayIcon* icon = FTray.First(); icon && icon->CallbackMessage != 0)
            win::PostMessageA(icon->Wnd, icon->CallbackMessage, icon->Id, win::WM_LBUTTONDBLCLK);
    };
    sni.ContextMenu = [this](paint::TPoint at) { PostTrayMenu(Logical(at)); };
    sni.WatcherChanged = [this] { TrayChanged(); };
    FStatusNotifier = TStatusNotifierItem::Open(std::move(sni));
}

void TSdlHost::TrayChanged() {
    const TTrayIcon* icon = FTray.First();
    if (icon)
        OpenDesktopTrays();
    if (FXEmbed) {
        FXEmbed->SetShown(icon != nullptr);
        FXEmbed->Repaint();
    }
    // The first of the three places that is there: an X tray, a watcher, the host's own window.
    const bool inXTray = icon && FXEmbed && FXEmbed->TrayPresent();
    const bool asItem = icon && !inXTray && FStatusNotifier && FStatusNotifier->WatcherPresent();
    const bool inWindow = icon && !inXTray && !asItem;
    if (FStatusNotifier)
        FStatusNotifier->Update(asItem, icon ? IconImage(icon->Icon, 32) : nullptr,
                                icon ? icon->Tip : std::string());
    // The host's own window exists only where it is needed.
    if (inWindow && !FTrayWindow) {
        FTrayWindow = std::make_unique<TSdlTrayWindow>(*this, FTray);
        Register(*FTrayWindow);
    }
    if (FTrayWindow)
        FTrayWindow->Update(inWindow);
}

void TSdlHost::TrayPress(const TTrayIcon& icon, int button, int clicks) {
    HideTip();
    if (icon.CallbackMessage == 0 || (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT))
        return;
    const bool left = button == SDL_BUTTON_LEFT;
    const win::UINT message = clicks >= 2 ? (left ? win::WM_LBUTTONDBLCLK : win::WM_RBUTTONDBLCLK)
                                          : (left ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN);
    win::PostMessageA(icon.Wnd, icon.CallbackMessage, icon.Id, static_cast<win::LPARAM>(message));
}

void TSdlHost::TrayRelease(const TTrayIcon& icon, int button, paint::TPoint at) {
    if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT)
        return;
    const bool left = button == SDL_BUTTON_LEFT;
    if (icon.CallbackMessage != 0)
        win::PostMessageA(icon.Wnd, icon.CallbackMessage, icon.Id,
                          static_cast<win::LPARAM>(left ? win::WM_LBUTTONUP : win::WM_RBUTTONUP));
    if (!left && !icon.Menu.empty())
        PostTrayMenu(at);
}

void TSdlHost::PostTrayMenu(paint::TPoint at) {
    win::PostMessageA(FHostWindow, WM_TRAY_MENU, win::WPARAM(at.X), win::LPARAM(at.Y));
}

void TSdlHost::TrayMenu(paint::TPoint at) {
    const TTrayIcon* first = FTray.First();
    if (!first || first->Menu.empty())
        return;
    const TTrayIcon icon = *first; // the menu's loop may change the tray
    std::vector<TSdlMenuItem> items;
    for (const TTrayMenuItem& item : icon.Menu)
        items.push_back({item.Text, item.Id});
    if (const std::optional<unsigned> chosen = TrackPopup(items, at))
        ChooseTrayMenuItem(icon, *chosen);
}

void TSdlHost::ProcessDesktopTrays() {
    if (FXEmbed)
        FXEmbed->Process();
    if (FStatusNotifier)
        FStatusNotifier->Process();
}

void TSdlHost::ExitWindows(win::UINT) {
    // Never acts on this machine: the request is reported and the program ends.
    std::cerr << "restart requested\n";
    vcl::Application().Terminate();
}

// --- vcl::TFormHost ------------------------------------------------------------------------

TSdlFormWindow* TSdlHost::WindowOf(const vcl::TForm& form) const {
    const auto it = FForms.find(&form);
    return it == FForms.end() ? nullptr : it->second.get();
}

void TSdlHost::FormShown(vcl::TForm& form) {
    TSdlFormWindow* window = WindowOf(form);
    if (!window) {
        auto created = std::make_unique<TSdlFormWindow>(*this, form);
        window = created.get();
        FForms.emplace(&form, std::move(created));
        Register(*window);
    }
    window->FollowForm();
    Raise(*window);
    if (window->Shown() && form.Active())
        SDL_SetWindowInputFocus(window->Window());
}

void TSdlHost::FormHidden(vcl::TForm& form) {
    if (TSdlFormWindow* window = WindowOf(form))
        window->Hide();
    if (FCapture == &form)
        FCapture = nullptr;
}

void TSdlHost::FormDestroyed(vcl::TForm& form) {
    const auto it = FForms.find(&form);
    if (it == FForms.end())
        return;
    std::unique_ptr<TSdlFormWindow> window = std::move(it->second);
    FForms.erase(it);
    if (std::erase(FIconic, window.get()) > 0)
        for (TSdlFormWindow* w : FIconic)
            w->FollowForm(); // close the gap in the row
    window->Hide();
    if (FCapture == &form)
        FCapture = nullptr;
    Retire(std::move(window));
}

void TSdlHost::IconicChanged(TSdlFormWindow& window) {
    std::erase(FIconic, &window);
    if (window.Iconic())
        FIconic.push_back(&window);
    for (TSdlFormWindow* w : FIconic)
        if (w != &window)
            w->FollowForm();
}

paint::TRect TSdlHost::IconicBounds(const TSdlFormWindow& window) const {
    const auto it = std::find(FIconic.begin(), FIconic.end(), &window);
    const int slot = int(it - FIconic.begin());
    const int frame = window.Form().FrameWidth();
    const int height = 2 * frame + std::max(window.Form().TitleHeight() - 1, 0);
    const paint::TRect screen = ScreenRect();
    return paint::Bounds(screen.Left + slot * IconicWidth, screen.Bottom - height, IconicWidth,
                         height);
}

void TSdlHost::FormBoundsChanged(vcl::TForm& form) {
    if (TSdlFormWindow* window = WindowOf(form))
        window->FollowForm();
}

void TSdlHost::FormCaptionChanged(vcl::TForm& form) {
    if (TSdlFormWindow* window = WindowOf(form)) {
        window->SetTitle(form.Caption());
        window->Invalidate(vcl::TFormPainter::Layout(form).TitleBar);
    }
}

void TSdlHost::FormZOrderChanged(vcl::TForm& form) {
    // The active form or a topmost setting changed: every title bar may change colour.
    InvalidateTitleBars();
    TSdlFormWindow* window = WindowOf(form);
    if (window && form.Active()) {
        Raise(*window);
        if (window->Shown())
            SDL_SetWindowInputFocus(window->Window());
    } else {
        Restack();
    }
}

void TSdlHost::InvalidateTitleBars() {
    for (auto& [form, window] : FForms)
        window->Invalidate(vcl::TFormPainter::Layout(*form).TitleBar);
}

void TSdlHost::Invalidate(vcl::TForm& form, const vcl::TRect& rect) {
    TSdlFormWindow* window = WindowOf(form);
    if (!window)
        return;
    const paint::TPoint origin = window->ClientOrigin();
    const paint::TRect r = rect.Offset(origin.X, origin.Y);
    const paint::TRect client = form.ClientRect().Offset(origin.X, origin.Y);
    // The whole client area stands for the whole form (its icon or frame may have changed).
    if (r.ContainsRect(client))
        window->InvalidateAll();
    else
        window->Invalidate(r);
}

void TSdlHost::ShowException(const std::string& text) {
    MessageBox(nullptr, text, vcl::Application().Title(), win::MB_OK | win::MB_ICONERROR);
}

void TSdlHost::CaptureChanged(vcl::TForm* form) {
    FCapture = form;
}

vcl::TRect TSdlHost::ScreenRect() const {
    SDL_Rect r{0, 0, 1024, 768};
    SDL_GetDisplayBounds(0, &r);
    return vcl::Bounds(r.x / FScale, r.y / FScale, r.w / FScale, r.h / FScale);
}

// --- win::TMessageWaiter -------------------------------------------------------------------

void TSdlHost::Wake() {
    // One pending wake is enough: the loop looks at the whole queue when it wakes.
    if (FWakePending.exchange(true))
        return;
    if (FWakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(FWakeFd, &one, sizeof one);
        return;
    }
    SDL_Event e{};
    e.type = FWakeEvent;
    SDL_PushEvent(&e);
}

void TSdlHost::Wait(std::optional<std::chrono::milliseconds> timeout) {
    if (FDepth == 0)
        FRetired.clear();
    FlushAll();
    // A pending hint shortens the wait to its due time.
    if (FHintDue) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            *FHintDue - std::chrono::steady_clock::now());
        const auto untilHint = std::max(left, std::chrono::milliseconds(0));
        timeout = timeout ? std::min(*timeout, untilHint) : untilHint;
    }
    SDL_Event e;
    int ms = timeout ? int(std::clamp<std::int64_t>(timeout->count(), 0, INT_MAX)) : -1;
    bool got = false;
    if (FWakeFd >= 0) {
        got = WaitForEvent(e, ms);
    } else {
        // Without the display's descriptor the session bus is looked at every 50 ms.
        if (FStatusNotifier)
            ms = ms < 0 ? 50 : std::min(ms, 50);
        got = SDL_WaitEventTimeout(&e, ms) != 0;
        ProcessDesktopTrays();
    }
    if (FHintDue && std::chrono::steady_clock::now() >= *FHintDue) {
        FHintDue.reset();
        ShowTip(FHintText, FHintAt);
    }
    if (!got)
        return;
    bool input = false;
    {
        TDepth depth(FDepth);
        do {
            input = input || e.type != FWakeEvent;
            Dispatch(e);
        } while (SDL_PollEvent(&e));
    }
    // Input may have ended a loop that waits for a state rather than a message (a modal form,
    // a message box): a null message lets such loops look again.
    if (input)
        win::PostMessageA(FHostWindow, win::WM_NULL, 0, 0);
}

bool TSdlHost::WaitForEvent(SDL_Event& e, int ms) {
    // What the display has sent already: SDL reads all of it here, so that nothing waits unread
    // in the connection's buffer while we sleep on the descriptor.
    if (SDL_PollEvent(&e))
        return true;
    // The trays' own connections: what they have read already is handled before the wait.
    ProcessDesktopTrays();
    pollfd fds[4] = {{FWakeFd, POLLIN, 0}, {DisplayFd(), POLLIN, 0}, {-1, 0, 0}, {-1, 0, 0}};
    if (FXEmbed)
        fds[2] = {FXEmbed->Fd(), POLLIN, 0};
    if (FStatusNotifier) {
        fds[3] = {FStatusNotifier->Fd(), FStatusNotifier->Events(), 0};
        if (const auto due = FStatusNotifier->Timeout())
            ms = ms < 0 ? int(std::min<std::int64_t>(due->count(), INT_MAX))
                        : std::min(ms, int(std::min<std::int64_t>(due->count(), INT_MAX)));
    }
    // An interrupted wait ends early; the message loop then waits again. (Negative
    // descriptors are passed over.)
    poll(fds, 4, ms);
    if (fds[2].revents || fds[3].revents)
        ProcessDesktopTrays();
    if (fds[0].revents & POLLIN) {
        FWakePending = false;
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(FWakeFd, &count, sizeof count);
    }
    return SDL_PollEvent(&e) != 0;
}

int TSdlHost::DisplayFd() {
    // All windows share the one connection; a window that has no SDL window yet does not tell.
    for (auto it = FZOrder.begin(); FDisplayFd < 0 && it != FZOrder.end(); ++it) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if ((*it)->Window() && SDL_GetWindowWMInfo((*it)->Window(), &info) &&
            info.subsystem == SDL_SYSWM_X11)
            FDisplayFd = ConnectionNumber(info.info.x11.display);
    }
    return FDisplayFd;
}

// --- dispatching ---------------------------------------------------------------------------

int TSdlHost::Logical(int physical) const {
    return physical >= 0 ? physical / FScale : -((-physical + FScale - 1) / FScale);
}

paint::TPoint TSdlHost::Logical(paint::TPoint physical) const {
    return {Logical(physical.X), Logical(physical.Y)};
}

TSdlWindow* TSdlHost::Find(std::uint32_t id) const {
    for (TSdlWindow* w : FZOrder)
        if (w->Id() == id)
            return w;
    return nullptr;
}

void TSdlHost::Dispatch(const SDL_Event& e) {
    switch (e.type) {
    // Mouse positions from the window's pixels to logical ones (rounded down, also left of or
    // above the window while the mouse is captured).
    case SDL_MOUSEBUTTONDOWN:
        if (TSdlWindow* w = Find(e.button.windowID))
            w->MouseDown(Logical(e.button.x), Logical(e.button.y), e.button.button,
                         e.button.clicks);
        break;
    case SDL_MOUSEBUTTONUP:
        if (TSdlWindow* w = Find(e.button.windowID))
            w->MouseUp(Logical(e.button.x), Logical(e.button.y), e.button.button);
        break;
    case SDL_MOUSEMOTION:
        if (TSdlWindow* w = Find(e.motion.windowID)) {
            if (FHover != w && FHover)
                FHover->MouseLeave();
            FHover = w;
            w->MouseMove(Logical(e.motion.x), Logical(e.motion.y),
                         (e.motion.state & SDL_BUTTON_LMASK) != 0);
        }
        break;
    case SDL_KEYDOWN:
        if (TSdlWindow* w = KeyTarget(e.key.windowID))
            w->KeyDown(e.key.keysym.sym, ShiftState(e.key.keysym.mod));
        break;
    case SDL_TEXTINPUT:
        if (TSdlWindow* w = KeyTarget(e.text.windowID))
            w->TextInput(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        DispatchWindowEvent(e);
        break;
    default:
        if (e.type == FWakeEvent)
            FWakePending = false;
        break;
    }
}

TSdlWindow* TSdlHost::KeyTarget(std::uint32_t id) const {
    // Open pop-ups and message boxes take the keyboard, wherever the focus is.
    if (!FPopups.empty())
        return FPopups.back();
    if (!FModal.empty())
        return FModal.back();
    return Find(id);
}

void TSdlHost::DispatchWindowEvent(const SDL_Event& e) {
    TSdlWindow* w = Find(e.window.windowID);
    if (!w)
        return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        w->InvalidateAll();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        vcl::Application().SetActive(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Focus moving between our own windows leaves the application active.
        if (!SDL_GetKeyboardFocus())
            vcl::Application().SetActive(false);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (FHover == w) {
            FHover = nullptr;
            w->MouseLeave();
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // Only a window manager asks this; our own close button goes through the form window.
        // A window behind a message box or a modal form takes no close request, as on
        // Windows: closing it could free a window whose handler waits for the box.
        if (Blocked(*w))
            break;
        for (auto& [form, window] : FForms)
            if (window.get() == w) {
                vcl::CloseButton(window->Form());
                break;
            }
        break;
    default:
        break;
    }
}

// --- stacking and modality -------------------------------------------------------------------

void TSdlHost::Register(TSdlWindow& window) {
    FZOrder.push_back(&window);
}

void TSdlHost::Unregister(TSdlWindow& window) {
    std::erase(FZOrder, &window);
    if (FHover == &window)
        FHover = nullptr;
}

bool TSdlHost::Alive(const TSdlWindow& window) const {
    return std::find(FZOrder.begin(), FZOrder.end(), &window) != FZOrder.end();
}

void TSdlHost::Retire(std::unique_ptr<TSdlWindow> window) {
    Unregister(*window);
    window->Hide();
    FRetired.push_back(std::move(window));
}

void TSdlHost::Raise(TSdlWindow& window) {
    const auto it = std::find(FZOrder.begin(), FZOrder.end(), &window);
    if (it != FZOrder.end())
        std::rotate(it, it + 1, FZOrder.end());
    Restack();
}

void TSdlHost::Restack() {
    std::stable_sort(FZOrder.begin(), FZOrder.end(),
                     [](TSdlWindow* a, TSdlWindow* b) { return a->Layer() < b->Layer(); });
    // Raising every window bottom to top leaves them in exactly this order, with or without a
    // window manager.
    for (TSdlWindow* w : FZOrder)
        if (w->Shown())
            SDL_RaiseWindow(w->Window());
}

bool TSdlHost::Blocked(const TSdlWindow& window) const {
    if (&window == FTrayWindow.get())
        return false; // the shell's own window
    if (!FModal.empty())
        return &window != FModal.back();
    for (const auto& [form, w] : FForms)
        if (w.get() == &window)
            return !form->Enabled();
    return false;
}

bool TSdlHost::BeginClick(TSdlWindow& window) {
    if (!FPopups.empty() && window.Layer() != TSdlLayer::Popup) {
        for (TSdlWindow* p : FPopups)
            static_cast<TSdlPopupWindow*>(p)->Cancel();
        return false;
    }
    if (Blocked(window)) {
        // Show the user what blocks the window: the innermost modal one comes to the front.
        if (!FModal.empty())
            Raise(*FModal.back());
        else
            Restack();
        return false;
    }
    Raise(window);
    if (window.Shown())
        SDL_SetWindowInputFocus(window.Window());
    return true;
}

// --- pop-ups, tips, icons --------------------------------------------------------------------

std::optional<unsigned> TSdlHost::TrackPopup(const std::vector<TSdlMenuItem>& items,
                                             paint::TPoint at, const TSdlPopupLook& look) {
    HideTip();
    auto popup = std::make_unique<TSdlPopupWindow>(*this, items, at, look);
    Register(*popup);
    FPopups.push_back(popup.get());
    popup->Show();
    Raise(*popup);
    SDL_SetWindowInputFocus(popup->Window());
    while (!popup->Done())
        win::HandleOneMessage();
    FPopups.pop_back();
    const std::optional<unsigned> result = popup->Result();
    Retire(std::move(popup));
    return result;
}

void TSdlHost::ShowTip(const std::string& text, paint::TPoint at) {
    HideTip();
    const paint::TRect screen = ScreenRect();
    FTip = std::make_unique<TSdlTipWindow>(*this, text, at);
    const paint::TRect b = FTip->Bounds();
    FTip->MoveTo(std::clamp(b.Left, screen.Left, screen.Right - b.Width()),
                 std::clamp(b.Top, screen.Top, screen.Bottom - b.Height()));
    Register(*FTip);
    FTip->Show();
    Raise(*FTip);
}

void TSdlHost::ScheduleHint(const std::string& text, paint::TPoint at) {
    HideTip();
    FHintText = text;
    FHintAt = at;
    if (text.empty())
        FHintDue.reset();
    else
        FHintDue = std::chrono::steady_clock::now() + HintDelay;
}

void TSdlHost::HideTip() {
    if (FTip)
        Retire(std::move(FTip));
}

const paint::TPixmap* TSdlHost::IconImage(win::HICON icon, int size) {
    const win::ICONIMAGE* image = icon ? win::GetIconImage(icon) : nullptr;
    if (!image || image->Width <= 0 || image->Height <= 0)
        return nullptr;
    const auto key = std::make_tuple(icon, size, image);
    auto it = FIcons.find(key);
    if (it == FIcons.end())
        it = FIcons.emplace(key, Scaled(*image, size)).first;
    return &it->second;
}

void TSdlHost::FlushAll() {
    for (TSdlWindow* w : FZOrder)
        w->Flush();
}

// --- running a program -----------------------------------------------------------------------

namespace {

// Installs the host's parts for the run and takes them out again, however the run ends.
class TSdlInstallation {
public:
    explicit TSdlInstallation(TSdlHost& host) {
        win::SetUserHost(&host);
        vcl::SetFormHost(&host);
        win::SetMessageWaiter(&host);
    }
    ~TSdlInstallation() {
        win::SetMessageWaiter(nullptr);
        vcl::SetFormHost(nullptr);
        win::SetUserHost(nullptr);
    }
    TSdlInstallation(const TSdlInstallation&) = delete;
    TSdlInstallation& operator=(const TSdlInstallation&) = delete;
};

int RunInstalled(const std::function<int()>& programMain) {
    TSdlHost host(ReadDisplayScale());
    TSdlInstallation installation(host);
    int code = 1;
    try {
        code = programMain();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
    FreeApplicationComponents();
    return code;
}

} // namespace

int RunOnSdlHost(const std::function<int()>& programMain) {
    // Without framebuffer acceleration SDL pushes window surfaces through shared memory images,
    // several times cheaper than its default path.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The host captures the mouse itself where it needs to (a title bar drag); SDL's own
    // capture on every press would keep a pointer grab on windows the press hides.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "cannot open the display: " << SDL_GetError() << '\n';
        return 1;
    }
    // Without a display SDL falls back to drivers that show nothing: the program would run on
    // unseen and never end. Those only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                   std::strcmp(driver, "evdev") == 0);
    if (unseen && !std::getenv("SDL_VIDEODRIVER")) {
        std::cerr << "cannot open the display: no X or Wayland display is reachable (DISPLAY, "
                     "WAYLAND_DISPLAY)\n";
        SDL_Quit();
        return 1;
    }
    const int code = RunInstalled(programMain);
    SDL_Quit();
    return code;
}

} // namespace host
