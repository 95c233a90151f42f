// The private messages of the simulated card: answers, records and refusals.
#include "SimFixture.h"

#include "DriverRecords.h"

namespace simcard::test {
namespace {

using namespace win;
using TBytes = std::vector<std::uint8_t>;

// A SET message stores its dword, the matching GET answers it byte for byte, and another card
// keeps its own value.
struct TRecordCase {
    // Name also becomes the test's name, with its spaces removed.
    const char* Name;
    // Output picks the waveOut side and its helpers; false picks waveIn.
    bool Output;
    int Slot;
    // Set is sent with Value as its dword, and Get is expected to answer Bytes afterwards.
    UINT Set;
    UINT Get;
    DWORD Value;
    // Value's four bytes in little-endian order.
    TBytes Bytes;
};

// Each Bytes entry is its Value low byte first: 0x07010102 is answered as 02 01 01 07. Each Value
// differs from card 0's default, which the last check of the test relies on.
const TRecordCase RecordCases[] = {
    {"gain pair", false, 0, INMSG_SET_GAIN, INMSG_GET_GAIN, 0xC800C800, {0x00, 0xC8, 0x00, 0xC8}},
    {"analog input monitoring",
     false,
     0,
     INMSG_SET_MONITOR,
     INMSG_GET_MONITOR,
     0x07010102,
     {0x02, 0x01, 0x01, 0x07}},
    {"digital input monitoring",
     false,
     1,
     INMSG_SET_MONITOR,
     INMSG_GET_MONITOR,
     0x00020103,
     {0x03, 0x01, 0x02, 0x00}},
    {"analog output source",
     true,
     0,
     OUTMSG_SET_MONITOR,
     OUTMSG_GET_MONITOR,
     0x09070604,
     {0x04, 0x06, 0x07, 0x09}},
    {"digital output source",
     true,
     1,
     OUTMSG_SET_MONITOR,
     OUTMSG_GET_MONITOR,
     0xAABBCC02,
     {0x02, 0xCC, 0xBB, 0xAA}},
    {"digital format",
     true,
     1,
     OUTMSG_SET_DIGITAL_FORMAT,
     OUTMSG_GET_DIGITAL_FORMAT,
     0x13,
     {0x13, 0x00, 0x00, 0x00}},
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const TRecordCase& c, std::ostream* out) {
    *out << c.Name;
}

class RecordMessageTest : public TSimCardTest, public ::testing::WithParamInterface<TRecordCase> {};

TEST_P(RecordMessageTest, SetIsAnsweredByGetAndPersistsPerCard) {
    const TRecordCase& c = GetParam();
    TBytes before, after, other;
    if (c.Output) {
        HWAVEOUT card1 = OpenOut(1, c.Slot);
        HWAVEOUT card0 = OpenOut(0, c.Slot);
        // Card 0's answer is taken before card 1 is changed, so the test can show later that the
        // SET left card 0 alone.
        ASSERT_EQ(AskOut(card0, c.Get, before), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutMessage(card1, c.Set, c.Value, 0), MMSYSERR_NOERROR);
        ReloadDriver(); // the state outlives the loaded driver
        // Handles opened before the reload are not used again. New ones are opened on the freshly
        // loaded driver.
        ASSERT_EQ(AskOut(OpenOut(1, c.Slot), c.Get, after), MMSYSERR_NOERROR);
        ASSERT_EQ(AskOut(OpenOut(0, c.Slot), c.Get, other), MMSYSERR_NOERROR);
    } else {
        HWAVEIN card1 = OpenIn(1, c.Slot);
        HWAVEIN card0 = OpenIn(0, c.Slot);
        ASSERT_EQ(AskIn(card0, c.Get, before), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInMessage(card1, c.Set, c.Value, 0), MMSYSERR_NOERROR);
        ReloadDriver();
        ASSERT_EQ(AskIn(OpenIn(1, c.Slot), c.Get, after), MMSYSERR_NOERROR);
        ASSERT_EQ(AskIn(OpenIn(0, c.Slot), c.Get, other), MMSYSERR_NOERROR);
    }
    EXPECT_EQ(after, c.Bytes);
    EXPECT_EQ(other, before);
    // Guards that the case tells the cards apart: if card 0 already held these bytes, the check
    // above would prove nothing.
    EXPECT_NE(other, c.Bytes);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordMessageTest, ::testing::ValuesIn(RecordCases),
                         [](const auto& testCase) {
                             // gtest parameter names allow only letters, digits and underscores,
                             // so "gain pair" becomes "gainpair".
                             std::string name = testCase.param.Name;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(TSimCardTest, DefaultsArePlausibleAndTheDevnodesDifferPerCard) {
    TBytes gains, source, format, devnode0, devnode1;
    ASSERT_EQ(AskIn(OpenIn(0, 0), INMSG_GET_GAIN, gains), MMSYSERR_NOERROR);
    EXPECT_EQ(gains, (TBytes{0x00, 0xC0, 0x00, 0xC0})); // both faders at position 192
    ASSERT_EQ(AskOut(OpenOut(0, 0), OUTMSG_GET_MONITOR, source), MMSYSERR_NOERROR);
    EXPECT_EQ(source[SrcPlayback], AnaSrcApplication);
    ASSERT_EQ(AskOut(OpenOut(0, 1), OUTMSG_GET_DIGITAL_FORMAT, format), MMSYSERR_NOERROR);
    // By default the digital output's format has the FormatProfessional bit cleared.
    EXPECT_EQ(Dword(format) & FormatProfessional, 0u);
    ASSERT_EQ(AskOut(OpenOut(0, 0), OUTMSG_GET_DEVNODE, devnode0), MMSYSERR_NOERROR);
    ASSERT_EQ(AskOut(OpenOut(1, 0), OUTMSG_GET_DEVNODE, devnode1), MMSYSERR_NOERROR);
    // Each card answers its own nonzero devnode, so card 0 and card 1 differ.
    EXPECT_NE(Dword(devnode0), 0u);
    EXPECT_NE(Dword(devnode0), Dword(devnode1));
}

TEST_F(TSimCardTest, TheDigitalInputReportsItsRateOrNoLock) {
    // The number ending an Inputs key is the one-based card, so DigitalRate1 applies to card 0
    // here and DigitalRate2 to card 1.
    SetKnob("Inputs", "DigitalRate1", "48000");
    SetKnob("Inputs", "DigitalConnector1", "2"); // the signal is on the electrical input
    SetKnob("Inputs", "DigitalRate2", "0");
    HWAVEIN card0 = OpenIn(0, 1);
    TBytes rate;
    ASSERT_EQ(AskIn(card0, INMSG_GET_RATE, rate), MMSYSERR_NOERROR);
    // With the signal on the electrical connector and the optical one selected, there is no lock,
    // and the rate reads 0.
    EXPECT_EQ(Dword(rate), 0u) << "the optical input is chosen";
    // The test expects this input monitoring value to select the electrical input, after which the
    // 48000 signal is locked.
    ASSERT_EQ(waveInMessage(card0, INMSG_SET_MONITOR, 0x00000202, 0), MMSYSERR_NOERROR);
    ASSERT_EQ(AskIn(card0, INMSG_GET_RATE, rate), MMSYSERR_NOERROR);
    EXPECT_EQ(Dword(rate), 48000u);
    // Card 1's DigitalRate2 of 0 means no signal, whichever input is selected.
    ASSERT_EQ(AskIn(OpenIn(1, 1), INMSG_GET_RATE, rate), MMSYSERR_NOERROR);
    EXPECT_EQ(Dword(rate), 0u);
}

// Messages sent to a device they are not for are refused and leave the buffer alone.
struct TMisplacedCase {
    // Output chooses waveOutMessage over waveInMessage, and Slot is the device on card 0 that gets
    // Msg.
    bool Output;
    int Slot;
    UINT Msg;
};

TEST_F(TSimCardTest, MessagesForAnotherDeviceOrSideAreRefusedWithoutAnAnswer) {
    // Gain on the digital input, rate on the analog input, monitoring on slot 2, format and
    // devnode on the wrong output, an output message on an input, an input message on an output,
    // and a message number no device knows.
    const TMisplacedCase cases[] = {
        {false, 1, INMSG_GET_GAIN},    {false, 0, INMSG_GET_RATE},
        {false, 2, INMSG_GET_MONITOR}, {true, 0, OUTMSG_GET_DIGITAL_FORMAT},
        {true, 1, OUTMSG_GET_DEVNODE}, {true, 3, OUTMSG_GET_MONITOR},
        {true, 0, INMSG_GET_PEAKS},    {false, 0, OUTMSG_GET_PEAKS},
        {false, 0, DriverUser + 99},
    };
    for (const TMisplacedCase& c : cases) {
        // The message number is printed in decimal, together with the slot, to tell apart a
        // failing case.
        SCOPED_TRACE(std::to_string(c.Msg) + " on slot " + std::to_string(c.Slot));
        TBytes answer;
        MMRESULT result = c.Output ? AskOut(OpenOut(0, c.Slot), c.Msg, answer)
                                   : AskIn(OpenIn(0, c.Slot), c.Msg, answer);
        EXPECT_EQ(result, MMSYSERR_NOTSUPPORTED);
        // The helper's buffer must still hold its four zero bytes, so a refused message writes
        // nothing.
        EXPECT_EQ(answer, TBytes(4, 0));
    }
}

// 0x12340000 is passed where the GET expects the address of its answer buffer. The driver answers
// MMSYSERR_INVALPARAM without writing.
TEST_F(TSimCardTest, ABufferAddressThatMapsNothingIsRefused) {
    EXPECT_EQ(waveOutMessage(OpenOut(0, 0), OUTMSG_GET_DEVNODE, 0x12340000, 0),
              MMSYSERR_INVALPARAM);
}

} // namespace
} // namespace simcard::test
