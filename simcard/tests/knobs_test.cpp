// The knobs that shape the driver loaded into a program: refusals, device names, the card count
// and the trace of messages.
#include "SimFixture.h"

#include "DriverRecords.h"

namespace simcard::test {
namespace {

using namespace win;
using TBytes = std::vector<std::uint8_t>;

// The Refuse knob names devices as side.card.slot with zero-based card numbers, separated by
// commas or spaces, and a * in place of the card stands for every card: "in.*.3" refuses input
// slot 3 on both card 0 and card 1.
TEST_F(TSimCardTest, RefusalKnobsHitTheNamedDevicesOnly) {
    SetKnob("Refuse", "Open", "out.1.0, in.*.3");
    SetKnob("Refuse", "MeterStart", "in.0.2");
    SetKnob("Refuse", "SetMonitor", "out.0.0 in.1.1");
    // A refused open answers MMSYSERR_ALLOCATED.
    OpenOut(1, 0, MMSYSERR_ALLOCATED);
    OpenIn(0, 3, MMSYSERR_ALLOCATED);
    OpenIn(1, 3, MMSYSERR_ALLOCATED);
    // These opens succeed because the list holds out.1.0 only, not out.0.0, and in.*.3 covers slot
    // 3 only, not slot 0.
    OpenOut(0, 0);
    OpenIn(1, 0);

    // Only in.0.2 is refused METER_START: the same slot on card 1 and the output in slot 2 of card
    // 0 accept it.
    EXPECT_NE(waveInMessage(OpenIn(0, 2), INMSG_METER_START, 0, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInMessage(OpenIn(1, 2), INMSG_METER_START, 0, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutMessage(OpenOut(0, 2), OUTMSG_METER_START, 0, 0), MMSYSERR_NOERROR);

    // out.0.0 was taken from the space-separated SetMonitor list, so this output opens and takes
    // messages but refuses the SET.
    HWAVEOUT analogOut = OpenOut(0, 0);
    EXPECT_NE(waveOutMessage(analogOut, OUTMSG_SET_MONITOR, AnaSrcAnalogInput, 0),
              MMSYSERR_NOERROR);
    TBytes source;
    AskOut(analogOut, OUTMSG_GET_MONITOR, source);
    EXPECT_EQ(source[SrcPlayback], AnaSrcApplication) << "a refused change is not stored";
    // in.1.1 is listed but in.0.1 and out.0.1 are not, so only the first of these three refuses.
    EXPECT_NE(waveInMessage(OpenIn(1, 1), INMSG_SET_MONITOR, 0x0202, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInMessage(OpenIn(0, 1), INMSG_SET_MONITOR, 0x0202, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutMessage(OpenOut(0, 1), OUTMSG_SET_MONITOR, 0, 0), MMSYSERR_NOERROR);
}

// A Names key is the device in the form side.card.slot, and its value becomes the device's whole
// szPname.
TEST_F(TSimCardTest, NameKnobsReplaceDeviceNames) {
    SetKnob("Names", "in.1.2", "Vexlor ADAT In 910");
    SetKnob("Names", "out.0.1", "Vexlor Digital Out V");
    WAVEINCAPSA in{};
    ASSERT_EQ(waveInGetDevCapsA(DeviceId(1, 2), &in, sizeof in), MMSYSERR_NOERROR);
    EXPECT_STREQ(in.szPname, "Vexlor ADAT In 910");
    EXPECT_EQ(in.wPid, 12);
    WAVEOUTCAPSA out{};
    ASSERT_EQ(waveOutGetDevCapsA(DeviceId(0, 1), &out, sizeof out), MMSYSERR_NOERROR);
    EXPECT_STREQ(out.szPname, "Vexlor Digital Out V");
    // Card 1's digital output has no Names entry and keeps its name from the driver.
    ASSERT_EQ(waveOutGetDevCapsA(DeviceId(1, 1), &out, sizeof out), MMSYSERR_NOERROR);
    EXPECT_STREQ(out.szPname, "Vexlor Digital Out II");
}

TEST_F(TSimCardTest, KnobsOfTheLoadedDriverChangeOnlyWithTheNextLoad) {
    // Two cards give 12 input devices, six per card, so the four cards set below should give 24.
    ASSERT_EQ(waveInGetNumDevs(), 12u);
    SetKnob("Cards", "Count", "4");
    // The driver read the Cards knob when it was loaded, so the new count stays unseen until
    // ReloadDriver.
    EXPECT_EQ(waveInGetNumDevs(), 12u);
    ReloadDriver();
    EXPECT_EQ(waveInGetNumDevs(), 24u);
}

TEST_F(TSimCardTest, TheTraceHasALinePerOpenMessageAndClose) {
    // Opens, messages and closes are traced, and a refusal is traced too, marked refused=1.
    EnableTrace();
    SetKnob("Refuse", "MeterStart", "out.1.0");
    HWAVEIN analogIn = OpenIn(0, 0);
    TBytes gains;
    // The GET line ends with the answer's bytes in hex, here the default gains 00 C0 00 C0. Its
    // dw1 is the helper's buffer address, which differs per run, so only the line's start and end
    // are checked.
    AskIn(analogIn, INMSG_GET_GAIN, gains);
    // A SET line carries its dword and no answer field.
    waveInMessage(analogIn, INMSG_SET_GAIN, 0xFF006C00, 0);
    HWAVEOUT analogOut = OpenOut(1, 0);
    waveOutMessage(analogOut, OUTMSG_METER_START, 0, 0);
    OpenIn(0, 4);
    // The expected lines show CloseAll closing the two inputs, in the order they were opened,
    // before the output.
    CloseAll();
    std::vector<std::string> lines = TraceLines();
    // Nine lines: three opens, the three messages (GET_GAIN 0x4032, SET_GAIN 0x4033, METER_START
    // 0x4007) and three closes.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "open in card=0 slot=0");
    EXPECT_TRUE(lines[1].starts_with("in card=0 slot=0 msg=0x4032 dw1=0x"));
    EXPECT_TRUE(lines[1].ends_with(" answer=00C000C0"));
    EXPECT_EQ(lines[2], "in card=0 slot=0 msg=0x4033 dw1=0xFF006C00");
    EXPECT_EQ(lines[3], "open out card=1 slot=0");
    EXPECT_EQ(lines[4], "out card=1 slot=0 msg=0x4007 dw1=0x00000000 refused=1");
    EXPECT_EQ(lines[5], "open in card=0 slot=4");
    EXPECT_EQ(lines[6], "close in card=0 slot=0");
    EXPECT_EQ(lines[7], "close in card=0 slot=4");
    EXPECT_EQ(lines[8], "close out card=1 slot=0");
}

} // namespace
} // namespace simcard::test
