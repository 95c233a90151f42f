// Metering on the simulated card, on the virtual clock: synthetic input signals, outputs that
// carry what their source routes to them, the analog input gain, and peaks since the last read.
#include "SimFixture.h"

#include "DriverRecords.h"

#include "platform/win/timers.h"

#include <array>

namespace simcard::test {
namespace {

using namespace win;

// Each metering test runs on the virtual clock. TearDown first goes back to the real clock and
// then runs the base teardown, the reverse of SetUp.
class MeteringTest : public TSimCardTest {
protected:
    void SetUp() override {
        TSimCardTest::SetUp();
        UseVirtualClock(50000);
    }
    void TearDown() override {
        UseRealClock();
        TSimCardTest::TearDown();
    }
};

TEST_F(MeteringTest, InputChannelsAreLoudQuietOrSilent) {
    // Each TPeaks holds the two channels of the device: [0] for left and [1] for right.
    HWAVEIN analog = MeterIn(0, 0);
    HWAVEIN adat34 = MeterIn(0, 3);
    HWAVEIN adat56 = MeterIn(1, 4);
    AdvanceVirtualClock(100);
    // On analog input the left channel is loud and the right one quiet. On ADAT 3/4 channel 3 is
    // quiet and channel 4 silent.
    TPeaks a = Peaks(analog), b = Peaks(adat34), c = Peaks(adat56);
    EXPECT_GT(a[0], 20000);
    EXPECT_GT(a[1], 0);
    EXPECT_LT(a[1], 4000);
    EXPECT_GT(b[0], 0);
    EXPECT_LT(b[0], 4000);
    EXPECT_EQ(b[1], 0);
    // The card numbered 1 here is the user's card 2, so slot 4 is its ADAT 5/6 pair, with channel
    // 5 loud.
    EXPECT_GT(c[0], 10000) << "card 2's fifth ADAT channel";
    EXPECT_EQ(c[1], 0);
}

TEST_F(MeteringTest, PeaksAreTheMaximaSinceTheLastReadOfTheSameHandle) {
    HWAVEIN first = MeterIn(0, 0);
    // Two handles on the same device each keep their own peaks, and reading one leaves the other's
    // untouched.
    HWAVEIN second = MeterIn(0, 0);
    AdvanceVirtualClock(100);
    TPeaks fromFirst = Peaks(first);
    EXPECT_NE(fromFirst, (TPeaks{0, 0}));
    // A second read with no clock advance in between gathers nothing, so peaks cover only the time
    // since this handle's last read.
    EXPECT_EQ(Peaks(first), (TPeaks{0, 0})) << "no time has passed since the read";
    EXPECT_EQ(Peaks(second), fromFirst) << "the other handle keeps its own peaks";

    EXPECT_EQ(waveInMessage(first, INMSG_METER_STOP, 0, 0), MMSYSERR_NOERROR);
    AdvanceVirtualClock(100);
    EXPECT_EQ(Peaks(first), (TPeaks{0, 0})) << "nothing is gathered after METER_STOP";
    // A freshly opened handle that never got METER_START gathers nothing either.
    EXPECT_EQ(Peaks(OpenIn(0, 0)), (TPeaks{0, 0})) << "nor before METER_START";
}

TEST_F(MeteringTest, TheAnalogInputGainScalesTheAnalogInputUpToFullScale) {
    HWAVEIN analog = MeterIn(0, 0);
    AdvanceVirtualClock(3000);
    // The first reading is taken at the default gain of 192 for both faders.
    TPeaks unity = Peaks(analog);
    ASSERT_EQ(waveInMessage(analog, INMSG_SET_GAIN, 0x6C006C00, 0), MMSYSERR_NOERROR); // 108
    AdvanceVirtualClock(3000);
    TPeaks low = Peaks(analog);
    ASSERT_EQ(waveInMessage(analog, INMSG_SET_GAIN, 0xFF00FF00, 0), MMSYSERR_NOERROR); // 255
    AdvanceVirtualClock(3000);
    TPeaks high = Peaks(analog);
    // At 108 both channels fall below a tenth of their default peaks.
    EXPECT_LT(low[0] * 10, unity[0]);
    EXPECT_LT(low[1] * 10, unity[1]);
    // At 255 the quiet channel rises, and the loud one is clipped to exactly FullScale.
    EXPECT_GT(high[1], unity[1]);
    EXPECT_EQ(high[0], FullScale) << "the loud channel clips";
}

TEST_F(MeteringTest, OutputsCarryWhatTheirSourceRoutesToThem) {
    HWAVEOUT analogOut = MeterOut(0, 0);
    HWAVEOUT digitalOut = MeterOut(0, 1);
    HWAVEIN analogIn = MeterIn(0, 0);
    HWAVEIN adat12 = MeterIn(0, 2);
    AdvanceVirtualClock(200);
    // At first the analog output plays the simulated application, and the digital output has no
    // source that plays.
    EXPECT_NE(Peaks(analogOut), (TPeaks{0, 0})) << "the simulated application plays";
    EXPECT_EQ(Peaks(digitalOut), (TPeaks{0, 0})) << "nothing plays on the digital output";
    // Reading these inputs empties their peaks, so the next reads cover the same interval as the
    // outputs' reads after the routing change.
    Peaks(analogIn);
    Peaks(adat12);

    ASSERT_EQ(waveOutMessage(analogOut, OUTMSG_SET_MONITOR, AnaSrcAnalogInput, 0),
              MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutMessage(digitalOut, OUTMSG_SET_MONITOR, DigSrcAnalogOutput, 0),
              MMSYSERR_NOERROR);
    AdvanceVirtualClock(200);
    TPeaks input = Peaks(analogIn);
    Peaks(adat12);
    // The analog output fed from analog input carries its exact peaks, and the digital output fed
    // from the analog output carries them as well.
    EXPECT_EQ(Peaks(analogOut), input);
    EXPECT_EQ(Peaks(digitalOut), input);

    // ADAT input channel 4 (silent) to the left, channel 1 to the right.
    ASSERT_EQ(waveOutMessage(analogOut, OUTMSG_SET_MONITOR, 0x00000304, 0), MMSYSERR_NOERROR);
    AdvanceVirtualClock(200);
    TPeaks adat = Peaks(adat12);
    // The silent channel 4 gives 0 on the left. The right output carries channel 1, the left entry
    // of the ADAT 1/2 pair.
    EXPECT_EQ(Peaks(analogOut), (TPeaks{0, adat[0]}));

    // Two outputs that feed each other carry nothing.
    ASSERT_EQ(waveOutMessage(analogOut, OUTMSG_SET_MONITOR, AnaSrcDigitalOutput, 0),
              MMSYSERR_NOERROR);
    AdvanceVirtualClock(200);
    // With the analog output fed from the digital output, which is fed from the analog output,
    // neither has a signal.
    EXPECT_EQ(Peaks(analogOut), (TPeaks{0, 0}));
}

TEST_F(MeteringTest, TheDigitalInputIsSilentWithoutLock) {
    // Card 2's digital input has no rate, so it has no lock. Card 1 keeps its knob default and
    // stays locked.
    SetKnob("Inputs", "DigitalRate2", "0");
    HWAVEIN locked = MeterIn(0, 1);
    HWAVEIN unlocked = MeterIn(1, 1);
    AdvanceVirtualClock(100);
    EXPECT_GT(Peaks(locked)[0], 0);
    EXPECT_EQ(Peaks(unlocked), (TPeaks{0, 0}));
}

} // namespace
} // namespace simcard::test
