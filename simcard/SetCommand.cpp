/*
 * Applies "name=value" settings to a card state. Each name maps through Keys to a byte range
 * within one four-byte record of TCardState. The value is parsed, checked against the range's
 * width and stored lowest byte first. All settings go into a copy, which replaces the card only
 * when every one of them is valid, so one bad setting leaves the card unchanged.
 */
#include "SetCommand.h"

#include "Knobs.h"

namespace simcard {

namespace {

// One settable value: `Width` bytes at `Offset` of one of the card's four-byte records.
struct TSettingKey {
    const char* Name;
    TRecord4 TCardState::*Record;
    std::size_t Offset;
    std::size_t Width;
};

constexpr TSettingKey Keys[] = {
    {"analog-output-source", &TCardState::AnalogOutputSource, SrcPlayback, 1},
    {"analog-output-left", &TCardState::AnalogOutputSource, SrcAdatLeft, 1},
    {"analog-output-right", &TCardState::AnalogOutputSource, SrcAdatRight, 1},
    {"digital-output-source", &TCardState::DigitalOutputSource, SrcPlayback, 1},
    {"digital-format", &TCardState::DigitalFormat, 0, 4},
    {"analog-monitor-route", &TCardState::AnalogInputMonitor, MonRoute, 1},
    {"analog-monitor-when", &TCardState::AnalogInputMonitor, MonWhen, 1},
    {"digital-input-select", &TCardState::DigitalInputMonitor, MonInputSelect, 1},
    {"digital-monitor-route", &TCardState::DigitalInputMonitor, MonRoute, 1},
    {"digital-monitor-when", &TCardState::DigitalInputMonitor, MonWhen, 1},
    {"gain-left", &TCardState::Gains, 0, 2},
    {"gain-right", &TCardState::Gains, 2, 2},
    {"digital-rate", &TCardState::InputRate, 0, 4},
    {"digital-connector", &TCardState::InputConnector, 0, 4},
};

const TSettingKey* FindKey(const std::string& name) {
    for (const TSettingKey& key : Keys)
        if (name == key.Name)
            return &key;
    return nullptr;
}

// Decimal or 0x hexadecimal, fitting in `width` bytes.
bool ParseValue(const std::string& text, std::size_t width, std::uint32_t& value) {
    const std::optional<std::int64_t> number = ParseNumber(text);
    // Width 1 allows 0 to 255 and width 2 up to 65535. "0x100" for a one-byte key is refused, and
    // so is any text with a leading "-", even "-0".
    const std::int64_t limit = (std::int64_t{1} << (8 * width)) - 1;
    if (!number || text.starts_with('-') || *number > limit)
        return false;
    value = static_cast<std::uint32_t>(*number);
    return true;
}

} // namespace

std::string ApplySettings(TCardState& card, const std::vector<std::string>& settings) {
    TCardState changed = card;
    for (const std::string& setting : settings) {
        std::size_t equals = setting.find('=');
        // A setting without '=' counts as an unknown name.
        const TSettingKey* key =
            equals == std::string::npos ? nullptr : FindKey(setting.substr(0, equals));
        if (key == nullptr)
            return "unknown setting '" + setting + "'";
        std::uint32_t value = 0;
        if (!ParseValue(setting.substr(equals + 1), key->Width, value))
            return "bad value in '" + setting + "'";
        TRecord4& record = changed.*(key->Record);
        // Lowest byte first: gain-left=0x1234 stores 0x34 at offset 0 of Gains and 0x12 at offset
        // 1.
        for (std::size_t i = 0; i < key->Width; ++i)
            record[key->Offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    card = changed;
    return {};
}

std::string SettingKeys() {
    std::string names;
    // The names are joined in table order, separated by ", ".
    for (const TSettingKey& key : Keys)
        names += std::string(names.empty() ? "" : ", ") + key.Name;
    return names;
}

} // namespace simcard
