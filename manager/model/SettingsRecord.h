// The driver settings record: the 800 bytes in which the card driver keeps the persistent
// settings of every card, four blocks of 200 bytes, one per CardIndex. The manager reads it
// whole with `getconfig`, lets the settings dialog edit one card's block, and writes it whole with
// `setconfig`. Words that no field below names travel back exactly as the driver gave them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace settings {

constexpr int MaxCards = 4;

// Flags are 32-bit words: 0 false, anything else true; the manager writes true as -1.
constexpr std::int32_t FlagTrue = -1;
constexpr std::int32_t FlagFalse = 0;
constexpr std::int32_t Flag(bool value) {
    return value ? FlagTrue : FlagFalse;
}

// Where a device takes its sample clock from.
enum class ClockSource : std::int32_t { Clock1 = 0, Clock2 = 1, DigitalInput = 2, SyncBus = 3 };

// One card's settings: 50 little-endian 32-bit words.
struct CardSettingsBlock {
    static constexpr std::size_t Size = 200;

    // Offsets of the fields within the block.
    static constexpr std::size_t RemovalMarkerOffset = 0; // card 0's block only
    static constexpr std::size_t SyncBusMasterOffset = 8;
    static constexpr std::size_t SyncBusClockSourceOffset = 12;
    static constexpr std::size_t RateConflictMessagesOffset = 28;
    static constexpr std::size_t DeviceConflictMessagesOffset = 32;
    static constexpr std::size_t AnalogBothOnSyncBusOffset = 44;
    static constexpr std::size_t AnalogPlaySyncBusStartOffset = 48;
    static constexpr std::size_t AnalogRecSyncBusStartOffset = 52;
    static constexpr std::size_t AnalogRecClockSourceOffset = 56;
    static constexpr std::size_t AnalogPlayClockSourceOffset = 60;
    static constexpr std::size_t DigitalBothOnSyncBusOffset = 76;
    static constexpr std::size_t DigitalPlaySyncBusStartOffset = 80;
    static constexpr std::size_t DigitalRecSyncBusStartOffset = 84;
    static constexpr std::size_t DigitalPlayClockSourceOffset = 92;
    static constexpr std::size_t AdatPlaySynchronousOffset = 100;
    static constexpr std::size_t AdatRecSynchronousOffset = 104;
    static constexpr std::size_t AdatBothOnSyncBusOffset = 108;
    static constexpr std::size_t AdatPlaySyncBusStartOffset = 112;
    static constexpr std::size_t AdatRecSyncBusStartOffset = 116;
    static constexpr std::size_t AdatPlayClockSourceOffset = 124;
    static constexpr std::size_t Clock1SyncToWordClockOffset = 132;
    static constexpr std::size_t Clock1DefaultRateOffset = 136;
    static constexpr std::size_t Clock2SyncToAdatOffset = 140;
    static constexpr std::size_t Clock2DefaultRateOffset = 144;
    static constexpr std::size_t WriteIsPlayCursorOffset = 164;
    static constexpr std::size_t DsLatencyOffset = 168;
    static constexpr std::size_t RestrictedRateOffset = 172;
    static constexpr std::size_t RestrictedSampleBytesOffset = 176;
    static constexpr std::size_t RestrictDevicesOffset = 180;
    static constexpr std::size_t RestrictedDeviceOffset = 184;

    // The words no field names: carried from `getconfig` to `setconfig` unchanged.
    static constexpr std::array<std::size_t, 20> UnplacedOffsets{
        4, 16, 20, 24, 36, 40, 64, 68, 72, 88, 96, 120, 128, 148, 152, 156, 160, 188, 192, 196};

