// The keys of a card's block of the driver settings record, named after its fields. Setting a
// start flag follows the same rules as the settings dialog (model/SettingsRules.h): a start on the
// SyncBus takes the device's clock from the SyncBus, and the derived "both on the SyncBus" flags
// follow.
#include "SettingKeys.h"

#include "model/SettingsRules.h"

#include <array>
#include <optional>
#include <string>
#include <type_traits>

using model::TAdatStart;
using model::TStartDevice;
using settings::CardSettingsBlock;
using settings::Flag;

namespace vexlctl {

namespace {

// The choices of an on/off key: the shown word and the number a Put receives. PutFlag and PutStart
// treat any nonzero number as on.
constexpr std::array Switches{TChoice{"off", 0}, TChoice{"on", 1}};
// Each clock word keeps one number in every list, and that number is what gets stored in the
// block: "syncbus" is 3 in both AllClocks and AdatClocks.
constexpr std::array AllClocks{TChoice{"clock1", 0}, TChoice{"clock2", 1}, TChoice{"digital-in", 2},
                               TChoice{"syncbus", 3}};
// The clock a SyncBus master passes on: the numbers of AllClocks without "syncbus".
constexpr std::array SyncBusClocks{TChoice{"clock1", 0}, TChoice{"clock2", 1},
                                   TChoice{"digital-in", 2}};
// The ADAT playback clock: AllClocks without "digital-in", with the numbers unchanged.
constexpr std::array AdatClocks{TChoice{"clock1", 0}, TChoice{"clock2", 1}, TChoice{"syncbus", 3}};
// 0 means no restriction. The other numbers come from model::RestrictedRates, which ties the
// stored values to the model's table.
constexpr std::array RestrictedRates{TChoice{"none", 0},
                                     TChoice{"44100", static_cast<int>(model::RestrictedRates[0])},
                                     TChoice{"48000", static_cast<int>(model::RestrictedRates[1])}};
// Likewise, 0 means no restriction and the other two numbers come from
// model::RestrictedSampleWidths.
constexpr std::array SampleWidths{
    TChoice{"none", 0}, TChoice{"8bit", static_cast<int>(model::RestrictedSampleWidths[0])},
    TChoice{"16bit", static_cast<int>(model::RestrictedSampleWidths[1])}};
// Devices are numbered from 0 in the order shown, with -1 for none; PutWord stores the -1 cast to
// the field's type.
constexpr std::array DirectSoundDevices{
    TChoice{"none", -1},   TChoice{"analog", 0},  TChoice{"digital", 1}, TChoice{"adat1-2", 2},
    TChoice{"adat3-4", 3}, TChoice{"adat5-6", 4}, TChoice{"adat7-8", 5}};

// The model's limits as int, the type NumberKey takes for min and max.
constexpr auto MinRate = static_cast<int>(model::MinDefaultRate);
constexpr auto MaxRate = static_cast<int>(model::MaxDefaultRate);
constexpr auto MaxLatency = static_cast<int>(model::MaxDsLatency);

// A flag shows as 1 (on) for any nonzero word and is written as -1 or 0.
template <auto Field> int GetFlag(const TCardSettings& s) {
    return s.Block.*Field != 0 ? 1 : 0;
}
template <auto Field> void PutFlag(TCardSettings& s, int v) {
    s.Block.*Field = Flag(v != 0);
}
template <auto Field> int GetWord(const TCardSettings& s) {
    // Shows any word as int. PutWord casts back to the field's own type, found by decltype through
    // the member pointer, so one template serves words of every width.
    return static_cast<int>(s.Block.*Field);
}
template <auto Field> void PutWord(TCardSettings& s, int v) {
    using TWord = std::remove_reference_t<decltype(s.Block.*Field)>;
    s.Block.*Field = static_cast<TWord>(v);
}

// A device's start flag: on is a start with the SyncBus.
template <TStartDevice Device> void PutStart(TCardSettings& s, int v) {
    // The whole block is handed to the model, not just one field, because a start flag also
    // changes other fields.
    model::SetSyncBusStart(s.Block, Device, v != 0);
}
// An ADAT direction's synchronous flag: on is "all synchronous", off "all autonomous"; either
// ends a start with the SyncBus.
template <TStartDevice Device> void PutAdatSynchronous(TCardSettings& s, int v) {
    // Any nonzero v selects Synchronous and zero selects Autonomous, while the read side shows the
    // AdatPlaySynchronous or AdatRecSynchronous field as a plain flag.
    model::SetAdatStart(s.Block, Device, v != 0 ? TAdatStart::Synchronous : TAdatStart::Autonomous);
}

using B = CardSettingsBlock;
// Every key made here belongs to the Config record.
constexpr auto Config = TMixerRecord::Config;

// Keys that are one field with no side effects.
template <auto Field> constexpr TSettingKey FlagKey(const char* name, const char* description) {
    // Min and max stay 0 wherever a list of choices is given; NumberKey is the only maker here
    // with a range and no choices.
    return {name, description, Config, Switches, 0, 0, GetFlag<Field>, PutFlag<Field>};
}
template <auto Field> constexpr TSettingKey DerivedKey(const char* name, const char* description) {
    // No Put: the key can be shown but not set, since its field follows from the two start flags
    // of its pair.
    return {name, description, Config, Switches, 0, 0, GetFlag<Field>, nullptr};
}
template <auto Field>
constexpr TSettingKey ChoiceKey(const char* name, const char* description,
                                std::span<const TChoice> choices) {
    // The choices are held as a span, so each list must outlive the keys; the lists above are
    // namespace-level constexpr arrays, so they do.
    return {name, description, Config, choices, 0, 0, GetWord<Field>, PutWord<Field>};
}
template <auto Field>
constexpr TSettingKey NumberKey(const char* name, const char* description, int min, int max) {
    // An empty choice list with min and max: the value is a plain number within that range.
    return {name, description, Config, {}, min, max, GetWord<Field>, PutWord<Field>};
}

// The start and ADAT-synchronous keys are spelled out in full because their Put goes through the
// model with a TStartDevice rather than writing the field directly.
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
                PutStart<TStartDevice::AnalogPlay>},
    TSettingKey{"config.AnalogRecSyncBusStart", "analog record starts with the SyncBus", Config,
                Switches, 0, 0, GetFlag<&B::AnalogRecSyncBusStart>,
                PutStart<TStartDevice::AnalogRec>},
    ChoiceKey<&B::AnalogRecClockSource>("config.AnalogRecClockSource", "the analog record clock",
                                        AllClocks),
    ChoiceKey<&B::AnalogPlayClockSource>("config.AnalogPlayClockSource",
                                         "the analog playback clock", AllClocks),
    DerivedKey<&B::DigitalBothOnSyncBus>("config.DigitalBothOnSyncBus",
                                         "digital playback and record both start on the SyncBus"),
    TSettingKey{"config.DigitalPlaySyncBusStart", "digital playback starts with the SyncBus",
                Config, Switches, 0, 0, GetFlag<&B::DigitalPlaySyncBusStart>,
                PutStart<TStartDevice::DigitalPlay>},
    TSettingKey{"config.DigitalRecSyncBusStart", "digital record starts with the SyncBus", Config,
                Switches, 0, 0, GetFlag<&B::DigitalRecSyncBusStart>,
                PutStart<TStartDevice::DigitalRec>},
    ChoiceKey<&B::DigitalPlayClockSource>("config.DigitalPlayClockSource",
                                          "the digital playback clock", AllClocks),
    TSettingKey{"config.AdatPlaySynchronous", "the ADAT playback devices start together", Config,
                Switches, 0, 0, GetFlag<&B::AdatPlaySynchronous>,
                PutAdatSynchronous<TStartDevice::AdatPlay>},
    TSettingKey{"config.AdatRecSynchronous", "the ADAT record devices start together", Config,
                Switches, 0, 0, GetFlag<&B::AdatRecSynchronous>,
                PutAdatSynchronous<TStartDevice::AdatRec>},
    DerivedKey<&B::AdatBothOnSyncBus>("config.AdatBothOnSyncBus",
                                      "ADAT playback and record both start on the SyncBus"),
    TSettingKey{"config.AdatPlaySyncBusStart", "ADAT playback starts with the SyncBus", Config,
                Switches, 0, 0, GetFlag<&B::AdatPlaySyncBusStart>,
                PutStart<TStartDevice::AdatPlay>},
    TSettingKey{"config.AdatRecSyncBusStart", "ADAT record starts with the SyncBus", Config,
                Switches, 0, 0, GetFlag<&B::AdatRecSyncBusStart>, PutStart<TStartDevice::AdatRec>},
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

// The field names of a device's start flag and clock: "AnalogPlay" + "SyncBusStart".
constexpr const char* StartDeviceNames[] = {"AnalogPlay", "AnalogRec", "DigitalPlay",
                                            "DigitalRec", "AdatPlay",  "AdatRec"};

} // namespace

