// The analog output window in the real vexl95, run headless with scenarios against two simulated
// cards, checked against the card's trace and the transcript. Another program's changes to the
// cards are made with vexlor-sim set, also while the manager runs.
#include "ManagerFixture.h"
#include "ProgramRun.h"
#include "SectionE2e.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> OpenWindow = {"tray dblclick", "click Vexlor/chkAnalogOutputs"};
// The window widened so that the second card's column is on the screen.
const std::string BothColumns = "[Analog Output]\r\nWidth=392\r\n";

// The messages of the analog output window.
const std::string OutMeterStart = "0x4007";
const std::string OutGetPeaks = "0x4009";
const std::string OutGetMonitor = "0x400A";
const std::string OutSetMonitor = "0x400B";
const std::string InMeterStart = "0x4038";

// --- the mixer control window's boxes ---------------------------------------------------------

TEST(AnalogOutputSources, TheLastCardsSwitchAtShowDecidesTheMixerWindowsDigitalAndAdatBoxes) {
    struct TCase {
        int Cards;
        const char* SecondSource; // nullptr: one card
        bool DigitalEnabled;
        bool AdatEnabled;
    };
    for (const TCase& c :
         {TCase{1, nullptr, false, true}, TCase{2, "0", true, true}, TCase{2, "3", true, false}}) {
        TManagerFixture system(c.Cards);
        SetCard(system, 1, {"analog-output-source=4"});
        if (c.SecondSource)
            SetCard(system, 2, {std::string("analog-output-source=") + c.SecondSource});
        const auto run = system.Run(With(OpenWindow, {"dump Vexlor"}));
        const std::string what = std::to_string(c.Cards) + " cards";
        for (const char* box : {"chkDigitalInputs", "chkDigitalOutputs"}) {
            EXPECT_EQ(Disabled(run.Transcript, box), !c.DigitalEnabled) << what << " " << box;
            EXPECT_FALSE(Checked(run.Transcript, box)) << what;
        }
        for (const char* box : {"chkAdatInputs", "chkAdatOutputs"})
            EXPECT_EQ(Disabled(run.Transcript, box), !c.AdatEnabled) << what << " " << box;
        // Card 1 runs its ADAT input on channels 0 and 1 (the defaults), both in pair 1-2;
        // metering starts after the sources were read.
        EXPECT_TRUE(testsupport::InOrder(
            system.Trace(), {"open in card=0 slot=2", "open in card=0 slot=2",
                             "out card=0 slot=0 msg=" + OutSetMonitor + " dw1=0x00010004",
                             "in card=0 slot=2 msg=" + InMeterStart}))
            << what;
    }
}

// The restore of the mixer control window's saved boxes honours the exclusion a click does: the
// digital output window that was open stays closed while the card plays its ADAT input.
TEST(AnalogOutputSources, ARestoredDigitalWindowGivesWayToTheAdatInputAsAClickWould) {
    TManagerFixture system(1);
    SetCard(system, 1, {"analog-output-source=4"});
    system.WriteIni("[Vexlor]\r\nchkAnalogOutputs=1\r\nchkDigitalOutputs=1\r\n");
    const auto run = system.Run({"tray dblclick", "dump Vexlor"});
    EXPECT_NE(run.Transcript.find("show \"Analog Output\""), std::string::npos) << run.Transcript;
    EXPECT_EQ(run.Transcript.find("show \"Digital Output\""), std::string::npos) << run.Transcript;
    EXPECT_FALSE(Checked(run.Transcript, "chkDigitalOutputs"));
    EXPECT_TRUE(Disabled(run.Transcript, "chkDigitalOutputs"));
}

// --- ADAT channels ----------------------------------------------------------------------------

