#include "SimFixture.h"

#include "Bytes.h"
#include "DriverRecords.h"
#include "Knobs.h"

#include "platform/win/profile.h"
#include "platform/win/wow32.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace simcard::test {

namespace {

const win::WAVEFORMATEX* ControlFormat() {
    // The control format: PCM, 2 channels, 44100 Hz, 16 bit and the four bytes "CTRL".
    static const std::uint8_t bytes[22] = {1, 0, 2, 0,  0x44, 0xAC, 0, 0,   0x10, 0xB1, 2,
                                           0, 4, 0, 16, 0,    4,    0, 'C', 'T',  'R',  'L'};
    return reinterpret_cast<const win::WAVEFORMATEX*>(bytes);
}

// posix_spawn with the current environment, so the child inherits VEXLOR_WINDOWS as set by setenv;
// there is no PATH search, so the path must be complete.
pid_t Spawn(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// Maps a fresh zero-filled 16:16 block of `size` bytes.
struct TBlock {
    win::DWORD Address = 0;
    std::uint8_t* Bytes = nullptr;

    explicit TBlock(std::size_t size) {
        // RunConfig checks Bytes for null before writing into the block.
        Address =
            win::WOWGlobalAllocLock16(win::GMEM_ZEROINIT, static_cast<win::DWORD>(size), nullptr);
        Bytes = static_cast<std::uint8_t*>(
            win::WOWGetVDMPointer(Address, static_cast<win::DWORD>(size), win::TRUE));
    }
    ~TBlock() {
        // Address 0 means nothing was allocated, so nothing is freed.
        if (Address != 0)
            win::WOWGlobalUnlockFree16(Address);
    }
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;
};

// A mark character and eight upper-case hex digits: '$' with 0x12340000 gives $12340000.
std::string Address16(char mark, win::DWORD address) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%08X", mark, address);
    return text;
}

} // namespace

int ExitCodeOf(int status) {
    // As a shell reports it: the exit status on a normal exit, 128 plus the signal when killed,
    // e.g. 137 for SIGKILL.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& args) {
    // A name without a leading slash is taken from VEXLOR_BIN_DIR; program must not be empty, as
    // front() is read.
    return Spawn(program.front() == '/' ? program : std::string(VEXLOR_BIN_DIR) + "/" + program,
                 args);
}

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
    pid_t pid = StartProgram(program, args);
    int status = 0;
    // -1 when the spawn or the wait fails, a value no exit code produces.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return ExitCodeOf(status);
}

std::uint32_t Dword(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return GetU32(bytes, offset);
}

std::int32_t Int32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return GetI32(bytes, offset);
}

void TSimCardTest::Install(int cards) {
    // A second Install within one test first tears down the previous directory and its handles.
    if (!FRoot.empty())
        TearDown();
    FRoot = FTemp.emplace("vexlor-simcard").Path().string();
    ::setenv("VEXLOR_WINDOWS", FRoot.c_str(), 1);
    ASSERT_EQ(RunProgram("vexlor-sim", {"install", "--cards", std::to_string(cards)}), 0);
}

void TSimCardTest::TearDown() {
    // Handles close before the drivers unload, and the directory goes only after that.
    CloseAll();
    EXPECT_TRUE(win::UnloadWaveDrivers());
    FTemp.reset();
    FRoot.clear();
}

void TSimCardTest::SetKnob(const std::string& section, const std::string& key,
                           const std::string& value) {
    ASSERT_TRUE(win::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                                KnobFilePath().c_str()));
}

void TSimCardTest::ReloadDriver() {
    // Handles are closed first, as in TearDown, since the unload drops the loaded driver.
    CloseAll();
    ASSERT_TRUE(win::UnloadWaveDrivers());
}

