// The real vexl95, run headless with scenarios against the simulated card.
#include "ManagerFixture.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The line the headless host prints when the tray icon is added, with the German tip of the
// default language.
const std::string TrayAdd = "tray add tip=\"Einstellungen für Vexlor\"";
// The message box shown when the driver cannot be opened. The test without cards expects it before
// the tray icon.
const std::string NoDriver = "messagebox caption=\"Fehler\" icon=error buttons=ok text=\"Vexlor "
                             "Treiber konnte nicht geöffnet werden.\"";
// The devnodes the simulated card gives its cards.
const std::string Card1Devnode = "C41000";
const std::string Card2Devnode = "C41100";

using testsupport::InOrder;

// The whole transcript is compared, so an overall status of -17 must produce no message box, no
// tray icon and no window, and must write no ini file.
TEST(Vexl95Startup, OverallStatusMinus17EndsWithoutMessageOrIcon) {
    TManagerFixture system;
    system.SetKnob("Status", "Overall", "-17");
    const auto run = system.Run({"tray dblclick"});
    EXPECT_EQ(run.Transcript, "exit 0\n");
    EXPECT_FALSE(system.IniExists());
}

// Card 1 failing with -3 gives exactly one message box naming card #1 and then the exit, with no
// tray icon added.
TEST(Vexl95Startup, CardWithoutFpgaFileIsReportedOnceAndTheProgramEnds) {
    TManagerFixture system;
    system.SetKnob("Status", "Overall", "-3");
    system.SetKnob("Status", "Card1", "-3");
    const auto run = system.Run({"tray dblclick"});
    EXPECT_EQ(Occurrences(run.Transcript, "messagebox"), 1u) << run.Transcript;
    EXPECT_TRUE(InOrder(run.Transcript, {"messagebox caption=\"Vexlor Fehler\" icon=error "
                                         "buttons=ok text=\"Die Hardware der Vexlor Karte #1 "
                                         "konnte nicht initialisiert werden.",
                                         "exit 0"}));
    EXPECT_EQ(Occurrences(run.Transcript, "tray add"), 0u);
}

// Card 2 failing with -30 still reports the Fpga line, but the tray icon and the window follow, so
// the program keeps running.
TEST(Vexl95Startup, FpgaFailureOfCard2IsReportedAndTheProgramRuns) {
    TManagerFixture system;
    system.SetKnob("Status", "Card2", "-30");
    const auto run = system.Run({"tray dblclick"});
    EXPECT_TRUE(InOrder(run.Transcript,
                        {"messagebox caption=\"Vexlor Initialisierungsfehler\" icon=error "
                         "buttons=ok text=\"Die Hardware der Vexlor Karte #2 konnte nicht "
                         "initialisiert werden. \\r\\nFpga konnte nicht initialisiert werden.",
                         TrayAdd, "show \"Vexlor\"", "exit 0"}));
}

// Without cards both check boxes are dumped as disabled, and closing the window writes no ini
// file.
TEST(Vexl95Startup, WithoutCardsTheWindowIsDisabledAndNoIniIsWritten) {
    TManagerFixture system;
    system.SetKnob("Cards", "Count", "0");
    const auto run = system.Run({"tray dblclick", "dump Vexlor", "close Vexlor"});
    EXPECT_TRUE(InOrder(run.Transcript,
                        {NoDriver, TrayAdd, "show \"Vexlor\"",
                         "    chkAnalogInputs TExtCheckBox 8 4 100 17 caption=\" Analog Inputs\" "
                         "disabled",
                         "    chkStayOnTop TExtCheckBox 8 6 129 17 caption=\" Immer im "
                         "&Vordergrund\" disabled",
                         "hide \"Vexlor\"", "exit 0"}));
    EXPECT_FALSE(system.IniExists());
}

// With a display that cannot be reached the manager says so and ends, instead of running on
// unseen through a driver that shows nothing.
TEST(Vexl95Startup, WithoutAReachableDisplayTheProgramSaysSoAndEnds) {
    // The fixture's Run is bypassed here because this case needs the sdl host. The program is
    // started directly against display :32767, which is expected to be unreachable, and must exit
    // with code 1 and a message on standard error.
    TManagerFixture system;
    const auto environment = testsupport::ProgramEnvironment(
        system.WindowsDir(), system.Home(),
        // The display library's own start-up keeps memory the leak checker would report.
        {"VEXLOR_HOST=sdl", "DISPLAY=:32767", "LSAN_OPTIONS=detect_leaks=0"});
    const auto errors = system.Home() / "errors.txt";
    const int code = testsupport::RunBuiltProgram("vexl95", {}, environment, system.Home(),
                                                  system.Home() / "output.txt", errors);
    EXPECT_EQ(code, 1);
    EXPECT_NE(testsupport::ReadFile(errors).find("cannot open the display"), std::string::npos);
}