TEST(AnalogOutputAdat, ChannelsPickThePairsAndTheMetersTheOddOrEvenValueOfEach) {
    TManagerFixture system;
    system.WriteIni(BothColumns);
    const auto run = system.Run(
        With(OpenWindow, {// left "4" (channel 3, pair 3-4) and right "7" (channel 6, pair 7-8)
                          "click TfrmAnalogOut/SpeedButton4", "click TfrmAnalogOut/SpeedButton15",
                          "click TfrmAnalogOut/btnAdatInp", "wait 3500", "dump TfrmAnalogOut",
                          // right "8" (channel 7, pair 7-8 again)
                          "click TfrmAnalogOut/SpeedButton16", "wait 3500", "dump TfrmAnalogOut",
                          "close TfrmAnalogOut", "wait 3000"}));
    const std::string trace = system.Trace();
    EXPECT_TRUE(testsupport::InOrder(
        trace, {"out card=0 slot=0 msg=" + OutSetMonitor + " dw1=0x00010300",
                "out card=0 slot=0 msg=" + OutSetMonitor + " dw1=0x00060300",
                "open in card=0 slot=3", "open in card=0 slot=5",
                "in card=0 slot=3 msg=" + InMeterStart, "in card=0 slot=5 msg=" + InMeterStart,
                "out card=0 slot=0 msg=" + OutSetMonitor + " dw1=0x00060304",
                // the right row's handle moves; the left one stays
                "out card=0 slot=0 msg=" + OutSetMonitor + " dw1=0x00070304",
                "in card=0 slot=5 msg=0x4039", "close in card=0 slot=5", "open in card=0 slot=5",
                "in card=0 slot=5 msg=" + InMeterStart}));
    const auto first = run.Transcript.find("dump \"Analog Output\"");
    const auto second = run.Transcript.find("dump \"Analog Output\"", first + 1);
    ASSERT_NE(second, std::string::npos) << run.Transcript;
    // Channel 3 is the silent second value of pair 3-4; channel 6 the quiet first value of pair
    // 7-8, channel 7 its louder second value.
    EXPECT_EQ(Field(DumpLine(run.Transcript, "PlayLvMeter1", first), "peak"), 0);
    const int quiet = Field(DumpLine(run.Transcript, "PlayLvMeter2", first), "peak");
    EXPECT_GT(quiet, 0);
    EXPECT_GT(Field(DumpLine(run.Transcript, "PlayLvMeter2", second), "peak"), quiet);
    EXPECT_TRUE(Checked(run.Transcript, "btnAdatInp", first));
    ExpectEverythingClosedAtTheEnd(trace);
}

TEST(AnalogOutputAdat, AChannelButtonOnAnotherSourceOnlySendsTheBlock) {
    TManagerFixture system;
    system.Run(With(OpenWindow, {"wait 300", "click TfrmAnalogOut/SpeedButton3", "wait 300"}));
    const std::string trace = system.Trace();
    const auto sent = trace.find("msg=" + OutSetMonitor + " dw1=0x00010200");
    ASSERT_NE(sent, std::string::npos) << trace;
    // Up to the end of the run, when the window is freed.
    const std::string after = trace.substr(sent, trace.find("msg=0x4008", sent) - sent);
    EXPECT_EQ(Count(after, "open "), 0u) << after;
    EXPECT_EQ(Count(after, "close "), 0u) << after;
    EXPECT_GT(Count(after, "out card=0 slot=0 msg=" + OutGetPeaks), 0u) << after;
}

// An ADAT pair that cannot be opened leaves only its own meter without peaks: card 1's other
// row and card 2 go on being read, whether a channel button or the show met the refusal.
TEST(AnalogOutputAdat, AnUnopenablePairSilencesOnlyItsOwnMeter) {
    struct TCase {
        const char* What;
        const char* RefusedPair;
        std::vector<std::string> Card1;
        std::vector<std::string> Actions;
        const char* OtherRowReads; // card 1's other row
    };
    const TCase cases[] = {
        {"channel button",
         "in.0.3",
         {"analog-output-source=4"},
         // left row "3": channel 2, pair 3-4
         {"wait 500", "click TfrmAnalogOut/SpeedButton3", "wait 4000"},
         "in card=0 slot=2 msg=0x403A"},
        {"show",
         "in.0.2",
         {"analog-output-source=4", "analog-output-right=2"},
         {"wait 4000"},
         "in card=0 slot=3 msg=0x403A"},
    };
    for (const TCase& c : cases) {
        TManagerFixture system;
        SetCard(system, 1, c.Card1);
        system.SetKnob("Refuse", "Open", c.RefusedPair);
        const auto run = system.Run(With(With(OpenWindow, c.Actions), {"dump TfrmAnalogOut"}));
        const std::string trace = system.Trace();
        const auto refused = trace.rfind("refused=4");
        ASSERT_NE(refused, std::string::npos) << c.What << "\n" << trace;
        const std::string after = trace.substr(refused);
        // About one read every 100 ms for 4 s.
        EXPECT_GE(Count(after, c.OtherRowReads), 35u) << c.What << "\n" << after;
        EXPECT_GE(Count(after, "out card=1 slot=0 msg=" + OutGetPeaks), 35u) << c.What;
        EXPECT_TRUE(Checked(run.Transcript, "btnAdatInp")) << c.What;
        EXPECT_EQ(Count(run.Transcript, "messagebox"), 0u) << c.What;
    }
}

