// Which host puts the program's forms on a screen: the one place that decides.
//
// VEXLOR_HOST=headless|sdl chooses explicitly. Without it, a scenario (VEXLOR_SCENARIO) runs
// headless, and otherwise the SDL host is used when a display is available and built in.
#pragma once

#include <string>

namespace host {

enum class THostKind { Headless, Sdl };

struct THostEnvironment {
    std::string Host;     // VEXLOR_HOST, empty when unset
    std::string Scenario; // VEXLOR_SCENARIO, empty when unset
    bool HasDisplay = false;
};

THostEnvironment ReadHostEnvironment();
// Whether this build contains the SDL host.
bool SdlHostAvailable();
// Throws std::invalid_argument for an unknown VEXLOR_HOST or a scenario on the SDL host.
THostKind ChooseHost(const THostEnvironment& env, bool sdlAvailable);

} // namespace host
