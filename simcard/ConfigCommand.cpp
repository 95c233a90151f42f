/*
 * Parses one configuration command line, maps the data block and done flag it names, and answers
 * the command. RunConfigCommand reads the knobs first. A missing or unmappable flag then ends the
 * command silently, and the Die, Hang and DieAfter knobs can stop the process at fixed points.
 * Answer fills or reads the data block according to the command table; getconfig and setconfig go
 * through the shared state file. The flag is set only after the answer is in place, so whoever
 * waits on it reads a complete block.
 */
#include "ConfigCommand.h"

#include "Bytes.h"
#include "CardState.h"
#include "DriverRecords.h"
#include "Trace.h"

#include "platform/win/paths.h"
#include "platform/win/wow32.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace simcard {

namespace {

struct TCommand {
    const char* Word;
    std::size_t Size;
};

// Each Size is the byte count of that command's data block; the block is mapped with exactly this
// size, so Answer must stay within it.
constexpr TCommand Commands[] = {{"getstates", StatusRecordSize},
                                 {"reconfigurable", ReconfigurableSize},
                                 {"getconfig", SettingsRecordSize},
                                 {"setconfig", SettingsRecordSize}};

const TCommand* FindCommand(const std::string& word) {
    for (const TCommand& command : Commands)
        if (word == command.Word)
            return &command;
    return nullptr;
}

// "$1A2F0000" / "#1A370000" with the given mark; nullopt when malformed.
std::optional<std::uint32_t> Address(const std::string& text, char mark) {
    // Accepts only the mark followed by eight characters; for example "$1A2F0000" with mark '$'
    // gives 0x1A2F0000.
    if (text.size() != 9 || text[0] != mark)
        return std::nullopt;
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is not a hex digit, so "$1A2G0000" leaves end at
    // 'G' and is rejected.
    if (*end != '\0')
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

bool SystemFileExists(const std::string& name) {
    struct stat info {};
    // Only existence counts; the name is looked up in the system directory after conversion to a
    // host path.
    return ::stat(win::HostPath(win::SystemDir() + "\\" + name).c_str(), &info) == 0;
}

void Answer(const TCommand& command, std::span<std::uint8_t> data, const TSimKnobs& knobs,
            const TTrace& trace) {
    std::string word = command.Word;
    if (word == "getstates") {
        auto states = DriverStates(knobs);
        // Five words of four bytes fill the 20-byte status record.
        for (std::size_t i = 0; i < states.size(); ++i)
            PutI32(data, 4 * i, states[i]);
    } else if (word == "reconfigurable") {
        PutU32(data, 0, knobs.Reconfigurable);
    } else if (word == "getconfig") {
        TSimState state = TStateFile(StateFilePath()).Read();
        std::memcpy(data.data(), state.Settings.data(), SettingsRecordSize);
    } else {
        TSettingsRecord record;
        std::memcpy(record.data(), data.data(), SettingsRecordSize);
        TStateFile(StateFilePath()).Update([&](TSimState& state) { state.Settings = record; });
        trace.Line("config setconfig data=" + HexBytes(data));
        return;
    }
    trace.Line("config " + word + " answer=" + HexBytes(data));
}

void SetDone(void* flag) {
    // The release ordering makes every earlier write to the data block visible to a reader that
    // acquires the flag and sees 1.
    std::atomic_thread_fence(std::memory_order_release);
    std::atomic_ref<std::uint32_t>(*static_cast<std::uint32_t*>(flag))
        .store(1, std::memory_order_release);
}

} // namespace

std::array<std::int32_t, 5> DriverStates(const TSimKnobs& knobs) {
    std::array<std::int32_t, 5> states{};
    // For example, CardCount 2 with card 0's file present and card 1's missing gives {1, 1, -3, 0,
    // 0}, unless a CardStatus or OverallStatus knob overrides an entry.
    states[0] = knobs.OverallStatus.value_or(StatusReady);
    for (int card = 0; card < MaxCards; ++card) {
        std::int32_t state = StatusNoCard;
        if (card < knobs.CardCount)
            state = SystemFileExists(knobs.RbtFile[card]) ? StatusReady : StatusRbtMissing;
        states[card + 1] = knobs.CardStatus[card].value_or(state);
    }
    return states;
}

void RunConfigCommand(const std::string& commandLine) {
    std::vector<std::string> words = Words(commandLine);
    // Padding to three words makes missing arguments empty strings, which Address rejects.
    words.resize(std::max<std::size_t>(words.size(), 3));
    const std::string& word = words[0];
    const std::string& dataText = words[1];
    const std::string& flagText = words[2];
    TSimKnobs knobs = ReadKnobs();
    TTrace trace(knobs.TraceFile);
    auto flagAddress = Address(flagText, '#');
    void* flag = flagAddress ? win::WOWGetVDMPointer(*flagAddress, 4, win::TRUE) : nullptr;
    if (flag == nullptr) {
        trace.Line("config " + word + " noflag");
        return; // nobody to answer
    }
    if (knobs.Die.Contains(word)) {
        trace.Line("config " + word + " die");
        std::_Exit(3);
    }
    if (knobs.Hang.Contains(word)) {
        trace.Line("config " + word + " hang");
        ::sleep(static_cast<unsigned>(knobs.HangSeconds));
        std::_Exit(4);
    }
    if (word == "setconfig" && (knobs.Reconfigurable == 0 || knobs.SetconfigFails)) {
        // A driver in use does not take new settings; its caller sees the command fail.
        trace.Line("config setconfig refused");
        return;
    }
    const TCommand* command = FindCommand(word);
    auto dataAddress = Address(dataText, '$');
    void* data =
        command != nullptr && dataAddress
            ? win::WOWGetVDMPointer(*dataAddress, static_cast<win::DWORD>(command->Size), win::TRUE)
            : nullptr;
    // The data pointer is null for an unknown word, a malformed data address or a failed mapping;
    // the flag is still set below, so the caller is released without an answer.
    if (data == nullptr)
        trace.Line("config " + word + " unanswered"); // unknown command or no data block
    else
        Answer(*command, {static_cast<std::uint8_t*>(data), command->Size}, knobs, trace);
    if (knobs.DieAfter.Contains(word)) {
        // Killed after doing the command's work, before saying so.
        trace.Line("config " + word + " die after");
        std::_Exit(3);
    }
    // Reached after an answer or an unanswered command, but not after a refusal, a die or a hang.
    SetDone(flag);
}

} // namespace simcard
