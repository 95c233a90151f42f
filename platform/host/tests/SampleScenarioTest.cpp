// The sample program driven by scenarios, as a real program is: a separate process with the
// headless host, its transcript read from standard output.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One run of the sample: its transcript as lines without their newlines, and its exit status, or
// -1 if it did not exit normally.
struct TRun {
    std::vector<std::string> Lines;
    int ExitCode = -1;
};

class SampleScenario : public ::testing::Test {
protected:
    // Writes the script to test.scn and starts vexlor-sample through the shell. The headless host,
    // the scenario and a WINDOWS path inside the temporary directory are set for that one command.
    // Every path is wrapped in single quotes, so none may contain one.
    TRun Run(const std::string& script) {
        fs::path scenario = FDir / "test.scn";
        std::ofstream(scenario) << script;
        std::string command = "VEXLOR_HOST=headless VEXLOR_WINDOWS='" +
                              (FDir / "WINDOWS").string() + "' VEXLOR_SCENARIO='" +
                              scenario.string() + "' '" + VEXLOR_BIN_DIR + "/vexlor-sample'";
        TRun run;
        FILE* out = popen(command.c_str(), "r");
        std::string line;
        // Reads the child's output byte by byte; only text that ends with a newline becomes a
        // line.
        for (int c; (c = std::fgetc(out)) != EOF;) {
            if (c == '\n') {
                run.Lines.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        // pclose waits for the child and returns its wait status, which is decoded as for waitpid.
        int status = pclose(out);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    testsupport::TTempDir FTemp{"vexlor-sample"};
    // Declared after FTemp, so the directory exists by the time its path is taken.
    const fs::path FDir = FTemp.Path();
};

// The main window's caption, quoted because it contains a space.
const std::string Main = "\"Vexlor Beispiel\"";

TEST_F(SampleScenario, TranscriptShowsWindowsMessageBoxesTrayAndExit) {
    // The tray double-click shows the main window, the check box shows the second window, and
    // closing that window only hides it. The first button click takes the queued No and the second
    // takes the box's default, Yes. Closing the main window ends the program, so the last click is
    // never carried out and is not an error.
    TRun run = Run("# the main window opens from the tray icon\n"
                   "tray dblclick\n"
                   "click " +
                   Main +
                   "/chkSecond\n"
                   "close \"Zweites Fenster\"\n"
                   "answer No\n"
                   "click " +
                   Main +
                   "/btnMessage\n"
                   "click " +
                   Main +
                   "/btnMessage   # no answer queued: the default button\n"
                   "close " +
                   Main +
                   "\n"
                   "click " +
                   Main + "/btnMessage   # never runs: the program has ended\n");
    EXPECT_EQ(
        run.Lines,
        (std::vector<std::string>{
            R"(tray add tip="Vexlor Beispiel")",
            R"(show "Vexlor Beispiel" 200 150 239 130)",
            R"(show "Zweites Fenster" 450 150 166 61)",
            R"(hide "Zweites Fenster")",
            R"(messagebox caption="Vexlor Info" icon=question buttons=yesno text="Hallo!\r\nWeiter?" -> No)",
            R"(messagebox caption="Vexlor Info" icon=question buttons=yesno text="Hallo!\r\nWeiter?" -> Yes)",
            R"(tray delete)",
            R"(destroy "Vexlor Beispiel")",
            R"(destroy "Zweites Fenster")",
            "exit 0",
        }));
    EXPECT_EQ(run.ExitCode, 0);
}

TEST_F(SampleScenario, ModalDialogRunsTheFollowingLinesInItsOwnLoop) {
    // Clicking btnName opens the Name dialog modally, and the type and key lines then run inside
    // the dialog's own loop. Enter presses the default OK button and hides the dialog. Afterwards
    // lbTicks must read 3 after the 3000 ms wait.
    TRun run = Run("tray dblclick\n"
                   "click " +
                   Main +
                   "/btnName\n"
                   "type Name/edName Anna Berg\n"
                   "key Name Enter\n"
                   "wait 3000\n"
                   "dump " +
                   Main + "\n");
    ASSERT_GE(run.Lines.size(), 4u);
    EXPECT_EQ(run.Lines[2], R"(show "Name" 409 336 206 95)");
    EXPECT_EQ(run.Lines[3], R"(hide "Name")");
    auto has = [&](const std::string& text) {
        return std::find(run.Lines.begin(), run.Lines.end(), text) != run.Lines.end();
    };
    // The dump indents each control by two spaces under its window.
    EXPECT_TRUE(has(R"(  lbResult TLabel 8 72 150 13 caption="Anna Berg")"));
    EXPECT_TRUE(has(R"(  lbTicks TLabel 180 72 45 13 caption="3")"));
    EXPECT_EQ(run.Lines.back(), "exit 0");
    EXPECT_EQ(run.ExitCode, 0);
}

TEST_F(SampleScenario, RunEndingInsideAModalDialogFreesEverything) {
    // The script ends while the dialog is still open. The run still exits with 0, and the dialog
    // is destroyed without being hidden first, followed by the main window.
    TRun run = Run("tray dblclick\n"
                   "click " +
                   Main + "/btnName\n");
    EXPECT_EQ(run.Lines, (std::vector<std::string>{
                             R"(tray add tip="Vexlor Beispiel")",
                             R"(show "Vexlor Beispiel" 200 150 239 130)",
                             R"(show "Name" 409 336 206 95)",
                             R"(destroy "Name")",
                             R"(destroy "Vexlor Beispiel")",
                             "exit 0",
                         }));
    EXPECT_EQ(run.ExitCode, 0);
}

TEST_F(SampleScenario, TrayRightClickEndsTheProgramWhenAnsweredYes) {
    // With no answer queued, the first question takes its default, No. The queued Yes answers the
    // second question, which ends the program, so the wait never runs.
    TRun run = Run("tray rclick\n"
                   "answer Yes\n"
                   "tray rclick\n"
                   "wait 1000\n");
    EXPECT_EQ(
        run.Lines,
        (std::vector<std::string>{
            R"(tray add tip="Vexlor Beispiel")",
            R"(messagebox caption="Vexlor Beispiel" icon=question buttons=yesno text="Beispiel beenden?" -> No)",
            R"(messagebox caption="Vexlor Beispiel" icon=question buttons=yesno text="Beispiel beenden?" -> Yes)",
            R"(tray delete)",
            R"(destroy "Vexlor Beispiel")",
            "exit 0",
        }));
}

TEST_F(SampleScenario, ScenarioFaultsEndTheRunNamingTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"tray dblclick\nclick Nowhere/btnMessage\n",
         R"(error "scenario line 2: no window \"Nowhere\"")"},
        {"tray dblclick\n\nclick " + Main + "/btnNothing\n",
         R"(error "scenario line 3: no control \"btnNothing\" in window \"Vexlor Beispiel\"")"},
        {"tray dblclick\nclick " + Main + "/chkSecond extra\n",
         R"(error "scenario line 2: unexpected \"extra\"")"},
        {"tray dblclick\nanswer Cancel\nclick " + Main + "/btnMessage\nwait 10\n",
         R"(error "scenario line 2: answer Cancel fits no button of the box \"Vexlor Info\"")"},
    };
    for (const auto& [script, error] : cases) {
        SCOPED_TRACE(script);
        TRun run = Run(script);
        ASSERT_GE(run.Lines.size(), 2u);
        // Only the presence of the error is checked, since other lines come before it.
        EXPECT_NE(std::find(run.Lines.begin(), run.Lines.end(), error), run.Lines.end());
        // A scenario fault always ends with exit code 2, both in the transcript and in the process
        // status.
        EXPECT_EQ(run.Lines.back(), "exit 2");
        EXPECT_EQ(run.ExitCode, 2);
    }
}

} // namespace
