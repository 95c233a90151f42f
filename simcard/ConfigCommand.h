// The driver's configuration entry, run by the rundll stand-in in a process of its own:
// "getstates|reconfigurable|getconfig|setconfig $DDDDDDDD #FFFFFFFF", where DDDDDDDD is the 16:16
// address of the data block and FFFFFFFF that of the done flag. The answer is written into the
// data block before the flag is set.
#pragma once

#include "Knobs.h"

#include <array>
#include <cstdint>
#include <string>

namespace simcard {

// The getstates answer for these knobs and the current system directory (a card whose FPGA file
// is missing reports -3).
std::array<std::int32_t, 5> DriverStates(const TSimKnobs& knobs);

void RunConfigCommand(const std::string& commandLine);

} // namespace simcard
