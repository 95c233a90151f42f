#include "DriverConfig.h"

#include "LittleEndian.h"
#include "SharedBuffer16.h"

#include "platform/win/shell.h"
#include "platform/win/timers.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace driverlink {

namespace {

constexpr std::size_t DoneFlagSize = 4;
// How long a terminated configuration process is given to end before its handle is let go.
constexpr win::DWORD ReapTimeoutMs = 2000;

std::atomic<win::DWORD> CommandTimeoutMs{DefaultDriverCommandTimeoutMs};

// The flag is written by the driver in another process, so it is read through volatile access;
// the fence orders the reads of the data block after the flag was seen set.
bool FlagSet(const SharedBuffer16& flag) {
    const volatile std::uint8_t* bytes = flag.Bytes();
    const bool set = (bytes[0] | bytes[1] | bytes[2] | bytes[3]) != 0;
    if (set) {
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return set;
}

enum class TWaitResult { Done, ProcessEnded, TimedOut };

// Polls the flag every millisecond until it is set, the process ends without setting it, or the
// time limit passes. The limit is measured on the real clock, whichever clock the program runs.
TWaitResult WaitForDoneFlag(const SharedBuffer16& flag, win::HANDLE process) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(DriverCommandTimeout());
    for (;;) {
        if (FlagSet(flag)) {
            return TWaitResult::Done;
        }
        if (process != nullptr && win::WaitForSingleObject(process, 0) == win::WAIT_OBJECT_0) {
            // The driver may have set the flag just before its process ended.
            return FlagSet(flag) ? TWaitResult::Done : TWaitResult::ProcessEnded;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return TWaitResult::TimedOut;
        }
        win::Sleep(1);
    }
}

// Starts "rundll.exe" with the parameter text: no owner, the default verb, an empty directory.
// It goes through ShellExecuteExA rather than ShellExecuteA for the process handle, which lets
// the wait notice a process that ends without answering and end one that hangs.
bool StartConfigProcess(const std::string& parameters, win::HANDLE& process) {
    win::SHELLEXECUTEINFOA info;
    info.fMask = win::SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = nullptr;
    info.lpVerb = nullptr;
    info.lpFile = "rundll.exe";
    info.lpParameters = parameters.c_str();
    info.lpDirectory = "";
    info.nShow = win::SW_SHOWDEFAULT;
    const bool started = win::ShellExecuteExA(&info) != win::FALSE &&
                         reinterpret_cast<std::uintptr_t>(info.hInstApp) > 32;
    if (!started && info.hProcess != nullptr) {
        win::CloseHandle(info.hProcess);
    }
    process = started ? info.hProcess : nullptr;
    return started;
}

void ReleaseProcess(win::HANDLE process, bool terminate) {
    if (process == nullptr) {
        return;
    }
    if (terminate) {
        win::TerminateProcess(process, 1);
        win::WaitForSingleObject(process, ReapTimeoutMs);
    }
    win::CloseHandle(process);
}

} // namespace

std::array<std::uint8_t, DriverStatusRecord::Size> DriverStatusRecord::ToBytes() const {
    std::array<std::uint8_t, Size> bytes{};
    PutI32(bytes.data() + OverallStatusOffset, OverallStatus);
    for (std::size_t i = 0; i < CardStatus.size(); ++i) {
        PutI32(bytes.data() + CardStatusOffset + 4 * i, CardStatus[i]);
    }
    return bytes;
}

DriverStatusRecord DriverStatusRecord::FromBytes(const std::uint8_t* bytes) {
    DriverStatusRecord record;
    record.OverallStatus = GetI32(bytes + OverallStatusOffset);
    for (std::size_t i = 0; i < record.CardStatus.size(); ++i) {
        record.CardStatus[i] = GetI32(bytes + CardStatusOffset + 4 * i);
    }
    return record;
}

const char* DriverCommandWord(win::UINT command) {
    switch (command) {
    case DRVCONFIG_GETSTATES:
        return "getstates";
    case DRVCONFIG_RECONFIGURABLE:
        return "reconfigurable";
    case DRVCONFIG_GETCONFIG:
        return "getconfig";
    case DRVCONFIG_SETCONFIG:
        return "setconfig";
    default:
        return nullptr;
    }
}

std::string DriverCommandParameters(const char* commandWord, win::DWORD dataBlock16,
                                    win::DWORD doneFlag16) {
    char addresses[32];
    std::snprintf(addresses, sizeof addresses, " $%08X #%08X", static_cast<unsigned>(dataBlock16),
                  static_cast<unsigned>(doneFlag16));
    return std::string("Vexlor.DRV,DriverConfig ") + commandWord + addresses;
}

bool RunDriverCommand(win::UINT command, void* buffer, std::size_t size) {
    const char* word = DriverCommandWord(command);
    if (word == nullptr) {
        return false;
    }
    const TScopedShared16 doneFlag(DoneFlagSize, false);
    if (!doneFlag.Valid()) {
        return false;
    }
    const TScopedShared16 dataBlock(size, false);
    if (!dataBlock.Valid()) {
        return false;
    }
    std::memcpy(dataBlock.Buffer().Pointer32, buffer, size);

    win::HANDLE process = nullptr;
    if (!StartConfigProcess(DriverCommandParameters(word, dataBlock.Buffer().Address16,
                                                    doneFlag.Buffer().Address16),
                            process)) {
        return false;
    }
    const TWaitResult result = WaitForDoneFlag(doneFlag.Buffer(), process);
    ReleaseProcess(process, result == TWaitResult::TimedOut);
    if (result != TWaitResult::Done) {
        // Without the flag the block may hold half an answer: the caller's buffer stays as it was.
        return false;
    }
    std::memcpy(buffer, dataBlock.Buffer().Pointer32, size);
    return true;
}

bool GetDriverStates(DriverStatusRecord& record) {
    std::array<std::uint8_t, DriverStatusRecord::Size> bytes = record.ToBytes();
    if (!RunDriverCommand(DRVCONFIG_GETSTATES, bytes.data(), bytes.size())) {
        return false;
    }
    record = DriverStatusRecord::FromBytes(bytes.data());
    return true;
}

void SetDriverCommandTimeout(win::DWORD ms) {
    CommandTimeoutMs = ms;
}

win::DWORD DriverCommandTimeout() {
    return CommandTimeoutMs;
}

} // namespace driverlink
