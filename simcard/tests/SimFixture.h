// A fresh emulated Windows directory with the simulated card installed by vexlor-sim, and the
// helpers the tests use to talk to the card: control opens through the wave stand-in and
// configuration commands run by real rundll.exe processes.
#pragma once

#include "TempDir.h"
#include "platform/win/wave.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace simcard::test {

// Runs a program of the build folder (or an absolute path) with the arguments; its exit code.
int RunProgram(const std::string& program, const std::vector<std::string>& args);
// Starts such a program without waiting; its process id, -1 when it cannot be started.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args);
// The exit code of a program as RunProgram gives it, from waitpid's status.
int ExitCodeOf(int status);

// The result of one configuration command.
struct TConfigRun {
    bool FlagSet = false;
    bool Ended = false;
    int ExitCode = -1;
    std::vector<std::uint8_t> Data;
};

using TPeaks = std::array<std::int32_t, 2>;

class TSimCardTest : public ::testing::Test {
protected:
    void SetUp() override { Install(2); }
    void TearDown() override;

    // Reinstalls on a fresh directory with `cards` cards.
    void Install(int cards);
    void SetKnob(const std::string& section, const std::string& key, const std::string& value);
    // Makes the wave stand-in load the driver afresh, so that it reads the knobs again.
    void ReloadDriver();

    std::string WindowsDir() const { return FRoot; }
    std::string SystemFile(const std::string& name) const { return FRoot + "/SYSTEM/" + name; }
    std::string TracePath() const { return FRoot + "/trace.txt"; }
    // Turns the trace on (takes effect at the next load or configuration command).
    void EnableTrace() { SetKnob("Trace", "File", TracePath()); }
    std::vector<std::string> TraceLines() const;

    // Control opens on the card's devices; the handle is closed in TearDown.
    win::HWAVEIN OpenIn(int card, int slot, win::MMRESULT expect = win::MMSYSERR_NOERROR);
    win::HWAVEOUT OpenOut(int card, int slot, win::MMRESULT expect = win::MMSYSERR_NOERROR);
    void CloseAll();

    // Control opens with metering started; the peaks GET_PEAKS answers.
    win::HWAVEIN MeterIn(int card, int slot);
    win::HWAVEOUT MeterOut(int card, int slot);
    TPeaks Peaks(win::HWAVEIN handle);
    TPeaks Peaks(win::HWAVEOUT handle);

    // A private message whose answer lands in a fresh 16:16 block of `size` bytes.
    win::MMRESULT AskIn(win::HWAVEIN handle, win::UINT msg, std::vector<std::uint8_t>& answer,
                        std::size_t size = 4);
    win::MMRESULT AskOut(win::HWAVEOUT handle, win::UINT msg, std::vector<std::uint8_t>& answer,
                         std::size_t size = 4);

    // Starts rundll.exe with "Vexlor.DRV,DriverConfig <command> $data #flag" and waits up to
    // `waitMs` for the flag (and for the process to end). A process still running after the
    // wait is killed.
    TConfigRun RunConfig(const std::string& command, std::vector<std::uint8_t> data,
                         int waitMs = 10000);
    // The process of the RunConfig under way (-1: none), for a test that ends it itself.
    std::atomic<pid_t> FConfigPid{-1};

    // The system-wide device id of a card's slot (the driver numbers card after card).
    static win::UINT DeviceId(int card, int slot) {
        return static_cast<win::UINT>(6 * card + slot);
    }

private:
    win::MMRESULT Ask(const std::function<win::MMRESULT(win::DWORD)>& send,
                      std::vector<std::uint8_t>& answer, std::size_t size);

    std::optional<testsupport::TTempDir> FTemp;
    std::string FRoot;
    std::vector<win::HWAVEIN> FInHandles;
    std::vector<win::HWAVEOUT> FOutHandles;
};

// The bytes of a little-endian dword / i32 at `offset`.
std::uint32_t Dword(const std::vector<std::uint8_t>& bytes, std::size_t offset = 0);
std::int32_t Int32(const std::vector<std::uint8_t>& bytes, std::size_t offset = 0);

} // namespace simcard::test