    std::uint32_t RemovalMarker = 0;
    std::int32_t SyncBusMaster = 0;
    std::int32_t SyncBusClockSource = 0; // 0 Clock 1, 1 Clock 2, 2 digital input clock
    std::int32_t RateConflictMessages = 0;
    std::int32_t DeviceConflictMessages = 0;
    std::int32_t AnalogBothOnSyncBus = 0;
    std::int32_t AnalogPlaySyncBusStart = 0;
    std::int32_t AnalogRecSyncBusStart = 0;
    std::int32_t AnalogRecClockSource = 0; // a ClockSource
    std::int32_t AnalogPlayClockSource = 0;
    std::int32_t DigitalBothOnSyncBus = 0;
    std::int32_t DigitalPlaySyncBusStart = 0;
    std::int32_t DigitalRecSyncBusStart = 0;
    std::int32_t DigitalPlayClockSource = 0;
    std::int32_t AdatPlaySynchronous = 0;
    std::int32_t AdatRecSynchronous = 0;
    std::int32_t AdatBothOnSyncBus = 0;
    std::int32_t AdatPlaySyncBusStart = 0;
    std::int32_t AdatRecSyncBusStart = 0;
    std::int32_t AdatPlayClockSource = 0; // Clock1, Clock2 or SyncBus
    std::int32_t Clock1SyncToWordClock = 0;
    std::uint32_t Clock1DefaultRate = 0; // Hz
    std::int32_t Clock2SyncToAdat = 0;
    std::uint32_t Clock2DefaultRate = 0; // Hz
    std::int32_t WriteIsPlayCursor = 0;
    std::uint32_t DsLatency = 0;             // ms; 0 automatic
    std::uint32_t RestrictedRate = 0;        // Hz; 0 not restricted
    std::uint32_t RestrictedSampleBytes = 0; // 0 not restricted, 1 8 bit, 2 16 bit
    std::int32_t RestrictDevices = 0;
    std::int32_t RestrictedDevice = 0; // -1 none, else the DeviceSlot offered
    std::array<std::uint32_t, UnplacedOffsets.size()> Unplaced{};

    // Calls visit(offset, field) for every field, in offset order.
    template <class Block, class Visit> static constexpr void ForEachField(Block& b, Visit visit);

    void Read(const std::uint8_t* bytes);
    void Write(std::uint8_t* bytes) const;
    static CardSettingsBlock FromBytes(const std::uint8_t* bytes);
    std::array<std::uint8_t, Size> ToBytes() const;

    bool operator==(const CardSettingsBlock&) const = default;
};

template <class Block, class Visit>
constexpr void CardSettingsBlock::ForEachField(Block& b, Visit visit) {
    visit(RemovalMarkerOffset, b.RemovalMarker);
    visit(SyncBusMasterOffset, b.SyncBusMaster);
    visit(SyncBusClockSourceOffset, b.SyncBusClockSource);
    visit(RateConflictMessagesOffset, b.RateConflictMessages);
    visit(DeviceConflictMessagesOffset, b.DeviceConflictMessages);
    visit(AnalogBothOnSyncBusOffset, b.AnalogBothOnSyncBus);
    visit(AnalogPlaySyncBusStartOffset, b.AnalogPlaySyncBusStart);
    visit(AnalogRecSyncBusStartOffset, b.AnalogRecSyncBusStart);
    visit(AnalogRecClockSourceOffset, b.AnalogRecClockSource);
    visit(AnalogPlayClockSourceOffset, b.AnalogPlayClockSource);
    visit(DigitalBothOnSyncBusOffset, b.DigitalBothOnSyncBus);
    visit(DigitalPlaySyncBusStartOffset, b.DigitalPlaySyncBusStart);
    visit(DigitalRecSyncBusStartOffset, b.DigitalRecSyncBusStart);
    visit(DigitalPlayClockSourceOffset, b.DigitalPlayClockSource);
    visit(AdatPlaySynchronousOffset, b.AdatPlaySynchronous);
    visit(AdatRecSynchronousOffset, b.AdatRecSynchronous);
    visit(AdatBothOnSyncBusOffset, b.AdatBothOnSyncBus);
    visit(AdatPlaySyncBusStartOffset, b.AdatPlaySyncBusStart);
    visit(AdatRecSyncBusStartOffset, b.AdatRecSyncBusStart);
    visit(AdatPlayClockSourceOffset, b.AdatPlayClockSource);
    visit(Clock1SyncToWordClockOffset, b.Clock1SyncToWordClock);
    visit(Clock1DefaultRateOffset, b.Clock1DefaultRate);
    visit(Clock2SyncToAdatOffset, b.Clock2SyncToAdat);
    visit(Clock2DefaultRateOffset, b.Clock2DefaultRate);
    visit(WriteIsPlayCursorOffset, b.WriteIsPlayCursor);
    visit(DsLatencyOffset, b.DsLatency);
    visit(RestrictedRateOffset, b.RestrictedRate);
    visit(RestrictedSampleBytesOffset, b.RestrictedSampleBytes);
    visit(RestrictDevicesOffset, b.RestrictDevices);
    visit(RestrictedDeviceOffset, b.RestrictedDevice);
}