// --- refusals ---------------------------------------------------------------------------------

TEST(AnalogOutputSources, ARefusedSwitchShowsOneBoxAndRestoresTheSourceItsHandlesAndTheBoxes) {
    TManagerFixture system;
    system.SetKnob("Refuse", "SetMonitor", "out.0.0");
    const auto run = system.Run(
        With(OpenWindow, {"answer OK", "click TfrmAnalogOut/btnAdatInp", "wait 500", "dump Vexlor",
                          "dump TfrmAnalogOut", "close TfrmAnalogOut", "wait 500"}));
    // One box when show sends card 1's own source back, one for the click.
    const std::string box = "messagebox caption=\"Vexlor Fehler\" icon=error buttons=ok "
                            "text=\"Kein Adat-Monitoring möglich.\\r\\nDas Wiedergabegerät wird "
                            "durch eine andere Anwendung benutzt.\"";
    EXPECT_EQ(Count(run.Transcript, box), 2u) << run.Transcript;
    EXPECT_TRUE(Checked(run.Transcript, "btnProgram"));
    EXPECT_FALSE(Checked(run.Transcript, "btnAdatInp"));
    EXPECT_FALSE(Disabled(run.Transcript, "chkDigitalInputs"));
    EXPECT_FALSE(Disabled(run.Transcript, "chkDigitalOutputs"));
    const std::string trace = system.Trace();
    EXPECT_TRUE(testsupport::InOrder(
        trace, {"open in card=0 slot=2", "open in card=0 slot=2",
                "out card=0 slot=0 msg=" + OutSetMonitor + " dw1=0x00010004 refused=1",
                "close in card=0 slot=2", "close in card=0 slot=2",
                "out card=0 slot=0 msg=" + OutSetMonitor + " dw1=0x00010000 refused=1",
                "out card=0 slot=0 msg=" + OutMeterStart, "out card=0 slot=0 msg=" + OutGetPeaks}));
    ExpectEverythingClosedAtTheEnd(trace);
}

// A pair that cannot be opened ends the switch without a word; the card returns to its source.
TEST(AnalogOutputSources, AnAdatPairThatCannotBeOpenedReturnsSilentlyToTheApplication) {
    TManagerFixture system;
    system.SetKnob("Refuse", "Open", "in.0.2");
    const auto run = system.Run(With(OpenWindow, {"click TfrmAnalogOut/btnAdatInp", "wait 300",
                                                  "dump TfrmAnalogOut", "dump Vexlor"}));
    EXPECT_EQ(Count(run.Transcript, "messagebox"), 0u) << run.Transcript;
    EXPECT_TRUE(Checked(run.Transcript, "btnProgram"));
    EXPECT_FALSE(Checked(run.Transcript, "btnAdatInp"));
    EXPECT_FALSE(Disabled(run.Transcript, "chkDigitalInputs"));
    EXPECT_TRUE(testsupport::InOrder(system.Trace(),
                                     {"open in card=0 slot=2 refused=4",
                                      "out card=0 slot=0 msg=" + OutSetMonitor + " dw1=0x00010000",
                                      "out card=0 slot=0 msg=" + OutMeterStart}));
    EXPECT_EQ(Count(system.Trace(), "dw1=0x00010004"), 0u)
        << "the ADAT input never reached the driver";
}

// A refused start ends metering of the whole window: no reads follow, and nothing outlives it.
TEST(AnalogOutputMetering, ARefusedStartOfTheSecondCardLeavesNoTimerRunning) {
    TManagerFixture system;
    system.SetKnob("Refuse", "MeterStart", "out.1.0");
    system.Run(With(OpenWindow, {"wait 1000", "close TfrmAnalogOut", "wait 500"}));
    const std::string trace = system.Trace();
    EXPECT_EQ(Messages(trace, OutMeterStart).size(), 2u) << trace;
    EXPECT_TRUE(Messages(trace, OutGetPeaks).empty()) << trace;
    ExpectEverythingClosedAtTheEnd(trace);
}

