// The clock, multimedia timers, window timers and Sleep.
//
// One clock serves everything. The programs run on the real clock; tests and scenarios switch to
// the virtual clock, which moves only when AdvanceVirtualClock is called. On the real clock,
// multimedia timer callbacks run on a timer thread; on the virtual clock they run on the thread
// that advances the clock, in due-time order (ties in creation order), deterministically.
// Window timers always run on the UI thread as WM_TIMER messages.
#pragma once

#include "wintypes.h"

#include <cstdint>

namespace win {

// --- the clock -------------------------------------------------------------------------------
void UseRealClock();
// Switches to the virtual clock, starting at `startMs`. Existing timers keep their due times
// relative to the switch.
void UseVirtualClock(std::uint64_t startMs = 0);
bool IsVirtualClock();
// For tests of the timer thread: a clock that stands still until MoveHandMovedClock moves it,
// in place of the real one. Everything runs as on the real clock (multimedia timer callbacks on
// the timer thread), but only at the times the test sets. UseRealClock or UseVirtualClock ends it.
void UseHandMovedClock(std::uint64_t startMs);
// Moves the hand-moved clock forward to `ms` and returns once the timer thread has run every
// callback due by then and waits again (so never from a timer callback). A no-op on the other
// clocks.
void MoveHandMovedClock(std::uint64_t ms);
// Milliseconds since an arbitrary origin on the active clock.
std::uint64_t NowMs();
// Moves the virtual clock forward by `ms`, stopping at every timer due on the way: each due
// multimedia timer callback runs, each due window timer posts WM_TIMER, and after each stop the
// pending messages are handled. Only on the virtual clock; a no-op on the real clock.
void AdvanceVirtualClock(std::uint64_t ms);

DWORD timeGetTime();
DWORD GetTickCount();

// Always a real wait, also under the virtual clock (real waits stay real).
void Sleep(DWORD ms);

// --- multimedia timers -----------------------------------------------------------------------
constexpr UINT TIME_ONESHOT = 0;
constexpr UINT TIME_PERIODIC = 1;
constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT TIMERR_NOCANDO = 97;

using LPTIMECALLBACK = void (*)(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1,
                                DWORD_PTR dw2);

// Starts a timer; returns its id (never 0) or 0 on failure. On the real clock a tick may come up
// to `resolution` - 1 ms late (0: as punctual as the host's scheduler allows; never a whole
// period), so that timers with a tolerance share wake-ups; the period is kept on average. The
// virtual clock fires every tick exactly when due.
MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                      UINT flags);
// Stops a timer. When it returns, the callback is not running and will not run again (unless
// called from within that timer's own callback, which cannot wait for itself).
MMRESULT timeKillEvent(UINT id);

// --- window timers ---------------------------------------------------------------------------
// Posts WM_TIMER (wParam = id) to `hwnd` every `elapse` ms. Setting an existing id restarts it.
// Returns the id, or 0 on failure (no such window, elapse 0).
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Milliseconds until the next window timer or virtual multimedia timer is due on the active
// clock, or -1 when none is set. Used by message waiters.
std::int64_t MsUntilNextTimer();

} // namespace win
