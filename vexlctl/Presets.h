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

// The preset of a text, or the message naming the first wrong line ("line 7: ...").
std::variant<TPreset, std::string> ParsePreset(std::string_view text);

// Replaces the file with the text in one step: a reader sees the old file or the new one whole.
// Raises std::runtime_error when it cannot.
void WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

} // namespace vexlctl
