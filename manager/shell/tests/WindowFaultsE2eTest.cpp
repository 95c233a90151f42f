// Faults a user meets with bad input around the windows of the real vexl95, run headless against
// the simulated card: a device table that cannot be read, windows that were never shown, an ini
// file that cannot be written or holds places off the screen, gain words outside the faders.
#include "CardState.h"
#include "ManagerFixture.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::InOrder;

// The dump line of a control ("" when missing).
std::string DumpLine(const std::string& transcript, const std::string& name) {
    const auto at = transcript.find(" " + name + " ");
    if (at == std::string::npos)
        return "";
    return transcript.substr(at + 1, transcript.find('\n', at) - at - 1);
}

// A device name without a channel pair makes discovery raise. The failure is shown once, the
// window stands as without a card, and nothing opens the devices of a table that was not read,
// also not the analog input window saved as open.
TEST(DiscoveryFailure, IsShownOnceAndLeavesTheWindowDisabledWithoutTouchingTheCard) {
    TManagerFixture system;
    system.SetKnob("Names", "in.1.2", "Vexlor ADAT In 910");
    const std::string ini = "[Vexlor]\r\nchkAnalogInputs=1\r\nTop=300\r\n";
    system.WriteIni(ini);
    const auto run = system.Run({"tray dblclick", "dump Vexlor", "close Vexlor", "tray dblclick"});
    EXPECT_EQ(run.ExitCode, 0) << run.Transcript;
    EXPECT_EQ(Occurrences(run.Transcript, "error \""), 1u) << run.Transcript;
    EXPECT_EQ(Occurrences(run.Transcript, "messagebox"), 0u) << run.Transcript;
    EXPECT_TRUE(InOrder(run.Transcript, {"error \"", "tray add", "show \"Vexlor\"", "exit 0"}));
    EXPECT_EQ(run.Transcript.find("show \"Analog Input\""), std::string::npos);
    const std::string box = DumpLine(run.Transcript, "chkAnalogInputs");
    EXPECT_NE(box.find("disabled"), std::string::npos) << box;
    EXPECT_EQ(box.find("checked"), std::string::npos) << box;
    EXPECT_EQ(system.Trace().find("open "), std::string::npos) << system.Trace();
    EXPECT_EQ(system.IniText(), ini);
}

// A window whose state was never restored saves nothing over the user's: a section window
// whose control open was refused, the mixer control window closed by a card removal before
// its first show, and the mixer control window closed again (hidden) by a removal.
TEST(WindowState, AWindowThatWasNotShownSavesNothing) {
    struct TCase {
        const char* Name;
        const char* RefuseOpen;
        std::vector<std::string> Scenario;
    };
    const std::string removal = "devicechange 8001 1 C41000";
    for (const TCase& c : {
             TCase{"refused open", "in.1.0", {"tray dblclick"}},
             TCase{"removal before the first show", "", {removal}},
             TCase{"removal while hidden", "", {"tray dblclick", "close Vexlor", removal}},
         }) {
        TManagerFixture system;
        if (*c.RefuseOpen)
            system.SetKnob("Refuse", "Open", c.RefuseOpen);
        system.WriteIni("[Vexlor]\r\nchkAnalogInputs=1\r\nTop=300\r\n"
                        "[Analog Input]\r\nTop=50\r\nchkRouting=0\r\n");
        const auto run = system.Run(c.Scenario);
        EXPECT_EQ(run.ExitCode, 0) << c.Name << "\n" << run.Transcript;
        const std::string ini = system.IniText();
        for (const char* line : {"\r\nchkAnalogInputs=1\r\n", "\r\nTop=300\r\n", "\r\nTop=50\r\n",
                                 "\r\nchkRouting=0\r\n"})
            EXPECT_NE(ini.find(line), std::string::npos) << c.Name << ": " << line << "\n" << ini;
    }
}

