// The notification area as the headless host keeps it: the icons the program added, in order.
#pragma once

#include "win/user.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

struct TTrayIcon {
    win::HWND Wnd = nullptr;
    win::UINT Id = 0;
    win::UINT CallbackMessage = 0;
    win::HICON Icon = nullptr;
    std::string Tip;
};

class TTrayArea {
public:
    // Shell_NotifyIconA: add, modify or delete the icon of (hWnd, uID). Returns the transcript
    // line to write, or nothing when the call fails (an icon added twice, or one that was never
    // added modified or deleted).
    std::optional<std::string> Notify(win::DWORD message, const win::NOTIFYICONDATAA& data);

    // The first icon, the one `tray dblclick` and `tray rclick` act on; nullptr when none.
    const TTrayIcon* First() const { return FIcons.empty() ? nullptr : &FIcons.front(); }

private:
    std::vector<TTrayIcon>::iterator Find(const win::NOTIFYICONDATAA& data);
    static void Apply(TTrayIcon& icon, const win::NOTIFYICONDATAA& data);

    std::vector<TTrayIcon> FIcons;
};

} // namespace host