// A refused METER_START of the new source during a switch stops the reading, not the decay: the
// meters fall dark instead of keeping the last level. Both output windows.
TEST(OutputMetering, ARefusedStartOfTheNewSourceLetsTheMetersFallDark) {
    struct TCase {
        const char* Window;
        const char* Box;
        const char* RefusedDevice;
        const char* LitSource; // a source whose meters are lit
        const char* RefusedSource;
    };
    for (const TCase& c :
         {TCase{"TfrmAnalogOut", "chkAnalogOutputs", "in.0.0", "btnProgram", "btnAnaInp"},
          TCase{"TfrmDigOut", "chkDigitalOutputs", "in.0.1", "btnAnaInp", "btnDigInp"}}) {
        TManagerFixture system;
        system.SetKnob("Refuse", "MeterStart", c.RefusedDevice);
        const std::string window = c.Window;
        const auto run =
            system.Run({"tray dblclick", std::string("click Vexlor/") + c.Box,
                        "click " + window + "/" + c.LitSource, "wait 2000", "dump " + window,
                        "click " + window + "/" + c.RefusedSource, "wait 3000", "dump " + window});
        const auto first = run.Transcript.find("dump \"");
        const auto second = run.Transcript.find("dump \"", first + 1);
        ASSERT_NE(second, std::string::npos) << run.Transcript;
        for (const char* meter : {"PlayLvMeter1", "PlayLvMeter2"}) {
            EXPECT_GT(Field(DumpLine(run.Transcript, meter, first), "lit"), 5)
                << window << " " << meter;
            EXPECT_EQ(Field(DumpLine(run.Transcript, meter, second), "lit"), 0)
                << window << " " << meter << "\n"
                << run.Transcript.substr(second);
        }
    }
}

// --- following outside changes ----------------------------------------------------------------

// The change is shown as the driver reports it and never sent back: a driver that refuses to be
// told its own source again raises no box at any poll.
TEST(AnalogOutputSources, ASourceChangedFromOutsideIsFollowedWithinASecondAndNotSentBack) {
    for (const bool refusing : {false, true}) {
        TManagerFixture system;
        if (refusing)
            system.SetKnob("Refuse", "SetMonitor", "out.0.0");
        const auto run = RunWithOutsideChange(
            system, "TfrmAnalogOut", With(OpenWindow, {"pause", "wait 6000", "dump TfrmAnalogOut"}),
            "out card=1 slot=0 msg=" + OutMeterStart, 1, {"analog-output-source=2"});
        const std::string what = refusing ? "refusing" : "accepting";
        EXPECT_TRUE(Checked(run.Run.Transcript, "btnAnaInp")) << what << run.Run.Transcript;
        EXPECT_FALSE(Checked(run.Run.Transcript, "btnProgram")) << what;
        EXPECT_TRUE(testsupport::InOrder(
            run.TraceAfter, {"out card=0 slot=0 msg=" + OutGetMonitor,
                             "out card=0 slot=0 msg=0x4008", "open in card=0 slot=0",
                             "open in card=0 slot=0", "in card=0 slot=0 msg=" + InMeterStart}))
            << what << run.TraceAfter;
        EXPECT_EQ(Count(run.TraceAfter, OutSetMonitor), 0u) << what << run.TraceAfter;
        // Only the show's own sending back of card 1's source was refused.
        EXPECT_EQ(Count(run.Run.Transcript, "messagebox"), refusing ? 1u : 0u)
            << what << run.Run.Transcript;
        // The meters follow: a read every 100 ms from the poll on.
        EXPECT_GE(Count(run.TraceAfter, "in card=0 slot=0 msg=0x403A"), 45u) << what;
    }
}

