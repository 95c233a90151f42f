// What the section windows' end-to-end tests read from the card's trace and the transcript, and
// how they change a card from outside while the manager runs.
#pragma once

#include "ManagerFixture.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

// The driver messages of the trace, as "in card=C slot=S msg=0xNNNN dw1=0xNNNNNNNN ...".
inline std::vector<std::string> Messages(const std::string& trace, const std::string& msg) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.find("msg=" + msg) != std::string::npos)
            lines.push_back(line);
    return lines;
}

inline std::uint32_t Dw1(const std::string& line) {
    const auto at = line.find("dw1=0x");
    return static_cast<std::uint32_t>(std::stoul(line.substr(at + 6, 8), nullptr, 16));
}

inline std::string Card(const std::string& line) {
    const auto at = line.find("card=");
    return line.substr(at + 5, 1);
}

// The transcript line of a control in a dump ("" when missing).
inline std::string DumpLine(const std::string& transcript, const std::string& name,
                            std::size_t from = 0) {
    const auto at = transcript.find(" " + name + " ", from);
    if (at == std::string::npos)
        return "";
    return transcript.substr(at + 1, transcript.find('\n', at) - at - 1);
}

inline int Field(const std::string& line, const std::string& key) {
    const auto at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 2));
}

inline std::vector<std::string> With(std::vector<std::string> lines,
                                     const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The one line of the transcript that starts with `start`.
inline std::string LineStarting(const std::string& text, const std::string& start) {
    const auto at = text.find(start);
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

// Changes a card from outside, as another program does.
inline void SetCard(const TManagerFixture& system, int card, std::vector<std::string> settings) {
    settings.insert(settings.begin(), {"set", "--card", std::to_string(card)});
    const auto base = system.WindowsDir().parent_path();
    ASSERT_EQ(testsupport::RunBuiltProgram(
                  "vexlor-sim", settings,
                  testsupport::ProgramEnvironment(system.WindowsDir(), base / "home"), base,
                  base / "set.txt"),
              0)
        << testsupport::ReadFile(base / "set.txt");
}

struct TOutsideRun {
    TManagerFixture::TRunResult Run;
    std::string TraceBefore; // the trace when the change was made
    std::string TraceAfter;  // what the trace got after it
};

// Runs the scenario and calls `change` at its "pause" line, once the trace holds `ready`. The
// pause is a snapshot into a named pipe: the manager waits in it until the change is made, so
// the change falls between the lines around it on the virtual clock.
inline TOutsideRun RunWithOutsideChange(const TManagerFixture& system, const std::string& window,
                                        std::vector<std::string> scenario, const std::string& ready,
                                        const std::function<void()>& change) {
    const auto pipe = system.WindowsDir().parent_path() / "pause.png";
    EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (auto& line : scenario)
        if (line == "pause")
            line = "snapshot " + window + " " + pipe.string();
    auto run = std::async(std::launch::async, [&] { return system.Run(scenario); });
    // A liveness limit only: the change waits for the manager however slow the machine is, and
    // a manager that never gets there fails the test instead of being changed too early.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (system.Trace().find(ready) == std::string::npos &&
           run.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline) {
    }
    EXPECT_NE(system.Trace().find(ready), std::string::npos)
        << "the manager did not get to the change: " << ready;
    TOutsideRun result;
    result.TraceBefore = system.Trace();
    change();
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    char buffer[4096];
    while (run.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        while (::read(reader, buffer, sizeof buffer) > 0) {
        }
    ::close(reader);
    result.Run = run.get();
    result.TraceAfter = system.Trace().substr(result.TraceBefore.size());
    return result;
}

// The same, with card `card` changed by vexlor-sim set.
inline TOutsideRun RunWithOutsideChange(const TManagerFixture& system, const std::string& window,
                                        const std::vector<std::string>& scenario,
                                        const std::string& ready, int card,
                                        const std::vector<std::string>& settings) {
    return RunWithOutsideChange(system, window, scenario, ready,
                                [&] { SetCard(system, card, settings); });
}

inline std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

inline bool Checked(const std::string& transcript, const std::string& control,
                    std::size_t from = 0) {
    return DumpLine(transcript, control, from).find(" checked") != std::string::npos;
}

inline bool Disabled(const std::string& transcript, const std::string& control) {
    return DumpLine(transcript, control).find(" disabled") != std::string::npos;
}

// Every control handle that was opened was closed again, and nothing reached the driver after
// the last close.
inline void ExpectEverythingClosedAtTheEnd(const std::string& trace) {
    std::size_t opens = 0, closes = 0;
    std::string last;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line); last = line) {
        opens += line.rfind("open ", 0) == 0 && line.find("refused") == std::string::npos;
        closes += line.rfind("close ", 0) == 0;
    }
    EXPECT_EQ(opens, closes) << trace;
    EXPECT_EQ(last.rfind("close ", 0), 0u) << "traffic after the window closed:\n" << trace;
}
