// Window handles, the process's message queue and the message loop primitives.
//
// One user-interface thread per process owns every window and runs the loop. PostMessageA may be
// called from any thread; a message whose window no longer exists when its turn comes is dropped.
#pragma once

#include "wintypes.h"

#include <chrono>
#include <functional>
#include <optional>

namespace win {

using WindowProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Creates a window handle whose messages go to `proc`. (The stand-in's counterpart of
// registering a class and creating a window; the class library builds on it.)
HWND CreateWindowHandle(WindowProc proc);
// Destroys the handle; messages still queued for it are dropped. Returns FALSE for a handle
// that does not exist.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// Queues the message; FALSE when the handle does not exist. Thread-safe.
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls the window procedure at once (UI thread only); 0 for a handle that does not exist.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Handles every message that is queued now, including window timers that are due, and returns
// whether any was handled. Never waits.
bool ProcessPendingMessages();
// Handles exactly one message, waiting while the queue is empty (through the installed waiter).
void HandleOneMessage();

// How the UI thread waits for work. The default waiter blocks on a condition variable and the
// real clock; hosts install their own (the SDL host waits on SDL's event queue, the headless
// host runs the next scenario line).
class TMessageWaiter {
public:
    virtual ~TMessageWaiter() = default;
    // Waits until woken or until `timeout` has passed (no timeout: until woken).
    virtual void Wait(std::optional<std::chrono::milliseconds> timeout) = 0;
    // Called from any thread after a message was queued.
    virtual void Wake() = 0;
};
// Installs a waiter (nullptr restores the default). The caller keeps ownership.
void SetMessageWaiter(TMessageWaiter* waiter);

// Number of messages in the queue (for tests and diagnostics).
std::size_t PendingMessageCount();

} // namespace win
