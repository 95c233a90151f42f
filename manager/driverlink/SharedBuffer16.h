// Blocks of 16-bit global memory shared with the driver: the driver is given the 16:16 address,
// the program reads and writes through the 32-bit pointer.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <cstdint>

namespace driverlink {

struct SharedBuffer16 {
    win::DWORD Address16 = 0;        // the 16:16 address given to the driver; 0 = no block
    win::LPVOID Pointer32 = nullptr; // the program's view of the block
    std::size_t Size = 0;
    bool Fixed = false;

    std::uint8_t* Bytes() const { return static_cast<std::uint8_t*>(Pointer32); }
};

// Allocates a zero-filled block of `size` bytes and maps it. A buffer that lives across messages
// is fixed. On failure the result has Address16 0 and no block is left allocated.
SharedBuffer16 AllocShared16(std::size_t size, bool fixed);

// Frees the block (nothing for Address16 0) and empties the buffer.
void FreeShared16(SharedBuffer16& buffer);

// A block that lives for one scope and is freed however the scope ends.
class TScopedShared16 {
public:
    TScopedShared16(std::size_t size, bool fixed) : FBuffer(AllocShared16(size, fixed)) {}
    ~TScopedShared16() { FreeShared16(FBuffer); }
    TScopedShared16(const TScopedShared16&) = delete;
    TScopedShared16& operator=(const TScopedShared16&) = delete;

    const SharedBuffer16& Buffer() const { return FBuffer; }
    bool Valid() const { return FBuffer.Address16 != 0; }

private:
    SharedBuffer16 FBuffer;
};

} // namespace driverlink
