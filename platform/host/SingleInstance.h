// One running program per key (the manager: per emulated Windows directory). The first start
// claims the key; a later start finds the first, asks it to come forward and ends.
//
// The claim is a listening Unix socket in the abstract namespace, named by the user and the key:
// the kernel gives it up when its process ends, however it ends, so nothing is left behind that
// would stop the next start. Only a process of the same user is listened to or told.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <thread>

namespace host {

class TSingleInstance {
public:
    // Claims the key, or tells the process holding it to come forward.
    explicit TSingleInstance(const std::string& key);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // False when another process holds the key and was told: this one should end.
    bool First() const { return FFirst; }
    // From now until destruction every later start posts `message` to `window` (from a thread of
    // its own). Later starts that came before this call are served now.
    void Serve(win::HWND window, win::UINT message);

    // The socket's name for a key (without the leading zero byte of the abstract namespace).
    static std::string SocketName(const std::string& key);

private:
    bool FFirst = true;
    int FListener = -1;
    int FStop = -1; // an eventfd that ends the serving thread
    std::thread FThread;
};

} // namespace host
