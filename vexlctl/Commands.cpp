#include "Commands.h"

#include "Meter.h"
#include "MixerState.h"
#include "Presets.h"
#include "SettingKeys.h"

#include "driverlink/AbortException.h"
#include "driverlink/CardDiscovery.h"
#include "win/timers.h"
#include "win/wave.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>

using namespace driverlink;

namespace vexlctl {

namespace {

struct TOptions {
    std::optional<int> Card; // CardIndex
    bool Json = false;
    bool Once = false;
    bool Help = false;
    TArguments Rest;
};

// The options a command allows, by name: "--card", "--json", "--once".
TOptions ParseOptions(const std::string& command, const TArguments& arguments,
                      std::initializer_list<std::string_view> allowed) {
    auto allows = [&](std::string_view option) {
        return std::find(allowed.begin(), allowed.end(), option) != allowed.end();
    };
    TOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.Help = true;
        } else if (argument == "--json" && allows(argument)) {
            options.Json = true;
        } else if (argument == "--once" && allows(argument)) {
            options.Once = true;
        } else if ((argument == "--card" || argument.starts_with("--card=")) && allows("--card")) {
            std::string number = argument == "--card" ? "" : argument.substr(7);
            if (argument == "--card") {
                if (++i == arguments.size())
                    throw EUsage("--card needs a card number", command);
                number = arguments[i];
            }
            if (number.size() != 1 || number[0] < '1' || number[0] > '0' + MaxCards)
                throw EUsage("--card takes a card number from 1 to 4, not \"" + number + "\"",
                             command);
            options.Card = number[0] - '1';
        } else if (argument.starts_with("-") && argument.size() > 1) {
            throw EUsage("unknown option \"" + argument + "\"", command);
        } else {
            options.Rest.push_back(argument);
        }
    }
    return options;
}

int ShowHelp(const std::string& command) {
    std::fputs(HelpText(command), stdout);
    return ExitDone;
}

std::string Hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Finds the cards; raises EDriverFailed when there is none.
const CardDeviceTable& Discover() {
    try {
        DiscoverCards();
    } catch (const EConvertError& error) {
        throw EDriverFailed(std::string("the card's devices cannot be told apart: ") +
                            error.what());
    }
    if (!Cards().DriverAvailable)
        throw EDriverFailed("no Vexlor card found");
    return Cards();
}

// The cards a command works on: the one of --card, or every card.
std::vector<int> ChosenCards(const std::string& command, const TOptions& options) {
    const int count = Discover().CardCount;
    if (options.Card && *options.Card >= count)
        throw EUsage(CardName(*options.Card) + " is not installed (" + std::to_string(count) +
                         (count == 1 ? " card)" : " cards)"),
                     command);
    if (options.Card)
        return {*options.Card};
    std::vector<int> cards;
    for (int card = 0; card < count; ++card)
        cards.push_back(card);
    return cards;
}

settings::DriverSettingsRecord ReadDriverSettings() {
    settings::DriverSettingsRecord record;
    if (!settings::GetConfig(record))
        throw EDriverFailed("the driver settings cannot be read");
    return record;
}

TCardSettings ReadCard(int card, const settings::DriverSettingsRecord& record) {
    TCardLink link(card);
    return TCardSettings{link.Read(), record.Blocks[card]};
}

// Reads the mixer's records of a card, changes them and sends those the assignments touch.
void ChangeMixer(int card, std::span<const TAssignment> assignments) {
    TCardLink link(card);
    TCardSettings settings{link.Read(), {}};
    TMixerRecordSet touched{};
    Apply(assignments, settings, touched);
    link.Write(settings.Mixer, touched);
}

// The card's block of `record` with the assignments' driver settings. Raises EUsage when the
// result is a block the settings dialog would never write.
settings::CardSettingsBlock ChangedBlock(const std::string& command, int card,
                                         const settings::DriverSettingsRecord& record,
                                         std::span<const TAssignment> assignments) {
    TCardSettings changed{{}, record.Blocks[card]};
    TMixerRecordSet touched{};
    Apply(assignments, changed, touched);
    if (auto problem = BlockProblem(changed.Block))
        throw EUsage(CardName(card) + ": " + *problem + "\nvexlctl: nothing was changed", command);
    return changed.Block;
}

