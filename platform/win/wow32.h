// WOW32 generic thunk memory: 16-bit global blocks with 16:16 addresses.
//
// A block is POSIX shared memory named from its selector and the Windows directory, so every
// process that uses the same Windows directory can map it by its 16:16 address. Blocks are
// created with mode 0600; freeing removes the name.
#pragma once

#include "wintypes.h"

namespace win {

constexpr WORD GMEM_FIXED = 0x0000;
constexpr WORD GMEM_MOVEABLE = 0x0002;
constexpr WORD GMEM_ZEROINIT = 0x0040;
constexpr WORD GPTR = 0x0040;
constexpr WORD GHND = 0x0042;

// Allocates and locks a block of `cb` bytes (at most 64 KiB); returns its 16:16 address
// (selector in the high word, offset 0) and the 16-bit handle in *phMem, or 0 on failure.
DWORD WOWGlobalAllocLock16(WORD flags, DWORD cb, WORD* phMem);
// Frees a block allocated by this process; returns 0 on success, the handle on failure.
WORD WOWGlobalUnlockFree16(DWORD vpMem);

// Maps the 16:16 address into this process; nullptr when no such block exists or `cb` bytes
// from that address would run past its end. The mapping stays valid until the block is freed
// by this process or the process ends.
LPVOID WOWGetVDMPointer(DWORD vp, DWORD cb, BOOL protectedMode);
LPVOID WOWGetVDMPointerFix(DWORD vp, DWORD cb, BOOL protectedMode);
void WOWGetVDMPointerUnfix(DWORD vp);

// Blocks of this Windows directory that exist system-wide now (for tests that check nothing is
// left behind).
int CountShared16Blocks();

} // namespace win
