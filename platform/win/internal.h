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

// --- folder lock (folderlock.cpp) ------------------------------------------------------------
// Holds an exclusive lock on a host folder while it lives, so that the read, change and rewrite
// of a file in it by several processes (or threads) come one after the other. A file replaced
// through a rename cannot carry the lock itself. Held() is false when the folder cannot be opened.
class TFolderLock {
public:
    explicit TFolderLock(const std::string& hostFolder);
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;
    bool Held() const { return FFd >= 0; }

    // Removes the temporary files "FILE.XXXXXX" (six letters or digits, as mkstemp makes them)
    // that a writer of the host path `file` killed before its rename left in the folder. Only
    // while the lock is held, as every writer holds it from its temporary file to the rename.
    void RemoveLeftTemporaries(const std::string& file) const;

private:
    int FFd;
};

} // namespace win::detail
