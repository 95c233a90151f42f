// The XDG autostart entry that starts the manager at login, the counterpart of the autostart
// entry the card's installer set up on Windows. It is only written when the user asks for it
// (`vexlor-sim install --autostart`).
#pragma once

#include <string>

namespace simcard {

// `argument` as one argument of a desktop entry's Exec key: quoted when it holds a reserved
// character, with the escapes of the Exec key and of the entry's string values. Control
// characters cannot be written; they give an empty text.
std::string ExecArgument(const std::string& argument);

// Writes $XDG_CONFIG_HOME/autostart/vexl95.desktop (~/.config/autostart without it), which runs
// `manager`; with a `windowsDir`, the manager is started with VEXLOR_WINDOWS set to it. Returns
// the entry's path, or throws std::runtime_error with what went wrong.
std::string WriteAutostartEntry(const std::string& manager, const std::string& windowsDir);

} // namespace simcard
