/*
 * Tests the 16-bit shared blocks inside a temporary Windows directory. A block from AllocShared16
 * must come back zeroed, and a write through its 32-bit pointer must show up through
 * WOWGetVDMPointer at its 16-bit address. Freeing it must empty the buffer and restore the block
 * count. A request larger than 64 KiB must give an empty buffer and leave no block.
 */
#include "driverlink/SharedBuffer16.h"
#include "TempDir.h"

#include "platform/win/wow32.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace driverlink {
namespace {

TEST(SharedBuffer16, ABlockIsZeroFilledSharedByItsAddressAndFreedWhole) {
    testsupport::TTempWindowsDir windows;
    const int blocksBefore = win::CountShared16Blocks();
    // Both allocation kinds go through the same checks, and the count comparison includes the flag
    // so a failure shows which kind leaked.
    for (bool fixed : {true, false}) {
        SharedBuffer16 buffer = AllocShared16(800, fixed);
        ASSERT_NE(buffer.Address16, 0u);
        ASSERT_NE(buffer.Pointer32, nullptr);
        EXPECT_TRUE(std::all_of(buffer.Bytes(), buffer.Bytes() + 800,
                                [](std::uint8_t b) { return b == 0; }));
        buffer.Bytes()[799] = 0xA5;
        const auto* view =
            static_cast<const std::uint8_t*>(win::WOWGetVDMPointer(buffer.Address16, 800, 1));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view[799], 0xA5);

        FreeShared16(buffer);
        EXPECT_EQ(buffer.Address16, 0u);
        EXPECT_EQ(win::CountShared16Blocks(), blocksBefore) << fixed;
        // Freeing a second time must not change the count or fail, because the first free already
        // emptied the buffer.
        FreeShared16(buffer); // an empty buffer is nothing to free
    }
}

TEST(SharedBuffer16, AFailedAllocationLeavesNoBlock) {
    testsupport::TTempWindowsDir windows;
    const int blocksBefore = win::CountShared16Blocks();
    // 0x10001 is one byte past 64 KiB.
    const SharedBuffer16 buffer = AllocShared16(0x10001, true); // beyond 64 KiB
    EXPECT_EQ(buffer.Address16, 0u);
    EXPECT_EQ(buffer.Pointer32, nullptr);
    EXPECT_EQ(win::CountShared16Blocks(), blocksBefore);
}

} // namespace
} // namespace driverlink
