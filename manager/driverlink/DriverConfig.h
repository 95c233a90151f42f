// The driver configuration channel: runs the driver's configuration entry in a process of its
// own ("rundll.exe Vexlor.DRV,DriverConfig ...") and exchanges one buffer with it through two
// blocks of shared 16-bit memory, the data block and the done flag.
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace driverlink {

// Command numbers (DRV_USER + 1 to + 4) and the size of each command's buffer.
constexpr win::UINT DRVCONFIG_GETSTATES = 0x4001;      // DriverStatusRecord
constexpr win::UINT DRVCONFIG_RECONFIGURABLE = 0x4002; // one 32-bit word, nonzero: may change
constexpr win::UINT DRVCONFIG_GETCONFIG = 0x4003;      // the 800-byte settings record, read
constexpr win::UINT DRVCONFIG_SETCONFIG = 0x4004;      // the 800-byte settings record, written
constexpr std::size_t ReconfigurableSize = 4;
constexpr std::size_t DriverSettingsRecordSize = 800;

// The `getstates` answer: the state of the driver as a whole and of each of the four cards.
// 1 is ready; a card status of 0 means no such card and ends the list.
struct DriverStatusRecord {
    static constexpr std::size_t Size = 20;
    static constexpr std::size_t OverallStatusOffset = 0;
    static constexpr std::size_t CardStatusOffset = 4; // card n (1..4) at 4 * n

    std::int32_t OverallStatus = 0;
    std::array<std::int32_t, 4> CardStatus{}; // CardStatus[0] is card 1

    std::array<std::uint8_t, Size> ToBytes() const;
    static DriverStatusRecord FromBytes(const std::uint8_t* bytes);
};
static_assert(DriverStatusRecord::CardStatusOffset + 4 * 4 == DriverStatusRecord::Size);

// The command word of a command number, or nullptr for a number outside the four commands.
const char* DriverCommandWord(win::UINT command);

// The parameter text of the configuration process for a command word and the 16:16 addresses
// of the data block and the done flag.
std::string DriverCommandParameters(const char* commandWord, win::DWORD dataBlock16,
                                    win::DWORD doneFlag16);

// Runs one command: the driver reads `size` bytes of `buffer` and answers in it. True when the
// configuration process was started and the driver set the done flag; the answer in the buffer
// tells whether the driver accepted the command. On every failure the buffer comes back as it
// went in. The wait ends as a failure when the process ends without setting the flag or when the
// time limit (real time, also under a virtual clock) passes; a process still running then is
// terminated.
bool RunDriverCommand(win::UINT command, void* buffer, std::size_t size);

// `getstates` into a record; false when the channel failed (the record is then unchanged).
bool GetDriverStates(DriverStatusRecord& record);

// The time limit of one command's wait, in real milliseconds.
constexpr win::DWORD DefaultDriverCommandTimeoutMs = 10000;
void SetDriverCommandTimeout(win::DWORD ms);
win::DWORD DriverCommandTimeout();

} // namespace driverlink
