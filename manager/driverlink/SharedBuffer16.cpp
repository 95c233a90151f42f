/*
 * Allocates a zero-filled block of 16-bit global memory with the WOW calls, keeps its 16:16
 * address, and maps a 32-bit pointer to it, fixed or not as the caller asks. Freeing undoes the
 * fix before unlocking and freeing the block.
 */
#include "SharedBuffer16.h"

#include "platform/win/wow32.h"

namespace driverlink {

SharedBuffer16 AllocShared16(std::size_t size, bool fixed) {
    SharedBuffer16 buffer;
    win::WORD handle = 0;
    const auto bytes = static_cast<win::DWORD>(size);
    buffer.Address16 = win::WOWGlobalAllocLock16(win::GMEM_ZEROINIT, bytes, &handle);
    if (buffer.Address16 == 0) {
        return {};
    }
    buffer.Size = size;
    buffer.Fixed = fixed;
    // Fixed stays set only when the Fix call did the mapping, so FreeShared16 unfixes exactly
    // those blocks.
    buffer.Pointer32 = fixed ? win::WOWGetVDMPointerFix(buffer.Address16, bytes, win::TRUE)
                             : win::WOWGetVDMPointer(buffer.Address16, bytes, win::TRUE);
    if (buffer.Pointer32 == nullptr) {
        // A block that cannot be mapped is of no use; free it rather than leave it behind.
        win::WOWGlobalUnlockFree16(buffer.Address16);
        return {};
    }
    return buffer;
}

void FreeShared16(SharedBuffer16& buffer) {
    if (buffer.Address16 == 0) {
        return;
    }
    if (buffer.Fixed) {
        win::WOWGetVDMPointerUnfix(buffer.Address16);
    }
    win::WOWGlobalUnlockFree16(buffer.Address16);
    // Emptying leaves Address16 0, so freeing the same buffer again does nothing.
    buffer = {};
}

} // namespace driverlink
