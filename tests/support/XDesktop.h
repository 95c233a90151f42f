// Tests on a real X display: a private Xvfb, the programs a desktop has (a window manager, a
// tray, a session bus), and the X tools a user's actions and screenshots come from. Every wait
// is a liveness limit, never a performance target.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// How long a wait for the display or a program may take before a test gives up: a liveness
// limit only, far beyond what a loaded machine needs, never a measure of speed.
inline constexpr std::chrono::seconds Liveness{120};

// The standard output of a shell command.
std::string Shell(const std::string& command);
bool Have(const char* tool);

// Starts a program; `fd3` becomes its descriptor 3, `log` takes its output.
pid_t Spawn(const std::vector<std::string>& argv, int fd3 = -1,
            const std::filesystem::path& log = {});
// SIGTERM to the process and waits for it.
void Stop(pid_t pid);

// A private X server on a free display, which DISPLAY then names; -1 if it did not start.
pid_t StartXvfb(const std::string& screen = "1024x768x24");

// Waits until `done` holds or `limit` has passed; whether it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = Liveness);

struct TGeometry {
    int Width, Height, Left, Top;
};

// The geometry of the window named `name` (anywhere in the tree), as xwininfo reports it.
std::optional<TGeometry> WindowGeometry(const std::string& name);

using TCondition = bool (*)(const TGeometry&);

// Waits until the window exists and `ok` holds.
std::optional<TGeometry> WaitFor(
    const std::string& name, TCondition ok = [](const TGeometry&) { return true; },
    std::chrono::milliseconds limit = Liveness);

// A user's action (xdotool arguments) that has no effect when it reaches a window not yet ready
// for input (mapped but still busy starting, on a loaded machine), or a double click whose clicks
// a stalled machine delivered too far apart, is repeated, as a user would, until the window
// `name` shows its effect. Each action must do nothing more when repeated after a late effect.
// However slow the machine, only the liveness limit ends the attempts.
std::optional<TGeometry> ActUntil(
    const std::string& action, const std::string& name,
    TCondition ok = [](const TGeometry&) { return true; });

bool Viewable(const std::string& name);
// Waits until the window is no longer on the screen.
bool WaitGone(const std::string& name);

} // namespace testsupport
