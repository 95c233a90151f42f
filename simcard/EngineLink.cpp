/*
 * Sets up and reads the shared memory block through which an engine hands its peaks and sample
 * rate to the driver modules of one Windows directory. TEngineLink creates the block under a name
 * taken from the system directory, takes a write lock on its first byte, zeroes it and stamps a
 * fresh generation; Start then marks it ready. PublishTick fills the ring slot `Ticks % MeterRing`
 * and only then raises Ticks with release order. TEngineWatch opens the block read-only and counts
 * it as running only while the lock is held and Ready carries the magic. PeaksSince scans the
 * closed ticks after a reader's cursor.
 */
#include "EngineLink.h"

#include "platform/win/paths.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

namespace simcard {

namespace {

constexpr std::uint32_t EngineBlockMagic = 0x4D475856; // "VXGM"

// The engine's lock: a write lock on the block's first byte, owned by its open file, so that a
// test of it from any process (also the engine's own) sees it.
flock FirstByte(short type) {
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    // One byte at offset 0 is enough, since readers only test whether some lock covers it.
    lock.l_len = 1;
    return lock;
}

// Nanoseconds since the epoch in one 64-bit value, so two engine starts get different generations
// unless they fall in the same nanosecond, and a reader can tell that its cursor came from an
// earlier engine.
std::uint64_t FreshGeneration() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

} // namespace

// The uid and the system directory's device and inode make up the name. Each user and each
// directory gets its own block, and one directory reached through another path gets the same
// block. Example: uid 1000, device 0x803, inode 0x1a2b gives /vexlor-engine-1000-803-1a2b.
std::string EngineBlockName() {
    struct stat st {};
    if (::stat(win::SystemDir().c_str(), &st) != 0)
        return {};
    char name[96];
    std::snprintf(name, sizeof name, "/vexlor-engine-%u-%llx-%llx",
                  static_cast<unsigned>(::getuid()), static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return name;
}

std::optional<TEngineLink> TEngineLink::Claim(std::string& error) {
    const std::string name = EngineBlockName();
    if (name.empty()) {
        error = "no simulated card is installed in " + win::WindowsDir();
        return std::nullopt;
    }
    // There is no O_EXCL, so a block left behind by an engine that ended is taken over; the lock,
    // not the name's existence, decides whether an engine runs.
    int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create the meter block " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    flock lock = FirstByte(F_WRLCK);
    // F_OFD_SETLK returns at once instead of waiting when the byte is locked.
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        error = "an engine already runs for " + win::WindowsDir();
        return std::nullopt;
    }
    void* memory = MAP_FAILED;
    // A block just created has length zero, so it is sized before it is mapped.
    if (::ftruncate(fd, sizeof(TEngineBlock)) == 0)
        memory = ::mmap(nullptr, sizeof(TEngineBlock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        error = "cannot map the meter block " + name + ": " + std::strerror(errno);
        ::close(fd);
        return std::nullopt;
    }
    // Resident from the start, so that the real-time thread never waits for a page.
    ::mlock(memory, sizeof(TEngineBlock));
    auto* block = static_cast<TEngineBlock*>(memory);
    // Ready is cleared first, so a reader ignores a taken-over block while it is reset, until
    // Start stores the magic again.
    block->Ready.store(0);
    for (auto& tick : block->Peaks)
        for (auto& card : tick)
            for (auto& side : card)
                for (auto& peak : side)
                    peak.store(0, std::memory_order_relaxed);
    block->SampleRate.store(0);
    block->Generation.store(FreshGeneration());
    block->Ticks.store(0);
    return TEngineLink(fd, block, name);
}

void TEngineLink::Start(std::uint32_t sampleRate) {
    // The rate is stored before the magic; both stores are sequentially consistent, so a reader
    // that sees the magic also sees the rate.
    FBlock->SampleRate.store(sampleRate);
    FBlock->Ready.store(EngineBlockMagic);
}

TEngineLink::TEngineLink(TEngineLink&& other) noexcept
    : FFd(std::exchange(other.FFd, -1)), FBlock(std::exchange(other.FBlock, nullptr)),
      FName(std::move(other.FName)) {}

TEngineLink::~TEngineLink() {
    // A moved-from link has FFd -1 and owns nothing.
    if (FFd < 0)
        return;
    // Gone before the lock is, so that a new engine creates a fresh block.
    ::shm_unlink(FName.c_str());
    ::munmap(FBlock, sizeof(TEngineBlock));
    ::close(FFd);
}

void TEngineLink::PublishTick(const TTickPeaks& peaks) {
    // Only the real-time thread writes Ticks, so a relaxed read is enough. Example: with Ticks 300
    // the peaks go to slot 44, the slot readers leave out, and the release store of 301 makes them
    // visible to readers that acquire Ticks.
    const std::uint64_t tick = FBlock->Ticks.load(std::memory_order_relaxed);
    auto& slot = FBlock->Peaks[tick % MeterRing];
    for (int card = 0; card < MaxCards; ++card)
        for (int side = 0; side < 2; ++side)
            for (int channel = 0; channel < CardChannels; ++channel)
                slot[card][side][channel].store(peaks[card][side][channel],
                                                std::memory_order_relaxed);
    FBlock->Ticks.store(tick + 1, std::memory_order_release);
}

const TEngineBlock* TEngineWatch::Running() {
    const auto now = std::chrono::steady_clock::now();
    // A block whose engine ended is dropped and the name looked up again: a new engine may have
    // created a new block under it.
    for (;;) {
        // When a block was open and its lock is gone, the block is dropped and the loop runs once
        // more as if none were open, so a new engine's block is found at once. When none was open,
        // a failed look stamps FNotFound, and later calls skip the lookup until LookAgain has
        // passed.
        const bool kept = FFd >= 0;
        if (!kept && FNotFound && now - *FNotFound < LookAgain)
            return nullptr;
        if (kept || Open()) {
            flock lock = FirstByte(F_RDLCK);
            // A test for a read lock reports any write lock that conflicts with it; F_UNLCK means
            // no engine holds the block.
            if (::fcntl(FFd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK) {
                FNotFound.reset();
                return FBlock->Ready.load() == EngineBlockMagic ? FBlock : nullptr;
            }
            Drop();
        }
        if (!kept) {
            FNotFound = now;
            return nullptr;
        }
    }
}

bool TEngineWatch::Open() {
    const std::string name = EngineBlockName();
    // The block is opened read-only and without O_CREAT, so the driver never creates a block.
    FFd = name.empty() ? -1 : ::shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
    struct stat st {};
    // A block smaller than TEngineBlock is not mapped; one that an engine has created but not yet
    // sized is such a block.
    if (FFd < 0 || ::fstat(FFd, &st) != 0 ||
        st.st_size < static_cast<off_t>(sizeof(TEngineBlock))) {
        Drop();
        return false;
    }
    void* memory = ::mmap(nullptr, sizeof(TEngineBlock), PROT_READ, MAP_SHARED, FFd, 0);
    if (memory == MAP_FAILED) {
        Drop();
        return false;
    }
    FBlock = static_cast<const TEngineBlock*>(memory);
    return true;
}

void TEngineWatch::Drop() {
    if (FBlock != nullptr)
        ::munmap(const_cast<TEngineBlock*>(FBlock), sizeof(TEngineBlock));
    if (FFd >= 0)
        ::close(FFd);
    FBlock = nullptr;
    FFd = -1;
}

TMeterCursor TEngineWatch::Now(const TEngineBlock& block) {
    return {block.Generation.load(), block.Ticks.load(std::memory_order_acquire)};
}

std::array<std::int32_t, 2> TEngineWatch::PeaksSince(const TEngineBlock& block, int card,
                                                     bool output, int slot, TMeterCursor& cursor) {
    const TMeterCursor now = Now(block);
    // A cursor from this generation starts the scan at its tick. Example: cursor 10 with Ticks 13
    // scans ticks 10 to 12. With Ticks 400 and cursor 100, `from` rises to 145, which skips slot
    // 144 because it is being rewritten.
    std::uint64_t from = cursor.Generation == now.Generation && cursor.Tick <= now.Tick
                             ? cursor.Tick
                             : (now.Tick > 0 ? now.Tick - 1 : 0);
    // The slot the engine writes next is left out: it may be changing.
    if (now.Tick >= MeterRing)
        from = std::max(from, now.Tick - (MeterRing - 1));
    std::array<std::int32_t, 2> peaks{0, 0};
    const int side = output ? 1 : 0;
    // A device slot covers channels 2*slot and 2*slot+1, so slot 2 reads channels 4 and 5, ADAT 1
    // and 2.
    for (std::uint64_t tick = from; tick < now.Tick; ++tick)
        for (int channel = 0; channel < 2; ++channel)
            peaks[channel] = std::max(
                peaks[channel], block.Peaks[tick % MeterRing][card][side][2 * slot + channel].load(
                                    std::memory_order_relaxed));
    cursor = now;
    return peaks;
}

} // namespace simcard
