/*
 * Tests card discovery against a simulated installation. Each test sets simulation knobs, runs
 * DiscoverCards and checks the table returned by Cards(): device counts, each card's input and
 * output slots, and devnodes. It also checks how a renamed device, an ADAT name without a
 * separator and a refused open change that table.
 */
#include "driverlink/CardDiscovery.h"
#include "SimulatedCard.h"
#include "driverlink/AbortException.h"

#include <gtest/gtest.h>

#include <set>

namespace driverlink {
namespace {

using testsupport::TSimulatedCard;

// True only when every one of the card's SlotsPerCard input and output entries holds a device.
// Card c's entries begin at index SlotsPerCard * c.
bool Filled(const CardDeviceTable& table, int card) {
    for (int slot = 0; slot < SlotsPerCard; ++slot) {
        const int index = SlotsPerCard * card + slot;
        if (table.InputDevices[index] == NoDevice || table.OutputDevices[index] == NoDevice) {
            return false;
        }
    }
    return true;
}

TEST(CardDiscovery, FindsEveryDeviceAndDevnodeOfEachCard) {
    // For each card count, every present card has six inputs, six outputs and a nonzero devnode of
    // its own. Card numbers past the count keep empty slots and devnode 0.
    for (int cards : {1, 2, 4}) {
        TSimulatedCard sim(cards);
        ASSERT_TRUE(sim.Installed());
        DiscoverCards();
        const CardDeviceTable& table = Cards();
        EXPECT_EQ(table.CardCount, cards);
        EXPECT_TRUE(table.DriverAvailable);
        EXPECT_EQ(table.InputsFound, 6 * cards);
        EXPECT_EQ(table.OutputsFound, 6 * cards);
        // Collecting the devnodes in a set shows they are distinct: its size equals the card count
        // only if no two cards share one.
        std::set<win::DWORD> devnodes;
        for (int card = 0; card < MaxCards; ++card) {
            EXPECT_EQ(Filled(table, card), card < cards) << cards << " cards, card " << card;
            if (card < cards) {
                EXPECT_NE(table.CardDevnodes[card], 0u);
                devnodes.insert(table.CardDevnodes[card]);
            } else {
                EXPECT_EQ(table.CardDevnodes[card], 0u);
            }
        }
        EXPECT_EQ(devnodes.size(), static_cast<std::size_t>(cards)) << "devnodes differ";
    }
}

// Each row installs two simulated cards and renames at most one device. By the rows, a single
// unrecorded input, such as card 1's first input renamed to a numeral that names no card, leaves
// 11 inputs and one card.
TEST(CardDiscovery, CardsCountTwelveRecordedDevicesEach) {
    const struct {
        const char* Name;
        const char* Key;   // [Names] key of a renamed device, or nullptr
        const char* Value; // its new name
        int Count;         // [Cards] Count=
        int InputsFound;
        int CardCount;
    } cases[] = {
        {"two cards", nullptr, "", 2, 12, 2},
        {"23 devices", "in.1.0", "Vexlor Analog In V", 2, 11, 1},
        {"a later device replaces the same index and counts again", "in.1.0", "Vexlor Analog In I",
         2, 12, 2},
        {"an ADAT pair beyond card 4", "in.1.5", "Vexlor ADAT In 33-34", 2, 11, 1},
        {"no card", nullptr, "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        TSimulatedCard sim(2);
        sim.Knob("Cards", "Count", std::to_string(c.Count));
        if (c.Key != nullptr) {
            sim.Knob("Names", c.Key, c.Value);
        }
        DiscoverCards();
        const CardDeviceTable& table = Cards();
        EXPECT_EQ(table.InputsFound, c.InputsFound) << c.Name;
        EXPECT_EQ(table.CardCount, c.CardCount) << c.Name;
        EXPECT_EQ(table.DriverAvailable, c.CardCount > 0) << c.Name;
        if (c.Key != nullptr) {
            // Key[5] is the slot digit of a key such as "in.1.5", and card 1's entries begin at
            // index 6. So "in.1.5" checks index 11 and "in.1.0" checks index 6; the renamed
            // device's entry must stay empty.
            EXPECT_EQ(table.InputDevices[6 + (c.Key[5] - '0')], NoDevice) << c.Name;
        }
        if (c.CardCount == 0) {
            EXPECT_EQ(table.CardDevnodes[0], 0u) << c.Name;
        }
    }
}

// An ADAT name with no channel-pair separator does not just skip the device. It stops
// DiscoverCards with the parser's EConvertError and its message.
TEST(CardDiscovery, AdatNameWithoutSeparatorStopsDiscoveryWithItsMessage) {
    TSimulatedCard sim(1);
    sim.Knob("Names", "out.0.3", "Vexlor ADAT Out 34");
    try {
        DiscoverCards();
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "DevNameChannelPairToCardId: Separator not found.");
    }
}

// When card 1's first output refuses to open, all three cards are still counted. Only card 0 gets
// a devnode, so the devnode step stops at the first failed open.
TEST(CardDiscovery, AFailedOpenEndsTheDevnodeStep) {
    TSimulatedCard sim(3);
    sim.Knob("Refuse", "Open", "out.1.0");
    DiscoverCards();
    const CardDeviceTable& table = Cards();
    EXPECT_EQ(table.CardCount, 3);
    EXPECT_NE(table.CardDevnodes[0], 0u);
    EXPECT_EQ(table.CardDevnodes[1], 0u);
    EXPECT_EQ(table.CardDevnodes[2], 0u);
}

} // namespace
} // namespace driverlink
