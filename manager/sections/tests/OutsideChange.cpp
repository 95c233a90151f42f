/*
 * Runs a scenario on a worker thread and changes a simulated card from outside at a chosen point.
 * The scenario's pause lines become snapshots into a named pipe, so the manager blocks writing
 * there. Meanwhile the main thread waits for a ready line in the trace, runs vexlor-sim set, then
 * drains the pipe until the run ends and splits the trace at the change.
 */
#include "OutsideChange.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

using namespace std::chrono_literals;

bool SetCardFromOutside(const TManagerFixture& system, int card,
                        const std::vector<std::string>& settings, std::string& output) {
    std::vector<std::string> arguments = {"set", "--card", std::to_string(card)};
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    const auto base = system.WindowsDir().parent_path();
    const int code = testsupport::RunBuiltProgram(
        "vexlor-sim", arguments,
        testsupport::ProgramEnvironment(system.WindowsDir(), base / "home"), base,
        base / "set.txt");
    // output receives set.txt's contents; success means exit code 0.
    output = testsupport::ReadFile(base / "set.txt");
    return code == 0;
}

TOutsideRun RunWithOutsideChange(const TManagerFixture& system, std::vector<std::string> scenario,
                                 const std::string& window, const std::string& ready, int card,
                                 const std::vector<std::string>& settings) {
    const auto pipe = system.WindowsDir().parent_path() / "pause.png";
    // mkfifo fails when pause.png is left from an earlier run in the same directory.
    EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (auto& line : scenario)
        if (line == "pause")
            line = "snapshot " + window + " " + pipe.string();
    auto run = std::async(std::launch::async, [&] { return system.Run(scenario); });
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // Spins until the trace shows `ready`, the run ends or 30 s pass; after the deadline it goes
    // on without failing.
    while (system.Trace().find(ready) == std::string::npos &&
           run.wait_for(10ms) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline) {
    }
    TOutsideRun result;
    result.TraceBefore = system.Trace();
    std::string output;
    EXPECT_TRUE(SetCardFromOutside(system, card, settings, output)) << output;
    // Reading the pipe lets the manager go on past the pause.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    char buffer[4096];
    while (run.wait_for(10ms) != std::future_status::ready)
        while (::read(reader, buffer, sizeof buffer) > 0) {
        }
    ::close(reader);
    result.Run = run.get();
    // TraceAfter is everything past the length the trace had at the change.
    result.TraceAfter = system.Trace().substr(result.TraceBefore.size());
    return result;
}
