// A user host that records every call and answers message boxes from a queue of answers, or
// with the box's default button when none is queued. It is the host in place until another is
// installed, and the double that tests install.
#pragma once

#include "user.h"

#include <deque>
#include <string>
#include <vector>

namespace win {

class TRecordingUserHost : public TUserHost {
public:
    struct TMessageBoxCall {
        HWND FOwner;
        std::string FText;
        std::string FCaption;
        UINT FType;
        int FAnswer;
    };
    struct TNotifyIconCall {
        DWORD FMessage;
        NOTIFYICONDATAA FData;
    };

    int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type) override;
    void MessageBeep(UINT type) override;
    BOOL NotifyIcon(DWORD message, const NOTIFYICONDATAA& data) override;
    void ExitWindows(UINT flags) override;

    // The answer of the next message box (IDOK, IDYES, ...), first queued first used.
    void QueueAnswer(int answer) { FAnswers.push_back(answer); }
    // Forgets the recorded calls and queued answers.
    void Clear();

    const std::vector<TMessageBoxCall>& MessageBoxes() const { return FMessageBoxes; }
    const std::vector<UINT>& Beeps() const { return FBeeps; }
    const std::vector<TNotifyIconCall>& NotifyIcons() const { return FNotifyIcons; }
    const std::vector<UINT>& ExitRequests() const { return FExitRequests; }

private:
    std::deque<int> FAnswers;
    std::vector<TMessageBoxCall> FMessageBoxes;
    std::vector<UINT> FBeeps;
    std::vector<TNotifyIconCall> FNotifyIcons;
    std::vector<UINT> FExitRequests;
};

// The host that answers while no other is installed.
TRecordingUserHost& DefaultUserHost();

} // namespace win