// Writes a card's block the way the settings dialog applies it, and fails as it does.
void ApplyBlock(settings::DriverSettingsRecord& record, int card,
                const settings::CardSettingsBlock& block) {
    switch (settings::ApplyCardBlock(record, card, block)) {
    case settings::TApplyResult::NotNow:
        throw EDriverFailed("the driver settings cannot be changed now: quit every application "
                            "that uses the card first; nothing was changed");
    case settings::TApplyResult::WriteFailed:
        throw EDriverFailed("the driver did not take the settings of " + CardName(card));
    default:
        break;
    }
}

bool TouchesDriverSettings(std::span<const TAssignment> assignments) {
    return std::any_of(assignments.begin(), assignments.end(),
                       [](const TAssignment& a) { return a.Key->Record == TMixerRecord::Config; });
}

// --- list ------------------------------------------------------------------------------------

std::string DeviceText(bool output, win::UINT device) {
    if (device == NoDevice)
        return "-";
    char name[win::MAXPNAMELEN + 1] = {};
    bool known = false;
    if (output) {
        win::WAVEOUTCAPSA caps{};
        known = win::waveOutGetDevCapsA(device, &caps, sizeof caps) == 0;
        std::copy(std::begin(caps.szPname), std::end(caps.szPname), name);
    } else {
        win::WAVEINCAPSA caps{};
        known = win::waveInGetDevCapsA(device, &caps, sizeof caps) == 0;
        std::copy(std::begin(caps.szPname), std::end(caps.szPname), name);
    }
    return std::to_string(device) + (known ? " \"" + std::string(name) + "\"" : "");
}

constexpr const char* SlotNames[SlotsPerCard] = {"analog",   "digital",  "adat 1-2",
                                                 "adat 3-4", "adat 5-6", "adat 7-8"};

// --- show ------------------------------------------------------------------------------------

std::string RateText(std::uint32_t rate) {
    return rate == 0 ? "no lock" : std::to_string(rate) + " Hz";
}

// The words of a card's block that no key stands for, by name: the removal marker (card 1's
// block only; in the others that word is unplaced) and the unplaced words as "unplaced.OFFSET".
std::vector<std::pair<std::string, std::uint32_t>>
OtherWords(int card, const settings::CardSettingsBlock& block) {
    using Block = settings::CardSettingsBlock;
    std::vector<std::pair<std::string, std::uint32_t>> words;
    words.emplace_back(card == 0 ? "RemovalMarker" : "unplaced.0", block.RemovalMarker);
    for (std::size_t i = 0; i < Block::UnplacedOffsets.size(); ++i)
        words.emplace_back("unplaced." + std::to_string(Block::UnplacedOffsets[i]),
                           block.Unplaced[i]);
    return words;
}

void ShowText(int card, const TCardSettings& settings) {
    std::printf("%s (devnode %s)\n", CardName(card).c_str(),
                Hex8(Cards().CardDevnodes[card]).c_str());
    auto show = [](const TSettingKey& key, int value) {
        std::string shown = key.Format(value);
        if (key.IsGain)
            shown += " (" + GainDecibelText(value) + ")";
        std::printf("  %s = %s\n", key.Name, shown.c_str());
    };
    for (const TSettingKey& key : SettingKeys())
        if (key.Record != TMixerRecord::Config)
            show(key, key.Get(settings));
    std::printf("  din.rate = %s\n", RateText(settings.Mixer.DigitalRate).c_str());
    for (const TSettingKey& key : ConfigKeys())
        show(key, key.Get(settings));
    for (const auto& [name, word] : OtherWords(card, settings.Block))
        std::printf("  config.%s = %s\n", name.c_str(), Hex8(word).c_str());
}

