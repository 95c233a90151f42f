// The keys of a card's block of the driver settings record, named after its fields. Setting a
// start flag does what the settings dialog does: a start on the SyncBus takes the device's clock
// from the SyncBus, and the derived "both on the SyncBus" flags follow.
#include "SettingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <type_traits>

using settings::CardSettingsBlock;
using settings::ClockSource;
using settings::Flag;

namespace vexlctl {

namespace {

constexpr std::array Switches{TChoice{"off", 0}, TChoice{"on", 1}};
constexpr std::array AllClocks{TChoice{"clock1", 0}, TChoice{"clock2", 1}, TChoice{"digital-in", 2},
                               TChoice{"syncbus", 3}};
constexpr std::array SyncBusClocks{TChoice{"clock1", 0}, TChoice{"clock2", 1},
                                   TChoice{"digital-in", 2}};
constexpr std::array AdatClocks{TChoice{"clock1", 0}, TChoice{"clock2", 1}, TChoice{"syncbus", 3}};
constexpr std::array RestrictedRates{TChoice{"none", 0}, TChoice{"44100", 44100},
                                     TChoice{"48000", 48000}};
constexpr std::array SampleWidths{TChoice{"none", 0}, TChoice{"8bit", 1}, TChoice{"16bit", 2}};
constexpr std::array DirectSoundDevices{
    TChoice{"none", -1},   TChoice{"analog", 0},  TChoice{"digital", 1}, TChoice{"adat1-2", 2},
    TChoice{"adat3-4", 3}, TChoice{"adat5-6", 4}, TChoice{"adat7-8", 5}};

constexpr int MinRate = 29000;
constexpr int MaxRate = 105000;
constexpr int MaxLatency = 100;
constexpr auto SyncBus = static_cast<std::int32_t>(ClockSource::SyncBus);

// A flag shows as 1 (on) for any nonzero word and is written as -1 or 0.
template <auto Field> int GetFlag(const TCardSettings& s) {
    return s.Block.*Field != 0 ? 1 : 0;
}
template <auto Field> void PutFlag(TCardSettings& s, int v) {
    s.Block.*Field = Flag(v != 0);
}
template <auto Field> int GetWord(const TCardSettings& s) {
    return static_cast<int>(s.Block.*Field);
}
template <auto Field> void PutWord(TCardSettings& s, int v) {
    using TWord = std::remove_reference_t<decltype(s.Block.*Field)>;
    s.Block.*Field = static_cast<TWord>(v);
}

// A start flag of one direction with the dialog's side effects: on the SyncBus the direction's
// clock (if it has one) becomes the SyncBus and the derived flag takes the other direction's
// flag; autonomous clears the derived flag.
template <auto Start, auto Other, auto Both, auto Clock> void PutStart(TCardSettings& s, int v) {
    CardSettingsBlock& b = s.Block;
    b.*Start = Flag(v != 0);
    b.*Both = v != 0 ? b.*Other : Flag(false);
    if constexpr (Clock != nullptr) {
        if (v != 0)
            b.*Clock = SyncBus;
    }
}

// ADAT: a start on the SyncBus is also synchronous; leaving synchronous start leaves the
// SyncBus too. Choosing synchronous start on its own ends a start on the SyncBus, as the
// dialog's "all synchronous" does.
template <auto Start, auto Synchronous, auto Other, auto Clock>
void PutAdatStart(TCardSettings& s, int v) {
    PutStart<Start, Other, &CardSettingsBlock::AdatBothOnSyncBus, Clock>(s, v);
    if (v != 0)
        s.Block.*Synchronous = Flag(true);
}
template <auto Synchronous, auto Start> void PutAdatSynchronous(TCardSettings& s, int v) {
    s.Block.*Synchronous = Flag(v != 0);
    s.Block.*Start = Flag(false);
    s.Block.AdatBothOnSyncBus = Flag(false);
}

using B = CardSettingsBlock;
constexpr auto NoClock = static_cast<std::int32_t B::*>(nullptr);
constexpr auto Config = TMixerRecord::Config;

// Keys that are one field with no side effects.
template <auto Field> constexpr TSettingKey FlagKey(const char* name, const char* description) {
    return {name, description, Config, Switches, 0, 0, GetFlag<Field>, PutFlag<Field>};
}
template <auto Field> constexpr TSettingKey DerivedKey(const char* name, const char* description) {
    return {name, description, Config, Switches, 0, 0, GetFlag<Field>, nullptr};
}
template <auto Field>
constexpr TSettingKey ChoiceKey(const char* name, const char* description,
                                std::span<const TChoice> choices) {
    return {name, description, Config, choices, 0, 0, GetWord<Field>, PutWord<Field>};
}
template <auto Field>
constexpr TSettingKey NumberKey(const char* name, const char* description, int min, int max) {
    return {name, description, Config, {}, min, max, GetWord<Field>, PutWord<Field>};
}

const std::array Keys{
    FlagKey<&B::SyncBusMaster>("config.SyncBusMaster", "this card drives the SyncBus"),
    ChoiceKey<&B::SyncBusClockSource>("config.SyncBusClockSource",
                                      "the clock the master gives to the SyncBus", SyncBusClocks),
    FlagKey<&B::RateConflictMessages>("config.RateConflictMessages",
                                      "messages about sample-rate conflicts"),
    FlagKey<&B::DeviceConflictMessages>("config.DeviceConflictMessages",
                                        "messages about ADAT/digital device conflicts"),
    DerivedKey<&B::AnalogBothOnSyncBus>("config.AnalogBothOnSyncBus",
                                        "analog playback and record both start on the SyncBus"),
    TSettingKey{"config.AnalogPlaySyncBusStart", "analog playback starts with the SyncBus", Config,
                Switches, 0, 0, GetFlag<&B::AnalogPlaySyncBusStart>,
                PutStart<&B::AnalogPlaySyncBusStart, &B::AnalogRecSyncBusStart,
                         &B::AnalogBothOnSyncBus, &B::AnalogPlayClockSource>},
    TSettingKey{"config.AnalogRecSyncBusStart", "analog record starts with the SyncBus", Config,
                Switches, 0, 0, GetFlag<&B::AnalogRecSyncBusStart>,
                PutStart<&B::AnalogRecSyncBusStart, &B::AnalogPlaySyncBusStart,
                         &B::AnalogBothOnSyncBus, &B::AnalogRecClockSource>},
    ChoiceKey<&B::AnalogRecClockSource>("config.AnalogRecClockSource", "the analog record clock",
                                        AllClocks),
    ChoiceKey<&B::AnalogPlayClockSource>("config.AnalogPlayClockSource",
                                         "the analog playback clock", AllClocks),
    DerivedKey<&B::DigitalBothOnSyncBus>("config.DigitalBothOnSyncBus",
                                         "digital playback and record both start on the SyncBus"),
    TSettingKey{"config.DigitalPlaySyncBusStart", "digital playback starts with the SyncBus",
                Config, Switches, 0, 0, GetFlag<&B::DigitalPlaySyncBusStart>,
                PutStart<&B::DigitalPlaySyncBusStart, &B::DigitalRecSyncBusStart,
                         &B::DigitalBothOnSyncBus, &B::DigitalPlayClockSource>},
    TSettingKey{"config.DigitalRecSyncBusStart", "digital record starts with the SyncBus", Config,
                Switches, 0, 0, GetFlag<&B::DigitalRecSyncBusStart>,
                PutStart<&B::DigitalRecSyncBusStart, &B::DigitalPlaySyncBusStart,
                         &B::DigitalBothOnSyncBus, NoClock>},
    ChoiceKey<&B::DigitalPlayClockSource>("config.DigitalPlayClockSource",
                                          "the digital playback clock", AllClocks),
    TSettingKey{"config.AdatPlaySynchronous", "the ADAT playback devices start together", Config,
                Switches, 0, 0, GetFlag<&B::AdatPlaySynchronous>,
                PutAdatSynchronous<&B::AdatPlaySynchronous, &B::AdatPlaySyncBusStart>},
    TSettingKey{"config.AdatRecSynchronous", "the ADAT record devices start together", Config,
                Switches, 0, 0, GetFlag<&B::AdatRecSynchronous>,
                PutAdatSynchronous<&B::AdatRecSynchronous, &B::AdatRecSyncBusStart>},
    DerivedKey<&B::AdatBothOnSyncBus>("config.AdatBothOnSyncBus",
                                      "ADAT playback and record both start on the SyncBus"),
    TSettingKey{"config.AdatPlaySyncBusStart", "ADAT playback starts with the SyncBus", Config,
                Switches, 0, 0, GetFlag<&B::AdatPlaySyncBusStart>,
                PutAdatStart<&B::AdatPlaySyncBusStart, &B::AdatPlaySynchronous,
                             &B::AdatRecSyncBusStart, &B::AdatPlayClockSource>},
    TSettingKey{"config.AdatRecSyncBusStart", "ADAT record starts with the SyncBus", Config,
                Switches, 0, 0, GetFlag<&B::AdatRecSyncBusStart>,
                PutAdatStart<&B::AdatRecSyncBusStart, &B::AdatRecSynchronous,
                             &B::AdatPlaySyncBusStart, NoClock>},
    ChoiceKey<&B::AdatPlayClockSource>("config.AdatPlayClockSource", "the ADAT playback clock",
                                       AdatClocks),
    FlagKey<&B::Clock1SyncToWordClock>("config.Clock1SyncToWordClock",
                                       "Clock 1 follows the word clock input"),
    NumberKey<&B::Clock1DefaultRate>("config.Clock1DefaultRate", "Clock 1's default rate in Hz",
                                     MinRate, MaxRate),
    FlagKey<&B::Clock2SyncToAdat>("config.Clock2SyncToAdat", "Clock 2 follows the ADAT input"),
    NumberKey<&B::Clock2DefaultRate>("config.Clock2DefaultRate", "Clock 2's default rate in Hz",
                                     MinRate, MaxRate),
    FlagKey<&B::WriteIsPlayCursor>("config.WriteIsPlayCursor",
                                   "DirectSound: optimised cursor handling"),
    NumberKey<&B::DsLatency>("config.DsLatency", "DirectSound latency in ms, 0 automatic", 0,
                             MaxLatency),
    ChoiceKey<&B::RestrictedRate>("config.RestrictedRate",
                                  "DirectSound playback format restricted to a rate",
                                  RestrictedRates),
    ChoiceKey<&B::RestrictedSampleBytes>("config.RestrictedSampleBytes",
                                         "DirectSound playback format restricted to a width",
                                         SampleWidths),
    FlagKey<&B::RestrictDevices>("config.RestrictDevices",
                                 "DirectSound is offered only one playback device of the card"),
    ChoiceKey<&B::RestrictedDevice>("config.RestrictedDevice",
                                    "the playback device DirectSound is offered",
                                    DirectSoundDevices),
};

// A start on the SyncBus leaves only the SyncBus or the digital input as the device's clock.
struct TStartClock {
    const char* Start;
    std::int32_t B::*StartField;
    const char* Clock;
    std::int32_t B::*ClockField;
};
constexpr TStartClock StartClocks[] = {
    {"AnalogPlaySyncBusStart", &B::AnalogPlaySyncBusStart, "AnalogPlayClockSource",
     &B::AnalogPlayClockSource},
    {"AnalogRecSyncBusStart", &B::AnalogRecSyncBusStart, "AnalogRecClockSource",
     &B::AnalogRecClockSource},
    {"DigitalPlaySyncBusStart", &B::DigitalPlaySyncBusStart, "DigitalPlayClockSource",
     &B::DigitalPlayClockSource},
    {"AdatPlaySyncBusStart", &B::AdatPlaySyncBusStart, "AdatPlayClockSource",
     &B::AdatPlayClockSource},
};

} // namespace

std::span<const TSettingKey> ConfigKeys() {
    return Keys;
}

std::optional<std::string> BlockProblem(const CardSettingsBlock& block) {
    for (const TStartClock& pair : StartClocks) {
        const std::int32_t clock = block.*pair.ClockField;
        if (block.*pair.StartField != 0 && (clock == 0 || clock == 1))
            return std::string("config.") + pair.Clock + ": clock" + std::to_string(clock + 1) +
                   " cannot be chosen while config." + pair.Start + " is on";
    }
    if ((block.RestrictedRate == 0) != (block.RestrictedSampleBytes == 0))
        return "config.RestrictedRate and config.RestrictedSampleBytes are both none or both "
               "set";
    return std::nullopt;
}

} // namespace vexlctl
