// The notification area as the headless host keeps it: the icons the program added, in order.
#pragma once

#include "platform/win/user.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

// WM_COMMAND: a chosen menu item's id in wParam.
constexpr win::UINT WM_COMMAND = 0x0111;

// One item of the menu the notification area offers on a right click of an icon.
struct TTrayMenuItem {
    std::string Text;
    win::UINT Id = 0; // sent to the menu's window with WM_COMMAND when chosen
};

struct TTrayIcon {
    win::HWND Wnd = nullptr;
    win::UINT Id = 0;
    win::UINT CallbackMessage = 0;
    win::HICON Icon = nullptr;
    std::string Tip;
    // The icon's menu (none when empty) and the window its commands go to.
    std::vector<TTrayMenuItem> Menu;
    win::HWND MenuWnd = nullptr;
};

class TTrayArea {
public:
    // Shell_NotifyIconA: add, modify or delete the icon of (hWnd, uID). Returns the transcript
    // line to write, or nothing when the call fails (an icon added twice, or one that was never
    // added modified or deleted).
    std::optional<std::string> Notify(win::DWORD message, const win::NOTIFYICONDATAA& data);

    // The first icon, the one `tray dblclick` and `tray rclick` act on; nullptr when none.
    const TTrayIcon* First() const { return FIcons.empty() ? nullptr : &FIcons.front(); }

    // Gives the icon of (hWnd, uID) a menu whose items post WM_COMMAND to `menuWnd`; false
    // when there is no such icon.
    bool SetMenu(win::HWND hWnd, win::UINT uID, std::vector<TTrayMenuItem> items,
                 win::HWND menuWnd);

private:
    std::vector<TTrayIcon>::iterator Find(const win::NOTIFYICONDATAA& data);
    static void Apply(TTrayIcon& icon, const win::NOTIFYICONDATAA& data);

    std::vector<TTrayIcon> FIcons;
};

// A host with a notification area.
class TTrayHost {
public:
    virtual ~TTrayHost() = default;
    virtual TTrayArea& Tray() = 0;
    // The icons or their menus changed.
    virtual void TrayChanged() {}
};

// Gives the tray icon of (hWnd, uID), added before with Shell_NotifyIconA, the menu a right
// click on it offers; the chosen item's id goes to `menuWnd` as WM_COMMAND. False when the
// running host has no such icon.
bool SetTrayMenu(win::HWND hWnd, win::UINT uID, std::vector<TTrayMenuItem> items,
                 win::HWND menuWnd);

// The user chose item `id` of the icon's menu.
void ChooseTrayMenuItem(const TTrayIcon& icon, win::UINT id);

} // namespace host
