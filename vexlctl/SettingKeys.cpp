/*
 * Gives each card setting a name and ties it to the bytes or fields it changes: a table of mixer
 * keys, each with its record, its allowed names or numeric range, and a reader and a writer over
 * TCardSettings. SettingKeys builds one list from these and the config keys, and FindKey searches
 * it. ParseAssignment splits KEY=VALUE, finds the key, refuses keys without a writer, and has
 * ParseValue turn the text into a checked number. Apply then runs each writer in order and marks
 * the records it changed, so the caller knows which records to write.
 */
#include "SettingKeys.h"

#include "model/MixerRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace driverlink;

namespace vexlctl {

namespace {

// A position is 192 plus twice the decibels, so -6 dB is position 180 and +3.5 dB is position 199.
constexpr int ZeroDbPosition = 192; // each position is half a decibel

// Each table maps the names a user types to model values. The order of a table is the order
// ParseValue lists the names in its error messages.
constexpr std::array MonitorRoutes{TChoice{"analog-out", model::MonitorRoute::AnalogOutput},
                                   TChoice{"digital-out", model::MonitorRoute::DigitalOutput}};
constexpr std::array MonitorWhen{TChoice{"never", model::MonitorWhen::Never},
                                 TChoice{"record", model::MonitorWhen::Recording},
                                 TChoice{"punch", model::MonitorWhen::PunchRecording}};
constexpr std::array DigitalInputs{TChoice{"optical", model::DigitalConnector::Optical},
                                   TChoice{"electrical", model::DigitalConnector::Electrical},
                                   TChoice{"cd", model::DigitalConnector::Cd}};
namespace AnalogOut = model::AnalogOutSource;
namespace DigitalOut = model::DigitalOutSource;
constexpr std::array AnalogSources{
    TChoice{"application", AnalogOut::Application},
    TChoice{"digital-out", AnalogOut::DigitalOutput}, TChoice{"analog-in", AnalogOut::AnalogInput},
    TChoice{"digital-in", AnalogOut::DigitalInput}, TChoice{"adat", AnalogOut::AdatInput}};
constexpr std::array DigitalSources{TChoice{"application", DigitalOut::Application},
                                    TChoice{"analog-out", DigitalOut::AnalogOutput},
                                    TChoice{"analog-in", DigitalOut::AnalogInput},
                                    TChoice{"digital-in", DigitalOut::DigitalInput}};
// The dout.format reader gives 1 for a professional format, so "aes-ebu" stands for the
// professional setting.
constexpr std::array Formats{TChoice{"spdif", 0}, TChoice{"aes-ebu", 1}};

using IMS = InputMonitorSettings;
using OSS = OutputSourceSettings;

// The accessors of a key that is one byte of a four-byte record, shown with `Bias` added.
template <auto Member, std::size_t Offset, int Bias = 0> int GetByte(const TCardSettings& s) {
    // Bias is added when reading and subtracted when writing. The ADAT keys use a Bias of 1, so a
    // stored byte of 0 shows as channel 1.
    return (s.Mixer.*Member).Bytes[Offset] + Bias;
}

// The value is cut to one byte. ParseValue checks it against Min..Max first, so assigned values
// stay within the key's range.
template <auto Member, std::size_t Offset, int Bias = 0> void PutByte(TCardSettings& s, int v) {
    (s.Mixer.*Member).Bytes[Offset] = static_cast<std::uint8_t>(v - Bias);
}

// Choice keys leave Min and Max at 0, because ParseValue checks only their names. Gain keys
// convert between the stored gain and a fader position and set IsGain, which lets them also take
// dB values. The order here is the order in which `show` prints the keys.
const std::array MixerKeys{
    TSettingKey{"ain.gain.left",
                "analog input gain, left (fader position or dB)",
                TMixerRecord::Gains,
                {},
                GainPositionMin,
                GainPositionMax,
                [](const TCardSettings& s) { return GainToPosition(s.Mixer.Gains.First); },
                [](TCardSettings& s, int v) { s.Mixer.Gains.First = PositionToGain(v); },
                true},
    TSettingKey{"ain.gain.right",
                "analog input gain, right (fader position or dB)",
                TMixerRecord::Gains,
                {},
                GainPositionMin,
                GainPositionMax,
                [](const TCardSettings& s) { return GainToPosition(s.Mixer.Gains.Second); },
                [](TCardSettings& s, int v) { s.Mixer.Gains.Second = PositionToGain(v); },
                true},
    TSettingKey{"ain.monitor.route", "where the analog input is monitored",
                TMixerRecord::AnalogMonitor, MonitorRoutes, 0, 0,
                GetByte<&TMixerState::AnalogMonitor, IMS::MonitorRouteOffset>,
                PutByte<&TMixerState::AnalogMonitor, IMS::MonitorRouteOffset>},
    TSettingKey{"ain.monitor.when", "when the analog input is monitored",
                TMixerRecord::AnalogMonitor, MonitorWhen, 0, 0,
                GetByte<&TMixerState::AnalogMonitor, IMS::MonitorWhenOffset>,
                PutByte<&TMixerState::AnalogMonitor, IMS::MonitorWhenOffset>},
    TSettingKey{"din.input", "the digital input's connector", TMixerRecord::DigitalMonitor,
                DigitalInputs, 0, 0, GetByte<&TMixerState::DigitalMonitor, IMS::InputSelectOffset>,
                PutByte<&TMixerState::DigitalMonitor, IMS::InputSelectOffset>},
    TSettingKey{"din.monitor.route", "where the digital input is monitored",
                TMixerRecord::DigitalMonitor, MonitorRoutes, 0, 0,
                GetByte<&TMixerState::DigitalMonitor, IMS::MonitorRouteOffset>,
                PutByte<&TMixerState::DigitalMonitor, IMS::MonitorRouteOffset>},
    TSettingKey{"din.monitor.when", "when the digital input is monitored",
                TMixerRecord::DigitalMonitor, MonitorWhen, 0, 0,
                GetByte<&TMixerState::DigitalMonitor, IMS::MonitorWhenOffset>,
                PutByte<&TMixerState::DigitalMonitor, IMS::MonitorWhenOffset>},
    TSettingKey{"aout.source", "what the analog output plays", TMixerRecord::AnalogSource,
                AnalogSources, 0, 0, GetByte<&TMixerState::AnalogSource, OSS::PlaybackSourceOffset>,
                PutByte<&TMixerState::AnalogSource, OSS::PlaybackSourceOffset>},
    TSettingKey{"aout.adat.left",
                "ADAT input channel on the left analog output (source adat)",
                TMixerRecord::AnalogSource,
                {},
                1,
                model::AdatChannels,
                GetByte<&TMixerState::AnalogSource, OSS::AdatLeftOffset, 1>,
                PutByte<&TMixerState::AnalogSource, OSS::AdatLeftOffset, 1>},
    TSettingKey{"aout.adat.right",
                "ADAT input channel on the right analog output (source adat)",
                TMixerRecord::AnalogSource,
                {},
                1,
                model::AdatChannels,
                GetByte<&TMixerState::AnalogSource, OSS::AdatRightOffset, 1>,
                PutByte<&TMixerState::AnalogSource, OSS::AdatRightOffset, 1>},
    TSettingKey{"dout.source", "what the digital output plays", TMixerRecord::DigitalSource,
                DigitalSources, 0, 0,
                GetByte<&TMixerState::DigitalSource, OSS::PlaybackSourceOffset>,
                PutByte<&TMixerState::DigitalSource, OSS::PlaybackSourceOffset>},
    TSettingKey{"dout.format", "the digital output's format", TMixerRecord::Format, Formats, 0, 0,
                [](const TCardSettings& s) { return s.Mixer.Format.IsProfessional() ? 1 : 0; },
                [](TCardSettings& s, int v) { s.Mixer.Format.SetProfessional(v != 0); }},
};

// Joins the names with ", ", for example "analog-out, digital-out".
std::string ChoiceList(std::span<const TChoice> choices) {
    std::string list;
    for (const TChoice& choice : choices)
        list += (list.empty() ? "" : ", ") + std::string(choice.Name);
    return list;
}

// The whole text must be a decimal integer. from_chars takes no leading "+" or space, so "+3", "
// 3" and "3x" fail. Values beyond int fail with an out-of-range error.
std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// A gain in decibels ("-6dB", "+3.5 dB"): the position it stands for, when it is a whole one.
std::optional<int> ParseDecibels(std::string_view text) {
    // Drops the two-letter unit, which the caller has checked with EndsWithDb, and any spaces
    // before it, so "+3.5 dB" becomes "+3.5".
    std::string number(text.substr(0, text.size() - 2));
    while (!number.empty() && number.back() == ' ')
        number.pop_back();
    // One sign at most: "+3.5", "-6", not "+-6".
    if (!number.empty() && number.front() == '+' && number.size() > 1 && number[1] != '-')
        number.erase(0, 1);
    double decibels = 0;
    // The fixed format refuses exponents, so "1e1dB" fails. A "+" left in front after the step
    // above also fails here, as with "+-6".
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(),
                                              decibels, std::chars_format::fixed);
    if (number.empty() || error != std::errc{} || end != number.data() + number.size() ||
        !std::isfinite(decibels))
        return std::nullopt;
    // A value must land on a whole position. 0.25 dB gives 192.5 and is refused. The bound of 1e6
    // keeps the later cast to int in range.
    const double position = ZeroDbPosition + 2 * decibels;
    if (std::abs(position) > 1e6 || std::abs(position - std::round(position)) > 1e-9)
        return std::nullopt;
    return static_cast<int>(std::round(position));
}

bool EndsWithDb(std::string_view text) {
    // Accepts "dB" and "db" only, so "DB" is read as an integer and fails.
    return text.size() >= 2 && (text.ends_with("dB") || text.ends_with("db"));
}

} // namespace

