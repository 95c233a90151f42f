// The digital output window in the real vexl95, run headless with scenarios against the
// simulated cards, checked against the card's trace and the transcript.
#include "SectionE2e.h"

namespace {

// Every scenario here starts with these two lines, which open the window from the tray; With
// appends each test's own lines after them.
const std::vector<std::string> OpenWindow = {"tray dblclick", "click Vexlor/chkDigitalOutputs"};
// The window widened so that the second card's column is on the screen.
const std::string BothColumns = "[Digital Output]\r\nWidth=342\r\n";

const std::string OutSetMonitor = "0x400B";
const std::string OutSetFormat = "0x400E";
const std::string InMeterStart = "0x4038";
const std::string InGetPeaks = "0x403A";

TEST(DigitalOutputSources, TheAnalogInputMetersOnItsOwnHandlesAndTheApplicationClosesThemAgain) {
    TManagerFixture system;
    // The analog input meter is chosen, metered for a second and dumped, then the route goes back
    // to btnProgram before the window closes.
    const auto run = system.Run(With(OpenWindow, {"click TfrmDigOut/btnAnaInp", "wait 1000",
                                                  "dump TfrmDigOut", "click TfrmDigOut/btnProgram",
                                                  "wait 500", "close TfrmDigOut", "wait 1000"}));
    const std::string trace = system.Trace();
    // The monitor source is set to 2. Input slot 0 is opened twice before its meter starts and its
    // peaks are read. The source then goes back to 0, and both input handles close before the
    // final 0x4007.
    EXPECT_TRUE(testsupport::InOrder(
        trace, {"out card=0 slot=1 msg=" + OutSetMonitor + " dw1=0x00000002",
                "out card=0 slot=1 msg=0x4008", "open in card=0 slot=0", "open in card=0 slot=0",
                "in card=0 slot=0 msg=" + InMeterStart, "in card=0 slot=0 msg=" + InGetPeaks,
                "out card=0 slot=1 msg=" + OutSetMonitor + " dw1=0x00000000",
                "in card=0 slot=0 msg=0x4039", "close in card=0 slot=0", "close in card=0 slot=0",
                "out card=0 slot=1 msg=0x4007"}));
    // A second of metering must light more than ten segments of the first playback meter. When the
    // dump lacks that line, DumpLine gives "" and Field gives -1, which also fails.
    EXPECT_GT(Field(DumpLine(run.Transcript, "PlayLvMeter1"), "lit"), 10) << run.Transcript;
    ExpectEverythingClosedAtTheEnd(trace);
}

TEST(DigitalOutputSources, ClickingTheCheckedRouteButtonDoesNothing) {
    TManagerFixture system;
    // btnProgram is the route checked at show, so its click must add no monitor message to the two
    // sent at show.
    system.Run(With(OpenWindow, {"wait 200", "click TfrmDigOut/btnProgram", "wait 200"}));
    EXPECT_EQ(Messages(system.Trace(), OutSetMonitor).size(), 2u) << "one per card at show";
}

TEST(DigitalOutputSources, ASourceChangedFromOutsideIsFollowedWithinASecondAndNotSentBack) {
    TManagerFixture system;
    const auto run = RunWithOutsideChange(
        system, "TfrmDigOut", With(OpenWindow, {"pause", "wait 1000", "dump TfrmDigOut"}),
        "out card=1 slot=1 msg=0x4007", 1, {"digital-output-source=3"});
    // The dump comes after the pause, so it shows the window one second after the outside change.
    EXPECT_TRUE(Checked(run.Run.Transcript, "btnDigInp")) << run.Run.Transcript;
    // TraceAfter holds only what was written after the change: input slot 1 on trace card 0 is
    // opened twice and its meter started.
    EXPECT_TRUE(testsupport::InOrder(
        run.TraceAfter, {"out card=0 slot=1 msg=0x4008", "open in card=0 slot=1",
                         "open in card=0 slot=1", "in card=0 slot=1 msg=" + InMeterStart}));
    EXPECT_EQ(Count(run.TraceAfter, OutSetMonitor), 0u) << "the driver's own source goes back";
}

TEST(DigitalOutputSources, AnUnknownSourceFromOutsideUnchecksTheRouteButtonsAndNothingElse) {
    TManagerFixture system;
    const auto run = RunWithOutsideChange(
        system, "TfrmDigOut",
        With(OpenWindow, {"pause", "wait 3000", "dump TfrmDigOut", "close TfrmDigOut"}),
        "out card=1 slot=1 msg=0x4007", 1, {"digital-output-source=9"});
    // Source 9 matches no route button, so each of the four is expected unchecked.
    for (const char* radio : {"btnProgram", "btnAnaOut", "btnAnaInp", "btnDigInp"})
        EXPECT_FALSE(Checked(run.Run.Transcript, radio)) << radio << "\n" << run.Run.Transcript;
    EXPECT_TRUE(Checked(run.Run.Transcript, "btnCons")) << "the format stays shown";
    // Only the trace up to the first 0x4008 is examined; without one, find gives npos and all of
    // TraceAfter is kept.
    const std::string polls = run.TraceAfter.substr(0, run.TraceAfter.find("msg=0x4008"));
    // Three polls in the three seconds after the change, and no reply to them: no monitor message
    // and no handle opened.
    EXPECT_EQ(Count(polls, "out card=0 slot=1 msg=0x400A"), 3u) << polls;
    EXPECT_EQ(Count(polls, OutSetMonitor), 0u) << polls;
    EXPECT_EQ(Count(polls, "open "), 0u) << polls;
}

// --- format -----------------------------------------------------------------------------------

// Each card's flags go back with only bit 0x10 changed, also when the cards' flags differ.
TEST(DigitalOutputFormat, AFormatClickSendsItsOwnCardsOtherBits) {
    TManagerFixture system;
    // SetCard's card 1 shows up as card=0 in the trace and card 2 as card=1, as the asserts below
    // read them.
    SetCard(system, 1, {"digital-format=0x0102"});
    SetCard(system, 2, {"digital-format=0x0230"});
    system.WriteIni(BothColumns);
    const auto run =
        system.Run(With(OpenWindow, {"click TfrmDigOut/btnProf", "dump TfrmDigOut", "wait 200"}));
    const auto formats = Messages(system.Trace(), OutSetFormat);
    // Two messages come at show, one per card, then one from the btnProf click.
    ASSERT_EQ(formats.size(), 3u) << system.Trace();
    // At show, the buttons that become checked send their card's flags back as they are.
    EXPECT_EQ(Card(formats[0]), "0");
    EXPECT_EQ(Dw1(formats[0]), 0x0102u);
    EXPECT_EQ(Card(formats[1]), "1");
    EXPECT_EQ(Dw1(formats[1]), 0x0230u);
    // The click on card 0's column sends 0x0102 with 0x10 added, 0x0112; its other bits stay card
    // 0's own, not card 1's 0x0230.
    EXPECT_EQ(Card(formats[2]), "0");
    EXPECT_EQ(Dw1(formats[2]), 0x0112u);
    EXPECT_TRUE(Checked(run.Transcript, "btnProf"));
}

// --- window -----------------------------------------------------------------------------------

TEST(DigitalOutputWindow, SizeLimitsFollowTheNumberOfCards) {
    // The case gives the card count and the stored Width. Shown is the expected width and height
    // after the fixed position 285 106.
    struct TCase {
        int Cards;
        const char* Width;
        const char* Shown;
    };
    // From the cases: one card's width stays between 161 and 181, and the upper bound grows by 161
    // per card (342 for two cards, 664 for four). A stored height of 900 is cut to 454 with one
    // card and 475 with more.
    for (const TCase& c : {TCase{1, "1000", "181 454"}, TCase{1, "10", "161 454"},
                           TCase{2, "1000", "342 475"}, TCase{4, "1000", "664 475"}}) {
        TManagerFixture system(c.Cards);
        system.WriteIni(std::string("[Digital Output]\r\nWidth=") + c.Width + "\r\nHeight=900\r\n");
        const auto run = system.Run(OpenWindow);
        EXPECT_EQ(LineStarting(run.Transcript, "show \"Digital Output\""),
                  std::string("show \"Digital Output\" 285 106 ") + c.Shown)
            << c.Cards << " cards, Width=" << c.Width;
    }
}

// A refused start ends metering of the whole window: no reads follow, and nothing outlives it.
TEST(DigitalOutputWindow, ARefusedMeterStartLeavesNoTimerAndClosingLeavesNothingOpen) {
    TManagerFixture system;
    // The simulator refuses the meter start named "out.1.1". The trace is then checked over the
    // whole run, from show to well after close.
    system.SetKnob("Refuse", "MeterStart", "out.1.1");
    system.Run(With(OpenWindow, {"wait 1000", "close TfrmDigOut", "wait 1000"}));
    const std::string trace = system.Trace();
    EXPECT_EQ(Messages(trace, "0x4007").size(), 2u) << trace;
    EXPECT_TRUE(Messages(trace, "0x4009").empty()) << trace;
    ExpectEverythingClosedAtTheEnd(trace);
}

} // namespace
