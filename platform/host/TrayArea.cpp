/*
 * Keeps the headless host's notification area. Notify applies Shell_NotifyIconA add, modify and
 * delete calls to a vector of icons keyed by window and id, and returns the transcript line to
 * write. SetTrayMenu reaches the area through the running user host, only when that host is a
 * TTrayHost. It attaches a menu to a known icon and then reports the change. ChooseTrayMenuItem
 * posts the chosen id back as WM_COMMAND.
 */
#include "TrayArea.h"

#include "Transcript.h"

#include "platform/win/messages.h"

#include <algorithm>
#include <cstring>

namespace host {

std::optional<std::string> TTrayArea::Notify(win::DWORD message, const win::NOTIFYICONDATAA& data) {
    // The icon is looked up before the switch. The iterator stays usable in the MODIFY and DELETE
    // branches because nothing is inserted there.
    auto icon = Find(data);
    switch (message) {
    case win::NIM_ADD:
        if (icon != FIcons.end()) {
            return std::nullopt;
        }
        // New icons go to the end, so the earliest icon still present stays First().
        FIcons.push_back(TTrayIcon{});
        FIcons.back().Wnd = data.hWnd;
        FIcons.back().Id = data.uID;
        Apply(FIcons.back(), data);
        // The tip is quoted from the stored icon, so an add without NIF_TIP writes tip="".
        return "tray add tip=" + Quoted(FIcons.back().Tip);
    case win::NIM_MODIFY:
        if (icon == FIcons.end()) {
            return std::nullopt;
        }
        Apply(*icon, data);
        return "tray modify tip=" + Quoted(icon->Tip);
    case win::NIM_DELETE:
        if (icon == FIcons.end()) {
            return std::nullopt;
        }
        FIcons.erase(icon);
        return "tray delete";
    default:
        return std::nullopt;
    }
}

bool TTrayArea::SetMenu(win::HWND hWnd, win::UINT uID, std::vector<TTrayMenuItem> items,
                        win::HWND menuWnd) {
    // Find compares only hWnd and uID, so a zeroed struct with those two fields set serves as the
    // key.
    win::NOTIFYICONDATAA key{};
    key.hWnd = hWnd;
    key.uID = uID;
    auto icon = Find(key);
    if (icon == FIcons.end())
        return false;
    icon->Menu = std::move(items);
    icon->MenuWnd = menuWnd;
    return true;
}

bool SetTrayMenu(win::HWND hWnd, win::UINT uID, std::vector<TTrayMenuItem> items,
                 win::HWND menuWnd) {
    // The cast gives nullptr when the running host has no notification area, and the call then
    // fails without effect.
    auto* host = dynamic_cast<TTrayHost*>(&win::UserHost());
    if (!host || !host->Tray().SetMenu(hWnd, uID, std::move(items), menuWnd))
        return false;
    // The host hears of a change only after SetMenu found the icon.
    host->TrayChanged();
    return true;
}

void ChooseTrayMenuItem(const TTrayIcon& icon, win::UINT id) {
    // The item id travels in wParam, and lParam is 0.
    win::PostMessageA(icon.MenuWnd, WM_COMMAND, id, 0);
}

std::vector<TTrayIcon>::iterator TTrayArea::Find(const win::NOTIFYICONDATAA& data) {
    return std::find_if(FIcons.begin(), FIcons.end(), [&](const TTrayIcon& icon) {
        return icon.Wnd == data.hWnd && icon.Id == data.uID;
    });
}

// Takes over the fields that uFlags marks as valid.
void TTrayArea::Apply(TTrayIcon& icon, const win::NOTIFYICONDATAA& data) {
    if (data.uFlags & win::NIF_MESSAGE) {
        icon.CallbackMessage = data.uCallbackMessage;
    }
    if (data.uFlags & win::NIF_ICON) {
        icon.Icon = data.hIcon;
    }
    if (data.uFlags & win::NIF_TIP) {
        // strnlen is bounded by the array size, so a tip that fills szTip without a terminator is
        // cut at the array's end.
        icon.Tip.assign(data.szTip, strnlen(data.szTip, sizeof data.szTip));
    }
}

} // namespace host
