/*
 * Tests opening and closing control handles on a two-card simulation. It checks how many handles a
 * range of cards and channels opens, and which devices the driver's trace shows opened. It also
 * checks the abort on a failed open, an unknown kind or a missing card, and closing with empty and
 * failing entries. A final test checks the open message that a callback window receives. The
 * fixture installs the simulation and runs discovery before each test.
 */
#include "driverlink/ControlHandles.h"
#include "SimulatedCard.h"
#include "driverlink/AbortException.h"
#include "driverlink/CardDiscovery.h"

#include "platform/win/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

namespace driverlink {
namespace {

using testsupport::TSimulatedCard;

using THandleArray = std::array<win::HANDLE, 16>;

// The number of non-null entries, which is the number of handles a call left open.
int Count(const THandleArray& handles) {
    return static_cast<int>(
        std::count_if(handles.begin(), handles.end(), [](win::HANDLE h) { return h != nullptr; }));
}

class ControlHandlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An assertion failing in SetUp ends the test, so every test can rely on two discovered
        // cards.
        ASSERT_TRUE(FSim.Installed());
        DiscoverCards();
        ASSERT_EQ(Cards().CardCount, 2);
    }

    TSimulatedCard FSim{2};
};

TEST_F(ControlHandlesTest, OneHandlePerCardAndChannelCardAfterCard) {
    const struct {
        int Kind;
        bool Output;
        int FirstCard, LastCard, FirstChannel, LastChannel;
        int Handles;
    } cases[] = {
        {DeviceKindAnalog, false, 0, 1, 0, 1, 4}, {DeviceKindDigital, true, 1, 1, 0, 1, 2},
        {DeviceKindAdat, false, 0, 1, 0, 7, 16},  {DeviceKindAdat, true, 1, 1, 0, 7, 8},
        {DeviceKindAnalog, true, 0, 0, 0, 0, 1},
    };
    // Each row expects cards times channels handles, filled from the array's start. For example,
    // ADAT inputs of cards 0 to 1 with channels 0 to 7 give 2 * 8 = 16.
    for (const auto& c : cases) {
        THandleArray handles{};
        OpenControlHandles(nullptr, c.Kind, c.Output, handles, c.FirstCard, c.LastCard,
                           c.FirstChannel, c.LastChannel);
        EXPECT_EQ(Count(handles), c.Handles) << c.Kind;
        EXPECT_TRUE(std::all_of(handles.begin(), handles.begin() + c.Handles,
                                [](win::HANDLE h) { return h != nullptr; }));
        // Closing with the same direction as the open must leave every entry null.
        CloseControlHandles(c.Output, handles);
        EXPECT_EQ(Count(handles), 0);
    }
}

// The driver's trace names the device of every open: card after card, two channels a device.
TEST_F(ControlHandlesTest, HandlesOpenTheDevicesOfTheirCardAndChannel) {
    win::UnloadWaveDrivers();
    FSim.Trace();
    THandleArray handles{};
    // Channels 2 to 5 of card 1 open four handles, two channels per device. Channels 2 and 3 both
    // open slot 3, and channels 4 and 5 both open slot 4, as the expected trace lists.
    OpenControlHandles(nullptr, DeviceKindAdat, false, handles, 1, 1, 2, 5);
    // The digital outputs go into the entries after the first four, one handle for each card, card
    // 0 first.
    OpenControlHandles(nullptr, DeviceKindDigital, true, std::span(handles).subspan(4), 0, 1, 0, 0);
    std::vector<std::string> opens;
    std::istringstream trace(FSim.TraceText());
    for (std::string line; std::getline(trace, line);) {
        if (line.starts_with("open ")) {
            opens.push_back(line);
        }
    }
    EXPECT_EQ(opens,
              (std::vector<std::string>{"open in card=1 slot=3", "open in card=1 slot=3",
                                        "open in card=1 slot=4", "open in card=1 slot=4",
                                        "open out card=0 slot=1", "open out card=1 slot=1"}));
    // Each part is closed with the direction it was opened with: inputs in the first four entries,
    // outputs after them.
    CloseControlHandles(false, std::span(handles).first(4));
    CloseControlHandles(true, std::span(handles).subspan(4));
}

TEST_F(ControlHandlesTest, AFailedOpenAbortsAndKeepsTheHandlesOpenedBefore) {
    win::UnloadWaveDrivers();
    // Card 0's two analog inputs open before card 1's refused one. The abort therefore leaves
    // those two handles in place, and the caller must close them.
    FSim.Knob("Refuse", "Open", "in.1.0");
    THandleArray handles{};
    EXPECT_THROW(OpenControlHandles(nullptr, DeviceKindAnalog, false, handles, 0, 1, 0, 1), EAbort);
    EXPECT_NE(handles[0], nullptr);
    EXPECT_NE(handles[1], nullptr);
    EXPECT_EQ(Count(handles), 2);
    CloseControlHandles(false, handles);
    EXPECT_EQ(Count(handles), 0);
}

TEST_F(ControlHandlesTest, AnUnknownKindOrAMissingDeviceAborts) {
    THandleArray handles{};
    // Kinds 3 and -1 are unknown, and card 2 does not exist with two cards. Each call aborts
    // before storing any handle.
    EXPECT_THROW(OpenControlHandles(nullptr, 3, true, handles, 0, 0, 0, 1), EAbort);
    EXPECT_THROW(OpenControlHandles(nullptr, -1, true, handles, 0, 0, 0, 1), EAbort);
    EXPECT_THROW(OpenControlHandles(nullptr, DeviceKindAnalog, true, handles, 2, 2, 0, 1), EAbort);
    EXPECT_EQ(Count(handles), 0);
}

TEST_F(ControlHandlesTest, CloseSkipsEmptyEntriesAndKeepsThoseThatFailToClose) {
    THandleArray opened{};
    OpenControlHandles(nullptr, DeviceKindDigital, true, opened, 0, 0, 0, 0);
    // The same handle twice: its second close fails, so that entry keeps its value.
    std::array<win::HANDLE, 3> handles = {opened[0], nullptr, opened[0]};
    // Close skips the null entry and nulls the entries that close. The repeated handle fails on
    // its second close and keeps its value.
    CloseControlHandles(true, handles);
    EXPECT_EQ(handles[0], nullptr);
    EXPECT_EQ(handles[1], nullptr);
    EXPECT_EQ(handles[2], opened[0]);
}

TEST_F(ControlHandlesTest, TheCallbackWindowHearsTheOpen) {
    std::vector<win::UINT> messages;
    const win::HWND window =
        win::CreateWindowHandle([&](win::HWND, win::UINT msg, win::WPARAM, win::LPARAM) {
            messages.push_back(msg);
            return win::LRESULT{0};
        });
    THandleArray outputs{};
    THandleArray inputs{};
    // Only the output open is given a window. The list must therefore hold exactly one WOM_OPEN,
    // and the input open, made without a window, adds nothing.
    OpenControlHandles(window, DeviceKindAnalog, true, outputs, 0, 0, 0, 0);
    OpenControlHandles(nullptr, DeviceKindAnalog, false, inputs, 0, 0, 0, 0);
    // Pending messages are handled here, so the open message reaches the callback before the
    // check.
    win::ProcessPendingMessages();
    EXPECT_EQ(messages, std::vector<win::UINT>{win::WOM_OPEN});
    CloseControlHandles(true, outputs);
    CloseControlHandles(false, inputs);
    win::DestroyWindow(window);
}

} // namespace
} // namespace driverlink
