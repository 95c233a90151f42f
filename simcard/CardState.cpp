/*
 * Keeps the simulated cards' state in one fixed-size file: a magic and version, the raw settings
 * record, then one 40-byte part per card, with numbers stored little-endian. EncodeState and
 * DecodeState convert between that layout and TSimState. DefaultState supplies what a missing,
 * short or foreign file reads as. TStateFile reads under a shared flock and applies changes under
 * an exclusive one, reading the file again inside the lock. TStateCache keeps the last decoded
 * state and reads the file again only when inotify reports a change or, without a watch, when the
 * file's identity, size or times differ.
 */
#include "CardState.h"

#include "Bytes.h"

#include "platform/win/paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace simcard {

namespace {

constexpr std::uint8_t Magic[4] = {'V', 'X', 'S', 'M'};
constexpr std::uint32_t Version = 2;
constexpr std::size_t SettingsOffset = 8;
constexpr std::size_t CardsOffset = SettingsOffset + SettingsRecordSize;
constexpr std::size_t CardSize = 40;
// Offsets within a card's part of the file.
constexpr std::size_t CardGains = 0; // u16 left, u16 right
constexpr std::size_t CardAnalogInputMonitor = 4;
constexpr std::size_t CardDigitalInputMonitor = 8;
constexpr std::size_t CardAnalogOutputSource = 12;
constexpr std::size_t CardDigitalOutputSource = 16;
constexpr std::size_t CardDigitalFormat = 20;
constexpr std::size_t CardDevnode = 24;
constexpr std::size_t CardInputRate = 28;
constexpr std::size_t CardInputConnector = 32;
static_assert(CardInputConnector + 4 <= CardSize);
// The card parts end exactly at StateFileSize, so the layout has no bytes after the last card.
static_assert(CardsOffset + CardSize * MaxCards == StateFileSize);

constexpr std::uint8_t ZeroDbGain[2] = {0x00, 0xC0}; // 0xC000, fader position 192

// The words of a card's block that the settings dialog never touches carry driver-private
// values; distinct values make it visible when a client fails to carry them along.
constexpr std::size_t PrivateWords[] = {4,  16,  20,  24,  36,  40,  64,  68,  72,  88,
                                        96, 120, 128, 148, 152, 156, 160, 188, 192, 196};

// Each private word gets 0x5658 in its upper half, the card in bits 8 to 15 and its own offset in
// the low byte; card 1, offset 36 gives 0x56580124. The named settings are written afterwards, so
// they win wherever they share an offset with a private word.
void DefaultBlock(std::span<std::uint8_t> block, int card) {
    for (std::size_t offset : PrivateWords)
        PutU32(block, offset, 0x56580000u | static_cast<std::uint32_t>(card) << 8 | offset);
    PutI32(block, cfg::RemovalMarker, 0);
    // Only card 0 masters the sync bus by default.
    PutI32(block, cfg::SyncBusMaster, card == 0 ? cfg::True : 0);
    PutI32(block, cfg::SyncBusClockSource, cfg::Clock1);
    PutI32(block, cfg::RateConflictMessages, cfg::True);
    PutI32(block, cfg::DeviceConflictMessages, cfg::True);
    PutI32(block, cfg::AnalogRecClockSource, cfg::Clock1);
    PutI32(block, cfg::AnalogPlayClockSource, cfg::Clock1);
    PutI32(block, cfg::DigitalPlayClockSource, cfg::Clock1);
    PutI32(block, cfg::AdatPlaySynchronous, cfg::True);
    PutI32(block, cfg::AdatRecSynchronous, cfg::True);
    PutI32(block, cfg::AdatPlayClockSource, cfg::Clock2);
    PutU32(block, cfg::Clock1DefaultRate, 44100);
    PutI32(block, cfg::Clock2SyncToAdat, cfg::True);
    PutU32(block, cfg::Clock2DefaultRate, 48000);
    PutI32(block, cfg::WriteIsPlayCursor, cfg::True);
    PutI32(block, cfg::RestrictedDevice, -1);
}

TCardState DefaultCard(int card) {
    TCardState state;
    // Each gain is a little-endian u16, low byte first, left then right.
    state.Gains = {ZeroDbGain[0], ZeroDbGain[1], ZeroDbGain[0], ZeroDbGain[1]};
    state.AnalogInputMonitor = {0, 1, 0, 0};  // routed to the analog output, never active
    state.DigitalInputMonitor = {1, 2, 0, 0}; // optical, routed to the digital output
    state.AnalogOutputSource = {AnaSrcApplication, 0, 1, 0};
    state.DigitalOutputSource = {DigSrcApplication, 0, 0, 0};
    state.DigitalFormat = {0, 0, 0, 0}; // consumer format
    // One devnode per card, 0x100 apart: card 0 gets 0x00C41000, card 1 gets 0x00C41100.
    state.Devnode = 0x00C41000u + 0x100u * static_cast<std::uint32_t>(card);
    return state;
}

// Copies the record's bytes as they are, with no byte-order conversion.
void PutRecord(std::span<std::uint8_t> bytes, std::size_t offset, const TRecord4& record) {
    std::memcpy(bytes.data() + offset, record.data(), record.size());
}

TRecord4 GetRecord(std::span<const std::uint8_t> bytes, std::size_t offset) {
    TRecord4 record;
    std::memcpy(record.data(), bytes.data() + offset, record.size());
    return record;
}

// Holds an open, locked file for one access.
class TLockedFile {
public:
    // The mode only matters when O_CREAT creates the file. No caller passes LOCK_NB, so flock
    // waits for the lock; if it fails, the descriptor is closed and Ok reports false.
    TLockedFile(const std::string& path, int flags, int lockMode) {
        FFd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        if (FFd >= 0 && ::flock(FFd, lockMode) != 0) {
            ::close(FFd);
            FFd = -1;
        }
    }
    ~TLockedFile() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TLockedFile(const TLockedFile&) = delete;
    TLockedFile& operator=(const TLockedFile&) = delete;