// The right click and the wait add nothing to the transcript. The double click shows the window at
// left 40, top 120, 176 x 200.
TEST(Vexl95Tray, DoubleClickShowsTheMixerControlWindowAndOtherClicksDoNothing) {
    TManagerFixture system;
    const auto run = system.Run({"tray rclick", "wait 10", "tray dblclick"});
    EXPECT_EQ(run.Transcript, TrayAdd + "\nshow \"Vexlor\" 40 120 176 200\n"
                                        "destroy \"Vexlor Manager\"\ndestroy \"Vexlor\"\n"
                                        "destroy \"Info\"\nexit 0\n");
}

// A removal query for one of the cards marks the removal in card 0's block of the settings
// record and ends the program; anything else is allowed and ignored.
TEST(Vexl95Removal, OnlyAQueryForACardsDevnodeMarksTheRemovalAndQuits) {
    // Event, device type and devnode as the scenario's devicechange line takes them; Quits is what
    // the case expects.
    struct TCase {
        std::string Event, DevType, Devnode;
        bool Quits;
    };
    // Only event 8001 with device type 1 for one of the two card devnodes quits. An unknown
    // devnode, type 0, event 8004 and event 8000 are each ignored.
    const TCase cases[] = {
        {"8001", "1", Card2Devnode, true},  {"8001", "1", Card1Devnode, true},
        {"8001", "1", "C41200", false},     {"8001", "0", Card2Devnode, false},
        {"8004", "1", Card2Devnode, false}, {"8000", "1", Card1Devnode, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Event + " " + c.DevType + " " + c.Devnode);
        // A fresh fixture per case, so a quit in one case cannot carry over into the next.
        TManagerFixture system;
        const auto run = system.Run({"tray dblclick",
                                     "devicechange " + c.Event + " " + c.DevType + " " + c.Devnode,
                                     "tray dblclick"});
        // The driver trace shows the removal mark as a setconfig with data FFFFFFFF.
        const bool marked =
            system.Trace().find("config setconfig data=FFFFFFFF") != std::string::npos;
        EXPECT_EQ(marked, c.Quits) << system.Trace();
        EXPECT_EQ(run.Transcript.find("tray delete") != std::string::npos, c.Quits)
            << run.Transcript;
        // Every 8001 query is answered with allow, including queries that are then ignored.
        if (c.Event == "8001") {
            EXPECT_TRUE(InOrder(run.Transcript, {"devicechange query remove -> allow"}));
        }
        // When the program quits, the window is hidden and destroyed before the tray icon is
        // deleted.
        if (c.Quits) {
            EXPECT_TRUE(InOrder(run.Transcript, {"show \"Vexlor\"", "hide \"Vexlor\"",
                                                 "destroy \"Vexlor\"", "tray delete", "exit 0"}));
        }
    }
}

TEST(Vexl95State, ClosingTheWindowWritesItsSectionAndTheNextRunRestoresIt) {
    TManagerFixture system;
    system.Run({"tray dblclick", "click Vexlor/chkStayOnTop", "close Vexlor"});
    // Every check box key is written, not only the one that changed, together with the window's
    // place and Hints=0.
    EXPECT_EQ(system.IniText(), "[Vexlor]\r\nchkAnalogInputs=0\r\nchkDigitalInputs=0\r\n"
                                "chkAdatInputs=0\r\nchkAnalogOutputs=0\r\nchkDigitalOutputs=0\r\n"
                                "chkAdatOutputs=0\r\nchkStayOnTop=1\r\nTop=120\r\nLeft=40\r\n"
                                "Width=176\r\nHeight=200\r\nHints=0\r\n");

    // A lowercase section name, LF line ends, a hex Left and a non-numeric Height. The dump shows
    // Left 0x20 read as 32 and Height left at 200.
    system.WriteIni("[vexlor]\nchkStayOnTop=1\nTop=300\nLeft=0x20\nHeight=abc\n");
    const auto run = system.Run({"tray dblclick", "dump Vexlor"});
    EXPECT_TRUE(InOrder(run.Transcript, {"dump \"Vexlor\" TMixControlWnd 32 300 176 200",
                                         "chkStayOnTop TExtCheckBox 8 6 129 17 caption=\" Immer "
                                         "im &Vordergrund\" checked"}));
}

} // namespace
