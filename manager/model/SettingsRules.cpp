/*
 * Applies the start rules to a card's settings block through member pointers. Fields maps each
 * start device to the words a start touches: its own start flag, the same kind's other start flag,
 * the shared "both on the SyncBus" flag, its clock (none for digital and ADAT record) and its
 * synchronous flag (ADAT only). SetSyncBusStart, SetAdatStart, AdatStartOf and StartClockConflict
 * all reach the block through that table, so each device's fields are named in one place.
 */
#include "SettingsRules.h"

#include <algorithm>
#include <stdexcept>

namespace model {

using settings::ClockSource;
using settings::Flag;

namespace {

using B = CardSettingsBlock;

// Start, OtherStart and Both are set for every device; Clock and Synchronous may be null and are
// checked before each use.
struct TStartFields {
    std::int32_t B::*Start;
    std::int32_t B::*OtherStart; // the other direction of the same kind
    std::int32_t B::*Both;
    std::int32_t B::*Clock;       // nullptr: not chosen
    std::int32_t B::*Synchronous; // ADAT only
};

TStartFields Fields(TStartDevice device) {
    switch (device) {
    case TStartDevice::AnalogPlay:
        return {&B::AnalogPlaySyncBusStart, &B::AnalogRecSyncBusStart, &B::AnalogBothOnSyncBus,
                &B::AnalogPlayClockSource, nullptr};
    case TStartDevice::AnalogRec:
        return {&B::AnalogRecSyncBusStart, &B::AnalogPlaySyncBusStart, &B::AnalogBothOnSyncBus,
                &B::AnalogRecClockSource, nullptr};
    case TStartDevice::DigitalPlay:
        return {&B::DigitalPlaySyncBusStart, &B::DigitalRecSyncBusStart, &B::DigitalBothOnSyncBus,
                &B::DigitalPlayClockSource, nullptr};
    case TStartDevice::DigitalRec:
        return {&B::DigitalRecSyncBusStart, &B::DigitalPlaySyncBusStart, &B::DigitalBothOnSyncBus,
                nullptr, nullptr};
    case TStartDevice::AdatPlay:
        return {&B::AdatPlaySyncBusStart, &B::AdatRecSyncBusStart, &B::AdatBothOnSyncBus,
                &B::AdatPlayClockSource, &B::AdatPlaySynchronous};
    case TStartDevice::AdatRec:
        return {&B::AdatRecSyncBusStart, &B::AdatPlaySyncBusStart, &B::AdatBothOnSyncBus, nullptr,
                &B::AdatRecSynchronous};
    }
    // Reached only for a value outside the six enumerators, such as one cast from an integer.
    throw std::invalid_argument("no such start device");
}

} // namespace

// The first equal entry wins, so a duplicated choice reports its first place; 48000 among {44100,
// 48000} gives 1.
int ChoiceIndex(std::span<const std::uint32_t> choices, std::uint32_t value) {
    const auto found = std::find(choices.begin(), choices.end(), value);
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

// Compares only zero against nonzero; whether a nonzero word is an offered choice is left to
// ChoiceIndex.
bool RestrictionPaired(const CardSettingsBlock& block) {
    return (block.RestrictedRate == 0) == (block.RestrictedSampleBytes == 0);
}

std::int32_t B::*StartField(TStartDevice device) {
    return Fields(device).Start;
}

std::int32_t B::*ClockField(TStartDevice device) {
    return Fields(device).Clock;
}

void SetSyncBusStart(CardSettingsBlock& block, TStartDevice device, bool withSyncBus) {
    const TStartFields f = Fields(device);
    block.*f.Start = Flag(withSyncBus);
    // The derived flag copies the other direction's word unnormalised: with the other start
    // holding 107 it becomes 107. With the other start 0 it stays 0 although this one is on.
    block.*f.Both = withSyncBus ? block.*f.OtherStart : Flag(false);
    // Only a device with a chosen clock moves to the SyncBus clock, and a start on its own leaves
    // the clock as it was.
    if (withSyncBus && f.Clock)
        block.*f.Clock = static_cast<std::int32_t>(ClockSource::SyncBus);
    if (withSyncBus && f.Synchronous)
        block.*f.Synchronous = Flag(true);
}

void SetAdatStart(CardSettingsBlock& block, TStartDevice device, TAdatStart start) {
    const TStartFields f = Fields(device);
    if (!f.Synchronous)
        throw std::invalid_argument("not an ADAT direction");
    // This runs first because a start on its own leaves the synchronous flag alone; the next line
    // then sets it for all three starts. For example, Synchronous gives start 0 and synchronous
    // -1.
    SetSyncBusStart(block, device, start == TAdatStart::SyncBus);
    block.*f.Synchronous = Flag(start != TAdatStart::Autonomous);
}

std::optional<TAdatStart> AdatStartOf(const CardSettingsBlock& block, TStartDevice device) {
    const TStartFields f = Fields(device);
    if (!f.Synchronous)
        throw std::invalid_argument("not an ADAT direction");
    const bool synchronous = block.*f.Synchronous != 0;
    // A started but non-synchronous direction matches no choice and yields no value.
    if (block.*f.Start != 0)
        return synchronous ? std::optional(TAdatStart::SyncBus) : std::nullopt;
    return synchronous ? TAdatStart::Synchronous : TAdatStart::Autonomous;
}

std::optional<TStartDevice> StartClockConflict(const CardSettingsBlock& block) {
    for (TStartDevice device : AllStartDevices) {
        const TStartFields f = Fields(device);
        if (!f.Clock || block.*f.Start == 0)
            continue;
        const std::int32_t clock = block.*f.Clock;
        // Only Clock 1 and Clock 2 conflict; the digital input, the SyncBus and any other word
        // pass. Devices are checked in AllStartDevices order, so the first conflict is returned.
        if (clock == static_cast<std::int32_t>(ClockSource::Clock1) ||
            clock == static_cast<std::int32_t>(ClockSource::Clock2))
            return device;
    }
    return std::nullopt;
}

} // namespace model
