/*
 * Tests the two device-name parsers. CardFromDeviceName reads a card index from the numeral after
 * a name's last blank. DevNameChannelPairToCardId reads an ADAT channel pair into a card and a
 * pair index, and throws EConvertError when a name has no usable pair.
 */
#include "driverlink/AbortException.h"
#include "driverlink/CardDiscovery.h"

#include <gtest/gtest.h>

namespace driverlink {
namespace {

TEST(DeviceNames, CardFromTheNumeralAfterTheLastBlank) {
    const struct {
        const char* Name;
        int Card;
    } cases[] = {
        {"Vexlor Analog In ", 0}, // card 0's name may end in the blank alone
        {"Vexlor Analog In I", 0},
        {"Vexlor Digital Out II", 1},
        {"Vexlor Analog In III", 2},
        {"Vexlor Analog In IV", 3},
        {"Vexlor Analog In IIII", 2}, // at most three characters count
        {"XII", 1},                   // no blank: the text after the first character
        {"X", 0},                     // nothing after it counts as "I"
        {" II", 1},                   // a blank in front is no blank
        {"Vexlor Analog In V", -1},
        {"Vexlor Analog In ii", -1}, // case matters
        {"Vexlor ADAT In 1-2", -1},
        {"Vexlor Analog In IV ", 0},
    };
    // -1 marks a name whose text after the last blank is not one of the accepted numerals.
    for (const auto& c : cases) {
        EXPECT_EQ(CardFromDeviceName(c.Name), c.Card) << '"' << c.Name << '"';
    }
}

TEST(DeviceNames, AdatPairFromTheChannelNumbers) {
    const struct {
        const char* Name;
        int Card;
        int Pair;
    } cases[] = {
        {"Vexlor ADAT In 1-2", 0, 0},
        {"Vexlor ADAT In 7-8", 0, 3},
        {"Vexlor ADAT Out 9-10", 1, 0},
        {"Vexlor ADAT Out 15-16", 1, 3},
        {"Vexlor ADAT In 31-32", 3, 3},
        {"Vexlor ADAT In 33-34", 4, 0},
        {"A-B 3-4", 0, 1},
        {"Vexlor ADAT In 1- 10", 1, 0},
    };
    // With 8 channels per card, every row fits card = (end - 1) / 8 and pair = ((end - 1) % 8) /
    // 2, where end is the number after the separator. For "Vexlor ADAT Out 15-16", (16 - 1) / 8 =
    // 1 and (15 % 8) / 2 = 3.
    for (const auto& c : cases) {
        int pair = -1;
        EXPECT_EQ(DevNameChannelPairToCardId(c.Name, 8, pair), c.Card) << c.Name;
        EXPECT_EQ(pair, c.Pair) << c.Name;
    }
}

TEST(DeviceNames, AdatNameWithoutAChannelPairIsAConversionError) {
    const struct {
        const char* Name;
        const char* Message;
    } cases[] = {
        {"Vexlor ADAT In 12", "DevNameChannelPairToCardId: Separator not found."},
        {"Vexlor ADAT In 1-", "'' is not a valid integer value"},
        {"Vexlor ADAT In 1-2x", "'2x' is not a valid integer value"},
        {"Vexlor ADAT In 1-99999999999", "'99999999999' is not a valid integer value"},
        {"Vexlor ADAT In 0-0", "DevNameChannelPairToCardId: 0 ends no channel pair."},
        {"Vexlor ADAT In 0-1", "DevNameChannelPairToCardId: 1 ends no channel pair."},
        {"Vexlor ADAT In 2-3", "DevNameChannelPairToCardId: 3 ends no channel pair."},
        {"Vexlor ADAT In 1-$80000000",
         "DevNameChannelPairToCardId: -2147483648 ends no channel pair."},
    };
    // The expected messages show the failures: a missing separator, an end that is empty, not a
    // number or too large, and an end of 0 or an odd end. The end text "$80000000" is read as hex
    // and reported as -2147483648.
    for (const auto& c : cases) {
        int pair = 0;
        try {
            DevNameChannelPairToCardId(c.Name, 8, pair);
            ADD_FAILURE() << c.Name;
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
}

} // namespace
} // namespace driverlink
