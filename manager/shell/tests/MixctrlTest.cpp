// The mixer control window with stand-in section windows: which boxes open, close and exclude
// which windows. No driver is installed, so discovery finds no card and nothing is saved.
#include "Mixctrl.h"
#include "Globals.h"
#include "TempDir.h"

#include "platform/vcl/Application.h"
#include "platform/win/messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The fixed order of the six kinds; Open() reports kinds in this order, and the expected lists
// follow it.
constexpr TSectionKind AllKinds[] = {TSectionKind::AnalogInput,  TSectionKind::AnalogOutput,
                                     TSectionKind::DigitalInput, TSectionKind::DigitalOutput,
                                     TSectionKind::AdatInput,    TSectionKind::AdatOutput};

class MixctrlTest : public ::testing::Test {
protected:
    MixctrlTest() {
        ::setenv("VEXLOR_WINDOWS", Folder.c_str(), 1);
        for (TSectionKind kind : AllKinds)
            Register(kind);
        Mix.reset(vcl::CreateForm<TMixControlWnd>(nullptr));
        MixControlWnd = Mix.get();
    }
    // The global is cleared before the window it points to is destroyed. Each kind's registration
    // is reset to empty so it does not carry over to the next test.
    ~MixctrlTest() override {
        MixControlWnd = nullptr;
        Mix.reset();
        for (TSectionKind kind : AllKinds)
            RegisterSectionWindow(kind, {});
    }

    // A stand-in section window: a plain form, ready unless told otherwise.
    void Register(TSectionKind kind, bool ready = true) {
        // A registration pairs a factory, which makes a plain form owned by the given owner, with
        // a check saying whether the window is ready.
        RegisterSectionWindow(kind, {[](vcl::TComponent* owner) { return new vcl::TForm(owner); },
                                     [ready](const vcl::TForm&) { return ready; }});
    }
    // The factory calls `fail` first and returns null only if `fail` returns normally.
    void RegisterFailing(TSectionKind kind, std::function<void()> fail) {
        RegisterSectionWindow(kind, {[fail](vcl::TComponent*) -> vcl::TForm* {
                                         fail();
                                         return nullptr;
                                     },
                                     [](const vcl::TForm&) { return true; }});
    }

    vcl::TForm* Window(TSectionKind kind) const {
        // SectionWindowRefs is indexed by the kind's underlying value and holds null for a closed
        // window.
        return Mix->SectionWindowRefs[static_cast<std::size_t>(kind)];
    }
    // The boxes that are checked and the windows that exist agree; returns the checked kinds.
    std::vector<TSectionKind> Open() const {
        std::vector<TSectionKind> open;
        for (TSectionKind kind : AllKinds) {
            // This check runs inside the helper, so every call to Open() also checks that boxes
            // and windows agree.
            EXPECT_EQ(Mix->SectionBox(kind)->Checked(), Window(kind) != nullptr);
            if (Window(kind))
                open.push_back(kind);
        }
        return open;
    }
    void Send(win::UINT msg, win::LPARAM lParam) {
        win::SendMessageA(Mix->Handle(), msg, 0, lParam);
    }

    testsupport::TTempDir FTemp{"mixctrl"};
    const fs::path Folder = FTemp.Path();
    std::unique_ptr<TMixControlWnd> Mix;
};

// Checking a digital box closes both ADAT windows, and checking an ADAT box closes the digital
// ones. The analog input window stays open throughout.
TEST_F(MixctrlTest, DigitalAndAdatWindowsAreNeverOpenTogether) {
    Mix->chkAnalogInputs->SetChecked(true);
    Mix->chkAdatInputs->SetChecked(true);
    Mix->chkAdatOutputs->SetChecked(true);
    // An opened section window is visible and owned by the mixer window.
    EXPECT_TRUE(Window(TSectionKind::AdatInput)->Visible());
    EXPECT_EQ(Window(TSectionKind::AdatInput)->Owner(), Mix.get());

    Mix->chkDigitalInputs->SetChecked(true);
    EXPECT_EQ(Open(), (std::vector{TSectionKind::AnalogInput, TSectionKind::DigitalInput}));

    Mix->chkDigitalOutputs->SetChecked(true);
    Mix->chkAdatOutputs->SetChecked(true);
    EXPECT_EQ(Open(), (std::vector{TSectionKind::AnalogInput, TSectionKind::AdatOutput}));
}

TEST_F(MixctrlTest, AClosedSectionWindowUnchecksItsBox) {
    Mix->chkAnalogOutputs->SetChecked(true);
    Mix->chkAnalogInputs->SetChecked(true);
    vcl::TForm* output = Window(TSectionKind::AnalogOutput);
    // Neither a zero lParam nor the mixer itself is a section window, so both messages are
    // ignored.
    Send(WM_SECTION_CLOSED, 0);
    Send(WM_SECTION_CLOSED, reinterpret_cast<win::LPARAM>(Mix.get()));
    EXPECT_EQ(Open().size(), 2u) << "a window that is not referenced changes nothing";
    Send(WM_SECTION_CLOSED, reinterpret_cast<win::LPARAM>(output));
    EXPECT_EQ(Open(), (std::vector{TSectionKind::AnalogInput}));
}

