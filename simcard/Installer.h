// Lays out an emulated Windows directory with the simulated card installed.
#pragma once

#include <string>

namespace simcard {

// Installs into win::WindowsDir(): the driver module and rundll.exe (copied from `binDir`), the
// driver entries of system.ini, placeholder driver files, a fresh knob file for `cards` cards
// and a fresh card state. Returns an empty text on success, otherwise what went wrong.
std::string Install(const std::string& binDir, int cards);

} // namespace simcard
