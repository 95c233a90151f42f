// The entry every program goes through: it picks the host, installs it, runs the program and
// frees what the program left behind.
#pragma once

#include <functional>

namespace host {

// Runs `programMain` on the host chosen by the environment (see HostChoice.h) and returns the
// program's exit code. With VEXLOR_SCENARIO, the scenario drives the program on the virtual
// clock and the transcript goes to standard output, ending with `exit CODE`; a run that the
// scenario ends (its last line done, an error in it, a restart requested) returns 0, or 2 for a
// scenario error. At the end, the components the application still owns are freed.
int RunProgram(const std::function<int()>& programMain);

} // namespace host

namespace host {

// Ending the program destroys every window the application still owns, in creation order,
// while the host is still there to see them. (A form handles failures of its own OnDestroy.)
void FreeApplicationComponents();

// Runs the program on the SDL host; defined by the SDL host in builds that have it
// (VEXLOR_HAVE_SDL_HOST).
int RunOnSdlHost(const std::function<int()>& programMain);

} // namespace host