// Keys without choices have an empty table, so the loop finds nothing and the value is printed as
// a number.
std::string TSettingKey::Format(int value) const {
    for (const TChoice& choice : Choices)
        if (choice.Value == value)
            return choice.Name;
    return std::to_string(value);
}

std::span<const TSettingKey> SettingKeys() {
    // Built once on first call. The returned span points into this static vector for the rest of
    // the program. ConfigKeys is called twice, so it must give the same range both times.
    static const std::vector<TSettingKey> keys = [] {
        std::vector<TSettingKey> all(MixerKeys.begin(), MixerKeys.end());
        all.insert(all.end(), ConfigKeys().begin(), ConfigKeys().end());
        return all;
    }();
    return keys;
}

// An exact, case-sensitive match. The pointer stays valid because the list is never rebuilt.
const TSettingKey* FindKey(std::string_view name) {
    for (const TSettingKey& key : SettingKeys())
        if (name == key.Name)
            return &key;
    return nullptr;
}

// 180 gives -6.0 and 199 gives 3.5.
double GainDecibels(int position) {
    return (position - ZeroDbPosition) / 2.0;
}

// "%+.1f" prints 0 as "+0.0", so position 192 gets its own text, "0.0 dB". Position 199 gives
// "+3.5 dB".
std::string GainDecibelText(int position) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f dB", GainDecibels(position));
    return position == ZeroDbPosition ? "0.0 dB" : text;
}