namespace detail {
// Every word of a block is either one field or one unplaced word, 4-byte aligned.
constexpr bool FieldsCoverBlockOnce() {
    std::array<int, CardSettingsBlock::Size / 4> uses{};
    bool aligned = true;
    const auto use = [&](std::size_t offset) {
        aligned = aligned && offset % 4 == 0 && offset + 4 <= CardSettingsBlock::Size;
        if (aligned)
            ++uses[offset / 4];
    };
    CardSettingsBlock block;
    CardSettingsBlock::ForEachField(block, [&](std::size_t offset, auto&) { use(offset); });
    for (std::size_t offset : CardSettingsBlock::UnplacedOffsets)
        use(offset);
    for (int n : uses)
        aligned = aligned && n == 1;
    return aligned;
}
} // namespace detail
static_assert(detail::FieldsCoverBlockOnce(), "the fields and unplaced words tile the block");

// The whole record: block c at byte 200 * c, for every possible card whether installed or not.
struct DriverSettingsRecord {
    static constexpr std::size_t Size = 800;
    static constexpr std::size_t BlockOffset(int card) {
        return CardSettingsBlock::Size * static_cast<std::size_t>(card);
    }

    std::array<CardSettingsBlock, MaxCards> Blocks{};

    void Read(const std::uint8_t* bytes);
    void Write(std::uint8_t* bytes) const;
    static DriverSettingsRecord FromBytes(const std::uint8_t* bytes);
    std::array<std::uint8_t, Size> ToBytes() const;

    bool operator==(const DriverSettingsRecord&) const = default;
};
static_assert(DriverSettingsRecord::BlockOffset(MaxCards) == DriverSettingsRecord::Size);

// --- the configuration commands --------------------------------------------------------------

// `getconfig`: the driver's whole record. False (the record unchanged) when the channel failed.
bool GetConfig(DriverSettingsRecord& record);
// `setconfig`: replaces the driver's whole record. False when the channel failed.
bool SetConfig(const DriverSettingsRecord& record);
// `reconfigurable`: whether the settings may be changed now (the driver answered non-zero).
// False also when the channel failed.
bool Reconfigurable();

enum class TApplyResult {
    NotNow,         // `reconfigurable` failed or said no: nothing written
    WriteFailed,    // `setconfig` failed; the shared record keeps the copied block
    WrittenNotRead, // written; the read-back failed and the shared record keeps what was sent
    Applied         // written and the shared record refreshed from the driver
};
inline bool Succeeded(TApplyResult result) {
    return result == TApplyResult::WrittenNotRead || result == TApplyResult::Applied;
}

// The turn of one writer of the driver's settings across processes: the settings dialog and
// vexlctl read, change and write the record only while they hold it, so that neither writes back
// a record read before the other's change. A thread that holds it may take it again; the lock
// file (SYSTEM\vexlcfg.lck) is locked once. Waits while another process holds it.
class TSettingsWriteLock {
public:
    TSettingsWriteLock();
    ~TSettingsWriteLock();
    TSettingsWriteLock(const TSettingsWriteLock&) = delete;
    TSettingsWriteLock& operator=(const TSettingsWriteLock&) = delete;
    // False when the lock file could not be opened or locked; the holder then runs unguarded.
    bool Held() const { return FHeld; }

private:
    bool FHeld = false;
};

// Writes one card's block under the settings write lock: asks whether the settings may change,
// copies `block` over block `card` of `shared`, sends the whole record and reads it back into
// `shared`.
TApplyResult ApplyCardBlock(DriverSettingsRecord& shared, int card, const CardSettingsBlock& block);

// Tells the driver that a card is about to be removed: reads the record, sets the removal
// marker of card 0's block (whichever card goes) and writes it back, ignoring that result.
// Nothing is written when the read fails; returns whether the marker was sent.
bool MarkRemoval();

} // namespace settings
