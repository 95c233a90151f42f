// Named presets: readable text files in the user's configuration folder, one section of
// KEY=VALUE lines per card.
#pragma once

#include "SettingKeys.h"

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vexlctl {

// $XDG_CONFIG_HOME/vexlor/presets, or ~/.config/vexlor/presets without it.
std::filesystem::path PresetFolder();

// $HOME, or without it the user's home folder of the password database. Raises
// std::runtime_error when neither names an absolute folder.
std::filesystem::path HomeFolder();

// Why a name cannot be a preset's name, or nothing when it can. A name is a plain file name
// inside the folder: not empty, no "/", not "." or "..", not starting with ".", no control
// characters.
std::optional<std::string> PresetNameProblem(std::string_view name);

// The file of a preset whose name has no problem.
std::filesystem::path PresetFile(std::string_view name);

// The names of the presets in the folder, sorted.
std::vector<std::string> PresetNames();

// The preset text of every card's settings, card 1 first.
std::string FormatPreset(std::span<const TCardSettings> cards);

// A preset read back: the assignments of each card it names (CardIndex -> assignments).
struct TPreset {
    std::map<int, std::vector<TAssignment>> Cards;
};

// The preset of a text, or the message naming the first wrong line ("line 7: ..."): also a
// control character (a NUL) anywhere, and a text without any card section.
std::variant<TPreset, std::string> ParsePreset(std::string_view text);

// The text of a preset file. Raises std::runtime_error for a missing file, anything but a
// regular file (a folder, a FIFO, a device), an empty file or one far larger than a preset.
std::string ReadPresetText(const std::filesystem::path& file);

// Replaces the file with the text in one step: a reader sees the old file or the new one whole.
// Temporary files of writers killed before their rename are removed. Raises std::runtime_error when
// it cannot.
void WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

} // namespace vexlctl
