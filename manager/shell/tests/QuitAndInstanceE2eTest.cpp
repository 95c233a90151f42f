// The real vexl95, headless: the tray menu, the ends by signal, one manager per Windows
// directory, and the start failures a user is shown.
#include "ManagerFixture.h"
#include "ProgramRun.h"
#include "XDesktop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::InOrder;

// The transcript line written when the tray icon is added; the tests use it to know the manager is
// up.
const std::string TrayAdd = "tray add tip=\"Einstellungen für Vexlor\"";

TEST(Vexl95TrayMenu, OeffnenShowsTheWindowAndBeendenEndsWithTheStateSaved) {
    TManagerFixture system;
    // After Beenden the wait and the double click are never carried out, so the window is shown
    // only once.
    const auto run = system.Run({"tray rclick", "menu Öffnen", "click Vexlor/chkAnalogInputs",
                                 "tray rclick", "menu Beenden", "wait 1000", "tray dblclick"});
    EXPECT_EQ(run.ExitCode, 0);
    // InOrder checks that these lines occur in this order. The section window is destroyed before
    // the mixer window is hidden, and the tray icon is removed before the exit.
    EXPECT_TRUE(InOrder(run.Transcript,
                        {TrayAdd, "show \"Vexlor\" 40 120 176 200", "show \"Analog Input\"",
                         "destroy \"Analog Input\"", "hide \"Vexlor\"", "tray delete", "exit 0"}));
    // The loop ended at once: the later lines never ran.
    EXPECT_EQ(Occurrences(run.Transcript, "show \"Vexlor\""), 1u) << run.Transcript;
    // The state is saved on quitting, including the box checked in this run.
    EXPECT_NE(system.IniText().find("chkAnalogInputs=1"), std::string::npos) << system.IniText();
}

TEST(Vexl95TrayMenu, AMenuLineNeedsAnOpenMenuAndAKnownItem) {
    TManagerFixture system;
    // A scenario error ends the run with code 2 and names the line. A chosen item closes the menu,
    // which is why the third case fails at its second menu line.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"menu Beenden"}, "scenario line 1: no tray menu is open"},
        {{"tray rclick", "menu Schließen"}, R"(scenario line 2: no item \"Schließen\")"},
        {{"tray rclick", "menu Öffnen", "menu Beenden"}, "scenario line 3: no tray menu is open"},
    };
    for (const auto& [scenario, error] : cases) {
        const auto run = system.Run(scenario);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_NE(run.Transcript.find(error), std::string::npos) << run.Transcript;
    }
}

// Started without a terminal, a manager that cannot ask the driver says why in a box (and on
// standard error); a driver that answers keeps reporting in its own words.
TEST(Vexl95StartFailure, TheReasonIsShownInABoxWithWhatToDo) {
    // For each case something under the WINDOWS directory is removed; an empty name removes the
    // directory itself. Text is the start of the message box, and Line is what goes to standard
    // error.
    struct TCase {
        std::string Missing, Text, Line;
    };
    const TCase cases[] = {
        {"", "Es ist keine Vexlor Karte installiert (das Windows-Verzeichnis ",
         "vexl95: no emulated Windows directory "},
        {"rundll.exe", "Die Treiberdatei ", "vexl95: the driver file "},
        {"SYSTEM/Vexlor.DRV", "Die Treiberdatei ", "vexl95: the driver file "},
    };
    for (const auto& [missing, text, line] : cases) {
        // Each case gets a fresh fixture because it deletes part of the install.
        TManagerFixture system;
        fs::remove_all(system.WindowsDir() / missing);
        const auto run = system.Run({"tray dblclick"});
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(InOrder(run.Transcript, {"messagebox caption=\"Vexlor Fehler\" icon=error "
                                             "buttons=ok text=\"" +
                                                 text,
                                             "Richten Sie die simulierte Karte ein mit:\\r\\n",
                                             "vexlor-sim install\" -> OK", "exit 0"}));
        // After OK in the one message box the manager exits with 0 and never adds a tray icon.
        EXPECT_EQ(Occurrences(run.Transcript, "messagebox"), 1u) << run.Transcript;
        EXPECT_EQ(Occurrences(run.Transcript, "tray add"), 0u);
        EXPECT_NE(run.Errors.find(line), std::string::npos) << run.Errors;
    }
}

