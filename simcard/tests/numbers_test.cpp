// Numbers in the knob file and in `vexlor-sim set`: decimal, or hexadecimal after 0x; a leading
// zero never makes a number octal.
#include "CardState.h"
#include "Knobs.h"
#include "SetCommand.h"

#include <gtest/gtest.h>

namespace simcard::test {
namespace {

// A leading zero stays decimal. 0x or 0X marks hex in either letter case. Only a leading '-' is
// allowed as a sign. The full int64 range is accepted and one past it is refused. Blanks, other
// prefixes, exponents and empty digits are refused.
TEST(SimNumbers, AreDecimalOrHexadecimalNeverOctal) {
    struct TCase {
        const char* Text;
        std::optional<std::int64_t> Value;
    };
    const TCase cases[] = {
        {"0100000", 100000},
        {"08", 8},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-3", -3},
        {"-0x10", -16},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0b1", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
    };
    // The text is printed in quotes so that blanks show in a failing case.
    for (const TCase& c : cases)
        EXPECT_EQ(ParseNumber(c.Text), c.Value) << '"' << c.Text << '"';
}

TEST(SimNumbers, SetStoresADecimalWithLeadingZerosAsDecimal) {
    TCardState card;
    // ApplySettings answers an empty string on success and error text otherwise.
    ASSERT_EQ(ApplySettings(card, {"digital-rate=0100000", "gain-left=010", "digital-format=0x10"}),
              "");
    // 100000 is 0x000186A0, stored low byte first as A0 86 01 00.
    EXPECT_EQ(card.InputRate, (TRecord4{0xA0, 0x86, 0x01, 0x00})); // 100000
    EXPECT_EQ(card.Gain(0), 10);
    EXPECT_EQ(card.DigitalFormat[0], 0x10);
    // Refused: a negative gain, a plus sign, a gain past 16 bits, and a digit run that ends in
    // 'x'.
    for (const char* bad : {"gain-left=-1", "gain-left=+1", "gain-left=65536", "digital-rate=09x"})
        EXPECT_NE(ApplySettings(card, {bad}), "") << bad;
}

} // namespace
} // namespace simcard::test
