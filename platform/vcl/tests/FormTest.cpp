// The life of a form: showing, closing, modal loops, activation, size limits and messages.
#include "TestHost.h"

#include <algorithm>
#include <string>

#include "platform/vcl/StdCtrls.h"

#include "platform/win/menus.h"
#include "platform/win/messages.h"

namespace vcl::test {
namespace {

// A message number of the test's own above WM_USER; a TMessageForm that gets it records it in Seen
// and clicks its Ok button, whose modal result ends a modal loop.
constexpr win::UINT WM_PRESS_OK = win::WM_USER + 1;

// A form with its own messages, as a window class with message handlers has them.
class TMessageForm : public TForm {
public:
    using TForm::TForm;
    // Set by MakeForm; WndProc uses it without a check on WM_PRESS_OK, so a form of this class
    // built any other way must not get that message.
    TButton* Ok = nullptr;
    // The largest tracking size and the maximized size handed back for WM_GETMINMAXINFO; at 400 by
    // 300 it is why SetWidth(500) gives 400 and maximizing gives Bounds(0, 0, 400, 300).
    TPoint MaxTrack{400, 300};
    // WM_PRESS_OK numbers and the WParam of each WM_SYSCOMMAND, in the order they arrive.
    std::vector<win::UINT> Seen;

    // WM_PRESS_OK and WM_GETMINMAXINFO end here and never reach TForm::WndProc; every other
    // message goes on to it.
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_PRESS_OK) {
            Seen.push_back(Message.Msg);
            Ok->UserClick();
        } else if (Message.Msg == win::WM_GETMINMAXINFO) {
            // LParam carries the address of the limits the form fills in; the minimum of 150 by
            // 100 is why UserResize(1000, 50) ends at height 100.
            auto* info = reinterpret_cast<TMinMaxInfo*>(Message.LParam);
            info->ptMinTrackSize = {150, 100};
            info->ptMaxTrackSize = MaxTrack;
            info->ptMaxSize = MaxTrack;
            info->ptMaxPosition = {0, 0};
        } else if (Message.Msg == win::WM_SYSCOMMAND) {
            // The WParam is recorded as it came, so SC_RESTORE | 3 shows up with its low bits.
            Seen.push_back(static_cast<win::UINT>(Message.WParam));
            TForm::WndProc(Message); // the system's handling first, then the program's items
        } else {
            TForm::WndProc(Message);
        }
    }
};

class FormLife : public TVclTest {
protected:
    TMessageForm* Form = MakeForm("Main");

    // Each lifecycle event logs the caption and the event name, as "Main.Show", so one Log shows
    // the order across several forms.
    TMessageForm* MakeForm(const std::string& caption) {
        auto* form = new TMessageForm(nullptr);
        form->SetCaption(caption);
        form->OnShow = Logger(caption + ".Show");
        form->OnHide = Logger(caption + ".Hide");
        form->OnActivate = Logger(caption + ".Activate");
        form->OnDeactivate = Logger(caption + ".Deactivate");
        form->OnDestroy = Logger(caption + ".Destroy");
        // Owned by the form and so freed with it; its modal result mrOk is what ends ShowModal
        // when WM_PRESS_OK clicks it.
        form->Ok = new TButton(form);
        form->Ok->SetParent(form);
        form->Ok->SetModalResult(mrOk);
        return form;
    }
};

TEST_F(FormLife, ShowAndHideRunTheEventsAndTellTheHost) {
    Application().OnActivate = Logger("App.Activate");
    Application().OnDeactivate = Logger("App.Deactivate");
    Form->Show();
    TMessageForm* other = MakeForm("Other");
    other->Show();
    other->Hide();
    Form->Hide();
    // Showing the first form activates the application before the form; showing another
    // deactivates the first; hiding the active one hands activation back to Main; hiding the last
    // one deactivates the application as well.
    EXPECT_EQ(Log, (std::vector<std::string>{"Main.Show", "App.Activate", "Main.Activate",
                                             "Other.Show", "Main.Deactivate", "Other.Activate",
                                             "Other.Hide", "Other.Deactivate", "Main.Activate",
                                             "Main.Hide", "Main.Deactivate", "App.Deactivate"}));
    // The host hears only show and hide, one event for each call.
    EXPECT_EQ(Host.Events,
              (std::vector<std::string>{"show Main", "show Other", "hide Other", "hide Main"}));
}

