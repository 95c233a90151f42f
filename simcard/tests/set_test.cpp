// vexlor-sim set: a card's state changed from outside while a program has the driver loaded.
#include "SimFixture.h"

#include "CardState.h"
#include "DriverRecords.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace simcard::test {
namespace {

using namespace win;
using TBytes = std::vector<std::uint8_t>;

// Calls vexlor-sim set --card N with the settings and returns its exit status. N is one-based, so
// card 2 is the fixture's card 1.
int Set(int card, std::vector<std::string> settings) {
    settings.insert(settings.begin(), {"set", "--card", std::to_string(card)});
    return RunProgram("vexlor-sim", settings);
}

TEST_F(TSimCardTest, SetChangesTheRecordsTheLoadedDriverAnswers) {
    HWAVEOUT analogOut = OpenOut(1, 0);
    HWAVEOUT digitalOut = OpenOut(1, 1);
    HWAVEIN analogIn = OpenIn(1, 0);
    // All six settings go to card 2 in one call. The handles above belong to that card and are
    // already open while it runs.
    ASSERT_EQ(Set(2, {"analog-output-source=4", "analog-output-right=7", "digital-output-source=9",
                      "digital-format=0x12", "gain-left=0x8000", "analog-monitor-when=2"}),
              0);
    TBytes bytes;
    ASSERT_EQ(AskOut(analogOut, OUTMSG_GET_MONITOR, bytes), MMSYSERR_NOERROR);
    // analog-output-source sets byte 0 and analog-output-right sets byte 2. Bytes 1 and 3 keep
    // their default of 0.
    EXPECT_EQ(bytes, (TBytes{4, 0, 7, 0})) << "the left channel byte is kept";
    ASSERT_EQ(AskOut(digitalOut, OUTMSG_GET_MONITOR, bytes), MMSYSERR_NOERROR);
    EXPECT_EQ(bytes[SrcPlayback], 9) << "a source outside the known ones is stored as given";
    ASSERT_EQ(AskOut(digitalOut, OUTMSG_GET_DIGITAL_FORMAT, bytes), MMSYSERR_NOERROR);
    EXPECT_EQ(Dword(bytes), 0x12u);
    ASSERT_EQ(AskIn(analogIn, INMSG_GET_GAIN, bytes), MMSYSERR_NOERROR);
    // The gain record holds two 16-bit values low byte first, left then right. gain-left=0x8000
    // changes only the first, and the right one keeps 0x00C0.
    EXPECT_EQ(bytes, (TBytes{0x00, 0x80, 0x00, 0xC0}));
    ASSERT_EQ(AskIn(analogIn, INMSG_GET_MONITOR, bytes), MMSYSERR_NOERROR);
    // analog-monitor-when lands in the MonWhen byte of input monitoring.
    EXPECT_EQ(bytes[MonWhen], 2);
    ASSERT_EQ(AskOut(OpenOut(0, 0), OUTMSG_GET_MONITOR, bytes), MMSYSERR_NOERROR);
    EXPECT_EQ(bytes[SrcPlayback], AnaSrcApplication) << "card 1 keeps its own source";
}

// The loaded driver keeps a copy of what it read from the state file; every change shows at once,
// also changes that follow each other more closely than the file's times can tell apart.
TEST_F(TSimCardTest, TheLoadedDriverSeesEveryChangeOfTheStateFileAtOnce) {
    HWAVEOUT digitalOut = OpenOut(1, 1);
    TBytes bytes;
    // Long enough after the install for the driver to keep what it reads now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // This read makes the driver take its copy of the state file before the file is changed below.
    ASSERT_EQ(AskOut(digitalOut, OUTMSG_GET_DIGITAL_FORMAT, bytes), MMSYSERR_NOERROR);
    const TStateFile file(SystemFile("vexlsim.dat"));
    // The three updates follow each other with no pause, so each read must pick up the newest
    // bytes and not a copy kept from before.
    for (std::uint8_t format : {0x21, 0x22, 0x23}) {
        ASSERT_TRUE(file.Update([&](TSimState& s) {
            // Cards[1] is the second card, the one digitalOut was opened on.
            s.Cards[1].DigitalFormat = {format, 0, 0, 0};
        }));
        ASSERT_EQ(AskOut(digitalOut, OUTMSG_GET_DIGITAL_FORMAT, bytes), MMSYSERR_NOERROR);
        EXPECT_EQ(Dword(bytes), format);
    }
}

// A state file put in the old one's place (renamed over it, or removed and written anew) is what
// the loaded driver reads next.
TEST_F(TSimCardTest, TheLoadedDriverReadsAStateFilePutInTheOldOnesPlace) {
    HWAVEOUT digitalOut = OpenOut(1, 1);
    TBytes bytes;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_EQ(AskOut(digitalOut, OUTMSG_GET_DIGITAL_FORMAT, bytes), MMSYSERR_NOERROR);
    const std::string path = SystemFile("vexlsim.dat");
    const std::string fresh = path + ".new";
    for (std::uint8_t format : {0x31, 0x32}) {
        // Each round starts from the file's current state and changes only the digital format of
        // the second card.
        TSimState state = TStateFile(path).Read();
        state.Cards[1].DigitalFormat = {format, 0, 0, 0};
        // The first round writes a side file and renames it over the state file. The second
        // removes the file and writes a new one at the same path.
        if (format == 0x31) {
            ASSERT_TRUE(TStateFile(fresh).Write(state));
            ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
        } else {
            ASSERT_EQ(std::remove(path.c_str()), 0);
            ASSERT_TRUE(TStateFile(path).Write(state));
        }
        ASSERT_EQ(AskOut(digitalOut, OUTMSG_GET_DIGITAL_FORMAT, bytes), MMSYSERR_NOERROR);
        EXPECT_EQ(Dword(bytes), format);
    }
}

TEST_F(TSimCardTest, SetMovesTheDigitalInputSignalAndGivesItBackToTheKnobs) {
    HWAVEIN digitalIn = OpenIn(0, 1); // the optical input is chosen
    TBytes rate;
    // The rate and connector are set while the optical input is still selected, so the input has
    // no lock.
    ASSERT_EQ(Set(1, {"digital-rate=32000", "digital-connector=2"}), 0);
    ASSERT_EQ(AskIn(digitalIn, INMSG_GET_RATE, rate), MMSYSERR_NOERROR);
    EXPECT_EQ(Dword(rate), 0u) << "the signal is on the electrical input";
    // Selecting input 2 puts the electrical connector in use, and the 32000 signal now locks.
    ASSERT_EQ(Set(1, {"digital-input-select=2"}), 0);
    ASSERT_EQ(AskIn(digitalIn, INMSG_GET_RATE, rate), MMSYSERR_NOERROR);
    EXPECT_EQ(Dword(rate), 32000u);
    // 0xFFFFFFFF for both gives the rate and connector back to the Inputs knobs, whose default for
    // card 1 is 44100.
    ASSERT_EQ(Set(1, {"digital-rate=0xFFFFFFFF", "digital-connector=0xFFFFFFFF"}), 0);
    ASSERT_EQ(AskIn(digitalIn, INMSG_GET_RATE, rate), MMSYSERR_NOERROR);
    EXPECT_EQ(Dword(rate), 44100u) << "the knob's default rate of card 1";
}

TEST_F(TSimCardTest, SetRefusesBadArgumentsAndChangesNothing) {
    // Refused lines: a card out of range, no settings, no --card, an out-of-range value after a
    // valid one, an unknown key, a key without '=', a negative source, and a gain past 16 bits.
    const std::vector<std::string> bad[] = {
        {"set", "--card", "3", "analog-output-source=1"}, // two cards installed
        {"set", "--card", "0", "analog-output-source=1"},
        {"set", "--card", "1"},
        {"set", "1", "analog-output-source=1"},
        {"set", "--card", "1", "analog-output-source=1", "analog-output-source=256"},
        {"set", "--card", "1", "analog-output-source=1", "volume=3"},
        {"set", "--card", "1", "analog-output-source"},
        {"set", "--card", "1", "analog-output-source=-1"},
        {"set", "--card", "1", "gain-left=0x10000"},
    };
    for (const auto& args : bad) {
        std::string line;
        for (const auto& arg : args)
            line += arg + " ";
        // Every line must end with the usage exit status 2.
        EXPECT_EQ(RunProgram("vexlor-sim", args), 2) << line;
    }
    TBytes bytes;
    // Several bad lines start with a valid analog-output-source=1, and card 1 must still play the
    // application.
    ASSERT_EQ(AskOut(OpenOut(0, 0), OUTMSG_GET_MONITOR, bytes), MMSYSERR_NOERROR);
    EXPECT_EQ(bytes[SrcPlayback], AnaSrcApplication) << "nothing of a refused line is kept";
}

} // namespace
} // namespace simcard::test
