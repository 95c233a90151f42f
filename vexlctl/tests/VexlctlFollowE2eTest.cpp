// A running manager on the same Windows directory follows an output source that vexlctl sets:
// the scenario pauses with the output window open, vexlctl set runs, and the window's next poll
// shows the new source on its route buttons and plays it, without sending it back to the card.
#include "SectionE2e.h"
#include "VexlctlFixture.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VexlctlWithManager, TheOutputWindowsFollowASourceSetByVexlctlWithinASecond) {
    struct TCase {
        const char* Window;
        const char* Box; // the mixer control window's box that opens it
        const char* Slot;
        const char* Setting;
        const char* Button;  // the route button of the new source
        const char* Monitor; // the source record vexlctl sends
    };
    for (const TCase& c : {TCase{"TfrmAnalogOut", "chkAnalogOutputs", "slot=0",
                                 "aout.source=analog-in", "btnAnaInp", "dw1=0x00010002"},
                           TCase{"TfrmDigOut", "chkDigitalOutputs", "slot=1",
                                 "dout.source=digital-in", "btnDigInp", "dw1=0x00000003"}}) {
        SCOPED_TRACE(c.Window);
        TVexlctlFixture system;
        const std::string out = std::string("out card=0 ") + c.Slot + " msg=";
        std::string afterVexlctl;
        const auto run = RunWithOutsideChange(
            system, c.Window,
            {"tray dblclick", std::string("click Vexlor/") + c.Box, "pause", "wait 1000",
             std::string("dump ") + c.Window},
            std::string("out card=1 ") + c.Slot + " msg=0x4007", [&] {
                const auto set = system.RunVexlctl({"set", "--card", "1", c.Setting});
                EXPECT_EQ(set.ExitCode, 0) << set.Errors;
                afterVexlctl = system.Trace();
            });
        ASSERT_GE(afterVexlctl.size(), run.TraceBefore.size());
        const std::string byVexlctl = afterVexlctl.substr(run.TraceBefore.size());
        const std::string byManager = run.TraceAfter.substr(byVexlctl.size());
        EXPECT_TRUE(testsupport::InOrder(byVexlctl, {out + "0x400A", out + "0x400B " + c.Monitor}))
            << byVexlctl;
        // Within the second the window read the source, showed it and played it.
        EXPECT_TRUE(Checked(run.Run.Transcript, c.Button)) << run.Run.Transcript;
        EXPECT_FALSE(Checked(run.Run.Transcript, "btnProgram"));
        EXPECT_TRUE(testsupport::InOrder(
            byManager, {out + "0x400A", std::string("open in card=0 ") + c.Slot, "msg=0x4038"}))
            << byManager;
        EXPECT_EQ(byManager.find("0x400B"), std::string::npos) << byManager;
    }
}

} // namespace
