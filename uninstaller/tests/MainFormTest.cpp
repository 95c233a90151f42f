// The removal window in the test's own process: what it shows when each message box comes up,
// and that it starts the removal once however often it becomes active.
#include "WindowsFixture.h"

#include "uninstaller/glob.h"
#include "uninstaller/mainf.h"

#include "platform/win/messages.h"
#include "platform/win/paths.h"
#include "platform/win/recordinghost.h"
#include "platform/win/user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the window showed when a message box came up.
struct TBoxSeen {
    std::string Caption;
    std::string Action;
    int Progress;
    bool operator==(const TBoxSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TBoxSeen& box) {
    return out << "{" << box.Caption << ", \"" << box.Action << "\", " << box.Progress << "}";
}

// The Windows stand-in's recording host, also noting what the window showed at each box.
class TRecordingHost : public win::TRecordingUserHost {
public:
    TfrmMain* Form = nullptr;
    std::vector<TBoxSeen> Boxes;

    int MessageBox(win::HWND owner, const std::string& text, const std::string& caption,
                   win::UINT type) override {
        Boxes.push_back({caption, Form->lbAction->Caption(), Form->ProgressBar->Position()});
        return TRecordingUserHost::MessageBox(owner, text, caption, type);
    }
};

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The removal also looks at the desktop's autostart entries: never the user's own.
        ::setenv("XDG_CONFIG_HOME", FSystem.ConfigHome().c_str(), 1);
        ::setenv("VEXLOR_WINDOWS", FSystem.WindowsDir().c_str(), 1);
        FSystem.InstallDriverPackage();
        PathBuffer = win::SystemDir();
        win::SetUserHost(&FHost);
    }
    void TearDown() override {
        win::SetUserHost(nullptr);
        delete FHost.Form;
    }

    void CreateForm() { FHost.Form = vcl::CreateForm<TfrmMain>(nullptr); }

    TWindowsFixture FSystem;
    TRecordingHost FHost;
};

TEST_F(MainFormTest, EachBoxComesUpOverItsStepAndProgress) {
    const struct {
        const char* What;
        std::function<void(TWindowsFixture&)> Prepare;
        std::vector<TBoxSeen> Boxes;
    } cases[] = {
        {"every component removed", [](TWindowsFixture&) {}, {{"Info", "Ready.", 100}}},
        {"a private driver file stays",
         [](TWindowsFixture& system) { system.MakeReadOnly("SYSTEM/vexla.rbt"); },
         {{"Info", "Deleting private driver files ... ", 60}, {"Info", "Ready.", 100}}},
        {"a registry key stays",
         [](TWindowsFixture& system) { system.MakeReadOnly("registry.reg"); },
         {{"Error", "Error.", 0}}},
        {"an .inf file cannot be read",
         [](TWindowsFixture& system) { system.MakeUnreadable("INF/OTHER/sound.inf"); },
         {{"Error", "Error.", 80}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TWindowsFixture system;
        system.InstallDriverPackage();
        c.Prepare(system);
        ::setenv("VEXLOR_WINDOWS", system.WindowsDir().c_str(), 1);
        PathBuffer = win::SystemDir();
        FHost.Boxes.clear();
        CreateForm();
        vcl::TMessage message{WM_START_REMOVAL, 0, 0, 0};
        FHost.Form->RemoveComponents(message);
        EXPECT_EQ(FHost.Boxes, c.Boxes);
        delete FHost.Form;
        FHost.Form = nullptr;
    }
}

TEST_F(MainFormTest, TheRemovalStartsOnceWhenTheWindowFirstBecomesActive) {
    CreateForm();
    EXPECT_EQ(FHost.Form->Caption(), "VexlorRemover");
    FHost.Form->FormActivate(FHost.Form);
    FHost.Form->FormActivate(FHost.Form); // active again after a message box
    EXPECT_TRUE(FHost.Boxes.empty());     // the work waits for the posted message
    win::ProcessPendingMessages();
    EXPECT_EQ(FHost.Boxes, (std::vector<TBoxSeen>{{"Info", "Ready.", 100}}));
    EXPECT_FALSE(FSystem.Exists("SYSTEM/Vexlor.VXD"));
}

} // namespace
