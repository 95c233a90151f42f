// The headless host: forms live in memory, the notification area is state, message boxes are
// answered by the running scenario (or take their default button), and every event the user
// would have seen is written to the transcript.
#pragma once

#include "Scenario.h"
#include "Transcript.h"
#include "TrayArea.h"

#include "platform/vcl/FormHost.h"
#include "platform/win/user.h"

#include <deque>
#include <optional>

namespace host {

// Thrown from the scenario's waiter to end the program: after the last line, after a scenario
// error, or after the program asked to restart the machine. It is no std::exception, so program
// code that handles failures does not take it for one; the class library's handlers pass it on
// (see ShowException).
struct TRunEnd {
    int ExitCode;
};

// Exit code of a run ended by a scenario error.
constexpr int ScenarioErrorExitCode = 2;

class THeadlessHost : public win::TUserHost, public vcl::TFormHost, public TTrayHost {
public:
    explicit THeadlessHost(TTranscript& transcript) : FTranscript(transcript) {}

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
    void ShowException(const std::string& text) override;

    // --- what the scenario runner uses ---------------------------------------------------------
    TTranscript& Transcript() { return FTranscript; }
    const TTrayArea& Tray() const { return FTray; }
    TTrayArea& Tray() override { return FTray; }
    // `answer BUTTON` of scenario line `line`: the next message box takes it. An answer that
    // fits no button of that box is a scenario error and ends the run (TRunEnd) at the box.
    void QueueAnswer(int answer, int line);
    // The program asked to restart or shut down the machine; the run ends.
    bool ExitRequested() const { return FExitRequested; }

private:
    struct TQueuedAnswer {
        int Answer;
        int Line;
    };

    TTranscript& FTranscript;
    TTrayArea FTray;
    std::deque<TQueuedAnswer> FAnswers;
    bool FExitRequested = false;
};

} // namespace host
