// The fader's gain words: the position in the high byte, read back rounding halves to even.
#include "driverlink/DriverMessages.h"

#include <gtest/gtest.h>

namespace {

using driverlink::GainToPosition;
using driverlink::PositionToGain;

TEST(AnalogInputGain, WordsAndPositions) {
    EXPECT_EQ(PositionToGain(108), 0x6C00);
    EXPECT_EQ(PositionToGain(200), 0xC800);
    EXPECT_EQ(PositionToGain(255), 0xFF00);
    struct TCase {
        std::uint16_t Word;
        int Position;
    };
    for (const TCase& c :
         {TCase{0x6C00, 108}, TCase{0x8080, 128}, TCase{0x8180, 130}, TCase{0x807F, 128},
          TCase{0x8081, 129}, TCase{0xFF7F, 255}, TCase{0x6B80, 108}})
        EXPECT_EQ(GainToPosition(c.Word), c.Position) << std::hex << c.Word;
}

} // namespace
