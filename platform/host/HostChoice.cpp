/*
 * Reads the host-related environment variables into a THostEnvironment and decides from it,
 * together with whether SDL is built in, which host runs. ChooseHost depends only on its
 * arguments, so the decision can be tested without touching the environment.
 */
#include "HostChoice.h"

#include <cstdlib>
#include <stdexcept>

namespace host {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

THostEnvironment ReadHostEnvironment() {
    THostEnvironment env;
    env.Host = Env("VEXLOR_HOST");
    env.Scenario = Env("VEXLOR_SCENARIO");
    // Either an X or a Wayland display counts, and an empty value counts as unset.
    env.HasDisplay = !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty();
    return env;
}

bool SdlHostAvailable() {
#ifdef VEXLOR_HAVE_SDL_HOST
    return true;
#else
    return false;
#endif
}

THostKind ChooseHost(const THostEnvironment& env, bool sdlAvailable) {
    if (env.Host == "headless") {
        return THostKind::Headless;
    }
    if (env.Host == "sdl") {
        // An explicit sdl with a scenario is an error rather than a fallback to headless.
        if (!env.Scenario.empty()) {
            throw std::invalid_argument(
                "scenarios run on the headless host (VEXLOR_HOST=headless)");
        }
        if (!sdlAvailable) {
            throw std::invalid_argument("this build has no SDL host");
        }
        return THostKind::Sdl;
    }
    if (!env.Host.empty()) {
        throw std::invalid_argument("VEXLOR_HOST must be headless or sdl, not \"" + env.Host +
                                    "\"");
    }
    // For example, with no VEXLOR_HOST, no scenario and DISPLAY set, a build without SDL still
    // gets Headless.
    if (env.Scenario.empty() && env.HasDisplay && sdlAvailable) {
        return THostKind::Sdl;
    }
    return THostKind::Headless;
}

} // namespace host
