// The simulated cards' persistent state and the state file that holds it.
//
// The state lives in SYSTEM\vexlsim.dat, so that the driver loaded in a program and the driver
// run by the configuration process see the same cards. Every access opens the file and holds an
// advisory lock on it (shared to read, exclusive to change) for the duration of the access; the
// loaded driver reads through TStateCache, which opens it again only when it changed.
#pragma once

#include "DriverRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace simcard {

inline constexpr TRecord4 NotSetFromOutside{0xFF, 0xFF, 0xFF, 0xFF};

struct TCardState {
    TRecord4 Gains{}; // u16 first channel, u16 second channel
    TRecord4 AnalogInputMonitor{};
    TRecord4 DigitalInputMonitor{};
    TRecord4 AnalogOutputSource{};
    TRecord4 DigitalOutputSource{};
    TRecord4 DigitalFormat{};
    std::uint32_t Devnode = 0;
    // The signal at the digital input as set from outside (vexlor-sim set): its rate (u32) and
    // the connector carrying it (u32); NotSetFromOutside leaves it to the knobs.
    TRecord4 InputRate = NotSetFromOutside;
    TRecord4 InputConnector = NotSetFromOutside;

    // The gain word of channel 0 or 1.
    std::uint16_t Gain(int channel) const {
        return static_cast<std::uint16_t>(Gains[2 * channel] | Gains[2 * channel + 1] << 8);
    }
};

struct TSimState {
    TSettingsRecord Settings{};
    std::array<TCardState, MaxCards> Cards{};

    bool operator==(const TSimState&) const = default;
};

// A fresh card set: plausible settings and mixer defaults, 0 dB gains.
TSimState DefaultState();

// The file layout: "VXSM", version 2, the settings record, then 40 bytes per card.
constexpr std::size_t StateFileSize = 8 + SettingsRecordSize + 40 * MaxCards;
std::array<std::uint8_t, StateFileSize> EncodeState(const TSimState& state);
// nullopt for a file of another size, magic or version.
std::optional<TSimState> DecodeState(const std::array<std::uint8_t, StateFileSize>& bytes);

class TStateFile {
public:
    explicit TStateFile(std::string path) : FPath(std::move(path)) {}

    // The state; defaults when the file is missing or unreadable.
    TSimState Read() const;
    // Runs `change` on the current state under the exclusive lock and writes the result back.
    // False when the file cannot be opened or written.
    bool Update(const std::function<void(TSimState&)>& change) const;
    // Replaces the file's content with `state`.
    bool Write(const TSimState& state) const;

    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// A state file read through a copy of its contents: the file is only read again when it changed
// since. A watch on the file says so without a system call that walks the path (every write,
// truncation, change of its links or times, or its removal is an event); without a watch, its
// identity, size and times tell, and a change too shortly before the last read for its times to
// tell keeps no copy. For the readers of one process that read often (the driver's metering);
// not thread-safe.
class TStateCache {
public:
    explicit TStateCache(std::string path);
    ~TStateCache();
    TStateCache(const TStateCache&) = delete;
    TStateCache& operator=(const TStateCache&) = delete;

    TSimState Read();
    const TStateFile& File() const { return FFile; }

private:
    struct TSeen {
        std::uint64_t Device = 0, Inode = 0, Size = 0;
        std::int64_t Modified = 0, Changed = 0; // nanoseconds
        friend bool operator==(const TSeen&, const TSeen&) = default;
    };
    // Whether the watch reported anything since the last look (its events are consumed).
    bool WatchReported();
    // Starts watching the file as it is now; false when it cannot be watched.
    bool Watch();

    TStateFile FFile;
    std::optional<TSimState> FState;
    TSeen FSeen;
    int FNotify = -1;      // the watch's descriptor, -1 without one
    bool FWatched = false; // the copy is kept under the watch rather than by the file's times
};

// The state file of the current system directory.
std::string StateFilePath();

} // namespace simcard
