// The simulated driver's own view of what it exchanges with its clients: the private message
// numbers, the configuration commands and the layouts of their records. Every record is a fixed
// little-endian byte layout; the offsets below are the only description of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace simcard {

constexpr std::uint32_t DriverUser = 0x4000;

// Private messages of the waveOut side.
constexpr std::uint32_t OUTMSG_METER_START = DriverUser + 7;
constexpr std::uint32_t OUTMSG_METER_STOP = DriverUser + 8;
constexpr std::uint32_t OUTMSG_GET_PEAKS = DriverUser + 9;
constexpr std::uint32_t OUTMSG_GET_MONITOR = DriverUser + 10;
constexpr std::uint32_t OUTMSG_SET_MONITOR = DriverUser + 11;
constexpr std::uint32_t OUTMSG_GET_DIGITAL_FORMAT = DriverUser + 13;
constexpr std::uint32_t OUTMSG_SET_DIGITAL_FORMAT = DriverUser + 14;
constexpr std::uint32_t OUTMSG_GET_DEVNODE = DriverUser + 17;
// Private messages of the waveIn side.
constexpr std::uint32_t INMSG_GET_GAIN = DriverUser + 50;
constexpr std::uint32_t INMSG_SET_GAIN = DriverUser + 51;
constexpr std::uint32_t INMSG_GET_MONITOR = DriverUser + 52;
constexpr std::uint32_t INMSG_SET_MONITOR = DriverUser + 53;
constexpr std::uint32_t INMSG_METER_START = DriverUser + 56;
constexpr std::uint32_t INMSG_METER_STOP = DriverUser + 57;
constexpr std::uint32_t INMSG_GET_PEAKS = DriverUser + 58;
constexpr std::uint32_t INMSG_GET_RATE = DriverUser + 63;

// Sizes of the buffers the messages fill.
constexpr std::size_t PeakPairSize = 8; // i32 first channel, i32 second channel
constexpr std::size_t Record4Size =
    4; // gain pair, monitor and source records, flags, rate, devnode
constexpr std::int32_t FullScale = 32767;

// A four-byte record kept as its bytes, so that bytes the driver does not interpret survive.
using TRecord4 = std::array<std::uint8_t, Record4Size>;

// Bytes of the input monitoring record.
constexpr std::size_t MonInputSelect = 0; // digital input: 1 optical, 2 electrical, 3 CD
constexpr std::size_t MonRoute = 1;       // 1 analog output, 2 digital output
constexpr std::size_t MonWhen = 2;        // 0 never, 1 while recording, 2 while punch recording

// Bytes of the output source record.
constexpr std::size_t SrcPlayback = 0;
constexpr std::size_t SrcAdatLeft = 1;
constexpr std::size_t SrcAdatRight = 2;
// Analog output sources.
constexpr std::uint8_t AnaSrcApplication = 0;
constexpr std::uint8_t AnaSrcDigitalOutput = 1;
constexpr std::uint8_t AnaSrcAnalogInput = 2;
constexpr std::uint8_t AnaSrcDigitalInput = 3;
constexpr std::uint8_t AnaSrcAdatInput = 4;
// Digital output sources.
constexpr std::uint8_t DigSrcApplication = 0;
constexpr std::uint8_t DigSrcAnalogOutput = 1;
constexpr std::uint8_t DigSrcAnalogInput = 2;
constexpr std::uint8_t DigSrcDigitalInput = 3;

constexpr std::uint32_t FormatProfessional = 0x10; // AES/EBU; clear: S/PDIF

// --- configuration commands ------------------------------------------------------------------

// getstates: overall status, then the status of cards 1 to 4 (i32 each).
constexpr std::size_t StatusRecordSize = 20;
constexpr std::size_t StatusOverall = 0;
constexpr std::size_t StatusCard(int cardNumber) {
    return 4 * static_cast<std::size_t>(cardNumber);
}
static_assert(StatusCard(4) + 4 == StatusRecordSize);

constexpr std::int32_t StatusReady = 1;
constexpr std::int32_t StatusNoCard = 0;
constexpr std::int32_t StatusRbtMissing = -3;

// reconfigurable: one 32-bit word.
constexpr std::size_t ReconfigurableSize = 4;

// getconfig / setconfig: four blocks of 50 words, one per card.
constexpr int MaxCards = 4;
constexpr std::size_t CardBlockSize = 200;
constexpr std::size_t SettingsRecordSize = CardBlockSize * MaxCards;
static_assert(SettingsRecordSize == 800);
using TSettingsRecord = std::array<std::uint8_t, SettingsRecordSize>;

// Word offsets within a card's block.
namespace cfg {
constexpr std::size_t RemovalMarker = 0;
constexpr std::size_t SyncBusMaster = 8;
constexpr std::size_t SyncBusClockSource = 12;
constexpr std::size_t RateConflictMessages = 28;
constexpr std::size_t DeviceConflictMessages = 32;
constexpr std::size_t AnalogBothOnSyncBus = 44;
constexpr std::size_t AnalogPlaySyncBusStart = 48;
constexpr std::size_t AnalogRecSyncBusStart = 52;
constexpr std::size_t AnalogRecClockSource = 56;
constexpr std::size_t AnalogPlayClockSource = 60;
constexpr std::size_t DigitalBothOnSyncBus = 76;
constexpr std::size_t DigitalPlaySyncBusStart = 80;
constexpr std::size_t DigitalRecSyncBusStart = 84;
constexpr std::size_t DigitalPlayClockSource = 92;
constexpr std::size_t AdatPlaySynchronous = 100;
constexpr std::size_t AdatRecSynchronous = 104;
constexpr std::size_t AdatBothOnSyncBus = 108;
constexpr std::size_t AdatPlaySyncBusStart = 112;
constexpr std::size_t AdatRecSyncBusStart = 116;
constexpr std::size_t AdatPlayClockSource = 124;
constexpr std::size_t Clock1SyncToWordClock = 132;
constexpr std::size_t Clock1DefaultRate = 136;
constexpr std::size_t Clock2SyncToAdat = 140;
constexpr std::size_t Clock2DefaultRate = 144;
constexpr std::size_t WriteIsPlayCursor = 164;
constexpr std::size_t DsLatency = 168;
constexpr std::size_t RestrictedRate = 172;
constexpr std::size_t RestrictedSampleBytes = 176;
constexpr std::size_t RestrictDevices = 180;
constexpr std::size_t RestrictedDevice = 184;
static_assert(RestrictedDevice + 4 <= CardBlockSize);

constexpr std::int32_t True = -1;
constexpr std::int32_t Clock1 = 0;
constexpr std::int32_t Clock2 = 1;
} // namespace cfg

} // namespace simcard