    bool Ok() const { return FFd >= 0; }

    // Reads from offset 0: a file shorter than StateFileSize gives nullopt, and bytes past it are
    // ignored.
    std::optional<TSimState> Load() const {
        std::array<std::uint8_t, StateFileSize> bytes{};
        if (::pread(FFd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            return std::nullopt;
        return DecodeState(bytes);
    }

    bool Stat(struct stat& st) const { return ::fstat(FFd, &st) == 0; }

    // Truncates after writing, so a longer file does not keep an old tail beyond StateFileSize.
    bool Store(const TSimState& state) const {
        auto bytes = EncodeState(state);
        return ::pwrite(FFd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
               ::ftruncate(FFd, static_cast<off_t>(bytes.size())) == 0;
    }

private:
    int FFd = -1;
};

} // namespace

TSimState DefaultState() {
    TSimState state;
    for (int card = 0; card < MaxCards; ++card) {
        // Settings holds one CardBlockSize block per card, in card order.
        DefaultBlock(std::span(state.Settings).subspan(CardBlockSize * card, CardBlockSize), card);
        state.Cards[card] = DefaultCard(card);
    }
    return state;
}

std::array<std::uint8_t, StateFileSize> EncodeState(const TSimState& state) {
    // Zero-initialised, so the 4 bytes after each card's InputConnector are written as zeros.
    std::array<std::uint8_t, StateFileSize> bytes{};
    std::span<std::uint8_t> out(bytes);
    std::memcpy(bytes.data(), Magic, sizeof Magic);
    PutU32(out, 4, Version);
    std::memcpy(bytes.data() + SettingsOffset, state.Settings.data(), SettingsRecordSize);
    for (int card = 0; card < MaxCards; ++card) {
        const TCardState& c = state.Cards[card];
        std::size_t base = CardsOffset + CardSize * card;
        PutRecord(out, base + CardGains, c.Gains);
        PutRecord(out, base + CardAnalogInputMonitor, c.AnalogInputMonitor);
        PutRecord(out, base + CardDigitalInputMonitor, c.DigitalInputMonitor);
        PutRecord(out, base + CardAnalogOutputSource, c.AnalogOutputSource);
        PutRecord(out, base + CardDigitalOutputSource, c.DigitalOutputSource);
        PutRecord(out, base + CardDigitalFormat, c.DigitalFormat);
        PutU32(out, base + CardDevnode, c.Devnode);
        PutRecord(out, base + CardInputRate, c.InputRate);
        PutRecord(out, base + CardInputConnector, c.InputConnector);
    }
    return bytes;
}

std::optional<TSimState> DecodeState(const std::array<std::uint8_t, StateFileSize>& bytes) {
    std::span<const std::uint8_t> in(bytes);
    // Only the magic and version are checked; every record is taken as stored.
    if (std::memcmp(bytes.data(), Magic, sizeof Magic) != 0 || GetU32(in, 4) != Version)
        return std::nullopt;
    TSimState state;
    std::memcpy(state.Settings.data(), bytes.data() + SettingsOffset, SettingsRecordSize);
    for (int card = 0; card < MaxCards; ++card) {
        TCardState& c = state.Cards[card];
        std::size_t base = CardsOffset + CardSize * card;
        c.Gains = GetRecord(in, base + CardGains);
        c.AnalogInputMonitor = GetRecord(in, base + CardAnalogInputMonitor);
        c.DigitalInputMonitor = GetRecord(in, base + CardDigitalInputMonitor);
        c.AnalogOutputSource = GetRecord(in, base + CardAnalogOutputSource);
        c.DigitalOutputSource = GetRecord(in, base + CardDigitalOutputSource);
        c.DigitalFormat = GetRecord(in, base + CardDigitalFormat);
        c.Devnode = GetU32(in, base + CardDevnode);
        c.InputRate = GetRecord(in, base + CardInputRate);
        c.InputConnector = GetRecord(in, base + CardInputConnector);
    }
    return state;
}

// Never creates the file: a missing, unlockable or invalid one reads as DefaultState.
TSimState TStateFile::Read() const {
    TLockedFile file(FPath, O_RDONLY, LOCK_SH);
    std::optional<TSimState> state = file.Ok() ? file.Load() : std::nullopt;
    return state ? *state : DefaultState();
}

namespace {

std::int64_t Nanoseconds(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// File times advance in coarse steps: two changes within one step can leave the same times.
constexpr std::int64_t TimeStepNs = 100'000'000;

} // namespace

// inotify_init1 may fail and leave FNotify at -1; Watch then fails, and Read falls back to
// comparing stat results.
TStateCache::TStateCache(std::string path)
    : FFile(std::move(path)), FNotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

TStateCache::~TStateCache() {
    if (FNotify >= 0)
        ::close(FNotify);
}

// Drains every queued event without blocking, since the descriptor is IN_NONBLOCK; the events'
// contents are not examined.
bool TStateCache::WatchReported() {
    bool reported = false;
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t got = ::read(FNotify, events, sizeof events);
        if (got > 0) {
            reported = true;
            continue;
        }
        // Nothing more to read; anything but an empty queue is taken as a change.
        return reported || !(got < 0 && errno == EAGAIN);
    }
}

bool TStateCache::Watch() {
    constexpr std::uint32_t changes =
        IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    // Adding the watch fails while the file does not exist, which leaves FWatched false.
    return FNotify >= 0 && ::inotify_add_watch(FNotify, FFile.Path().c_str(), changes) >= 0;
}

// Serves the cached state when the watch saw no event. Unwatched, it serves it when device, inode,
// size, mtime and ctime all match those seen at the last kept read. Otherwise it reads the file
// again.
TSimState TStateCache::Read() {
    const auto seen = [](const struct stat& st) {
        return TSeen{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
                     Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
    };
    if (FState && FWatched && !WatchReported())
        return *FState;
    struct stat st {};
    if (FState && !FWatched && ::stat(FFile.Path().c_str(), &st) == 0 && seen(st) == FSeen)
        return *FState;
    // Dropped first, so that a failed read leaves nothing cached.
    FState.reset();
    // The watch starts before the read, so that a change during the read shows next time.
    if (FNotify >= 0)
        WatchReported();
    FWatched = Watch();
    TLockedFile file(FFile.Path(), O_RDONLY, LOCK_SH);
    std::optional<TSimState> state = file.Ok() ? file.Load() : std::nullopt;
    // Defaults are not cached, so the next Read tries the file again.
    if (!state)
        return DefaultState();
    if (FWatched) {
        FState = state;
        return *state;
    }
    // Kept only when the file's last change lies a time step back: a change after this read
    // then shows in the times.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // With the 100 ms step, a file last changed 50 ms before now is not kept and is read again
    // next time; one changed 150 ms ago is kept along with its stat.
    if (file.Stat(st) && Nanoseconds(now) - Nanoseconds(st.st_ctim) >= TimeStepNs) {
        FSeen = seen(st);
        FState = state;
    }
    return *state;
}

// The exclusive lock covers the read, the change and the write, so two concurrent updates cannot
// lose each other's changes. A missing or invalid file is changed starting from the defaults, and
// a missing one is created with mode 0644, less the umask.
bool TStateFile::Update(const std::function<void(TSimState&)>& change) const {
    TLockedFile file(FPath, O_RDWR | O_CREAT, LOCK_EX);
    if (!file.Ok())
        return false;
    TSimState state = file.Load().value_or(DefaultState());
    change(state);
    return file.Store(state);
}

bool TStateFile::Write(const TSimState& state) const {
    // Through Update, the replacement happens under the exclusive lock and creates the file when
    // it is missing; the current content is replaced whole.
    return Update([&](TSimState& current) { current = state; });
}

std::string StateFilePath() {
    return win::SystemDir() + "/vexlsim.dat";
}

} // namespace simcard
