// The rules of a card's driver settings, the same for every program that edits them (the settings
// dialog, vexlctl): how a device's start is set with the flags and clock that follow from it, the
// ADAT devices' three starts, the bounds of the default rates and the latency, and the choices of
// a restricted DirectSound playback format.
#pragma once

#include "model/SettingsRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace model {

using settings::CardSettingsBlock;

// The default rates of Clock 1 and Clock 2, in Hz.
inline constexpr std::uint32_t MinDefaultRate = 29000;
inline constexpr std::uint32_t MaxDefaultRate = 105000;
constexpr bool IsDefaultRate(std::int64_t hz) {
    return hz >= MinDefaultRate && hz <= MaxDefaultRate;
}

// The DirectSound latency, in ms; 0 chooses it automatically.
inline constexpr std::uint32_t MaxDsLatency = 100;

// A restricted DirectSound playback format is one of these rates (Hz) and one of these widths
// (bytes a sample), or neither: both words 0.
inline constexpr std::array<std::uint32_t, 2> RestrictedRates{44100, 48000};
inline constexpr std::array<std::uint32_t, 2> RestrictedSampleWidths{1, 2};

// The place of `value` among `choices`, or -1.
int ChoiceIndex(std::span<const std::uint32_t> choices, std::uint32_t value);

// Whether the restricted format is given in both halves or in neither.
bool RestrictionPaired(const CardSettingsBlock& block);

// The devices of a card that start on their own or with the SyncBus.
enum class TStartDevice { AnalogPlay, AnalogRec, DigitalPlay, DigitalRec, AdatPlay, AdatRec };
inline constexpr std::array AllStartDevices{TStartDevice::AnalogPlay,  TStartDevice::AnalogRec,
                                            TStartDevice::DigitalPlay, TStartDevice::DigitalRec,
                                            TStartDevice::AdatPlay,    TStartDevice::AdatRec};

// The device's start flag; its clock, or nullptr for the devices whose clock is not chosen
// (digital and ADAT record).
std::int32_t CardSettingsBlock::*StartField(TStartDevice device);
std::int32_t CardSettingsBlock::*ClockField(TStartDevice device);

// Starts the device with the SyncBus or on its own. With the SyncBus the device takes its clock
// from the SyncBus and the derived "both on the SyncBus" flag of its kind takes the other
// direction's start flag; on its own the derived flag is cleared and the clock stays. An ADAT
// direction started with the SyncBus is synchronous too; started on its own it keeps its
// synchronous flag.
void SetSyncBusStart(CardSettingsBlock& block, TStartDevice device, bool withSyncBus);

// The three starts of an ADAT direction: each device on its own, all together, or all with the
// SyncBus.
enum class TAdatStart { Autonomous, Synchronous, SyncBus };
void SetAdatStart(CardSettingsBlock& block, TStartDevice device, TAdatStart start);
// The start an ADAT direction's flags stand for; none for a start with the SyncBus that is not
// synchronous, which no choice writes.
std::optional<TAdatStart> AdatStartOf(const CardSettingsBlock& block, TStartDevice device);

// The first device started with the SyncBus whose clock is Clock 1 or Clock 2, a block the
// settings dialog never writes.
std::optional<TStartDevice> StartClockConflict(const CardSettingsBlock& block);

} // namespace model