std::string JsonText(int card, const TCardSettings& settings) {
    std::ostringstream json;
    json << "    {\"card\": " << card + 1 << ", \"devnode\": \"" << Hex8(Cards().CardDevnodes[card])
         << "\", \"settings\": {";
    const char* separator = "\n";
    for (const TSettingKey& key : SettingKeys()) {
        const int value = key.Get(settings);
        json << separator << "      \"" << key.Name << "\": ";
        if (key.IsGain) {
            char decibels[32];
            std::snprintf(decibels, sizeof decibels, "%.1f", GainDecibels(value));
            json << "{\"position\": " << value << ", \"dB\": " << decibels << "}";
        } else if (!key.Choices.empty() && key.Format(value) != std::to_string(value)) {
            json << "\"" << key.Format(value) << "\"";
        } else {
            json << value;
        }
        separator = ",\n";
    }
    json << separator << "      \"din.rate\": " << settings.Mixer.DigitalRate
         << ",\n      \"din.lock\": " << (settings.Mixer.DigitalRate != 0 ? "true" : "false");
    const char* unplaced = ",\n      \"config.unplaced\": {";
    for (const auto& [name, word] : OtherWords(card, settings.Block)) {
        if (name.starts_with("unplaced.")) {
            json << unplaced << "\"" << name.substr(9) << "\": \"" << Hex8(word) << "\"";
            unplaced = ", ";
        } else {
            json << ",\n      \"config." << name << "\": \"" << Hex8(word) << "\"";
        }
    }
    json << "}\n    }}";
    return json.str();
}

// --- meter -----------------------------------------------------------------------------------

std::atomic<bool> StopRequested{false};

extern "C" void RequestStop(int) {
    StopRequested = true;
}

std::string LevelText(const TChannelLevel& level) {
    return DecibelsFullScale(level.Peak) + "/" + DecibelsFullScale(level.Hold) + "/" +
           std::to_string(level.Overs);
}

std::string MeterLine(const TCardMeter& meter) {
    std::string line = "card=" + std::to_string(meter.Card() + 1);
    for (const TDeviceLevels& device : meter.Devices()) {
        std::string name = device.Name;
        std::replace(name.begin(), name.end(), ' ', '.');
        line += " " + name + ".L=" + LevelText(device.Channels[0]) + " " + name +
                ".R=" + LevelText(device.Channels[1]);
    }
    return line;
}

// The table of one card on a terminal: one row per device, left and right side by side.
int PrintMeterTable(const TCardMeter& meter) {
    std::printf("%-14s %7s %7s %5s   %7s %7s %5s\x1b[K\n", CardName(meter.Card()).c_str(), "L peak",
                "hold", "overs", "R peak", "hold", "overs");
    for (const TDeviceLevels& device : meter.Devices()) {
        const TChannelLevel& left = device.Channels[0];
        const TChannelLevel& right = device.Channels[1];
        std::printf("  %-12s %7s %7s %5d   %7s %7s %5d\x1b[K\n", device.Name,
                    DecibelsFullScale(left.Peak).c_str(), DecibelsFullScale(left.Hold).c_str(),
                    left.Overs, DecibelsFullScale(right.Peak).c_str(),
                    DecibelsFullScale(right.Hold).c_str(), right.Overs);
    }
    return 1 + MeteredDevices;
}

constexpr win::DWORD MeterReadMs = 100;

void MeterOnTerminal(std::vector<std::unique_ptr<TCardMeter>>& meters) {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    int lines = 0;
    while (!StopRequested) {
        win::Sleep(MeterReadMs);
        if (lines > 0)
            std::printf("\x1b[%dA", lines);
        lines = 0;
        for (auto& meter : meters) {
            meter->Read(win::GetTickCount());
            lines += PrintMeterTable(*meter);
        }
        std::fflush(stdout);
    }
}

// --- preset ----------------------------------------------------------------------------------