// Without a scenario the headless manager runs on the real clock until it is ended, writing
// its transcript as it goes.
class Vexl95Running : public ::testing::Test {
protected:
    // Kills and reaps each manager that is still running. Entries set to -1 by Wait are skipped.
    ~Vexl95Running() override {
        for (pid_t pid : FStarted)
            if (pid > 0 && kill(pid, SIGKILL) == 0)
                waitpid(pid, nullptr, 0);
    }

    // Starts a manager; its transcript goes to transcript-N.txt.
    pid_t Start() {
        // The index into FStarted numbers the transcript, so start n writes transcript-n.txt.
        // Every start shares errors.txt.
        const fs::path out = Transcript(FStarted.size());
        FStarted.push_back(testsupport::StartBuiltProgram(
            "vexl95", {},
            testsupport::ProgramEnvironment(FSystem.WindowsDir(), FSystem.Home(),
                                            {"VEXLOR_HOST=headless"}),
            FSystem.Home(), out, FSystem.Home() / "errors.txt"));
        return FStarted.back();
    }
    fs::path Transcript(std::size_t n) const {
        return FSystem.Home() / ("transcript-" + std::to_string(n) + ".txt");
    }
    bool Shows(std::size_t n, const std::string& line) const {
        // WaitUntil keeps re-reading the transcript, so this becomes true once the manager has
        // written the line.
        return testsupport::WaitUntil(
            [&] { return testsupport::ReadFile(Transcript(n)).find(line) != std::string::npos; });
    }
    int Wait(std::size_t n) {
        const int code = testsupport::WaitForProgram(FStarted[n]);
        // The entry is marked -1 so the destructor does not kill an already reaped process.
        FStarted[n] = -1;
        return code;
    }

    TManagerFixture FSystem;
    std::vector<pid_t> FStarted;
};

TEST_F(Vexl95Running, ASecondStartShowsTheFirstsWindowAndEndsAKilledOneLeavesNothingBehind) {
    Start();
    ASSERT_TRUE(Shows(0, TrayAdd));
    // A second manager on the same WINDOWS directory writes only "exit 0" and makes the first one
    // show its window.
    Start();
    EXPECT_EQ(Wait(1), 0);
    EXPECT_EQ(testsupport::ReadFile(Transcript(1)), "exit 0\n");
    EXPECT_TRUE(Shows(0, "show \"Vexlor\" 40 120 176 200"));

    kill(FStarted[0], SIGKILL);
    // A manager ended by SIGKILL reports -1. The third start still brings up its tray icon, so the
    // killed manager left nothing that blocks a new one.
    EXPECT_EQ(Wait(0), -1);
    Start();
    EXPECT_TRUE(Shows(2, TrayAdd));
}

TEST_F(Vexl95Running, SigtermAndSigintEndItAsBeendenDoes) {
    for (const int signal : {SIGTERM, SIGINT}) {
        // Each round uses new transcript indices, n for the manager to be ended and n + 1 for the
        // one that only opens its window.
        const std::size_t n = FStarted.size();
        Start();
        ASSERT_TRUE(Shows(n, TrayAdd));
        Start(); // opens the first's window
        EXPECT_EQ(Wait(n + 1), 0);
        ASSERT_TRUE(Shows(n, "show \"Vexlor\""));
        kill(FStarted[n], signal);
        // The signal ends the manager with code 0, following the same hide, tray delete and exit
        // path as Beenden.
        EXPECT_EQ(Wait(n), 0) << signal;
        EXPECT_TRUE(InOrder(testsupport::ReadFile(Transcript(n)),
                            {"show \"Vexlor\"", "hide \"Vexlor\"", "tray delete", "exit 0"}));
        EXPECT_NE(FSystem.IniText().find("[Vexlor]"), std::string::npos);
        // The ini is removed so that the next round's check sees only what that round saved.
        fs::remove(FSystem.WindowsDir() / "Vexlormix.ini");
    }
}

} // namespace
