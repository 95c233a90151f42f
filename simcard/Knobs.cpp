/*
 * Reads the knob file into TSimKnobs and parses the list syntaxes its values use. ReadKnobs opens
 * the file once through TKnobReader and fills each group of knobs. A key that is missing, or a
 * number that does not parse, keeps the TSimKnobs default. Numbers go through ParseNumber, device
 * lists through TDeviceSet::Parse and command lists through TCommandSet::Parse; both lists take
 * commas and blanks alike as separators.
 */
#include "Knobs.h"

#include "platform/win/paths.h"
#include "platform/win/profile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace simcard {

namespace {

std::vector<std::string> SplitList(const std::string& text) {
    std::string spaced = text;
    // Commas become blanks, so "in.0.1, out.*.0" and "in.0.1 out.*.0" split the same way.
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    return Words(spaced);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// -1 for "*", the number otherwise; nullopt for anything else.
std::optional<int> PatternNumber(const std::string& text) {
    if (text == "*")
        return -1;
    char* end = nullptr;
    // Example: "3" gives 3. "-2", "3x" and "" all give nullopt.
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0)
        return std::nullopt;
    return static_cast<int>(value);
}

// The knob file, read once; a missing file, section or key reads as an empty value.
class TKnobReader {
public:
    explicit TKnobReader(const std::string& path) : FFile(path.c_str()) {}

    std::string String(const char* section, const std::string& key) const {
        return FFile.Value(section, key.c_str()).value_or("");
    }

    // Decimal, or hexadecimal with 0x; nullopt when missing or not a number.
    std::optional<std::int64_t> Number(const char* section, const std::string& key) const {
        return ParseNumber(String(section, key));
    }

private:
    win::TProfileReader FFile;
};

std::string CardKey(const char* prefix, int card) {
    // Keys count cards from 1, so card 0 reads Rbt1, Card1, DigitalRate1 and DigitalConnector1.
    return prefix + std::to_string(card + 1);
}

void ReadCards(const TKnobReader& ini, TSimKnobs& knobs) {
    if (auto count = ini.Number("Cards", "Count"))
        knobs.CardCount = static_cast<int>(std::clamp<std::int64_t>(*count, 0, MaxCards));
    for (int card = 0; card < MaxCards; ++card) {
        std::string rbt = ini.String("Cards", CardKey("Rbt", card));
        if (!rbt.empty())
            knobs.RbtFile[card] = rbt;
        if (auto status = ini.Number("Status", CardKey("Card", card)))
            knobs.CardStatus[card] = static_cast<std::int32_t>(*status);
        if (auto rate = ini.Number("Inputs", CardKey("DigitalRate", card)))
            knobs.DigitalRate[card] = static_cast<std::uint32_t>(*rate);
        if (auto connector = ini.Number("Inputs", CardKey("DigitalConnector", card)))
            knobs.DigitalConnector[card] = static_cast<int>(*connector);
    }
    if (auto overall = ini.Number("Status", "Overall"))
        knobs.OverallStatus = static_cast<std::int32_t>(*overall);
}

void ReadNames(const TKnobReader& ini, TSimKnobs& knobs) {
    static const char* const Side[2] = {"in", "out"};
    for (int side = 0; side < 2; ++side)
        for (int index = 0; index < MaxCards * SlotsPerCard; ++index) {
            // Keys are side.card.slot, split back from index 6*card+slot. Example: index 13 on the
            // input side gives key in.2.1.
            std::string key = std::string(Side[side]) + "." + std::to_string(index / 6) + "." +
                              std::to_string(index % 6);
            std::string name = ini.String("Names", key);
            if (!name.empty())
                knobs.Names[side][index] = name;
        }
}

std::string TracePath(const std::string& file) {
    // A path starting with / is kept as a host path; anything else names a file in the system
    // directory.
    if (file.empty() || file.front() == '/')
        return file;
    return win::HostPath(win::SystemDir() + "\\" + file);
}

} // namespace

