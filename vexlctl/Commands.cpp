/*
 * Carries out the vexlctl commands list, show, set, meter and preset on top of card discovery, the
 * mixer model and the driver settings record. Each command parses its arguments with ParseOptions,
 * which admits only the options that command names, then finds its cards through Discover and
 * ChosenCards. set and preset load check every value first, then write inside RunChanges, which
 * takes the settings write lock and passes a TChanges log to ChangeBlock and ChangeMixer, so a
 * failure half-way can be put back and reported. Output is plain text or JSON built by hand.
 */
#include "Commands.h"

#include "Meter.h"
#include "Presets.h"
#include "SettingKeys.h"
#include "model/CardModel.h"

#include "driverlink/AbortException.h"
#include "driverlink/CardDiscovery.h"
#include "platform/win/timers.h"
#include "platform/win/wave.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>

using namespace driverlink;

namespace vexlctl {

namespace {

// Card is zero-based and absent when every card is meant. Rest keeps the words that are not
// options, in their order.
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
        // --help and -h are accepted by every command, whether or not they appear in the allowed
        // list.
        if (argument == "--help" || argument == "-h") {
            options.Help = true;
        } else if (argument == "--json" && allows(argument)) {
            options.Json = true;
        } else if (argument == "--once" && allows(argument)) {
            options.Once = true;
        } else if ((argument == "--card" || argument.starts_with("--card=")) && allows("--card")) {
            // "--card=3" yields "3" after the seven-character prefix. "--card 3" takes the
            // following argument instead.
            std::string number = argument == "--card" ? "" : argument.substr(7);
            if (argument == "--card") {
                if (++i == arguments.size())
                    throw EUsage("--card needs a card number", command);
                number = arguments[i];
            }
            // Only a single digit from 1 up to MaxCards passes: "10" fails on its length, "0" on
            // the range.
            if (number.size() != 1 || number[0] < '1' || number[0] > '0' + MaxCards)
                throw EUsage("--card takes a card number from 1 to 4, not \"" + number + "\"",
                             command);
            // Stored zero-based, so "2" becomes 1.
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

// For example, 255 gives "0x000000FF".
std::string Hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// A JSON string: quoted, with quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned char>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// The cards' JSON objects as one document: {"cards": [...]}.
std::string JsonCards(const std::vector<std::string>& cards) {
    // Every element but the last gets a comma. No cards give {"cards": [ followed by an empty line
    // and ]}.
    std::string json = "{\"cards\": [\n";
    for (std::size_t i = 0; i < cards.size(); ++i)
        json += cards[i] + (i + 1 < cards.size() ? ",\n" : "\n");
    return json + "]}\n";
}

void PrintJsonCards(const std::vector<std::string>& cards) {
    std::fputs(JsonCards(cards).c_str(), stdout);
}

// Finds the cards; raises EDriverFailed when there is none.
const CardDeviceTable& Discover() {
    try {
        // Discovery's conversion error becomes EDriverFailed, so callers handle a single failure
        // type.
        DiscoverCards();
    } catch (const EConvertError& error) {
        throw EDriverFailed(std::string("the card's devices cannot be told apart: ") +
                            error.what());
    }
    if (!Cards().DriverAvailable)
        throw EDriverFailed("no Vexlor card found (\"vexlor-sim install\" sets up the simulated "
                            "card)");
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
    // A failed GetConfig becomes EDriverFailed instead of letting a default record pass on.
    if (!settings::GetConfig(record))
        throw EDriverFailed("the driver settings cannot be read");
    return record;
}

// The mixer state comes through a new link for this card, and the block comes from a record read
// once by the caller, so several cards share that one read.
TCardSettings ReadCard(int card, const settings::DriverSettingsRecord& record) {
    TCardLink link(card);
    return TCardSettings{link.Read(), record.Blocks[card]};
}

// The driver holds something else than was just written: another program wrote at the same
// time. What the command changed stays; the message lists it.
class EChangedMeanwhile : public EDriverFailed {
public:
    using EDriverFailed::EDriverFailed;
};

// The driver may or may not have taken the last change: its outcome is unknown.
class EOutcomeUnknown : public EDriverFailed {
public:
    using EDriverFailed::EDriverFailed;
};

// What a command has changed so far, each change with the way to put it back, and the cards'
// mixers the changes went through (their links kept until the command ends, for putting back).
class TChanges {
public:
    model::TMixerModel& Mixers() { return FMixers; }

    // Called only after a write reached the driver, so the log never asks to put back something
    // that was never sent.
    void Add(std::string what, std::function<void()> undo) {
        FDone.emplace_back(std::move(what), std::move(undo));
    }

    // Puts back every change, the last first; says what became of them. `more` tells that a
    // change beside them may have happened.
    std::string PutBack(bool more) {
        if (FDone.empty())
            return more ? "nothing else was changed" : "nothing was changed";
        std::vector<std::string> staying;
        for (auto change = FDone.rbegin(); change != FDone.rend(); ++change) {
            try {
                change->second();
            } catch (const std::exception&) {
                staying.insert(staying.begin(), change->first);
            }
        }
        FDone.clear();
        if (staying.empty())
            return "what the command had changed was put back";
        return "these changes could not be put back and stay: " + List(staying);
    }

    // Lists the changes without undoing them, in the order they were made.
    std::string Applied() const {
        std::vector<std::string> applied;
        for (const auto& change : FDone)
            applied.push_back(change.first);
        return applied.empty() ? "nothing else was changed" : "applied: " + List(applied);
    }

private:
    static std::string List(const std::vector<std::string>& items) {
        std::string list;
        for (const std::string& item : items)
            list += (list.empty() ? "" : ", ") + item;
        return list;
    }

    model::TMixerModel FMixers;
    std::vector<std::pair<std::string, std::function<void()>>> FDone;
};

// Runs the changes of a command under the settings write lock. When the driver refuses or fails
// half-way, what the command changed before is put back and the message says so; when something
// else changed the driver meanwhile, the message lists what was applied.
void RunChanges(const std::function<void(TChanges&)>& body) {
    // The lock object lives until RunChanges returns or throws, covering the whole body and any
    // putting back.
    const settings::TSettingsWriteLock turn;
    if (!turn.Held())
        throw EDriverFailed("another writer of the card's settings cannot be kept out: the lock "
                            "file in the system folder cannot be opened; nothing was changed");
    TChanges changes;
    try {
        body(changes);
    } catch (const EChangedMeanwhile& failure) {
        throw EDriverFailed(std::string(failure.what()) + "; " + changes.Applied());
    } catch (const EOutcomeUnknown& failure) {
        throw EDriverFailed(std::string(failure.what()) + "; " + changes.PutBack(true));
    } catch (const EDriverFailed& failure) {
        throw EDriverFailed(std::string(failure.what()) + "; " + changes.PutBack(false));
    }
}

// Reads the mixer's records of a card, changes them, sends those the assignments touch and reads
// them back.
void ChangeMixer(TChanges& changes, int card, std::span<const TAssignment> assignments) {
    model::TMixerModel& mixers = changes.Mixers();
    // A fresh read, so each undo restores what the driver held just before this command.
    const TMixerState before = mixers.Read(card);
    TCardSettings settings{before, {}};
    // touched marks the records the assignments changed. The Config record is skipped below
    // because driver settings go through ChangeBlock.
    TMixerRecordSet touched{};
    Apply(assignments, settings, touched);
    std::vector<TMixerRecord> sent;
    for (int index = 0; index < MixerRecordCount; ++index) {
        const auto record = static_cast<TMixerRecord>(index);
        if (!touched[static_cast<std::size_t>(index)] || record == TMixerRecord::Config)
            continue;
        mixers.Write(card, settings.Mixer, record);
        changes.Add(RecordName(record) + " of " + CardName(card),
                    [&mixers, card, before, record] { mixers.Write(card, before, record); });
        sent.push_back(record);
    }
    if (sent.empty())
        return;
    // Read back once, after every write. A sent record whose packed value differs from what was
    // sent means another writer, for example 0x00000010 sent and 0x00000020 read.
    const TMixerState after = mixers.Read(card);
    for (TMixerRecord record : sent)
        if (PackedRecord(after, record) != PackedRecord(settings.Mixer, record))
            throw EChangedMeanwhile(RecordName(record) + " of " + CardName(card) +
                                    " read back as " + Hex8(PackedRecord(after, record)) +
                                    " instead of " + Hex8(PackedRecord(settings.Mixer, record)) +
                                    ": another program changed it at the same time");
}

// The card's block of `record` with the assignments' driver settings.
settings::CardSettingsBlock ChangedBlock(int card, const settings::DriverSettingsRecord& record,
                                         std::span<const TAssignment> assignments) {
    // Only the block matters here, so the mixer part starts empty and touched is discarded.
    TCardSettings changed{{}, record.Blocks[card]};
    TMixerRecordSet touched{};
    Apply(assignments, changed, touched);
    return changed.Block;
}

// Raises EUsage when a block that is to change is one the settings dialog would never write.
void CheckBlock(const std::string& command, int card, const settings::CardSettingsBlock& block) {
    if (auto problem = BlockProblem(block))
        throw EUsage(CardName(card) + ": " + *problem + "\nvexlctl: nothing was changed", command);
}

// Writes a card's block the way the settings dialog applies it, and checks it read back.
void ChangeBlock(TChanges& changes, settings::DriverSettingsRecord& record, int card,
                 const settings::CardSettingsBlock& block) {
    // Copied before ApplyCardBlock, which updates record in place.
    const settings::CardSettingsBlock before = record.Blocks[card];
    const std::string what = "the driver settings of " + CardName(card);
    // Putting back reads the record again: `record` holds this block also when the write failed.
    auto putBack = [card, before, what] {
        settings::DriverSettingsRecord now;
        if (!settings::GetConfig(now) ||
            settings::ApplyCardBlock(now, card, before) != settings::TApplyResult::Applied ||
            now.Blocks[card] != before)
            throw EDriverFailed(what + " cannot be put back");
    };
    switch (settings::ApplyCardBlock(record, card, block)) {
    // Refused before any write, so nothing is added to the log.
    case settings::TApplyResult::NotNow:
        throw EDriverFailed("the driver settings cannot be changed now: quit every application "
                            "that uses the card first");
    case settings::TApplyResult::WriteFailed:
        // The configuration process ended without saying it was done: it may have stored the
        // record or not.
        throw EOutcomeUnknown("the driver did not confirm " + what +
                              ": whether they changed is unknown (vexlctl show --card " +
                              std::to_string(card + 1) + " shows what the driver holds)");
    // The undo is logged before throwing, so RunChanges puts this write back along with the
    // earlier ones.
    case settings::TApplyResult::WrittenNotRead:
        changes.Add(what, putBack);
        throw EDriverFailed(what + " were written but cannot be read back to check them");
    case settings::TApplyResult::Applied:
        changes.Add(what, putBack);
        // After Applied, record holds what was read back, so a difference from block shows that
        // someone else wrote meanwhile.
        if (record.Blocks[card] != block)
            throw EChangedMeanwhile(what + " read back differently from what was written: "
                                           "another program changed them at the same time");
        break;
    }
}

// Any key of the Config record means the driver settings block has to be written.
bool TouchesDriverSettings(std::span<const TAssignment> assignments) {
    return std::any_of(assignments.begin(), assignments.end(),
                       [](const TAssignment& a) { return a.Key->Record == TMixerRecord::Config; });
}

// --- list ------------------------------------------------------------------------------------

constexpr const char* SlotNames[SlotsPerCard] = {"analog",   "digital",  "adat 1-2",
                                                 "adat 3-4", "adat 5-6", "adat 7-8"};

// The name of a waveIn or waveOut device, or nothing when the system does not tell it.
std::optional<std::string> DeviceName(bool output, win::UINT device) {
    // One byte longer than szPname and zero-filled, so the name ends in a NUL even when szPname is
    // full.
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
    // A failed capability query gives no name, so the text shows just the number, for example 3,
    // instead of 3 followed by the quoted name.
    return known ? std::optional<std::string>(name) : std::nullopt;
}

std::string DeviceText(bool output, win::UINT device) {
    if (device == NoDevice)
        return "-";
    const auto name = DeviceName(output, device);
    return std::to_string(device) + (name ? " \"" + *name + "\"" : "");
}

std::string DeviceJson(bool output, win::UINT device) {
    if (device == NoDevice)
        return "null";
    const auto name = DeviceName(output, device);
    return "{\"id\": " + std::to_string(device) +
           ", \"name\": " + (name ? JsonString(*name) : "null") + "}";
}

// The device tables hold SlotsPerCard entries per card, so the entry for a slot is SlotsPerCard
// times the card index plus the slot.
std::string ListJson(const CardDeviceTable& table, int card) {
    std::string json = "    {\"card\": " + std::to_string(card + 1) + ", \"devnode\": \"" +
                       Hex8(table.CardDevnodes[card]) + "\", \"devices\": [";
    for (int slot = 0; slot < SlotsPerCard; ++slot) {
        const int index = SlotsPerCard * card + slot;
        json += std::string(slot == 0 ? "\n" : ",\n") + "      {\"device\": \"" + SlotNames[slot] +
                "\", \"in\": " + DeviceJson(false, table.InputDevices[index]) +
                ", \"out\": " + DeviceJson(true, table.OutputDevices[index]) + "}";
    }
    return json + "\n    ]}";
}

// --- show ------------------------------------------------------------------------------------

std::string RateText(std::uint32_t rate) {
    // A rate of 0 means no lock, and 48000 reads "48000 Hz".
    return rate == 0 ? "no lock" : std::to_string(rate) + " Hz";
}

// The words of a card's block that no key stands for, by name: the removal marker (card 1's
// block only; in the others that word is unplaced) and the unplaced words as "unplaced.OFFSET".
std::vector<std::pair<std::string, std::uint32_t>>
OtherWords(int card, const settings::CardSettingsBlock& block) {
    using Block = settings::CardSettingsBlock;
    std::vector<std::pair<std::string, std::uint32_t>> words;
    // The first word is called RemovalMarker only for the first card (index 0), and unplaced.0 for
    // every other card.
    words.emplace_back(card == 0 ? "RemovalMarker" : "unplaced.0", block.RemovalMarker);
    for (std::size_t i = 0; i < Block::UnplacedOffsets.size(); ++i)
        words.emplace_back("unplaced." + std::to_string(Block::UnplacedOffsets[i]),
                           block.Unplaced[i]);
    return words;
}

// Prints the mixer keys, then din.rate, then the config keys, then the remaining block words, each
// as an indented "name = value" line.
void ShowText(int card, const TCardSettings& settings) {
    std::printf("%s (devnode %s)\n", CardName(card).c_str(),
                Hex8(Cards().CardDevnodes[card]).c_str());
    auto show = [](const TSettingKey& key, int value) {
        std::string shown = key.Format(value);
        // Gain keys also show their position in decibels.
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
        // A gain key becomes an object holding the raw position and decibels to one decimal.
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
    // din.lock follows from the rate: any non-zero rate counts as locked.
    json << separator << "      \"din.rate\": " << settings.Mixer.DigitalRate
         << ",\n      \"din.lock\": " << (settings.Mixer.DigitalRate != 0 ? "true" : "false");
    // The unplaced words go into one object keyed by offset; the prefix "unplaced." is nine
    // characters, so "unplaced.12" becomes "12". The object opens with its first word, and the
    // removal marker stands on its own.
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

// The document of show --json for the cards.
std::string ShowJson(const std::vector<int>& cards) {
    // One record is read for every card shown, so all blocks come from the same state.
    const settings::DriverSettingsRecord record = ReadDriverSettings();
    std::vector<std::string> shown;
    for (int card : cards)
        shown.push_back(JsonText(card, ReadCard(card, record)));
    return JsonCards(shown);
}

// --- meter -----------------------------------------------------------------------------------

std::atomic<bool> StopRequested{false};

// The handler only sets the atomic flag, and the metering loop checks it between passes.
extern "C" void RequestStop(int) {
    StopRequested = true;
}

// Peak, hold and overs joined by slashes.
std::string LevelText(const TChannelLevel& level) {
    return DecibelsFullScale(level.Peak) + "/" + DecibelsFullScale(level.Hold) + "/" +
           std::to_string(level.Overs);
}

std::string MeterLine(const TCardMeter& meter) {
    std::string line = "card=" + std::to_string(meter.Card() + 1);
    for (const TDeviceLevels& device : meter.Devices()) {
        std::string name = device.Name;
        // A device name containing spaces is dotted so that each field stays one word.
        std::replace(name.begin(), name.end(), ' ', '.');
        line += " " + name + ".L=" + LevelText(device.Channels[0]) + " " + name +
                ".R=" + LevelText(device.Channels[1]);
    }
    return line;
}

// A peak in dBFS as JSON: a number with one decimal, null for silence.
std::string DecibelsJson(std::int32_t peak) {
    // Silence comes back as "-inf", which is not JSON, so it becomes null.
    const std::string text = DecibelsFullScale(peak);
    return text == "-inf" ? "null" : text;
}

std::string MeterJson(const TCardMeter& meter) {
    std::string json = "    {\"card\": " + std::to_string(meter.Card() + 1) + ", \"devices\": {";
    const char* separator = "\n";
    for (const TDeviceLevels& device : meter.Devices()) {
        json += separator + std::string("      ") + JsonString(device.Name) + ": {";
        for (int channel = 0; channel < 2; ++channel) {
            const TChannelLevel& level = device.Channels[channel];
            json += std::string(channel == 0 ? "\"L\"" : ", \"R\"") +
                    ": {\"peak\": " + DecibelsJson(level.Peak) +
                    ", \"hold\": " + DecibelsJson(level.Hold) +
                    ", \"overs\": " + std::to_string(level.Overs) + "}";
        }
        json += "}";
        separator = ",\n";
    }
    return json + "\n    }}";
}

// The table of one card on a terminal: one row per device, left and right side by side.
int PrintMeterTable(const TCardMeter& meter) {
    // ESC [K clears the rest of each line, so a shorter value leaves none of the old characters
    // behind when redrawn.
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
    // The count of lines printed, a header plus one per device, which the caller needs to move the
    // cursor back.
    return 1 + MeteredDevices;
}

constexpr win::DWORD MeterReadMs = 100;

void MeterOnTerminal(std::vector<std::unique_ptr<TCardMeter>>& meters) {
    // Zero-initialised: empty mask and no flags.
    struct sigaction action {};
    action.sa_handler = RequestStop;
    // A closed terminal (SIGHUP) ends the metering like Ctrl-C: the devices are stopped and
    // closed on the way out.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    // Each pass sleeps, moves the cursor up by the lines printed last time and prints over them.
    // The flag set by a signal ends the loop after the current pass, and the meters are destroyed
    // in MeterCommand.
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
    // Rest[0] is the action and count is how many names must follow it, so "preset load" without a
    // name, or "preset list x", is refused. Rest is never empty here because PresetCommand checked
    // it.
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
    // The error keeps its cause and adds which preset was meant.
    try {
        return ReadPresetText(PresetFile(name));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("the preset \"" + name + "\" cannot be loaded: " + error.what());
    }
}

int PresetSave(const std::string& name) {
    // Saves every installed card: the preset command allows no --card.
    const int count = Discover().CardCount;
    const settings::DriverSettingsRecord record = ReadDriverSettings();
    std::vector<TCardSettings> cards;
    for (int card = 0; card < count; ++card)
        cards.push_back(ReadCard(card, record));
    // The preset file is replaced through WriteFileAtomically.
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
    // Preset cards beyond the installed count are skipped. With cards 0 to 3 in the preset and two
    // installed, cards 1 and 2 are loaded and 3 and 4 are reported as skipped.
    for (const auto& [card, assignments] : preset.Cards)
        (card < count ? applied : skipped).push_back(card);
    RunChanges([&](TChanges& changes) {
        // The driver settings first, and only the blocks the preset changes: a preset that
        // changes only the mixer loads also while the card is in use, and a block that the
        // preset leaves alone is not judged.
        settings::DriverSettingsRecord record = ReadDriverSettings();
        std::map<int, settings::CardSettingsBlock> blocks;
        for (int card : applied) {
            const auto block = ChangedBlock(card, record, preset.Cards.at(card));
            // Only blocks that actually change are checked and written, and every check happens
            // before the first write.
            if (block != record.Blocks[card]) {
                CheckBlock("preset", card, block);
                blocks[card] = block;
            }
        }
        // Every block is written before any mixer change.
        for (const auto& [card, block] : blocks)
            ChangeBlock(changes, record, card, block);
        for (int card : applied)
            ChangeMixer(changes, card, preset.Cards.at(card));
    });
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
    // remove gives false both when there is no file (error unset) and when deletion failed (error
    // set).
    if (!std::filesystem::remove(PresetFile(name), error)) {
        if (error)
            throw std::runtime_error("cannot delete the preset \"" + name +
                                     "\": " + error.message());
        throw std::runtime_error("there is no preset \"" + name + "\"");
    }
    return ExitDone;
}

} // namespace

std::string StateDocument() {
    // Default options mean every installed card, the same as show --json.
    return ShowJson(ChosenCards("show", TOptions{}));
}

int InstalledCards() {
    return Discover().CardCount;
}

std::string MeterDocument(std::span<const std::unique_ptr<TCardMeter>> meters) {
    std::vector<std::string> cards;
    for (const auto& meter : meters)
        cards.push_back(MeterJson(*meter));
    return JsonCards(cards);
}

int ListCommand(const TArguments& arguments) {
    const TOptions options = ParseOptions("list", arguments, {"--json"});
    if (options.Help)
        return ShowHelp("list");
    if (!options.Rest.empty())
        throw EUsage("list takes no arguments besides its options", "list");
    // Discover raises when no card is found, so the loops below never run on an empty table.
    const CardDeviceTable& table = Discover();
    if (options.Json) {
        std::vector<std::string> cards;
        for (int card = 0; card < table.CardCount; ++card)
            cards.push_back(ListJson(table, card));
        PrintJsonCards(cards);
        return ExitDone;
    }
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
    const std::vector<int> cards = ChosenCards("show", options);
    if (options.Json) {
        std::fputs(ShowJson(cards).c_str(), stdout);
        return ExitDone;
    }
    const settings::DriverSettingsRecord record = ReadDriverSettings();
    for (int card : cards)
        ShowText(card, ReadCard(card, record));
    return ExitDone;
}

int SetCommand(const TArguments& arguments) {
    // The arguments are parsed here only to notice --help. ApplySettings parses them again, so it
    // also works for callers that skip this step.
    if (ParseOptions("set", arguments, {"--card"}).Help)
        return ShowHelp("set");
    ApplySettings(arguments);
    return ExitDone;
}

void ApplySettings(const TArguments& arguments) {
    const TOptions options = ParseOptions("set", arguments, {"--card"});
    if (!options.Card)
        throw EUsage("set needs --card N", "set");
    if (options.Rest.empty())
        throw EUsage("set needs at least one KEY=VALUE", "set");
    // Every value is checked before anything reaches the driver.
    std::vector<TAssignment> assignments;
    std::string problems;
    // Every KEY=VALUE is checked, and all problems are collected, each after the first on its own
    // "vexlctl: " line. A key given twice is one of them.
    for (const std::string& text : options.Rest) {
        auto assignment = ParseAssignment(text);
        std::string problem;
        if (auto* message = std::get_if<std::string>(&assignment))
            problem = *message;
        else if (Assigns(assignments, std::get<TAssignment>(assignment).Key))
            problem = std::string(std::get<TAssignment>(assignment).Key->Name) + " is given twice";
        else
            assignments.push_back(std::get<TAssignment>(assignment));
        if (!problem.empty())
            problems += (problems.empty() ? "" : "\nvexlctl: ") + problem;
    }
    if (!problems.empty())
        throw EUsage(problems + "\nvexlctl: nothing was changed", "set");
    // --card is set here, so ChosenCards returns just that card after checking that it is
    // installed.
    const int card = ChosenCards("set", options).front();
    RunChanges([&](TChanges& changes) {
        // The driver settings are read and written only when a config key is present, so a
        // mixer-only set also works while the card is in use.
        if (TouchesDriverSettings(assignments)) {
            settings::DriverSettingsRecord record = ReadDriverSettings();
            const auto block = ChangedBlock(card, record, assignments);
            if (block != record.Blocks[card]) {
                CheckBlock("set", card, block);
                ChangeBlock(changes, record, card, block);
            }
        }
        // Mixer records go after the driver settings block, as in PresetLoad.
        ChangeMixer(changes, card, assignments);
    });
}

int MeterCommand(const TArguments& arguments) {
    const TOptions options = ParseOptions("meter", arguments, {"--card", "--once", "--json"});
    if (options.Help)
        return ShowHelp("meter");
    if (!options.Rest.empty())
        throw EUsage("meter takes no arguments besides its options", "meter");
    std::vector<std::unique_ptr<TCardMeter>> meters;
    for (int card : ChosenCards("meter", options))
        meters.push_back(std::make_unique<TCardMeter>(card));
    // One reading with --once or --json, or when nobody watches a table.
    if (options.Once || options.Json || !::isatty(STDOUT_FILENO)) {
        win::Sleep(MeterReadMs);
        for (auto& meter : meters) {
            meter->Read(win::GetTickCount());
            if (!options.Json)
                std::printf("%s\n", MeterLine(*meter).c_str());
        }
        if (options.Json)
            std::fputs(MeterDocument(meters).c_str(), stdout);
        return ExitDone;
    }
    MeterOnTerminal(meters);
    return ExitDone;
}

int PresetCommand(const TArguments& arguments) {
    // No options are allowed, so anything starting with "-" besides help is an unknown option.
    const TOptions options = ParseOptions("preset", arguments, {});
    if (options.Help)
        return ShowHelp("preset");
    if (options.Rest.empty())
        throw EUsage("preset needs save, load, list or delete", "preset");
    const std::string& action = options.Rest[0];
    if (action == "list") {
        // Called only to refuse a name after list.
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