// One row per close action: the action OnClose sets, and the visibility, freeing and window state
// expected after it.
struct TCloseCase {
    TCloseAction Action;
    bool VisibleAfter;
    bool FreedAfterMessages;
    TWindowState State;
};

TEST_F(FormLife, CloseCarriesOutTheCloseAction) {
    // The caFree row still expects the form visible right after Close, because it is freed only
    // once the queued messages are handled.
    const TCloseCase cases[] = {
        {TCloseAction::caHide, false, false, TWindowState::wsNormal},
        {TCloseAction::caNone, true, false, TWindowState::wsNormal},
        {TCloseAction::caMinimize, true, false, TWindowState::wsMinimized},
        {TCloseAction::caFree, true, true, TWindowState::wsNormal},
    };
    for (const TCloseCase& c : cases) {
        TMessageForm* form = MakeForm("Section");
        // The handler keeps c by reference; that holds because Close runs it before the loop moves
        // on.
        form->OnClose = [&](TObject*, TCloseAction& action) {
            EXPECT_EQ(action, TCloseAction::caHide); // the default
            action = c.Action;
        };
        form->Show();
        form->Close();
        EXPECT_EQ(form->Visible(), c.VisibleAfter) << static_cast<int>(c.Action);
        EXPECT_EQ(form->WindowState(), c.State);
        // A released form lives until the queued messages are handled.
        Application().ProcessMessages();
        // A form counts as alive while LiveForms lists it; only the caFree form is gone, and the
        // others are deleted here.
        bool alive = std::find(LiveForms().begin(), LiveForms().end(), form) != LiveForms().end();
        EXPECT_EQ(alive, !c.FreedAfterMessages) << static_cast<int>(c.Action);
        if (alive)
            delete form;
    }
}

TEST_F(FormLife, CloseQueryCanRefuseAndTheMainFormEndsTheApplication) {
    bool allow = false;
    // While allow is false the close is refused and the form stays visible.
    Form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
    Form->Show();
    Form->Close();
    EXPECT_TRUE(Form->Visible());
    allow = true;
    // Once the form is the main form, an allowed close ends the application.
    Application().SetMainForm(Form);
    Form->Close();
    EXPECT_TRUE(Application().Terminated());
}

TEST_F(FormLife, ShowModalRunsANestedLoopUntilAResult) {
    Form->Show();
    TMessageForm* dialog = MakeForm("Dialog");
    // Posted before ShowModal, so the nested loop handles it: the Ok click sets mrOk and the loop
    // ends.
    win::PostMessageA(dialog->Handle(), WM_PRESS_OK, 0, 0);
    Log.clear();
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(Form->Enabled());
    // After the loop the main form is enabled and active again.
    EXPECT_EQ(Screen().ActiveForm(), Form);
    EXPECT_EQ(dialog->Seen, (std::vector<win::UINT>{WM_PRESS_OK}));

    // Close on a modal form only gives mrCancel; a refusing OnClose keeps the loop going.
    int closes = 0;
    // The first close is refused with caNone and the second goes through; both WM_CLOSE messages
    // are queued before the loop, so closes reaches 2.
    dialog->OnClose = [&](TObject*, TCloseAction& action) {
        if (++closes == 1)
            action = TCloseAction::caNone;
    };
    win::PostMessageA(dialog->Handle(), win::WM_CLOSE, 0, 0);
    win::PostMessageA(dialog->Handle(), win::WM_CLOSE, 0, 0);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(closes, 2);

    // A result set before the loop waits for anything ends it at once.
    dialog->OnShow = [dialog](TObject*) { dialog->SetModalResult(mrYes); };
    // OnShow runs before the loop waits, so the result already set returns mrYes at once.
    EXPECT_EQ(dialog->ShowModal(), mrYes);
}

