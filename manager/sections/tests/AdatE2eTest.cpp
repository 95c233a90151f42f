// The ADAT input and output windows in the real vexl95, run headless with scenarios against the
// simulated card, checked against the card's trace, the transcript and the ini file. Most cases
// run for both twins.
#include "ManagerFixture.h"
#include "MeterDump.h"
#include "SectionE2e.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TTwin {
    const char* Box;
    const char* Class;
    const char* Caption;
    const char* Side;                  // the trace's word for the window's handles
    const char* OtherSide;             // and for the other direction
    std::vector<std::string> Metering; // METER_START, METER_STOP, GET_PEAKS
    const char* Position;              // design place on the screen
};

const TTwin Inputs{
    "chkAdatInputs", "TfrmAdatInp", "ADAT Inputs", "in", "out", {"0x4038", "0x4039", "0x403A"},
    "128 84"};
const TTwin Outputs{
    "chkAdatOutputs", "TfrmAdatOut", "ADAT Outputs", "out", "in", {"0x4007", "0x4008", "0x4009"},
    "0 186"};

void PrintTo(const TTwin& twin, std::ostream* out) {
    *out << twin.Class;
}

std::vector<std::string> Open(const TTwin& twin, const std::vector<std::string>& more = {}) {
    return With({"tray dblclick", std::string("click Vexlor/") + twin.Box}, more);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class AdatWindows : public testing::TestWithParam<TTwin> {};

INSTANTIATE_TEST_SUITE_P(Twins, AdatWindows, testing::Values(Inputs, Outputs),
                         [](const testing::TestParamInfo<TTwin>& param) {
                             return std::string(param.param.Class);
                         });

// Eight handles per card, two on each pair device; only the three metering messages of the
// window's direction, once per pair.
TEST_P(AdatWindows, OnlyTheMeteringMessagesOfTheWindowsDirectionGoOutOnThePairDevices) {
    const TTwin& twin = GetParam();
    TManagerFixture system;
    system.Run(Open(twin, {"wait 500", std::string("click ") + twin.Class + "/chkPeakMeter",
                           std::string("click ") + twin.Class + "/chkPeakMeter", "wait 300",
                           std::string("close ") + twin.Class}));
    int opens = 0, closes = 0, starts = 0, stops = 0, reads = 0;
    const std::string side = twin.Side;
    for (const std::string& line : Lines(system.Trace())) {
        if (line.find(" slot=2") == std::string::npos &&
            line.find(" slot=3") == std::string::npos &&
            line.find(" slot=4") == std::string::npos && line.find(" slot=5") == std::string::npos)
            continue; // the analog and digital devices, which discovery reads
        ASSERT_EQ(line.find(std::string(twin.OtherSide) + " "), std::string::npos) << line;
        opens += line.rfind("open " + side + " ", 0) == 0;
        closes += line.rfind("close " + side + " ", 0) == 0;
        if (line.rfind(side + " ", 0) != 0)
            continue;
        const bool start = line.find("msg=" + twin.Metering[0]) != std::string::npos;
        const bool stop = line.find("msg=" + twin.Metering[1]) != std::string::npos;
        const bool read = line.find("msg=" + twin.Metering[2]) != std::string::npos;
        EXPECT_TRUE(start || stop || read) << line;
        starts += start;
        stops += stop;
        reads += read;
    }
    EXPECT_EQ(opens, 16); // 2 cards x 8 channels
    EXPECT_EQ(closes, 16);
    EXPECT_EQ(starts, 16); // 2 cards x 4 pairs, twice
    EXPECT_EQ(stops, 16);
    EXPECT_GT(reads, 8 * 4);
    EXPECT_EQ(reads % 8, 0); // every read covers all pairs of both cards
}

// The window may be resized between one column and all columns, never in height; the input
// window's design height of 297 gives way to 296. (Four cards' 1272 pixels are wider than the
// headless host's screen, which a restored size never exceeds.)
TEST_P(AdatWindows, WidthLimitsFollowTheNumberOfCards) {
    const TTwin& twin = GetParam();
    struct TCase {
        int Cards;
        const char* Width;
        const char* Shown;
    };
    for (const TCase& c : {TCase{1, "1000", "330 296"}, TCase{1, "10", "174 296"},
                           TCase{2, "1000", "644 296"}, TCase{3, "2000", "958 296"}}) {
        TManagerFixture system(c.Cards);
        system.WriteIni(std::string("[") + twin.Caption + "]\r\nWidth=" + c.Width +
                        "\r\nHeight=900\r\n");
        const auto run = system.Run(Open(twin));
        // A window that would reach past the screen's right edge moves left to stay on it.
        const std::string shown =
            LineStarting(run.Transcript, std::string("show \"") + twin.Caption + "\"");
        EXPECT_TRUE(shown.ends_with(std::string(" ") + c.Shown))
            << c.Cards << " cards, Width=" << c.Width << ": " << shown;
    }
}

// Each window opens at its design height, also when its saved size is that height: the input
// window's size limit of 296 applies to sizing, not to the size it was designed with.
TEST_P(AdatWindows, TheWindowOpensAtItsDesignHeight) {
    const TTwin& twin = GetParam();
    const std::string shown = std::string(" 330 ") + (twin.Class == Inputs.Class ? "297" : "296");
    TManagerFixture system(1);
    for (const char* run : {"first", "second"}) {
        const auto result = system.Run(Open(twin, {std::string("close ") + twin.Class}));
        const std::string show =
            LineStarting(result.Transcript, std::string("show \"") + twin.Caption + "\"");
        EXPECT_TRUE(show.ends_with(shown)) << run << " run: " << show;
    }
}

// The second card's column lies 312 pixels to the right, its channels numbered 9 to 16.
TEST_P(AdatWindows, TheSecondCardsColumnIsNumberedOnFrom9) {
    const TTwin& twin = GetParam();
    TManagerFixture system;
    const auto run = system.Run(Open(twin, {std::string("dump ") + twin.Class}));
    const std::string& t = run.Transcript;
    EXPECT_NE(DumpLine(t, "pnNumbers").find(" 597 19 "), std::string::npos) << t; // 285 + 312
    EXPECT_NE(t.find("- TPanel 316 0 53 185"), std::string::npos) << t;           // pnMeter12's
    EXPECT_NE(t.find("- TPanel 550 0 53 185"), std::string::npos) << t; // the fourth pair's
    for (int number = 9; number <= 16; ++number)
        EXPECT_NE(t.find("caption=\"" + std::to_string(number) + "\""), std::string::npos)
            << number;
    EXPECT_NE(t.find("- TLabel 322 6 13 13 caption=\"9\""), std::string::npos) << t;
    EXPECT_EQ(MeterStates(t, t.find("dump \"")).size(), 16u);
}

TEST_P(AdatWindows, ThePeakMeterBoxHidesTheMetersStopsMeteringAndIsRemembered) {
    const TTwin& twin = GetParam();
    TManagerFixture system(1);
    const std::string window = twin.Class;
    const auto first = system.Run(Open(twin, {"wait 300", "click " + window + "/chkPeakMeter",
                                              "dump " + window, "close " + window}));
    EXPECT_EQ(Messages(system.Trace(), twin.Metering[1]).size(), 4u);
    const auto dump = first.Transcript.find("dump \"");
    EXPECT_NE(first.Transcript.find(std::string(twin.Position) + " 330 59", dump),
              std::string::npos) // 296 - the group panel's 237
        << first.Transcript;
    const std::string group = twin.Class == Inputs.Class ? "grpInput" : "grpGround";
    EXPECT_NE(DumpLine(first.Transcript, group, dump).find("hidden"), std::string::npos);
    EXPECT_NE(system.IniText().find("chkPeakMeter=0"), std::string::npos) << system.IniText();

    const std::size_t traced = system.Trace().size();
    const auto second =
        system.Run(Open(twin, {"wait 300", "sysmenu " + window + " \" &Peak Meter\"", "wait 300",
                               "dump " + window}));
    EXPECT_NE(LineStarting(second.Transcript, std::string("show \"") + twin.Caption + "\"")
                  .find(" 330 59"),
              std::string::npos)
        << second.Transcript;
    // Nothing was metered until the menu item showed the meters again.
    const std::string trace = system.Trace().substr(traced);
    const auto start = trace.find("msg=" + twin.Metering[0]);
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(trace.rfind("msg=" + twin.Metering[2], start), std::string::npos);
    EXPECT_NE(second.Transcript.find(std::string(twin.Position) + " 330 296",
                                     second.Transcript.find("dump \"")),
              std::string::npos);
}

TEST_P(AdatWindows, ARefusedOpenOfOnePairShowsNothingAndClosesTheOtherHandles) {
    const TTwin& twin = GetParam();
    TManagerFixture system;
    system.SetKnob("Refuse", "Open", std::string(twin.Side) + ".1.4");
    const auto run = system.Run(Open(twin, {"dump Vexlor"}));
    EXPECT_EQ(run.Transcript.find(std::string("show \"") + twin.Caption), std::string::npos);
    EXPECT_EQ(DumpLine(run.Transcript, twin.Box).find("checked"), std::string::npos);
    int opens = 0, closes = 0;
    for (const std::string& line : Lines(system.Trace())) {
        opens += line.rfind("open " + std::string(twin.Side), 0) == 0 &&
                 line.find("refused") == std::string::npos &&
                 line.find(" slot=0") == std::string::npos &&
                 line.find(" slot=1") == std::string::npos;
        closes += line.rfind("close " + std::string(twin.Side), 0) == 0 &&
                  line.find(" slot=0") == std::string::npos &&
                  line.find(" slot=1") == std::string::npos;
    }
    EXPECT_EQ(opens, 8 + 4); // card 1 whole, card 2 up to the refused pair
    EXPECT_EQ(closes, opens) << system.Trace();
}

// A refused start of the third pair leaves metering off: the pairs before it are not stopped
// and no peaks are read.
TEST_P(AdatWindows, ARefusedMeterStartLeavesAllMetersDark) {
    const TTwin& twin = GetParam();
    TManagerFixture system(1);
    system.SetKnob("Refuse", "MeterStart", std::string(twin.Side) + ".0.4");
    const auto run = system.Run(Open(twin, {"wait 500", std::string("dump ") + twin.Class}));
    EXPECT_EQ(Messages(system.Trace(), twin.Metering[0]).size(), 3u);
    EXPECT_TRUE(Messages(system.Trace(), twin.Metering[2]).empty());
    for (const auto& [lit, peak] : MeterStates(run.Transcript, run.Transcript.find("dump \"")))
        EXPECT_EQ(lit, 0);
}

// The simulated ADAT inputs: channels 1 and 5 loud, 2 and 8 medium, 3 and 7 quiet, 4 and 6
// silent; every further card a little quieter.
TEST(AdatInputMeters, EachChannelsLevelShowsOnItsOwnMeter) {
    TManagerFixture system;
    const auto run = system.Run(Open(Inputs, {"wait 2000", "dump TfrmAdatInp"}));
    const auto meters = MeterStates(run.Transcript, run.Transcript.find("dump \""));
    ASSERT_EQ(meters.size(), 16u) << run.Transcript;
    for (int card = 0; card < 2; ++card) {
        const auto peak = [&](int channel) { return meters[8 * card + channel - 1].second; };
        EXPECT_GT(peak(1), peak(2)) << "card " << card;
        EXPECT_GT(peak(2), peak(3)) << "card " << card;
        EXPECT_GT(peak(3), 0) << "card " << card;
        EXPECT_EQ(peak(4), 0) << "card " << card;
        EXPECT_GT(peak(5), peak(7)) << "card " << card;
        EXPECT_GT(peak(7), 0) << "card " << card;
        EXPECT_EQ(peak(6), 0) << "card " << card;
        EXPECT_GT(peak(8), peak(3)) << "card " << card;
        EXPECT_GT(meters[8 * card].first, 0) << "card " << card;
    }
}

// The simulated application plays on the first ADAT output pair only.
TEST(AdatOutputMeters, OnlyThePlayedPairMoves) {
    TManagerFixture system(1);
    const auto run = system.Run(Open(Outputs, {"wait 2000", "dump TfrmAdatOut"}));
    const auto meters = MeterStates(run.Transcript, run.Transcript.find("dump \""));
    ASSERT_EQ(meters.size(), 8u) << run.Transcript;
    EXPECT_GT(Field(DumpLine(run.Transcript, "PlayLvMeter1"), "peak"), 5);
    EXPECT_GT(Field(DumpLine(run.Transcript, "PlayLvMeter2"), "peak"), 5);
    for (int channel = 3; channel <= 8; ++channel)
        EXPECT_EQ(meters[static_cast<std::size_t>(channel - 1)], std::make_pair(0, 0)) << channel;
}

// The windows that were open when the mixer control window closed come back when it shows again,
// and at the next start.
TEST(AdatMixer, TheThreeWindowsThatWereOpenComeBackAtTheNextShowAndStart) {
    TManagerFixture system;
    system.WriteIni("[Vexlor]\r\nchkAnalogInputs=1\r\nchkAdatInputs=1\r\nchkAdatOutputs=1\r\n");
    const auto run = system.Run({"tray dblclick", "close Vexlor", "tray dblclick", "close Vexlor"});
    const auto next = system.Run({"tray dblclick"});
    for (const char* caption : {"Analog Input", "ADAT Inputs", "ADAT Outputs"}) {
        const std::string show = std::string("show \"") + caption + "\"";
        const auto first = run.Transcript.find(show);
        ASSERT_NE(first, std::string::npos) << caption << "\n" << run.Transcript;
        EXPECT_NE(run.Transcript.find(std::string("destroy \"") + caption + "\"", first),
                  std::string::npos);
        EXPECT_NE(run.Transcript.find(show, first + 1), std::string::npos) << caption;
        EXPECT_NE(next.Transcript.find(show), std::string::npos) << caption << "\n"
                                                                 << next.Transcript;
    }
}

} // namespace