std::optional<std::int64_t> ParseNumber(std::string_view text) {
    // The sign comes off first and the magnitude parses unsigned, so a negative number may reach
    // 2^63. -0x8000000000000000 gives the lowest int64, while 0x8000000000000000 is refused. A
    // second sign, as in "--5" or "0x-5", fails in from_chars.
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    if (hex)
        text.remove_prefix(2);
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, hex ? 16 : 10);
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    // The parse must reach the end of the text, so "12ab" is refused rather than read as 12.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        magnitude > limit)
        return std::nullopt;
    // The negation is done in unsigned arithmetic, so 2^63 avoids signed overflow.
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

TDeviceSet TDeviceSet::Parse(const std::string& text) {
    TDeviceSet set;
    // Each item splits at dots into side, card and slot. Short items get empty parts, which fail
    // PatternNumber, and items with more than three parts are dropped, so only the bad item is
    // lost. Example: "OUT.*.0" gives output, any card, slot 0; "in.1" is dropped.
    for (std::string item : SplitList(text)) {
        std::replace(item.begin(), item.end(), '.', ' ');
        std::vector<std::string> parts = Words(item);
        parts.resize(std::max<std::size_t>(parts.size(), 3));
        std::string side = Lower(parts[0]);
        const std::string& card = parts[1];
        const std::string& slot = parts[2];
        int sideValue = side == "in" ? 0 : side == "out" ? 1 : -1;
        auto cardValue = PatternNumber(card);
        auto slotValue = PatternNumber(slot);
        bool sideKnown = side == "in" || side == "out" || side == "*";
        if (sideKnown && cardValue && slotValue && parts.size() == 3)
            set.FPatterns.push_back({sideValue, *cardValue, *slotValue});
    }
    return set;
}

bool TDeviceSet::Contains(bool output, int card, int slot) const {
    int side = output ? 1 : 0;
    // A device matches when some pattern agrees in all three fields; -1 matches every value.
    return std::any_of(FPatterns.begin(), FPatterns.end(), [&](const TPattern& p) {
        return (p.Side < 0 || p.Side == side) && (p.Card < 0 || p.Card == card) &&
               (p.Slot < 0 || p.Slot == slot);
    });
}

TCommandSet TCommandSet::Parse(const std::string& text) {
    TCommandSet set;
    for (const std::string& item : SplitList(text)) {
        // A "*" anywhere matches every command. Other words are stored lowercase, and Contains
        // lowers its argument too, so case does not matter.
        if (item == "*")
            set.FAll = true;
        else
            set.FWords.push_back(Lower(item));
    }
    return set;
}

bool TCommandSet::Contains(const std::string& command) const {
    return FAll || std::find(FWords.begin(), FWords.end(), Lower(command)) != FWords.end();
}

std::string KnobFilePath() {
    return win::HostPath(win::SystemDir() + "\\vexlsim.ini");
}

TSimKnobs ReadKnobs() {
    TKnobReader ini(KnobFilePath());
    TSimKnobs knobs;
    ReadCards(ini, knobs);
    if (auto answer = ini.Number("Config", "Reconfigurable"))
        knobs.Reconfigurable = static_cast<std::uint32_t>(*answer);
    // Any nonzero value counts as true.
    if (auto fails = ini.Number("Config", "SetconfigFails"))
        knobs.SetconfigFails = *fails != 0;
    knobs.Hang = TCommandSet::Parse(ini.String("Config", "Hang"));
    knobs.Die = TCommandSet::Parse(ini.String("Config", "Die"));
    knobs.DieAfter = TCommandSet::Parse(ini.String("Config", "DieAfter"));
    if (auto seconds = ini.Number("Config", "HangSeconds"))
        knobs.HangSeconds = static_cast<int>(std::clamp<std::int64_t>(*seconds, 0, 3600));
    knobs.RefuseOpen = TDeviceSet::Parse(ini.String("Refuse", "Open"));
    knobs.RefuseMeterStart = TDeviceSet::Parse(ini.String("Refuse", "MeterStart"));
    knobs.RefuseSetMonitor = TDeviceSet::Parse(ini.String("Refuse", "SetMonitor"));
    ReadNames(ini, knobs);
    knobs.TraceFile = TracePath(ini.String("Trace", "File"));
    return knobs;
}

} // namespace simcard