TEST_F(FormLife, AModalLoopDisablesTheVisibleFormsOnlyAndTheirCloseButtonsDoNothing) {
    Form->Show();
    TMessageForm* hidden = MakeForm("About");
    TMessageForm* dialog = MakeForm("Dialog");
    int mainCloses = 0;
    Form->OnClose = [&](TObject*, TCloseAction&) { ++mainCloses; };
    TModalResult nested = mrNone;
    dialog->OnShow = [&](TObject*) {
        // The main form is disabled behind the dialog, so this close request never runs its
        // OnClose and mainCloses stays 0.
        CloseButton(*Form); // behind the modal dialog: no close request reaches it
        // A hidden form stays ready to be made modal from within the loop.
        hidden->OnShow = [hidden](TObject*) { hidden->SetModalResult(mrOk); };
        // The hidden form was not disabled when the outer loop began, so it can run its own modal
        // loop inside it.
        nested = hidden->ShowModal();
        dialog->SetModalResult(mrOk);
    };
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(nested, mrOk);
    EXPECT_EQ(mainCloses, 0);
    EXPECT_TRUE(Form->Visible());
    EXPECT_TRUE(Form->Enabled());
    // The failure message reads Errors.front() only when the check fails, that is when the list is
    // not empty.
    EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
}

TEST_F(FormLife, AWindowFreedWhileItsHandlerWaitsGoesWhenTheHandlerHasReturned) {
    // A window of the main form waits in its OnShow, as under a message box, while a message to
    // another window frees the main form with everything it owns.
    auto* window = new TForm(Form);
    window->SetCaption("Section");
    TMessageForm* other = MakeForm("Other");
    // Freeing Form frees window too, because Form owns it.
    other->Ok->OnClick = [this](TObject*) { Free(Form); };
    std::string seen;
    window->OnShow = [&](TObject*) {
        win::PostMessageA(other->Handle(), WM_PRESS_OK, 0, 0);
        // Runs Other's click here, inside window's OnShow, so Form is freed while window's handler
        // still waits.
        Application().ProcessMessages();
        seen = window->Caption(); // still whole
    };
    window->Show();
    EXPECT_EQ(seen, "Section");
    const auto alive = [&] {
        return std::find(LiveForms().begin(), LiveForms().end(), window) != LiveForms().end();
    };
    // Window outlives the handler that was running on it; it goes at the next ProcessMessages.
    EXPECT_TRUE(alive());
    Application().ProcessMessages();
    EXPECT_FALSE(alive());
    // Only Other, made with no owner, is left.
    EXPECT_EQ(LiveForms(), (std::vector<TForm*>{other}));
}

TEST_F(FormLife, PostedMessagesReachTheFormAndAreDroppedAfterItIsFreed) {
    win::PostMessageA(Form->Handle(), win::WM_USER + 7, 0, 0);
    win::HWND handle = Form->Handle();
    // Release only schedules the freeing; the handle is kept beforehand to post to it afterwards.
    Form->Release();
    // Freeing happens when the queue is handled; a log holding only Main.Destroy shows this
    // message started no click and no event.
    win::PostMessageA(handle, WM_PRESS_OK, 0, 0); // queued after the release
    Application().ProcessMessages();
    EXPECT_TRUE(LiveForms().empty());
    EXPECT_EQ(Log, (std::vector<std::string>{"Main.Destroy"}));
}

// A window class with a member of its own that its OnDestroy handler still needs.
class TWindowWithParts : public TForm {
public:
    // OnDestroy reads FPart, so it must run while the derived part still exists; the log it writes
    // to must outlive the window.
    explicit TWindowWithParts(TComponent* AOwner, std::vector<std::string>& log)
        : TForm(AOwner), FLog(log) {
        OnDestroy = [this](TObject*) { FLog.push_back("destroy sees " + FPart); };
    }
    ~TWindowWithParts() override { FLog.push_back("derived destructor"); }

private:
    std::vector<std::string>& FLog;
    std::string FPart = "its part";
};

TEST_F(FormLife, OnDestroyRunsBeforeTheDerivedWindowIsTakenApart) {
    // However the window goes (freed, freed with its owner, released), its OnDestroy comes
    // first, while the derived class's members still exist.
    const std::vector<std::string> inOrder{"destroy sees its part", "derived destructor"};
    std::vector<std::string> log;
    Free(new TWindowWithParts(nullptr, log));
    EXPECT_EQ(log, inOrder);

    log.clear();
    // Owned by Form, so it is freed as part of freeing Form.
    new TWindowWithParts(Form, log);
    Free(Form);
    Form = nullptr;
    EXPECT_EQ(log, inOrder);

    log.clear();
    (new TWindowWithParts(nullptr, log))->Release();
    // The released window is freed here, and the order is still OnDestroy first.
    Application().ProcessMessages();
    EXPECT_EQ(log, inOrder);
}

