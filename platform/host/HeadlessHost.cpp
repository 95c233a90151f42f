#include "HeadlessHost.h"

#include "MessageBoxes.h"

#include "platform/vcl/Form.h"

#include <exception>

namespace host {

int THeadlessHost::MessageBox(win::HWND /*owner*/, const std::string& text,
                              const std::string& caption, win::UINT type) {
    int answer = win::DefaultMessageBoxAnswer(type);
    if (!FAnswers.empty()) {
        TQueuedAnswer queued = FAnswers.front();
        FAnswers.pop_front();
        if (!MessageBoxOffers(type, queued.Answer)) {
            // The box stays unanswered and the program stops here: going on with the default
            // button would act on a choice the scenario never made.
            FTranscript.Line(DescribeMessageBox(text, caption, type));
            FTranscript.Error(
                EScenarioError(queued.Line, "answer " + std::string(AnswerName(queued.Answer)) +
                                                " fits no button of the box \"" + caption + "\"")
                    .what());
            throw TRunEnd{ScenarioErrorExitCode};
        }
        answer = queued.Answer;
    }
    FTranscript.Line(DescribeMessageBox(text, caption, type) + " -> " +
                     std::string(AnswerName(answer)));
    return answer;
}

void THeadlessHost::MessageBeep(win::UINT type) {
    FTranscript.Line("beep " + std::to_string(static_cast<int>(type)));
}

win::BOOL THeadlessHost::NotifyIcon(win::DWORD message, const win::NOTIFYICONDATAA& data) {
    std::optional<std::string> line = FTray.Notify(message, data);
    if (!line) {
        return win::FALSE;
    }
    FTranscript.Line(*line);
    return win::TRUE;
}

void THeadlessHost::ExitWindows(win::UINT flags) {
    if (flags & (win::EWX_REBOOT | win::EWX_SHUTDOWN | win::EWX_POWEROFF)) {
        FTranscript.Line(flags & win::EWX_REBOOT ? "restart requested" : "shutdown requested");
    } else {
        FTranscript.Line("logoff requested");
    }
    FExitRequested = true;
}

void THeadlessHost::FormShown(vcl::TForm& form) {
    FTranscript.Line("show " + Quoted(form.Caption()) + " " + std::to_string(form.Left()) + " " +
                     std::to_string(form.Top()) + " " + std::to_string(form.Width()) + " " +
                     std::to_string(form.Height()));
}

void THeadlessHost::FormHidden(vcl::TForm& form) {
    FTranscript.Line("hide " + Quoted(form.Caption()));
}

void THeadlessHost::FormDestroyed(vcl::TForm& form) {
    FTranscript.Line("destroy " + Quoted(form.Caption()));
}

// The library's event dispatch takes every exception to the standard error box, the end of the
// run included; the box is shown from within that handler, so the end is still the exception
// being handled here and goes on from here.
void THeadlessHost::ShowException(const std::string& text) {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const TRunEnd&) {
            throw;
        } catch (...) {
        }
    }
    FTranscript.Error(text);
}

void THeadlessHost::QueueAnswer(int answer, int line) {
    FAnswers.push_back({answer, line});
}

} // namespace host
