// Runs a scenario inside the program's own message loop: whenever the program waits for a
// message, the next line runs. A line that opens a modal form thus runs the following lines from
// that form's nested loop, as a user would go on working in it.
#pragma once

#include "HeadlessHost.h"
#include "Scenario.h"

#include "platform/win/messages.h"

#include <cstddef>
#include <vector>

namespace vcl {
class TControl;
class TForm;
} // namespace vcl

namespace host {

class TScenarioRunner : public win::TMessageWaiter {
public:
    // Queues the answers that open the script at once (see the constructor).
    TScenarioRunner(THeadlessHost& host, std::vector<TScenarioStep> steps);
    ~TScenarioRunner() override;
    TScenarioRunner(const TScenarioRunner&) = delete;
    TScenarioRunner& operator=(const TScenarioRunner&) = delete;

    // Runs the next line; ends the run (throws TRunEnd) when there is none left.
    void Wait(std::optional<std::chrono::milliseconds> timeout) override;
    // Nothing to do: the runner never blocks, it acts.
    void Wake() override {}

private:
    void Run(const TScenarioStep& step);
    void RunInput(const TScenarioStep& step);
    void RunDeviceChange(const TScenarioStep& step);
    void PostTrayMessage(const TScenarioStep& step, win::UINT mouseMessage);
    void TypeInto(const TScenarioStep& step);
    void ChooseSystemMenuItem(const TScenarioStep& step);
    void ChooseTrayMenuItem(const TScenarioStep& step);

    vcl::TForm& Window(const TScenarioStep& step) const;
    // The window, which must be on the screen and enabled for the user to act on it.
    vcl::TForm& ShownWindow(const TScenarioStep& step) const;
    // The named control, which must be on the screen.
    vcl::TControl& Control(const TScenarioStep& step) const;

    [[noreturn]] void EndRun(int exitCode);

    THeadlessHost& FHost;
    std::vector<TScenarioStep> FSteps;
    std::size_t FNext = 0;
    bool FTrayMenuOpen = false; // `tray rclick` opened the icon's menu
    // Receives the message posted after every line, so that the loop that waited gets control
    // back and can look at its condition (a modal result, a quit flag) before the next line.
    win::HWND FWakeWindow;
};

} // namespace host
