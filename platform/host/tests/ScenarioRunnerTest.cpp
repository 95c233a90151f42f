/*
 * Drives TScenarioRunner against probe forms in the test process. The fixture installs the
 * headless host and a virtual clock, then pumps messages until the runner ends the run by throwing
 * TRunEnd. The tests cover device changes reaching every window, tray lines posting the icon's
 * callback, system menu items chosen by text, and errors that name the line. They also cover drag,
 * type and select acting through the controls' own events, the dump of the control tree, answers
 * reaching early boxes, a restart request ending the run, and waits moving the clock.
 */
#include "platform/host/ScenarioRunner.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormHost.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/menus.h"
#include "platform/win/timers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <sstream>

namespace host {
namespace {

// A window that records the messages a scenario sends it instead of acting on them.
class TProbeForm : public vcl::TForm {
public:
    // Each probe has one button, btnProbe, at 10,10 and sized 80 by 24, for the tests that click,
    // type into or dump a control.
    explicit TProbeForm(const std::string& caption) : vcl::TForm(nullptr) {
        SetCaption(caption);
        FButton = new vcl::TButton(this);
        FButton->SetName("btnProbe");
        FButton->SetParent(this);
        FButton->SetBounds(10, 10, 80, 24);
    }

    struct TReceived {
        win::UINT Msg;
        win::WPARAM WParam;
        win::LPARAM LParam;
        // The first 16 bytes behind LParam of a device change; it stays zero for the other
        // recorded messages.
        std::array<std::uint8_t, 16> Record{};
    };
    std::vector<TReceived> Received;
    // The value a device change is answered with; a form set to BROADCAST_QUERY_DENY refuses.
    win::LRESULT DeviceChangeResult = win::TRUE;

    // Device changes, system commands and the tray callback message WM_USER + 102 are only
    // recorded and never passed to TForm; every other message goes to TForm as usual.
    void WndProc(vcl::TMessage& Message) override {
        if (Message.Msg == win::WM_DEVICECHANGE) {
            TReceived received{Message.Msg, Message.WParam, Message.LParam};
            // LParam must point to at least 16 readable bytes, as a device change record from the
            // runner does.
            std::memcpy(received.Record.data(), reinterpret_cast<const void*>(Message.LParam),
                        received.Record.size());
            Received.push_back(received);
            Message.Result = DeviceChangeResult;
        } else if (Message.Msg == win::WM_SYSCOMMAND || Message.Msg == win::WM_USER + 102) {
            Received.push_back({Message.Msg, Message.WParam, Message.LParam});
        } else {
            vcl::TForm::WndProc(Message);
        }
    }

private:
    vcl::TButton* FButton;
};

class ScenarioRunner : public ::testing::Test {
protected:
    ScenarioRunner() {
        // The virtual clock lets wait lines move NowMs by exact amounts, and FHost serves both
        // window calls and form hosting.
        win::UseVirtualClock();
        win::SetUserHost(&FHost);
        vcl::SetFormHost(&FHost);
    }
    ~ScenarioRunner() override {
        // The forms are freed first, while the hosts and clock they were made with are still
        // installed.
        FForms.clear();
        win::SetMessageWaiter(nullptr);
        vcl::SetFormHost(nullptr);
        win::SetUserHost(nullptr);
        win::UseRealClock();
    }

    // Probe forms live in FForms until the fixture ends; a hidden one is created but never shown.
    TProbeForm& Form(const std::string& caption, bool shown = true) {
        FForms.push_back(std::make_unique<TProbeForm>(caption));
        if (shown) {
            FForms.back()->Show();
        }
        return *FForms.back();
    }

    // Runs the script as a program's message loop would, until the runner ends it.
    int Run(std::string_view script) {
        // Clears earlier output so that each run's transcript starts empty; a new runner is built
        // from each script.
        FOut.str("");
        TScenarioRunner runner(FHost, ParseScenario(script));
        // Once installed as the message waiter, the runner is what ends this endless loop, by
        // throwing TRunEnd with the exit code.
        win::SetMessageWaiter(&runner);
        try {
            for (;;) {
                win::HandleOneMessage();
            }
        } catch (const TRunEnd& end) {
            // The waiter is removed before the local runner goes out of scope, so no pointer to it
            // remains.
            win::SetMessageWaiter(nullptr);
            return end.ExitCode;
        }
    }

