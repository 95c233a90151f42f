// What a running engine (vexlor-sim engine) shares with the driver module of the same Windows
// directory: the peaks it measures and the server's sample rate, in a shared memory block.
//
// The engine holds a write lock on the block for as long as it lives; the kernel drops the lock
// when the engine ends in any way, so the driver learns at its next look that no engine runs
// any more, and a second engine for the same directory cannot take the lock. The engine closes
// a tick of peaks every 10 ms of audio (or every period, when periods are longer) and keeps the
// last MeterRing ticks; each reader remembers the tick it read last.
#pragma once

#include "DriverRecords.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace simcard {

// Channels per card and side, in the order of the device slots: analog L/R, digital L/R, then
// the ADAT channels 1 to 8.
constexpr int CardChannels = 12;
constexpr std::uint32_t MeterRing = 256;

// The peaks of one tick: per card, inputs (0) and outputs (1), 0 to FullScale.
using TTickPeaks = std::array<std::array<std::array<std::int32_t, CardChannels>, 2>, MaxCards>;

struct TEngineBlock {
    std::atomic<std::uint32_t> Ready;      // EngineBlockMagic once the rest is set up
    std::atomic<std::uint32_t> SampleRate; // the server's rate
    std::atomic<std::uint64_t> Generation; // distinct for each engine start
    std::atomic<std::uint64_t> Ticks;      // ticks closed so far
    std::atomic<std::int32_t> Peaks[MeterRing][MaxCards][2][CardChannels];
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
static_assert(std::atomic<std::int32_t>::is_always_lock_free);

// The name of the block for the current Windows directory; empty when its system directory
// does not exist.
std::string EngineBlockName();

// The engine's side: the block, owned and locked.
class TEngineLink {
public:
    // Creates or takes over the block; nullopt and `error` when another engine holds it or the
    // block cannot be set up. Readers take no notice of it before Start.
    static std::optional<TEngineLink> Claim(std::string& error);
    TEngineLink(TEngineLink&& other) noexcept;
    TEngineLink& operator=(TEngineLink&&) = delete;
    ~TEngineLink();

    // Opens the block to readers, with the server's rate.
    void Start(std::uint32_t sampleRate);
    void SetSampleRate(std::uint32_t rate) { FBlock->SampleRate.store(rate); }
    // Closes a tick; for the real-time thread (no lock, no system call).
    void PublishTick(const TTickPeaks& peaks);

private:
    TEngineLink(int fd, TEngineBlock* block, std::string name)
        : FFd(fd), FBlock(block), FName(std::move(name)) {}

    int FFd = -1;
    TEngineBlock* FBlock = nullptr;
    std::string FName;
};

// Where a reader stands in an engine's ticks.
struct TMeterCursor {
    std::uint64_t Generation = 0;
    std::uint64_t Tick = 0;
};

// The driver's side: looks whether an engine runs and reads its peaks. Not thread-safe.
class TEngineWatch {
public:
    TEngineWatch() = default;
    ~TEngineWatch() { Drop(); }
    TEngineWatch(const TEngineWatch&) = delete;
    TEngineWatch& operator=(const TEngineWatch&) = delete;

    // The block of the engine running now, or nullptr. An engine that ends is noticed at once;
    // one that starts, within LookAgain (every device's meter asks many times a second, and
    // looking for a block that is not there is a few system calls each time).
    const TEngineBlock* Running();
    static constexpr std::chrono::milliseconds LookAgain{50};

    // The cursor at the newest tick: where metering starts.
    static TMeterCursor Now(const TEngineBlock& block);
    // The highest peaks of a device's two channels in the ticks after `cursor`, which moves on
    // to the newest tick. A cursor of another engine start counts only the newest tick.
    static std::array<std::int32_t, 2> PeaksSince(const TEngineBlock& block, int card, bool output,
                                                  int slot, TMeterCursor& cursor);

private:
    bool Open();
    void Drop();

    int FFd = -1;
    const TEngineBlock* FBlock = nullptr;
    // When the last look found no running engine; empty while one runs.
    std::optional<std::chrono::steady_clock::time_point> FNotFound;
};

} // namespace simcard
