/*
 * Runs RunProgram inside the test process, with the headless host chosen and a scenario file named
 * through the environment, and captures standard output as the transcript. The tests show the
 * program's own return value becoming the exit code. An answer that fits no button stops the
 * program at its box with exit code 2. A standard output pipe without a reader does not kill the
 * process. A malformed scenario stops the run before the program starts.
 */
#include "platform/host/Program.h"

#include "platform/win/user.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace host {
namespace {

namespace fs = std::filesystem;

// The program entry in this process, with a scenario from the environment.
class Program : public ::testing::Test {
protected:
    // FScenario is a member that is already built when this body runs, so its path can go into the
    // environment.
    Program() {
        setenv("VEXLOR_HOST", "headless", 1);
        setenv("VEXLOR_SCENARIO", FScenario.c_str(), 1);
    }
    // Both variables are cleared and the file removed, so later tests see neither.
    ~Program() override {
        unsetenv("VEXLOR_SCENARIO");
        unsetenv("VEXLOR_HOST");
        fs::remove(FScenario);
    }

    std::string Run(const std::string& script, const std::function<int()>& programMain, int& code) {
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before RunProgram reads it.
        std::ofstream(FScenario) << script;
        ::testing::internal::CaptureStdout();
        code = RunProgram(programMain);
        return ::testing::internal::GetCapturedStdout();
    }

    fs::path FScenario =
        fs::temp_directory_path() / ("vexlor-program-" + std::to_string(::getpid()) + ".scn");
};

TEST_F(Program, ProgramThatEndsByItselfGivesItsExitCode) {
    int code = 0;
    std::string out = Run(
        "answer No\n",
        [] {
            // Answer No is queued, so the box returns IDNO and the program returns 3.
            return win::MessageBoxA(nullptr, "Weiter?", "Frage", win::MB_YESNO) == win::IDNO ? 3
                                                                                             : 4;
        },
        code);
    EXPECT_EQ(out, "messagebox caption=\"Frage\" icon=none buttons=yesno text=\"Weiter?\" -> No\n"
                   "exit 3\n");
    EXPECT_EQ(code, 3);
}

TEST_F(Program, AnswerThatFitsNoButtonStopsTheProgramAtThatBox) {
    // Nothing after the box runs: neither the next box nor the program's own end.
    int code = 0;
    bool acted = false;
    std::string out = Run(
        "answer Yes\n",
        [&] {
            win::MessageBoxA(nullptr, "t", "Info", win::MB_OK);
            // This line is never reached: the first box throws out of the lambda, so acted stays
            // false.
            acted = win::MessageBoxA(nullptr, "Neu starten?", "Frage", win::MB_YESNO) == win::IDYES;
            return 0;
        },
        code);
    EXPECT_EQ(out, "messagebox caption=\"Info\" icon=none buttons=ok text=\"t\"\n"
                   "error \"scenario line 1: answer Yes fits no button of the box \\\"Info\\\"\"\n"
                   "exit 2\n");
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(acted);
}

TEST_F(Program, OutputIntoAPipeWithoutReaderDoesNotEndTheProgram) {
    std::ofstream(FScenario) << "answer No\n";
    // The work runs in a child process, so redirecting its standard output and breaking the pipe
    // cannot touch the test process.
    const pid_t child = fork();
    if (child == 0) {
        int ends[2];
        if (pipe(ends) != 0 || dup2(ends[1], STDOUT_FILENO) < 0)
            _exit(10);
        close(ends[0]); // the reader is gone before the first line
        // _exit ends the child with RunProgram's result without running the test process's exit
        // handlers.
        _exit(RunProgram([] {
            win::MessageBoxA(nullptr, "Weiter?", "Frage", win::MB_YESNO);
            return 3;
        }));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit status 3 shows that writing into the closed pipe did not end the child; on failure the
    // message names the signal if one did.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status)) : "");
}

TEST_F(Program, MalformedScenarioStopsBeforeTheProgram) {
    bool ran = false;
    int code = 0;
    std::string out = Run(
        "wait 10\nwiat 10\n",
        [&] {
            ran = true;
            return 0;
        },
        code);
    EXPECT_FALSE(ran);
    EXPECT_EQ(out, "error \"scenario line 2: unknown command \\\"wiat\\\"\"\nexit 2\n");
    EXPECT_EQ(code, 2);
}

} // namespace
} // namespace host