    // Needs output that ends in a newline. The newline is dropped, then the text after the last
    // remaining one is taken. With a single line, rfind gives npos, and npos + 1 wraps to 0, which
    // takes the whole text.
    std::string LastLine() const {
        std::string text = FOut.str();
        text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }

    std::ostringstream FOut;
    TTranscript FTranscript{FOut};
    THeadlessHost FHost{FTranscript};
    std::vector<std::unique_ptr<TProbeForm>> FForms;
};

TEST_F(ScenarioRunner, DeviceChangeReachesEveryWindowWithADevnodeRecord) {
    TProbeForm& shown = Form("Shown");
    TProbeForm& hidden = Form("Hidden", false);
    hidden.DeviceChangeResult = win::BROADCAST_QUERY_DENY;

    // Both windows get both events, the hidden one included; only the hidden form's deny is
    // written to the transcript.
    EXPECT_EQ(Run("devicechange 8001 1 0x0001F2A3\ndevicechange 7 0 0"), 0);

    // The record each form must have received for the first line, compared byte for byte.
    const std::array<std::uint8_t, 16> record{16, 0, 0, 0, 1,    0,    0,    0,
                                              0,  0, 0, 0, 0xA3, 0xF2, 0x01, 0};
    for (TProbeForm* form : {&shown, &hidden}) {
        ASSERT_EQ(form->Received.size(), 2u);
        EXPECT_EQ(form->Received[0].WParam, 0x8001u);
        EXPECT_EQ(form->Received[0].Record, record);
        EXPECT_EQ(form->Received[1].WParam, win::DBT_DEVNODES_CHANGED);
    }
    EXPECT_EQ(FOut.str(), "devicechange query remove -> deny\n");
}

TEST_F(ScenarioRunner, TrayLinesPostTheIconsCallbackInOrder) {
    // The form stays hidden, because the callback reaches it through the icon's handle and not by
    // being shown.
    TProbeForm& form = Form("Tray", false);
    win::NOTIFYICONDATAA icon;
    icon.hWnd = form.Handle();
    icon.uID = 5;
    icon.uFlags = win::NIF_MESSAGE;
    icon.uCallbackMessage = win::WM_USER + 102;
    // The test adds the icon itself, with ID 5 and the callback WM_USER + 102 that the probe
    // records.
    ASSERT_TRUE(FHost.NotifyIcon(win::NIM_ADD, icon));

    EXPECT_EQ(Run("tray dblclick\ntray rclick"), 0);

    ASSERT_EQ(form.Received.size(), 2u);
    // WParam carries the icon's uID, and LParam carries the mouse message that each tray line
    // stands for.
    EXPECT_EQ(form.Received[0].WParam, 5u);
    EXPECT_EQ(form.Received[0].LParam, win::WM_LBUTTONDBLCLK);
    EXPECT_EQ(form.Received[1].LParam, win::WM_RBUTTONUP);
}

TEST_F(ScenarioRunner, SysMenuChoosesTheItemByItsShownText) {
    TProbeForm& form = Form("Menu");
    win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
    // The ampersand is not part of the shown text, so the quoted " Info..." with its leading space
    // matches this item.
    win::AppendMenuA(menu, win::MF_STRING, 0x1234, " &Info...");
    win::AppendMenuA(menu, win::MF_STRING | win::MF_GRAYED, 0x1235, "Grau");

    // Schließen is already in the system menu, and choosing it sends SC_CLOSE.
    EXPECT_EQ(Run("sysmenu Menu \" Info...\"\nsysmenu Menu Schließen"), 0);
    ASSERT_EQ(form.Received.size(), 2u);
    EXPECT_EQ(form.Received[0].WParam, 0x1234u);
    EXPECT_EQ(form.Received[1].WParam, win::SC_CLOSE);

    // A grayed item is an error. Received is not checked again, and the same form is reused for
    // this second run.
    EXPECT_EQ(Run("sysmenu Menu Grau"), ScenarioErrorExitCode);
    EXPECT_EQ(LastLine(), R"(error "scenario line 1: system menu item \"Grau\" is grayed")");
}

TEST_F(ScenarioRunner, WhatTheProgramLacksIsAnErrorNamingTheLine) {
    Form("Probe");
    Form("Hidden", false);
    // The three forms give a shown window, a hidden one and a disabled one.
    Form("Off").SetEnabled(false);
    // The @400,10 case relies on the probe's client area being narrower than 400. The other cases
    // name a missing window, control or menu item, a control of the wrong kind, an item number
    // beyond the list, or a missing tray icon.
    const std::pair<const char*, const char*> cases[] = {
        {"click Nowhere/btnProbe", R"(scenario line 1: no window \"Nowhere\")"},
        {"wait 10\n\nclick Probe/btnMissing",
         R"(scenario line 3: no control \"btnMissing\" in window \"Probe\")"},
        {"click Hidden/btnProbe", R"(scenario line 1: window \"Hidden\" is not shown)"},
        {"key Off Enter", R"(scenario line 1: window \"Off\" is disabled)"},
        {"click Probe @400,10", R"(scenario line 1: @400,10 lies outside the client area)"},
        {"type Probe/btnProbe abc", R"(scenario line 1: \"btnProbe\" is not an edit)"},
        {"select Probe/btnProbe 0", R"(scenario line 1: \"btnProbe\" has no item 0 to choose)"},
        {"tray dblclick", "scenario line 1: there is no tray icon"},
        {"sysmenu Probe Nichts", R"(scenario line 1: no system menu item \"Nichts\")"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        EXPECT_EQ(Run(script), ScenarioErrorExitCode);
        // rfind from position 0 can only match at the start, so this checks that the message is a
        // prefix of the last line.
        EXPECT_EQ(LastLine().rfind(std::string("error \"") + message, 0), 0u) << LastLine();
    }
}

TEST_F(ScenarioRunner, DragStartsOnTheGripTheControlOwns) {
    TProbeForm& form = Form("Drag");
    // pnFader is a strip 4 pixels wide, and the knob it owns lies over it but is parented to the
    // form.
    auto* fader = new vcl::TPanel(&form);
    fader->SetName("pnFader");
    fader->SetParent(&form);
    fader->SetBounds(100, 10, 4, 100);
    auto* knob = new vcl::TPanel(fader); // owned by the fader, lying in the form
    knob->SetParent(&form);
    knob->SetBounds(92, 90, 20, 10);
    std::vector<std::string> events;
    // The handlers record positions in the knob's own coordinates.
    knob->OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
        events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    knob->OnMouseMove = [&](vcl::TObject*, vcl::TShiftState, int x, int y) {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    knob->OnMouseUp = [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
        events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };

    // The drag names pnFader but starts on the knob it owns, at the knob's centre, 10,5 for a knob
    // of 20 by 10. Moving by 3,-40 gives 13,-35, where the button is also released.
    EXPECT_EQ(Run("drag Drag/pnFader 3 -40"), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"down 10,5", "move 13,-35", "up 13,-35"}));
}

TEST_F(ScenarioRunner, TypeAndSelectActAsTheUser) {
    TProbeForm& form = Form("Input");
    auto* edit = new vcl::TEdit(&form);
    edit->SetName("edProbe");
    edit->SetParent(&form);
    edit->SetBounds(10, 40, 100, 21);
    edit->SetText("alt");
    auto* box = new vcl::TComboBox(&form);
    box->SetName("boxProbe");
    box->SetParent(&form);
    box->SetBounds(10, 70, 100, 21);
    box->SetItems({"eins", "zwei"});
    std::vector<std::string> changes;
    edit->OnChange = [&](vcl::TObject*) { changes.push_back("edit " + edit->Text()); };
    box->OnChange = [&](vcl::TObject*) { changes.push_back("box " + box->Text()); };

    // Typing first deletes the old text one character at a time and then types the new text one
    // character at a time, raising OnChange at each step. Selecting item 1 raises OnChange once,
    // with zwei.
    EXPECT_EQ(Run("type Input/edProbe ja\nselect Input/boxProbe 1"), 0);
    EXPECT_EQ(edit->Text(), "ja");
    // The edit counts as modified, as after typing by the user.
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(changes, (std::vector<std::string>{"edit al", "edit a", "edit ", "edit j", "edit ja",
                                                 "box zwei"}));
}

TEST_F(ScenarioRunner, DumpListsTheControlTreeWithState) {
    TProbeForm& form = Form("Dump");
    form.SetBounds(5, 6, 300, 200);
    auto* panel = new vcl::TPanel(&form);
    panel->SetName("pnCard");
    panel->SetParent(&form);
    panel->SetBounds(0, 40, 150, 60);
    panel->SetCaption("");
    // The check box is owned by the form but parented to the panel, and the dump places it under
    // the panel.
    auto* check = new vcl::TCheckBox(&form);
    check->SetName("chkLink");
    check->SetParent(panel);
    check->SetBounds(4, 4, 80, 17);
    check->SetCaption("Link \"A\"");
    check->SetChecked(true);
    check->SetEnabled(false);
    auto* unnamed = new vcl::TLabel(&form);
    unnamed->SetParent(panel);
    unnamed->SetAutoSize(false);
    unnamed->SetBounds(4, 30, 40, 13);
    unnamed->SetCaption("x");
    unnamed->SetVisible(false);

    EXPECT_EQ(Run("dump Dump"), 0);
    // The dump nests controls by parent, two spaces per level, and shows - for a control without a
    // name. After the caption, whose quotes are escaped, it lists states such as focused, checked,
    // disabled and hidden; the probe's button is the focused control.
    EXPECT_EQ(FOut.str(),
              "dump \"Dump\" TForm 5 6 300 200\n"
              "  btnProbe TButton 10 10 80 24 caption=\"\" focused\n"
              "  pnCard TPanel 0 40 150 60 caption=\"\"\n"
              "    chkLink TCheckBox 4 4 80 17 caption=\"Link \\\"A\\\"\" checked disabled\n"
              "    - TLabel 4 30 40 13 caption=\"x\" hidden\n");
}

TEST_F(ScenarioRunner, LeadingAnswersReachBoxesShownBeforeTheLoopWaits) {
    // No message loop runs here: building the runner already makes the answer lines before the
    // first other step available, so boxes shown at start-up receive them.
    TScenarioRunner runner(FHost, ParseScenario("# start-up\nanswer No\nanswer Cancel\nwait 1"));
    EXPECT_EQ(FHost.MessageBox(nullptr, "t", "c", win::MB_YESNO), win::IDNO);
    EXPECT_EQ(FHost.MessageBox(nullptr, "t", "c", win::MB_OKCANCEL), win::IDCANCEL);
}

TEST_F(ScenarioRunner, RestartRequestEndsTheRunAtTheNextWait) {
    // The restart is requested before the run, and the run then ends with 0 at its first wait,
    // before the tray line could fail. Run clears FOut first, so the restart line is gone and the
    // empty transcript shows that nothing else was written.
    FHost.ExitWindows(win::EWX_REBOOT | win::EWX_FORCE);
    EXPECT_EQ(Run("tray dblclick # would fail: there is no icon"), 0);
    EXPECT_EQ(FOut.str(), "");
}

TEST_F(ScenarioRunner, WaitAdvancesTheVirtualClock) {
    std::uint64_t start = win::NowMs();
    // The two waits advance the virtual clock by exactly 250 + 750 = 1000 ms.
    EXPECT_EQ(Run("wait 250\nwait 750"), 0);
    EXPECT_EQ(win::NowMs() - start, 1000u);
}

} // namespace
} // namespace host