// The four kinds cannot open for four reasons: not ready, an abort in the factory, an exception in
// the factory, and an empty registration. Only the plain exception reaches the caller of
// SetChecked, and every box stays unchecked.
TEST_F(MixctrlTest, AWindowThatCannotOpenLeavesItsBoxUnchecked) {
    Register(TSectionKind::AnalogInput, false);
    RegisterFailing(TSectionKind::AnalogOutput, [] { vcl::Abort(); });
    RegisterFailing(TSectionKind::DigitalInput, [] { throw vcl::Exception("kaputt"); });
    RegisterSectionWindow(TSectionKind::DigitalOutput, {});
    Mix->chkAnalogInputs->SetChecked(true);
    Mix->chkAnalogOutputs->SetChecked(true);
    Mix->chkDigitalOutputs->SetChecked(true);
    EXPECT_THROW(Mix->chkDigitalInputs->SetChecked(true), vcl::Exception);
    EXPECT_TRUE(Open().empty());
}

// Close only hides the mixer window, but it closes each open section window.
TEST_F(MixctrlTest, ClosingHidesTheWindowAndClosesEverySectionWindow) {
    Mix->Show();
    Mix->chkAnalogInputs->SetChecked(true);
    Mix->chkDigitalOutputs->SetChecked(true);
    Mix->Close();
    EXPECT_FALSE(Mix->Visible());
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(fs::exists(Folder / "Vexlormix.ini")) << "without a card nothing is saved";
}

// A right-button release does not show the window. A double click shows it and brings it back from
// minimized to normal.
TEST_F(MixctrlTest, TrayDoubleClickShowsTheWindowAtItsOneSize) {
    Send(WM_TRAY_CALLBACK, win::WM_RBUTTONUP);
    EXPECT_FALSE(Mix->Visible());
    Mix->SetWindowState(vcl::TWindowState::wsMinimized);
    Send(WM_TRAY_CALLBACK, win::WM_LBUTTONDBLCLK);
    EXPECT_TRUE(Mix->Visible());
    EXPECT_EQ(Mix->WindowState(), vcl::TWindowState::wsNormal);
    // The user's resize to 500 x 80 is undone, and the window goes back to 176 x 200.
    Mix->UserResize(500, 80);
    EXPECT_EQ(Mix->Width(), 176);
    EXPECT_EQ(Mix->Height(), 200);
}

// What the analog output window's switch tells: the excluded family's windows close and its
// boxes are disabled, the other family's boxes are enabled again.
TEST_F(MixctrlTest, AnExcludedFamilyClosesItsWindowsAndDisablesItsBoxes) {
    using enum TSectionKind;
    // The three cases run in order on the same window, so state carries over. ADAT input stays
    // open when nothing is excluded and is then closed, together with ADAT output, when ADAT is
    // excluded. Excluding Digital in the last case enables the ADAT boxes again.
    const struct {
        TSectionKind Opened;
        TWindowFamily Excluded;
        std::vector<TSectionKind> Open;
        bool DigitalEnabled;
        bool AdatEnabled;
    } cases[] = {
        {AdatInput, TWindowFamily::None, {AnalogInput, AdatInput}, true, true},
        {AdatOutput, TWindowFamily::Adat, {AnalogInput}, true, false},
        {DigitalOutput, TWindowFamily::Digital, {AnalogInput}, false, true},
    };
    Mix->chkAnalogInputs->SetChecked(true);
    for (const auto& c : cases) {
        // The family's number labels any failure with its case.
        const int excluded = static_cast<int>(c.Excluded);
        Mix->SectionBox(c.Opened)->SetChecked(true);
        TellExcludedFamily(Mix->Handle(), c.Excluded);
        EXPECT_EQ(Open(), c.Open) << excluded;
        for (auto* box : {Mix->chkDigitalInputs, Mix->chkDigitalOutputs})
            EXPECT_EQ(box->Enabled(), c.DigitalEnabled) << excluded;
        for (auto* box : {Mix->chkAdatInputs, Mix->chkAdatOutputs})
            EXPECT_EQ(box->Enabled(), c.AdatEnabled) << excluded;
    }
    // With a null mixer handle the call does nothing and does not throw.
    TellExcludedFamily(nullptr, TWindowFamily::Digital); // no mixer window: nothing to tell
}

// A window whose close fails while it is excluded: the failure reaches the sender, whose switch
// falls back as if it had closed the window itself.
TEST_F(MixctrlTest, AFailedCloseOfAnExcludedWindowReachesTheSender) {
    Mix->chkAdatOutputs->SetChecked(true);
    // The close handler throws, and TellExcludedFamily passes that exception on to its caller.
    Window(TSectionKind::AdatOutput)->OnClose = [](vcl::TObject*, vcl::TCloseAction&) {
        throw vcl::Exception("kaputt");
    };
    EXPECT_THROW(TellExcludedFamily(Mix->Handle(), TWindowFamily::Adat), vcl::Exception);
}

// An activated or deactivated section window sets the topmost state of every window again.
TEST_F(MixctrlTest, AnActivatedSectionWindowRenewsTheTopmostState) {
    Mix->chkAnalogInputs->SetChecked(true);
    Mix->chkStayOnTop->SetChecked(true);
    vcl::TForm* input = Window(TSectionKind::AnalogInput);
    ASSERT_TRUE(input->TopMost());
    // Clearing the flag by hand stands for a window that has lost its topmost state; the message
    // must set it again because Stay On Top is checked.
    input->SetTopMost(false);
    Send(WM_SECTION_ACTIVE_CHANGED, reinterpret_cast<win::LPARAM>(input));
    EXPECT_TRUE(input->TopMost());
}

} // namespace
