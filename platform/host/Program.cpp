#include "Program.h"

#include "HeadlessHost.h"
#include "HostChoice.h"
#include "ScenarioRunner.h"

#include "platform/paint/font.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/VclPaint.h"
#include "platform/win/timers.h"

#include <csignal>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace host {

namespace {

// Installs a host's parts for the run and takes them out again, however the run ends.
class TInstallation {
public:
    TInstallation(win::TUserHost& user, vcl::TFormHost& forms, win::TMessageWaiter* waiter) {
        win::SetUserHost(&user);
        vcl::SetFormHost(&forms);
        win::SetMessageWaiter(waiter);
    }
    ~TInstallation() {
        win::SetMessageWaiter(nullptr);
        vcl::SetFormHost(nullptr);
        win::SetUserHost(nullptr);
        win::UseRealClock();
    }
    TInstallation(const TInstallation&) = delete;
    TInstallation& operator=(const TInstallation&) = delete;
};

int RunGuarded(const std::function<int()>& programMain, TTranscript& transcript) {
    try {
        return programMain();
    } catch (const TRunEnd& end) {
        return end.ExitCode;
    } catch (const std::exception& e) {
        transcript.Error(e.what());
        return 1;
    }
}

int RunHeadless(const std::function<int()>& programMain, const std::string& scenarioPath) {
    TTranscript transcript(std::cout);
    THeadlessHost host(transcript);
    std::optional<TScenarioRunner> runner;
    if (!scenarioPath.empty()) {
        try {
            runner.emplace(host, LoadScenario(scenarioPath));
        } catch (const EScenarioError& e) {
            transcript.Error(e.what());
            transcript.Line("exit " + std::to_string(ScenarioErrorExitCode));
            return ScenarioErrorExitCode;
        }
        win::UseVirtualClock();
    }
    TInstallation installation(host, host, runner ? &*runner : nullptr);
    const int code = RunGuarded(programMain, transcript);
    FreeApplicationComponents();
    transcript.Line("exit " + std::to_string(code));
    return code;
}

// Auto-sized controls measure their text with the faces the painter draws, so that what a
// program lays out is what the screen and the snapshots show.
void UsePainterFonts() {
    vcl::SetTextMeasurer([](const vcl::TFont& font, std::string_view text) {
        return paint::TFontCache::Instance().TextExtent(vcl::ToPaint(font), text);
    });
}

} // namespace

void FreeApplicationComponents() {
    vcl::TApplication& app = vcl::Application();
    while (app.ComponentCount() > 0)
        vcl::Free(app.Components(0));
}

int RunProgram(const std::function<int()>& programMain) {
    // Output into a pipe whose reader has gone (a transcript piped into `head`) fails quietly;
    // the program runs on and ends as it would, freeing what it holds.
    std::signal(SIGPIPE, SIG_IGN);
    UsePainterFonts();
    THostEnvironment env = ReadHostEnvironment();
    THostKind kind = THostKind::Headless;
    try {
        kind = ChooseHost(env, SdlHostAvailable());
    } catch (const std::invalid_argument& e) {
        std::cerr << "vexlor: " << e.what() << '\n';
        return 2;
    }
    if (kind == THostKind::Sdl) {
#ifdef VEXLOR_HAVE_SDL_HOST
        return RunOnSdlHost(programMain);
#endif
    }
    return RunHeadless(programMain, env.Scenario);
}

} // namespace host
