// What the stand-in's own pieces share with each other and the programs do not call.
#pragma once

#include "wintypes.h"

#include <cstdint>
#include <string>

namespace win::detail {

// --- message queue (messages.cpp) ------------------------------------------------------------
// Queues WM_TIMER for the window timer unless one for it is still waiting, so that late ticks
// merge instead of piling up. False when the window no longer exists.
bool PostTimerMessage(HWND hwnd, UINT_PTR id);

// --- timers (timers.cpp) ---------------------------------------------------------------------
// Posts WM_TIMER for every window timer that is due on the active clock.
void PostDueWindowTimers();
// Forgets the window timers of a window that is being destroyed.
void KillWindowTimers(HWND hwnd);

// --- paths (paths.cpp) -----------------------------------------------------------------------
bool EqualsNoCase(const std::string& a, const std::string& b);
// The host path of a file name as the profile and shell functions take it: a name without any
// separator lies in the Windows directory, anything else goes through HostPath.
std::string HostPathInWindowsDir(const std::string& name);

} // namespace win::detail
