// The user's XDG autostart entries that start the manager: the Linux counterpart of the
// autostart values in the registry, removed with them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The arguments of a desktop entry's Exec value as written in the file: the string escapes
// undone, then split and unquoted as the Exec key's rules say. Nothing for a quote that is
// never closed.
std::optional<std::vector<std::string>> ExecArguments(const std::string& value);

// Whether the Exec value runs vexl95 (by name or path, also through `env NAME=VALUE ...`) on
// the Windows directory `windowsDir`: an entry that sets VEXLOR_WINDOWS to another folder
// starts the manager of another card installation and is not this one's.
bool ExecStartsManager(const std::string& value, const std::filesystem::path& windowsDir);

// Deletes every *.desktop entry of the autostart folder whose Exec starts the manager on
// `windowsDir`; other files stay. A failure is ignored, as for the registry's autostart values.
void DeleteManagerAutostartEntries(const std::filesystem::path& windowsDir);