// A source the window cannot show (an unknown value, or ADAT channels beyond the card's eight)
// checks no button and leaves the driver and the handles alone.
TEST(AnalogOutputSources, ASourceFromOutsideTheWindowCannotShowUnchecksTheButtonsWithoutAStorm) {
    for (const std::vector<std::string>& settings :
         {std::vector<std::string>{"analog-output-source=7"},
          std::vector<std::string>{"analog-output-source=4", "analog-output-left=9"}}) {
        TManagerFixture system;
        const auto run = RunWithOutsideChange(
            system, "TfrmAnalogOut",
            With(OpenWindow, {"pause", "wait 3000", "dump TfrmAnalogOut", "close TfrmAnalogOut"}),
            "out card=1 slot=0 msg=" + OutMeterStart, 1, settings);
        const std::string what = settings.back();
        for (const char* radio :
             {"btnProgram", "btnDigOut", "btnAnaInp", "btnDigInp", "btnAdatInp"})
            EXPECT_FALSE(Checked(run.Run.Transcript, radio)) << what << " " << radio << "\n"
                                                             << run.Run.Transcript;
        EXPECT_EQ(Count(run.Run.Transcript, "messagebox"), 0u) << what;
        // One read a second; the window goes on metering what it ran before.
        EXPECT_EQ(Count(run.TraceAfter, "out card=0 slot=0 msg=" + OutGetMonitor), 3u)
            << what << run.TraceAfter;
        EXPECT_EQ(Count(run.TraceAfter, OutSetMonitor), 0u) << what << run.TraceAfter;
        EXPECT_EQ(Count(run.TraceAfter, "open "), 0u) << what << run.TraceAfter;
        EXPECT_GT(Count(run.TraceAfter, "out card=0 slot=0 msg=" + OutGetPeaks), 20u) << what;
    }
}

// --- metering ---------------------------------------------------------------------------------

// The simulated card routes the chosen source to the output: with the left gain at its lowest,
// the analog input's left channel is silent where the application played.
TEST(AnalogOutputMetering, TheMetersShowTheSignalOfTheChosenSource) {
    TManagerFixture system;
    SetCard(system, 1, {"gain-left=0"});
    const auto run = system.Run(
        With(OpenWindow, {"wait 2000", "dump TfrmAnalogOut", "click TfrmAnalogOut/btnAnaInp",
                          "wait 3500", "dump TfrmAnalogOut"}));
    const auto first = run.Transcript.find("dump \"Analog Output\"");
    const auto second = run.Transcript.find("dump \"Analog Output\"", first + 1);
    ASSERT_NE(second, std::string::npos) << run.Transcript;
    EXPECT_GT(Field(DumpLine(run.Transcript, "PlayLvMeter1", first), "lit"), 10);
    EXPECT_EQ(Field(DumpLine(run.Transcript, "PlayLvMeter1", second), "lit"), 0);
    EXPECT_GT(Field(DumpLine(run.Transcript, "PlayLvMeter2", second), "lit"), 0);
    EXPECT_FALSE(Messages(system.Trace(), "0x403A").empty());
}

// --- window -----------------------------------------------------------------------------------

// The window may be resized between one column and all columns, never in height; with one card
// the header is not shown.
TEST(AnalogOutputWindow, SizeLimitsFollowTheNumberOfCards) {
    struct TCase {
        int Cards;
        const char* Width;
        const char* Shown;
    };
    for (const TCase& c : {TCase{1, "1000", "205 465"}, TCase{2, "1000", "392 486"},
                           TCase{2, "10", "205 486"}, TCase{4, "1000", "776 486"}}) {
        TManagerFixture system(c.Cards);
        system.WriteIni(std::string("[Analog Output]\r\nWidth=") + c.Width + "\r\nHeight=900\r\n");
        const auto run = system.Run(OpenWindow);
        EXPECT_EQ(LineStarting(run.Transcript, "show \"Analog Output\""),
                  std::string("show \"Analog Output\" 240 120 ") + c.Shown)
            << c.Cards << " cards, Width=" << c.Width;
    }
}

TEST(AnalogOutputWindow, HidingThePlaybackSectionMovesTheMetersUpAndIsRemembered) {
    TManagerFixture system;
    const auto run = system.Run(With(OpenWindow, {"click TfrmAnalogOut/chkPlaybackSel",
                                                  "dump TfrmAnalogOut", "close TfrmAnalogOut"}));
    EXPECT_NE(run.Transcript.find("dump \"Analog Output\" TfrmAnalogOut 240 120 205 330"),
              std::string::npos)
        << run.Transcript; // 486 - 156
    EXPECT_EQ(DumpLine(run.Transcript, "pnLevel"), "pnLevel TPanel 2 24 374 217 caption=\"\"");
    EXPECT_NE(system.IniText().find("[Analog Output]"), std::string::npos);
    EXPECT_NE(system.IniText().find("chkPlaybackSel=0"), std::string::npos) << system.IniText();
}

} // namespace
