/*
 * Shows the host's notification area as a small window sized to its icons and turns mouse input
 * over an icon into host calls and posted callback messages. Update, Paint, IconAt and the mouse
 * handlers all get the icons through Icons, so what is hit-tested matches what is drawn. FTipFor
 * remembers the icon whose tip is showing, so moves within one icon do not show the tip again;
 * Update and MouseLeave clear it.
 */
#include "SdlTray.h"

#include "SdlHost.h"

#include "platform/paint/style.h"
#include "platform/win/messages.h"

#include <SDL2/SDL.h>

namespace host {

namespace {

const paint::TClassicStyle& Look() {
    return paint::TClassicStyle::Instance();
}

// With one icon, Place gives a width of 8 + 20 = 28, and IconRect(0) gives x 6 and y (26 - 16) / 2
// = 5 for the 16x16 image, which leaves 6 pixels on the right.
constexpr int Slot = 20; // one icon and its margin
constexpr int Height = 26;

// The icons shown. The program adds one; the area keeps the first.
std::vector<const TTrayIcon*> Icons(const TTrayArea& tray) {
    if (const TTrayIcon* first = tray.First())
        return {first};
    return {};
}

} // namespace

// The window starts with the bounds for one icon and is created hidden; Update sets the real size
// and shows it.
TSdlTrayWindow::TSdlTrayWindow(TSdlHost& host, const TTrayArea& tray)
    : TSdlWindow(host, "Notification area", Place(1, host.ScreenRect()), TSdlKind::Utility),
      FTray(tray) {}

paint::TRect TSdlTrayWindow::Place(std::size_t icons, paint::TRect screen) {
    const int width = 8 + int(icons) * Slot;
    return paint::Bounds(screen.Right - width, screen.Bottom - Height, width, Height);
}

paint::TRect TSdlTrayWindow::IconRect(std::size_t index) {
    return paint::Bounds(6 + int(index) * Slot, (Height - 16) / 2, 16, 16);
}

void TSdlTrayWindow::Update(bool shown) {
    const auto icons = Icons(FTray);
    // Forgetting the tipped icon means the next move over any icon shows its tip again.
    if (FTipFor) {
        FTipFor = nullptr;
        Host().HideTip();
    }
    if (icons.empty() || !shown) {
        Hide();
        return;
    }
    // Raise is called after Show so the window is on top of its band once it appears.
    SetBounds(Place(icons.size(), Host().ScreenRect()));
    Show();
    Host().Raise(*this);
    InvalidateAll();
}

void TSdlTrayWindow::Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>&) {
    // A raised strip, as the task bar, holding a sunken well with the icons.
    const paint::TRect all{0, 0, Bounds().Width(), Bounds().Height()};
    canvas.FillRect(Look().RaisedEdge(canvas, all), Look().Role(paint::TRole::ButtonFace));
    Look().Bevel(canvas, all.Inflate(-2), paint::TBevel::Lowered);
    const auto icons = Icons(FTray);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const paint::TRect r = IconRect(i);
        if (const paint::TPixmap* image = Host().IconImage(icons[i]->Icon, 16))
            canvas.Draw(r.Left, r.Top, *image);
        else
            Look().DefaultIcon(canvas, {r.Left, r.Top}, 16);
    }
}

// The hit area is 2 pixels larger than the image on each side: for icon 0 it spans x 4 to 24 and y
// 3 to 23.
const TTrayIcon* TSdlTrayWindow::IconAt(int x, int y) const {
    const auto icons = Icons(FTray);
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (IconRect(i).Inflate(2).Contains({x, y}))
            return icons[i];
    return nullptr;
}

void TSdlTrayWindow::MouseDown(int x, int y, int button, int clicks) {
    Host().BeginClick(*this); // the shell's window: never blocked by the program's modal ones
    Host().HideTip();
    if (const TTrayIcon* icon = IconAt(x, y))
        Host().TrayPress(*icon, button, clicks);
}

void TSdlTrayWindow::MouseUp(int x, int y, int button) {
    if (const TTrayIcon* icon = IconAt(x, y))
        Host().TrayRelease(*icon, button, {Bounds().Left + x, Bounds().Top + y});
}

void TSdlTrayWindow::MouseMove(int x, int y, bool) {
    const TTrayIcon* icon = IconAt(x, y);
    // Every move over an icon with a callback posts WM_MOUSEMOVE as lParam and the icon's Id as
    // wParam, as Shell_NotifyIcon callbacks expect.
    if (icon && icon->CallbackMessage != 0)
        win::PostMessageA(icon->Wnd, icon->CallbackMessage, icon->Id,
                          static_cast<win::LPARAM>(win::WM_MOUSEMOVE));
    // The tip is shown or hidden only when the icon under the pointer changes, including a change
    // to no icon.
    if (icon == FTipFor)
        return;
    FTipFor = icon;
    if (icon && !icon->Tip.empty()) {
        // The tip sits just above the area, right-aligned to the screen if need be.
        Host().ShowTip(icon->Tip, {Bounds().Left + x, Bounds().Top - 20});
    } else {
        Host().HideTip();
    }
}

void TSdlTrayWindow::MouseLeave() {
    FTipFor = nullptr;
    Host().HideTip();
}

} // namespace host