std::vector<std::string> TSimCardTest::TraceLines() const {
    std::ifstream in(TracePath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

win::HWAVEIN TSimCardTest::OpenIn(int card, int slot, win::MMRESULT expect) {
    win::HWAVEIN handle = nullptr;
    EXPECT_EQ(
        win::waveInOpen(&handle, DeviceId(card, slot), ControlFormat(), 0, 0, win::CALLBACK_NULL),
        expect);
    // Only successful opens are recorded, so CloseAll never closes a handle from a failed open.
    if (expect == win::MMSYSERR_NOERROR)
        FInHandles.push_back(handle);
    return handle;
}

win::HWAVEOUT TSimCardTest::OpenOut(int card, int slot, win::MMRESULT expect) {
    win::HWAVEOUT handle = nullptr;
    EXPECT_EQ(
        win::waveOutOpen(&handle, DeviceId(card, slot), ControlFormat(), 0, 0, win::CALLBACK_NULL),
        expect);
    if (expect == win::MMSYSERR_NOERROR)
        FOutHandles.push_back(handle);
    return handle;
}

void TSimCardTest::CloseAll() {
    for (win::HWAVEIN handle : FInHandles)
        EXPECT_EQ(win::waveInClose(handle), win::MMSYSERR_NOERROR);
    for (win::HWAVEOUT handle : FOutHandles)
        EXPECT_EQ(win::waveOutClose(handle), win::MMSYSERR_NOERROR);
    FInHandles.clear();
    FOutHandles.clear();
}

win::HWAVEIN TSimCardTest::MeterIn(int card, int slot) {
    win::HWAVEIN handle = OpenIn(card, slot);
    EXPECT_EQ(win::waveInMessage(handle, INMSG_METER_START, 0, 0), win::MMSYSERR_NOERROR);
    return handle;
}

win::HWAVEOUT TSimCardTest::MeterOut(int card, int slot) {
    win::HWAVEOUT handle = OpenOut(card, slot);
    EXPECT_EQ(win::waveOutMessage(handle, OUTMSG_METER_START, 0, 0), win::MMSYSERR_NOERROR);
    return handle;
}

TPeaks TSimCardTest::Peaks(win::HWAVEIN handle) {
    std::vector<std::uint8_t> answer;
    EXPECT_EQ(AskIn(handle, INMSG_GET_PEAKS, answer, PeakPairSize), win::MMSYSERR_NOERROR);
    // Two little-endian 32-bit peaks, at offsets 0 and 4.
    return {Int32(answer, 0), Int32(answer, 4)};
}

TPeaks TSimCardTest::Peaks(win::HWAVEOUT handle) {
    std::vector<std::uint8_t> answer;
    EXPECT_EQ(AskOut(handle, OUTMSG_GET_PEAKS, answer, PeakPairSize), win::MMSYSERR_NOERROR);
    return {Int32(answer, 0), Int32(answer, 4)};
}

win::MMRESULT TSimCardTest::AskIn(win::HWAVEIN handle, win::UINT msg,
                                  std::vector<std::uint8_t>& answer, std::size_t size) {
    return Ask([&](win::DWORD address) { return win::waveInMessage(handle, msg, address, 0); },
               answer, size);
}

win::MMRESULT TSimCardTest::AskOut(win::HWAVEOUT handle, win::UINT msg,
                                   std::vector<std::uint8_t>& answer, std::size_t size) {
    return Ask([&](win::DWORD address) { return win::waveOutMessage(handle, msg, address, 0); },
               answer, size);
}

win::MMRESULT TSimCardTest::Ask(const std::function<win::MMRESULT(win::DWORD)>& send,
                                std::vector<std::uint8_t>& answer, std::size_t size) {
    // The block lives only for this call; answer receives all `size` bytes, so bytes the driver
    // did not write stay zero.
    TBlock block(size);
    win::MMRESULT result = send(block.Address);
    answer.assign(block.Bytes, block.Bytes + size);
    return result;
}

TConfigRun TSimCardTest::RunConfig(const std::string& command, std::vector<std::uint8_t> data,
                                   int waitMs) {
    TConfigRun run;
    TBlock block(data.size());
    TBlock flag(4);
    if (block.Bytes == nullptr || flag.Bytes == nullptr)
        return run;
    std::memcpy(block.Bytes, data.data(), data.size());
    std::string parameters = "Vexlor.DRV,DriverConfig " + command + " " +
                             Address16('$', block.Address) + " " + Address16('#', flag.Address);
    pid_t pid = Spawn(FRoot + "/rundll.exe", {parameters});
    if (pid < 0)
        return run;
    // Published while the process runs so another thread can end it; reset once it has been
    // reaped.
    FConfigPid = pid;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    int status = 0;
    // Only the process ending stops the wait early; the flag is read once, afterwards.
    while (!run.Ended && std::chrono::steady_clock::now() < deadline) {
        run.Ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!run.Ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (run.Ended) {
        run.ExitCode = ExitCodeOf(status);
    } else {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    FConfigPid = -1;
    // Flag and data are read even after a kill, so a test sees whatever the process wrote before
    // it ended.
    run.FlagSet = GetU32({flag.Bytes, 4}, 0) != 0;
    run.Data.assign(block.Bytes, block.Bytes + data.size());
    return run;
}

} // namespace simcard::test
