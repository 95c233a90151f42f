// Enumeration, capabilities and control opens of the simulated card through the wave stand-in.
#include "SimFixture.h"

#include "platform/win/messages.h"
#include "platform/win/profile.h"

#include <cstring>

#include <filesystem>
#include <string>

namespace simcard::test {
namespace {

using namespace win;

// One device slot per row: its product ids and the device name on cards 0 to 3. Names on the first
// card end in a space, and each further card's ADAT pair lies eight channels on.
struct TExpectedDevice {
    int Slot;
    WORD OutPid;
    WORD InPid;
    const char* OutName[4];
    const char* InName[4];
};

const TExpectedDevice Expected[] = {
    {0,
     7,
     8,
     {"Vexlor Analog Out ", "Vexlor Analog Out II", "Vexlor Analog Out III",
      "Vexlor Analog Out IV"},
     {"Vexlor Analog In ", "Vexlor Analog In II", "Vexlor Analog In III", "Vexlor Analog In IV"}},
    {1,
     9,
     10,
     {"Vexlor Digital Out ", "Vexlor Digital Out II", "Vexlor Digital Out III",
      "Vexlor Digital Out IV"},
     {"Vexlor Digital In ", "Vexlor Digital In II", "Vexlor Digital In III",
      "Vexlor Digital In IV"}},
    {2,
     11,
     12,
     {"Vexlor ADAT Out 1-2", "Vexlor ADAT Out 9-10", "Vexlor ADAT Out 17-18",
      "Vexlor ADAT Out 25-26"},
     {"Vexlor ADAT In 1-2", "Vexlor ADAT In 9-10", "Vexlor ADAT In 17-18", "Vexlor ADAT In 25-26"}},
    {5,
     11,
     12,
     {"Vexlor ADAT Out 7-8", "Vexlor ADAT Out 15-16", "Vexlor ADAT Out 23-24",
      "Vexlor ADAT Out 31-32"},
     {"Vexlor ADAT In 7-8", "Vexlor ADAT In 15-16", "Vexlor ADAT In 23-24",
      "Vexlor ADAT In 31-32"}},
};

// The parameter is the number of installed cards.
class DevicesTest : public TSimCardTest, public ::testing::WithParamInterface<int> {};

TEST_P(DevicesTest, EveryCardOffersTwelveDevicesWithItsIdsAndNames) {
    const int cards = GetParam();
    Install(cards);
    // Each card adds six devices in each direction (four cards give 24); only slots 0, 1, 2 and 5
    // are compared by name.
    ASSERT_EQ(waveOutGetNumDevs(), static_cast<UINT>(6 * cards));
    ASSERT_EQ(waveInGetNumDevs(), static_cast<UINT>(6 * cards));
    for (int card = 0; card < cards; ++card)
        for (const TExpectedDevice& device : Expected) {
            SCOPED_TRACE("card " + std::to_string(card) + " slot " + std::to_string(device.Slot));
            WAVEOUTCAPSA out{};
            ASSERT_EQ(waveOutGetDevCapsA(DeviceId(card, device.Slot), &out, sizeof out),
                      MMSYSERR_NOERROR);
            // Every device reports the same manufacturer id, 190.
            EXPECT_EQ(out.wMid, 190);
            EXPECT_EQ(out.wPid, device.OutPid);
            EXPECT_STREQ(out.szPname, device.OutName[card]);
            WAVEINCAPSA in{};
            ASSERT_EQ(waveInGetDevCapsA(DeviceId(card, device.Slot), &in, sizeof in),
                      MMSYSERR_NOERROR);
            EXPECT_EQ(in.wMid, 190);
            EXPECT_EQ(in.wPid, device.InPid);
            EXPECT_STREQ(in.szPname, device.InName[card]);
        }
    WAVEINCAPSA caps{};
    // The first id past the last card's devices is refused.
    EXPECT_EQ(waveInGetDevCapsA(DeviceId(cards, 0), &caps, sizeof caps), MMSYSERR_BADDEVICEID);
}

INSTANTIATE_TEST_SUITE_P(OneToFourCards, DevicesTest, ::testing::Values(1, 2, 3, 4));

TEST_F(TSimCardTest, ACapabilityCopyStopsAtTheCallersSizeAndANameAtThirtyOneCharacters) {
    // A 40-character name is longer than szPname can hold; it comes back cut to 31 characters plus
    // the terminator.
    SetKnob("Names", "out.0.0", std::string(40, 'N'));
    WAVEOUTCAPSA caps{};
    // The 0x55 fill shows which bytes the driver wrote: with 48 bytes asked for, the copy ends
    // right before dwSupport.
    std::memset(&caps, 0x55, sizeof caps);
    ASSERT_EQ(waveOutGetDevCapsA(0, &caps, 48), MMSYSERR_NOERROR);
    EXPECT_EQ(std::string(caps.szPname), std::string(31, 'N'));
    EXPECT_EQ(caps.dwSupport, 0x55555555u); // beyond the 48 bytes asked for
}

TEST_F(TSimCardTest, ControlOpensNotifyTheCallbackWindowAndOtherFormatsAreRefused) {
    std::vector<UINT> notices;
    HWND window = CreateWindowHandle([&](HWND, UINT msg, WPARAM, LPARAM) {
        notices.push_back(msg);
        return 0;
    });
    // The 22 bytes are read as the 18-byte WAVEFORMATEX header followed by four extra bytes
    // holding the tag "CTRL".
    const std::uint8_t control[22] = {1, 0, 2, 0,  0x44, 0xAC, 0, 0,   0x10, 0xB1, 2,
                                      0, 4, 0, 16, 0,    4,    0, 'C', 'T',  'R',  'L'};
    const auto* format = reinterpret_cast<const WAVEFORMATEX*>(control);
    HWAVEIN in = nullptr;
    ASSERT_EQ(waveInOpen(&in, 0, format, reinterpret_cast<DWORD_PTR>(window), 0, CALLBACK_WINDOW),
              MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(in), MMSYSERR_NOERROR);
    HWAVEOUT out = nullptr;
    ASSERT_EQ(waveOutOpen(&out, 1, format, reinterpret_cast<DWORD_PTR>(window), 0, CALLBACK_WINDOW),
              MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
    // Window callbacks are posted, so they arrive only once pending messages are processed, in
    // open and close order.
    ProcessPendingMessages();
    EXPECT_EQ(notices, (std::vector<UINT>{WIM_OPEN, WIM_CLOSE, WOM_OPEN, WOM_CLOSE}));
    DestroyWindow(window);

    std::uint8_t audio[22];
    std::memcpy(audio, control, sizeof audio);
    // The same header with "PLAY" in place of the tag is refused when opened for output on device
    // 0.
    std::memcpy(audio + 18, "PLAY", 4);
    EXPECT_EQ(
        waveOutOpen(&out, 0, reinterpret_cast<const WAVEFORMATEX*>(audio), 0, 0, CALLBACK_NULL),
        WAVERR_BADFORMAT);
    // Closing the handle that was closed above is refused as invalid.
    EXPECT_EQ(waveOutClose(out), MMSYSERR_INVALHANDLE); // the closed handle is gone
    EXPECT_EQ(waveOutMessage(nullptr, DRV_USER + 7, 0, 0), MMSYSERR_INVALHANDLE);
}

// The copied module is registered as wave1, so its devices are numbered after those of the first.
TEST_F(TSimCardTest, DevicesOfFurtherDriversFollowThoseOfTheFirst) {
    std::filesystem::copy_file(SystemFile("Vexlor.DRV"), SystemFile("Second.drv"));
    ASSERT_TRUE(WritePrivateProfileStringA("drivers", "wave1", "second.DRV", "system.ini"));
    SetKnob("Cards", "Count", "1");
    // With one card, each module offers six output devices, so id 8 is 6 + 2: slot 2 of the second
    // module's first card.
    ASSERT_EQ(waveOutGetNumDevs(), 12u);
    WAVEOUTCAPSA caps{};
    ASSERT_EQ(waveOutGetDevCapsA(8, &caps, sizeof caps), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Vexlor ADAT Out 1-2"); // device 2 of the second module
    HWAVEOUT second = OpenOut(1, 0);
    EXPECT_NE(second, nullptr);
}

TEST_F(TSimCardTest, UnloadingWaitsForTheLastHandle) {
    OpenIn(0, 0);
    // Unloading is refused while a handle is still open and succeeds once all handles are closed.
    EXPECT_FALSE(UnloadWaveDrivers());
    CloseAll();
    EXPECT_TRUE(UnloadWaveDrivers());
}

} // namespace
} // namespace simcard::test
