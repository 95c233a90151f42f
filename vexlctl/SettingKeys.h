// The settings of one card by name: what `show` prints, `set` takes and a preset holds. Every key
// knows the record it lives in, the values the driver accepts and how they are written.
#pragma once

#include "model/MixerState.h"

#include "model/SettingsRecord.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vexlctl {

// The card's records as the card model keeps them.
using model::CardName;
using model::EDriverFailed;
using model::Mark;
using model::MixerRecordCount;
using model::PackedRecord;
using model::RecordName;
using model::TCardLink;
using model::TMixerRecord;
using model::TMixerRecordSet;
using model::TMixerState;

// Everything a key can read and change on one card.
struct TCardSettings {
    TMixerState Mixer;
    settings::CardSettingsBlock Block;
};

// A value of a choice key and the name it goes by.
struct TChoice {
    const char* Name;
    int Value;
};

struct TSettingKey {
    const char* Name;
    const char* Description;
    TMixerRecord Record;
    std::span<const TChoice> Choices; // empty: a number from Min to Max
    int Min = 0;
    int Max = 0;
    int (*Get)(const TCardSettings&) = nullptr;
    void (*Put)(TCardSettings&, int) = nullptr; // nullptr: shown, never set
    bool IsGain = false;                        // a fader position, also given in dB

    // A value's name, or the decimal number for a value that has none.
    std::string Format(int value) const;
};

// Every key, in the order `show` prints them: the mixer's, then those of the card's block of the
// driver settings record ("config." and the field's name).
std::span<const TSettingKey> SettingKeys();
std::span<const TSettingKey> ConfigKeys();

// What makes a block one the settings dialog would never write, or nothing: a start on the
// SyncBus with Clock 1 or 2 as the device's clock, or a playback format restricted in only one
// of rate and width.
std::optional<std::string> BlockProblem(const settings::CardSettingsBlock& block);

const TSettingKey* FindKey(std::string_view name);

// The value of `text` for the key, or the message that says what is wrong with it.
std::variant<int, std::string> ParseValue(const TSettingKey& key, std::string_view text);

// The gain of a fader position on the card's scale: 0 dB at 192, 0.5 dB a step ("+3.5 dB").
std::string GainDecibelText(int position);
double GainDecibels(int position);

// One KEY=VALUE of a command line or a preset, parsed and checked.
struct TAssignment {
    const TSettingKey* Key = nullptr;
    int Value = 0;
};
std::variant<TAssignment, std::string> ParseAssignment(std::string_view text);

// Whether one of the assignments sets `key`.
bool Assigns(std::span<const TAssignment> assignments, const TSettingKey* key);

// Applies the assignments to the settings and marks the records they touch.
void Apply(std::span<const TAssignment> assignments, TCardSettings& settings,
           TMixerRecordSet& touched);

} // namespace vexlctl
