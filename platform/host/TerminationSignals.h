// SIGTERM and SIGINT as a message to a window: the program ends through its own way of quitting
// (windows closed and their state saved) instead of being cut off.
#pragma once

#include "platform/win/wintypes.h"

#include <thread>

namespace host {

class TTerminationSignals {
public:
    // From now until destruction the two signals post `message` to `window` (from a thread of
    // its own). Afterwards they have their default action again.
    TTerminationSignals(win::HWND window, win::UINT message);
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

private:
    int FPipe[2] = {-1, -1}; // the signal handler writes, the thread reads
    std::thread FThread;
};

} // namespace host
