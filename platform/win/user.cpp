// The user calls, forwarded to the installed host; and the recording host.
#include "platform/win/user.h"
#include "platform/win/recordinghost.h"

#include <array>
#include <atomic>

namespace win {
namespace {

std::atomic<TUserHost*> GHost{nullptr};

} // namespace

int DefaultMessageBoxAnswer(UINT type) {
    // The buttons of each box type, left to right (0 ends a row).
    static constexpr std::array<std::array<int, 3>, 6> Buttons{{
        {IDOK, 0, 0},
        {IDOK, IDCANCEL, 0},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, 0},
        {IDRETRY, IDCANCEL, 0},
    }};
    const UINT kind = type & MB_TYPEMASK;
    const auto& row = Buttons[kind < Buttons.size() ? kind : 0];
    // A default button that the box does not have falls back to the first.
    const UINT index = (type & MB_DEFMASK) >> 8;
    return index < row.size() && row[index] != 0 ? row[index] : row[0];
}

TRecordingUserHost& DefaultUserHost() {
    static TRecordingUserHost host;
    return host;
}

void SetUserHost(TUserHost* host) {
    GHost.store(host);
}

TUserHost& UserHost() {
    TUserHost* host = GHost.load();
    return host ? *host : DefaultUserHost();
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // A null caption shows as "Error" on Windows.
    return UserHost().MessageBox(owner, text ? text : "", caption ? caption : "Error", type);
}

BOOL MessageBeep(UINT type) {
    UserHost().MessageBeep(type);
    return TRUE;
}

BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) {
    return data ? UserHost().NotifyIcon(message, *data) : FALSE;
}

BOOL ExitWindowsEx(UINT flags, DWORD /*reserved*/) {
    UserHost().ExitWindows(flags);
    return TRUE;
}

int TRecordingUserHost::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                                   UINT type) {
    int answer = DefaultMessageBoxAnswer(type);
    if (!FAnswers.empty()) {
        answer = FAnswers.front();
        FAnswers.pop_front();
    }
    FMessageBoxes.push_back({owner, text, caption, type, answer});
    return answer;
}

void TRecordingUserHost::MessageBeep(UINT type) {
    FBeeps.push_back(type);
}

BOOL TRecordingUserHost::NotifyIcon(DWORD message, const NOTIFYICONDATAA& data) {
    FNotifyIcons.push_back({message, data});
    return TRUE;
}

void TRecordingUserHost::ExitWindows(UINT flags) {
    FExitRequests.push_back(flags);
}

void TRecordingUserHost::Clear() {
    FAnswers.clear();
    FMessageBoxes.clear();
    FBeeps.clear();
    FNotifyIcons.clear();
    FExitRequests.clear();
}

} // namespace win