// With the ini file read-only every close still closes; the refusal is shown once.
TEST(WindowState, AnIniFileThatCannotBeWrittenIsReportedOnceAndWindowsStillClose) {
    TManagerFixture system;
    system.WriteIni("[Vexlor]\r\nchkAnalogInputs=0\r\n");
    fs::permissions(system.WindowsDir() / "Vexlormix.ini",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto run =
        system.Run({"tray dblclick", "click Vexlor/chkAnalogInputs", "close TfrmAnalogInp",
                    "dump Vexlor", "click Vexlor/chkAnalogInputs", "click Vexlor/chkAnalogInputs",
                    "click Vexlor/chkAnalogInputs", "close Vexlor"});
    EXPECT_EQ(run.ExitCode, 0) << run.Transcript;
    EXPECT_EQ(Occurrences(run.Transcript, "error \""), 1u) << run.Transcript;
    EXPECT_TRUE(InOrder(run.Transcript, {"error \"Unable to write to Vexlormix.ini.\"",
                                         "destroy \"Analog Input\"", "hide \"Vexlor\"", "exit 0"}));
    EXPECT_EQ(Occurrences(run.Transcript, "destroy \"Analog Input\""), 3u) << run.Transcript;
    EXPECT_EQ(DumpLine(run.Transcript, "chkAnalogInputs").find("checked"), std::string::npos);
    EXPECT_EQ(system.IniText(), "[Vexlor]\r\nchkAnalogInputs=0\r\n");
}

// Places far off the headless host's 1024 x 768 screen come back on it.
TEST(WindowState, SavedPlacesOffTheScreenComeBackOnIt) {
    TManagerFixture system;
    system.WriteIni("[Vexlor]\r\nTop=2147483647\r\nLeft=-2147483648\r\n"
                    "[Analog Input]\r\nTop=-900\r\nLeft=2000\r\nWidth=304\r\n");
    const auto run = system.Run({"tray dblclick", "click Vexlor/chkAnalogInputs"});
    EXPECT_TRUE(InOrder(run.Transcript,
                        {"show \"Vexlor\" 0 568 176 200", "show \"Analog Input\" 720 0 304 624"}))
        << run.Transcript;
}

// The analog input window's form file gives its scroll box an arrow step of one card column.
TEST(AnalogInputScrolling, TheScrollArrowMovesOneCardColumn) {
    TManagerFixture system;
    // The right arrow of the horizontal bar at the bottom right of the one-column scroll box.
    const auto run = system.Run({"tray dblclick", "click Vexlor/chkAnalogInputs",
                                 "click TfrmAnalogInp @137,521", "dump TfrmAnalogInp"});
    EXPECT_EQ(DumpLine(run.Transcript, "pnMeters"), "pnMeters TPanel -132 146 273 185 caption=\"\"")
        << run.Transcript;
}

// Gain words the faders cannot show come up at the nearest position, and the driver keeps them
// until the user moves a fader.
TEST(AnalogInputGains, WordsOutsideTheFaderRangeShowTheNearestPositionAndStayInTheDriver) {
    TManagerFixture system;
    const simcard::TStateFile state((system.WindowsDir() / "SYSTEM" / "vexlsim.dat").string());
    ASSERT_TRUE(state.Update([](simcard::TSimState& s) {
        s.Cards[0].Gains = {0x10, 0x00, 0xFF, 0xFF}; // 0x0010 and 0xFFFF
    }));
    const auto run =
        system.Run({"tray dblclick", "click Vexlor/chkAnalogInputs", "dump TfrmAnalogInp"});
    EXPECT_EQ(run.Transcript.find("error"), std::string::npos) << run.Transcript;
    EXPECT_NE(run.Transcript.find("show \"Analog Input\""), std::string::npos) << run.Transcript;
    EXPECT_NE(DumpLine(run.Transcript, "Slider0").find("position=108"), std::string::npos)
        << run.Transcript;
    EXPECT_NE(DumpLine(run.Transcript, "Slider1").find("position=255"), std::string::npos)
        << run.Transcript;
    EXPECT_EQ(system.Trace().find("msg=0x4033"), std::string::npos) << system.Trace();
    EXPECT_EQ(state.Read().Cards[0].Gain(0), 0x0010);
    EXPECT_EQ(state.Read().Cards[0].Gain(1), 0xFFFF);

    system.Run(
        {"tray dblclick", "click Vexlor/chkAnalogInputs", "drag TfrmAnalogInp/Slider0 0 -20"});
    EXPECT_NE(state.Read().Cards[0].Gain(0), 0x0010) << system.Trace();
}

} // namespace