std::string PresetName(const TOptions& options, std::size_t count) {
    if (options.Rest.size() != count + 1)
        throw EUsage(count == 1 ? "preset " + options.Rest[0] + " takes one preset name"
                                : "preset " + options.Rest[0] + " takes no name",
                     "preset");
    if (count == 0)
        return {};
    const std::string& name = options.Rest[1];
    if (auto problem = PresetNameProblem(name))
        throw EUsage("\"" + name + "\": " + *problem, "preset");
    return name;
}

std::string ReadPresetFile(const std::string& name) {
    const auto file = PresetFile(name);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("there is no preset \"" + name + "\" (" + file.string() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int PresetSave(const std::string& name) {
    const int count = Discover().CardCount;
    const settings::DriverSettingsRecord record = ReadDriverSettings();
    std::vector<TCardSettings> cards;
    for (int card = 0; card < count; ++card)
        cards.push_back(ReadCard(card, record));
    WriteFileAtomically(PresetFile(name), FormatPreset(cards));
    std::printf("saved preset \"%s\" (%zu %s)\n", name.c_str(), cards.size(),
                cards.size() == 1 ? "card" : "cards");
    return ExitDone;
}

std::string CardList(const std::vector<int>& cards) {
    std::string list;
    for (int card : cards)
        list += (list.empty() ? "" : ", ") + std::to_string(card + 1);
    return list;
}

int PresetLoad(const std::string& name) {
    // The whole file is checked before anything reaches the driver.
    auto parsed = ParsePreset(ReadPresetFile(name));
    if (auto* message = std::get_if<std::string>(&parsed))
        throw std::runtime_error("the preset \"" + name +
                                 "\" is damaged, nothing was changed: " + *message);
    const TPreset& preset = std::get<TPreset>(parsed);
    const int count = Discover().CardCount;
    std::vector<int> applied, skipped;
    for (const auto& [card, assignments] : preset.Cards)
        (card < count ? applied : skipped).push_back(card);
    // The driver settings first, each card's block only when the preset changes it, so that a
    // preset that changes only the mixer loads also while the card is in use.
    settings::DriverSettingsRecord record = ReadDriverSettings();
    const settings::DriverSettingsRecord before = record;
    std::map<int, settings::CardSettingsBlock> blocks;
    for (int card : applied)
        blocks[card] = ChangedBlock("preset", card, before, preset.Cards.at(card));
    for (const auto& [card, block] : blocks)
        if (block != before.Blocks[card])
            ApplyBlock(record, card, block);
    for (int card : applied)
        ChangeMixer(card, preset.Cards.at(card));
    std::printf("loaded preset \"%s\" on %s %s\n", name.c_str(),
                applied.size() == 1 ? "card" : "cards", CardList(applied).c_str());
    if (!skipped.empty())
        std::printf("skipped %s %s of the preset: %d %s installed\n",
                    skipped.size() == 1 ? "card" : "cards", CardList(skipped).c_str(), count,
                    count == 1 ? "card is" : "cards are");
    return ExitDone;
}

int PresetDelete(const std::string& name) {
    std::error_code error;
    if (!std::filesystem::remove(PresetFile(name), error)) {
        if (error)
            throw std::runtime_error("cannot delete the preset \"" + name +
                                     "\": " + error.message());
        throw std::runtime_error("there is no preset \"" + name + "\"");
    }
    return ExitDone;
}

} // namespace

int ListCommand(const TArguments& arguments) {
    const TOptions options = ParseOptions("list", arguments, {});
    if (options.Help)
        return ShowHelp("list");
    if (!options.Rest.empty())
        throw EUsage("list takes no arguments", "list");
    const CardDeviceTable& table = Discover();
    for (int card = 0; card < table.CardCount; ++card) {
        std::printf("%s  devnode %s\n", CardName(card).c_str(),
                    Hex8(table.CardDevnodes[card]).c_str());
        for (int slot = 0; slot < SlotsPerCard; ++slot) {
            const int index = SlotsPerCard * card + slot;
            std::printf("  %-9s in %-28s out %s\n", SlotNames[slot],
                        DeviceText(false, table.InputDevices[index]).c_str(),
                        DeviceText(true, table.OutputDevices[index]).c_str());
        }
    }
    return ExitDone;
}

int ShowCommand(const TArguments& arguments) {
    const TOptions options = ParseOptions("show", arguments, {"--card", "--json"});
    if (options.Help)
        return ShowHelp("show");
    if (!options.Rest.empty())
        throw EUsage("show takes no arguments besides its options", "show");
    std::vector<std::string> shown;
    const std::vector<int> cards = ChosenCards("show", options);
    const settings::DriverSettingsRecord record = ReadDriverSettings();
    for (int card : cards) {
        const TCardSettings settings = ReadCard(card, record);
        if (options.Json)
            shown.push_back(JsonText(card, settings));
        else
            ShowText(card, settings);
    }
    if (options.Json) {
        std::printf("{\"cards\": [\n");
        for (std::size_t i = 0; i < shown.size(); ++i)
            std::printf("%s%s\n", shown[i].c_str(), i + 1 < shown.size() ? "," : "");
        std::printf("]}\n");
    }
    return ExitDone;
}

int SetCommand(const TArguments& arguments) {
    const TOptions options = ParseOptions("set", arguments, {"--card"});
    if (options.Help)
        return ShowHelp("set");
    if (!options.Card)
        throw EUsage("set needs --card N", "set");
    if (options.Rest.empty())
        throw EUsage("set needs at least one KEY=VALUE", "set");
    // Every value is checked before anything reaches the driver.
    std::vector<TAssignment> assignments;
    std::string problems;
    for (const std::string& text : options.Rest) {
        auto assignment = ParseAssignment(text);
        if (auto* message = std::get_if<std::string>(&assignment))
            problems += (problems.empty() ? "" : "\nvexlctl: ") + *message;
        else
            assignments.push_back(std::get<TAssignment>(assignment));
    }
    if (!problems.empty())
        throw EUsage(problems + "\nvexlctl: nothing was changed", "set");
    const int card = ChosenCards("set", options).front();
    if (TouchesDriverSettings(assignments)) {
        settings::DriverSettingsRecord record = ReadDriverSettings();
        ApplyBlock(record, card, ChangedBlock("set", card, record, assignments));
    }
    ChangeMixer(card, assignments);
    return ExitDone;
}

int MeterCommand(const TArguments& arguments) {
    const TOptions options = ParseOptions("meter", arguments, {"--card", "--once"});
    if (options.Help)
        return ShowHelp("meter");
    if (!options.Rest.empty())
        throw EUsage("meter takes no arguments besides its options", "meter");
    std::vector<std::unique_ptr<TCardMeter>> meters;
    for (int card : ChosenCards("meter", options))
        meters.push_back(std::make_unique<TCardMeter>(card));
    if (options.Once || !::isatty(STDOUT_FILENO)) {
        win::Sleep(MeterReadMs);
        for (auto& meter : meters) {
            meter->Read(win::GetTickCount());
            std::printf("%s\n", MeterLine(*meter).c_str());
        }
        return ExitDone;
    }
    MeterOnTerminal(meters);
    return ExitDone;
}

int PresetCommand(const TArguments& arguments) {
    const TOptions options = ParseOptions("preset", arguments, {});
    if (options.Help)
        return ShowHelp("preset");
    if (options.Rest.empty())
        throw EUsage("preset needs save, load, list or delete", "preset");
    const std::string& action = options.Rest[0];
    if (action == "list") {
        PresetName(options, 0);
        for (const std::string& name : PresetNames())
            std::printf("%s\n", name.c_str());
        return ExitDone;
    }
    if (action == "save")
        return PresetSave(PresetName(options, 1));
    if (action == "load")
        return PresetLoad(PresetName(options, 1));
    if (action == "delete")
        return PresetDelete(PresetName(options, 1));
    throw EUsage("unknown preset action \"" + action + "\" (save, load, list or delete)", "preset");
}

} // namespace vexlctl