struct TMetricsCase {
    TFormBorderStyle Style;
    int ClientWidth, ClientHeight, Width, Height;
};

TEST_F(FormLife, OuterSizeFollowsTheClassicMetrics) {
    // Sizeable adds 8 and 27 (4 pixels per side, 19 for the caption: 8 + 19); dialog and single
    // add 6 and 25 (3 per side, 6 + 19); bsNone adds nothing.
    const TMetricsCase cases[] = {
        {TFormBorderStyle::bsSizeable, 275, 87, 283, 114},
        {TFormBorderStyle::bsDialog, 275, 87, 281, 112},
        {TFormBorderStyle::bsSingle, 275, 87, 281, 112},
        {TFormBorderStyle::bsNone, 275, 87, 275, 87},
    };
    // One form serves every row; the client size is set again after each style change.
    auto* plain = new TForm(nullptr);
    for (const TMetricsCase& c : cases) {
        plain->SetBorderStyle(c.Style);
        plain->SetClientWidth(c.ClientWidth);
        plain->SetClientHeight(c.ClientHeight);
        EXPECT_EQ(plain->Width(), c.Width);
        EXPECT_EQ(plain->Height(), c.Height);
        EXPECT_EQ(plain->ClientWidth(), c.ClientWidth);
    }
}

TEST_F(FormLife, SizeChangesAndMaximizeKeepTheFormsSizeLimits) {
    Form->SetBounds(10, 10, 200, 200);
    // 1000 wide is cut to the 400 maximum, 50 high raised to the 100 minimum.
    Form->UserResize(1000, 50);
    EXPECT_EQ(Form->BoundsRect(), Bounds(10, 10, 400, 100));
    Form->SetWidth(500); // from code as well
    EXPECT_EQ(Form->Width(), 400);
    // Maximizing uses ptMaxPosition and ptMaxSize from WM_GETMINMAXINFO.
    win::SendMessageA(Form->Handle(), win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0);
    EXPECT_EQ(Form->BoundsRect(), Bounds(0, 0, 400, 300));
    // Restoring brings back the bounds from before the maximize.
    win::SendMessageA(Form->Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE | 3, 0);
    EXPECT_EQ(Form->BoundsRect(), Bounds(10, 10, 400, 100));
    EXPECT_EQ(Form->Seen, (std::vector<win::UINT>{win::SC_MAXIMIZE, win::SC_RESTORE | 3}));

    // A form larger than its limits (as designed) keeps its size until it is resized: setting
    // the size it has, or moving it, changes nothing.
    Form->MaxTrack = {300, 120};
    // Setting the height and width the form already has, or moving it, leaves 400 wide even under
    // the new 300 by 120 limit.
    Form->SetHeight(100);
    Form->SetWidth(400);
    Form->SetLeft(20);
    EXPECT_EQ(Form->BoundsRect(), Bounds(20, 10, 400, 100));
    // A real size change applies the limits again, and the width drops to 300.
    Form->SetHeight(110);
    EXPECT_EQ(Form->BoundsRect(), Bounds(20, 10, 300, 110));
}

TEST_F(FormLife, ScreenCentreAndStayOnTop) {
    Form->SetBounds(0, 0, 200, 100);
    Form->SetPosition(TPosition::poScreenCenter);
    Form->Show();
    EXPECT_EQ(Form->BoundsRect(), Bounds(300, 250, 200, 100));
    win::SetWindowPos(Form->Handle(), win::HWND_TOPMOST, 0, 0, 0, 0,
                      win::SWP_NOACTIVATE | win::SWP_NOMOVE | win::SWP_NOSIZE);
    EXPECT_TRUE(Form->TopMost());
    EXPECT_EQ(Form->BoundsRect(), Bounds(300, 250, 200, 100));
    win::SetWindowPos(Form->Handle(), win::HWND_NOTOPMOST, 0, 0, 0, 0, 0x13);
    EXPECT_FALSE(Form->TopMost());
    // Stay-on-top as a form style makes it topmost again.
    Form->SetFormStyle(TFormStyle::fsStayOnTop);
    EXPECT_TRUE(Form->TopMost());
}

} // namespace
} // namespace vcl::test