// The table lives for the whole program, so the returned span stays valid.
std::span<const TSettingKey> ConfigKeys() {
    return Keys;
}

// Reports only the first rule the block breaks, or nothing: the start/clock conflict is checked
// before the rate/width pairing.
std::optional<std::string> BlockProblem(const CardSettingsBlock& block) {
    if (const auto device = model::StartClockConflict(block)) {
        // Indexed by the TStartDevice value, so StartDeviceNames must list the devices in that
        // enum's order.
        const std::string name = StartDeviceNames[static_cast<std::size_t>(*device)];
        // The clock word is read through the member pointer that model::ClockField gives for the
        // device.
        const std::int32_t clock = block.*model::ClockField(*device);
        // clock + 1 turns the stored number into the AllClocks name: 0 gives "clock1" and 1 gives
        // "clock2". For a device named "DigitalRec" with 1 stored, the message reads
        // "config.DigitalRecClockSource: clock2 cannot be chosen while
        // config.DigitalRecSyncBusStart is on".
        return "config." + name + "ClockSource: clock" + std::to_string(clock + 1) +
               " cannot be chosen while config." + name + "SyncBusStart is on";
    }
    if (!model::RestrictionPaired(block))
        return "config.RestrictedRate and config.RestrictedSampleBytes are both none or both "
               "set";
    return std::nullopt;
}

} // namespace vexlctl