// Choice keys take only one of their names, never a number. Other keys take an integer, and a gain
// key also takes a value ending in dB.
std::variant<int, std::string> ParseValue(const TSettingKey& key, std::string_view text) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    if (!key.Choices.empty()) {
        for (const TChoice& choice : key.Choices)
            if (text == choice.Name)
                return choice.Value;
        return std::string(key.Name) + ": unknown value " + quoted + " (one of " +
               ChoiceList(key.Choices) + ")";
    }
    std::optional<int> value =
        key.IsGain && EndsWithDb(text) ? ParseDecibels(text) : ParseInteger(text);
    // Gain keys add the range in dB to their messages, for example "... or -6.0 dB to +3.5 dB in
    // steps of 0.5 dB" for positions 180..199.
    const std::string range = std::to_string(key.Min) + ".." + std::to_string(key.Max) +
                              (key.IsGain ? ", or " + GainDecibelText(key.Min) + " to " +
                                                GainDecibelText(key.Max) + " in steps of 0.5 dB"
                                          : "");
    // Text that does not parse and text that parses but falls outside Min..Max get different
    // messages.
    if (!value)
        return std::string(key.Name) + ": " + quoted + " is not a valid value (" + range + ")";
    if (*value < key.Min || *value > key.Max)
        return std::string(key.Name) + ": " + quoted + " is outside the " +
               (key.IsGain ? "fader's range " : "range ") + range;
    return *value;
}

// The split is at the first "=", so the value may hold further "=" signs. An empty name finds no
// key.
std::variant<TAssignment, std::string> ParseAssignment(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return "\"" + std::string(text) + "\" is not KEY=VALUE";
    const std::string_view name = text.substr(0, equals);
    const TSettingKey* key = FindKey(name);
    if (key == nullptr)
        return "unknown key \"" + std::string(name) + "\" (vexlctl set --help lists the keys)";
    // Keys without a writer are listed by `show` but are refused here.
    if (key->Put == nullptr)
        return std::string(key->Name) + " follows other settings and cannot be set";
    auto value = ParseValue(*key, text.substr(equals + 1));
    if (auto* message = std::get_if<std::string>(&value))
        return *message;
    return TAssignment{key, std::get<int>(value)};
}

// Compares pointers, which works because every key comes from the one list of SettingKeys.
bool Assigns(std::span<const TAssignment> assignments, const TSettingKey* key) {
    return std::any_of(assignments.begin(), assignments.end(),
                       [&](const TAssignment& a) { return a.Key == key; });
}

// Assignments run in order, so a later assignment to the same key wins. Each record is marked
// every time one of its keys is written.
void Apply(std::span<const TAssignment> assignments, TCardSettings& settings,
           TMixerRecordSet& touched) {
    for (const TAssignment& assignment : assignments) {
        assignment.Key->Put(settings, assignment.Value);
        Mark(touched, assignment.Key->Record);
    }
}

} // namespace vexlctl
