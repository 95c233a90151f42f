// Focus moves, hit tests and keyboard input, as a user's actions cause them.
#include "TestHost.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>

namespace vcl::test {
namespace {

class FocusAndInput : public TVclTest {
protected:
    void SetUp() override {
        TVclTest::SetUp();
        Form->SetBorderStyle(TFormBorderStyle::bsDialog);
        Form->SetBounds(0, 0, 300, 200);
        Ok = Make<TButton>(Form, "Ok", 10, 10);
        Group = Make<TGroupBox>(Form, "Group", 10, 50);
        Radio = Make<TRadioButton>(Group, "Radio", 8, 20);
        Speed = Make<TSpeedButton>(Form, "Speed", 200, 10);
        Form->Show();
        Ok->SetFocus();
        Log.clear();
    }

    template <class T> T* Make(TWinControl* parent, const std::string& name, int x, int y) {
        auto* c = new T(Form);
        c->SetName(name);
        c->SetParent(parent);
        c->SetLeft(x);
        c->SetTop(y);
        c->OnClick = Logger(name + ".Click");
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            w->OnEnter = Logger(name + ".Enter");
            w->OnExit = Logger(name + ".Exit");
        }
        return c;
    }

    TForm* Form = new TForm(nullptr);
    TButton* Ok = nullptr;
    TGroupBox* Group = nullptr;
    TRadioButton* Radio = nullptr;
    TSpeedButton* Speed = nullptr;
};

TEST_F(FocusAndInput, ClickMovesTheFocusThroughContainersBeforeTheClick) {
    ClickControl(*Radio);
    EXPECT_EQ(Log,
              (std::vector<std::string>{"Ok.Exit", "Group.Enter", "Radio.Enter", "Radio.Click"}));
    EXPECT_EQ(Form->ActiveControl(), Radio);
    Log.clear();
    ClickControl(*Ok);
    EXPECT_EQ(Log, (std::vector<std::string>{"Radio.Exit", "Group.Exit", "Ok.Enter", "Ok.Click"}));
}

TEST_F(FocusAndInput, SpeedButtonNeverTakesTheFocus) {
    ClickControl(*Speed);
    EXPECT_EQ(Log, (std::vector<std::string>{"Speed.Click"}));
    EXPECT_EQ(Form->ActiveControl(), Ok);
}

TEST_F(FocusAndInput, AnExitHandlerThatRaisesKeepsTheFocus) {
    Ok->OnExit = [](TObject*) { throw Exception("Wert fehlt"); };
    ClickControl(*Radio);
    EXPECT_EQ(Form->ActiveControl(), Ok);
    EXPECT_FALSE(Radio->Checked());
    EXPECT_EQ(Host.Errors, (std::vector<std::string>{"Wert fehlt."}));
}

TEST_F(FocusAndInput, AnExitHandlerThatMovesTheFocusRedirectsTheMove) {
    auto* first = Make<TEdit>(Form, "First", 10, 120);
    auto* second = Make<TEdit>(Form, "Second", 100, 120);
    // Each field takes the focus back when it is left, as a field refusing its entry does: the
    // field the move was heading for never had the focus and hears nothing.
    const auto keepFocus = [this](TEdit* field, std::string name) {
        return [this, field, name](TObject*) {
            Log.push_back(name + ".Exit");
            Form->SetActiveControl(field);
        };
    };
    first->OnExit = keepFocus(first, "First");
    second->OnExit = keepFocus(second, "Second");
    first->SetFocus();
    Log.clear();
    ClickControl(*second);
    EXPECT_EQ(Log, (std::vector<std::string>{"First.Exit", "Second.Click"}));
    EXPECT_EQ(Form->ActiveControl(), first);

    // Sent on to a third control, the focus arrives there with its OnEnter.
    first->OnExit = [this](TObject*) {
        Log.push_back("First.Exit");
        Form->SetActiveControl(Ok);
    };
    Log.clear();
    second->SetFocus();
    EXPECT_EQ(Log, (std::vector<std::string>{"First.Exit", "Ok.Enter"}));
    EXPECT_EQ(Form->ActiveControl(), Ok);
}

TEST_F(FocusAndInput, APageControlKeepsItsPageWhileTheFocusStaysOnIt) {
    auto* pages = new TPageControl(Form);
    pages->SetParent(Form);
    pages->SetBounds(0, 60, 290, 120);
    std::vector<TTabSheet*> sheets;
    for (const char* caption : {"One", "Two"}) {
        auto* sheet = new TTabSheet(Form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        sheets.push_back(sheet);
    }
    auto* field = Make<TEdit>(sheets[0], "Field", 10, 10);
    field->OnExit = [this, field](TObject*) { Form->SetActiveControl(field); };
    field->SetFocus();
    const TPoint tab = pages->ClientToForm({pages->TabRect(1).Left + 5, 5});
    MouseClick(*Form, tab.X, tab.Y);
    EXPECT_TRUE(SelectItem(*pages, 1)); // the choice is made, and refused
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(Form->ActiveControl(), field);

    field->OnExit = nullptr;
    MouseClick(*Form, tab.X, tab.Y);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(Form->ActiveControl(), pages);
}

TEST_F(FocusAndInput, PressOnADisabledControlDoesNothing) {
    Radio->SetEnabled(false);
    ClickControl(*Radio);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Form->ActiveControl(), Ok);
}

TEST_F(FocusAndInput, MouseIsCapturedByThePressedControlAndReleaseOutsideIsNoClick) {
    std::vector<TPoint> moves;
    Speed->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moves.push_back({x, y}); };
    TPoint p = Speed->ClientToForm({5, 5});
    MouseDown(*Form, TMouseButton::mbLeft, p.X, p.Y);
    MouseMove(*Form, p.X - 100, p.Y + 50); // far outside: still the speed button's
    MouseUp(*Form, TMouseButton::mbLeft, p.X - 100, p.Y + 50);
    EXPECT_EQ(moves, (std::vector<TPoint>{{-95, 55}}));
    EXPECT_TRUE(Log.empty());
}

TEST_F(FocusAndInput, KeysReachTheDefaultAndCancelButtonsAndMoveTheFocus) {
    auto* cancel = Make<TButton>(Form, "Cancel", 100, 10);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    Ok->SetDefault(true);
    Radio->SetFocus();
    Log.clear();
    KeyPress(*Form, VK_RETURN);
    KeyPress(*Form, VK_ESCAPE);
    EXPECT_EQ(Log, (std::vector<std::string>{"Ok.Click", "Cancel.Click"}));
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    Log.clear();
    KeyPress(*Form, VK_TAB); // radio -> next in tab order: Cancel (created after it)
    EXPECT_EQ(Form->ActiveControl(), cancel);
    KeyPress(*Form, VK_TAB, ssShift);
    EXPECT_EQ(Form->ActiveControl(), Radio);
}

TEST_F(FocusAndInput, DialogKeysPressUnderlinedLettersAndMoveWithinARadioGroup) {
    auto* peak = Make<TCheckBox>(Form, "Peak", 100, 40);
    peak->SetCaption(" &Peak Meter");
    Radio->SetCaption(" &Optisch");
    auto* electric = Make<TRadioButton>(Group, "Electric", 8, 40);
    electric->SetCaption(" &Elektrisch");
    auto* cd = Make<TRadioButton>(Group, "Cd", 8, 60);
    cd->SetCaption(" &CD");
    auto* apply = Make<TButton>(Form, "Apply", 100, 10);
    apply->SetCaption("\xC3\x9C&bernehmen && mehr"); // "Übernehmen": a letter after a non-ASCII one
    auto* edit = Make<TEdit>(Form, "Edit", 10, 160);
    edit->OnChange = nullptr;
    electric->SetChecked(true);
    Ok->SetFocus();
    Log.clear();

    struct TStep {
        std::function<void()> Act;
        TWinControl* Focus;
        std::vector<std::string> Log;
    };
    const std::vector<TStep> steps{
        // Alt with the letter, either case; a check box takes the focus and toggles.
        {[&] { KeyPress(*Form, 'P', ssAlt); }, peak, {"Ok.Exit", "Peak.Enter", "Peak.Click"}},
        // A button clicks and leaves the focus where it is.
        {[&] { KeyPress(*Form, 'B', ssAlt); }, peak, {"Apply.Click"}},
        // Without Alt where the focused control takes no characters.
        {[&] { TypeText(*Form, "o"); },
         Radio,
         {"Peak.Exit", "Group.Enter", "Radio.Enter", "Radio.Click"}},
        // Arrows move within the group, checking as they go, round from the last to the first.
        {[&] { KeyPress(*Form, VK_DOWN); },
         electric,
         {"Radio.Exit", "Electric.Enter", "Electric.Click"}},
        {[&] { KeyPress(*Form, VK_RIGHT); }, cd, {"Electric.Exit", "Cd.Enter", "Cd.Click"}},
        {[&] { KeyPress(*Form, VK_DOWN); }, Radio, {"Cd.Exit", "Radio.Enter", "Radio.Click"}},
        {[&] { KeyPress(*Form, VK_UP); }, cd, {"Radio.Exit", "Cd.Enter", "Cd.Click"}},
        // Tab leaves the group at once: only its checked button is a tab stop.
        {[&] { KeyPress(*Form, VK_TAB, ssShift); }, Ok, {"Cd.Exit", "Group.Exit", "Ok.Enter"}},
        {[&] { KeyPress(*Form, VK_TAB); }, cd, {"Ok.Exit", "Group.Enter", "Cd.Enter"}},
        // In an edit letters are typed; Alt still reaches the underlined control.
        {[&] {
             ClickControl(*edit);
             TypeText(*Form, "pc");
         },
         edit,
         {"Cd.Exit", "Group.Exit", "Edit.Enter", "Edit.Click"}},
        {[&] { KeyPress(*Form, 'E', ssAlt); },
         electric,
         {"Edit.Exit", "Group.Enter", "Electric.Enter", "Electric.Click"}},
        // A letter nobody underlines does nothing.
        {[&] {
             KeyPress(*Form, 'Z', ssAlt);
             TypeText(*Form, "z");
         },
         electric,
         {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Log.clear();
        steps[i].Act();
        EXPECT_EQ(Form->ActiveControl(), steps[i].Focus) << "step " << i;
        EXPECT_EQ(Log, steps[i].Log) << "step " << i;
    }
    EXPECT_EQ(edit->Text(), "pc");
    EXPECT_TRUE(peak->Checked());
    EXPECT_TRUE(electric->Checked());
    EXPECT_FALSE(cd->Checked());
}

TEST_F(FocusAndInput, TypedTextGoesToTheFocusedEdit) {
    auto* edit = Make<TEdit>(Form, "Edit", 10, 120);
    edit->SetMaxLength(4);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetFocus();
    TypeText(*Form, "abcdef\b");
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(changes, 5);
}

TEST_F(FocusAndInput, HitTestFindsTheDeepestVisibleControlInsideBorders) {
    auto* outer = Make<TPanel>(Form, "Outer", 100, 100);
    outer->SetBorderStyle(TBorderStyle::bsSingle);
    outer->SetCtl3D(false); // a 1-pixel border outside the client area
    auto* inner = Make<TPanel>(outer, "Inner", 0, 0);
    inner->SetBounds(0, 0, 10, 10);
    auto* hidden = Make<TPanel>(inner, "Hidden", 0, 0);
    hidden->SetVisible(false);
    Log.clear();
    MouseClick(*Form, 101, 101); // the inner panel's top left pixel
    MouseClick(*Form, 100, 100); // the outer panel's border: outside its client area, no click
    MouseClick(*Form, 111, 111); // the outer panel beside the inner one
    EXPECT_EQ(Log, (std::vector<std::string>{"Inner.Click", "Outer.Click"}));
    EXPECT_EQ(inner->FormRect(), Bounds(101, 101, 10, 10));
}

TEST_F(FocusAndInput, AHotTrackingPageControlKnowsTheTabUnderTheMouseUntilItLeaves) {
    auto* pages = new TPageControl(Form);
    pages->SetParent(Form);
    pages->SetBounds(0, 60, 290, 120);
    pages->SetTabWidth(85);
    for (const char* caption : {"One", "Two"}) {
        auto* sheet = new TTabSheet(Form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
    }
    EXPECT_EQ(pages->TabRect(1), Bounds(87, 2, 85, TPageControl::TabHeight));
    const auto moveTo = [&](int x, int y) {
        const TPoint p = pages->ClientToForm({x, y});
        MouseMove(*Form, p.X, p.Y);
    };
    moveTo(100, 10);
    EXPECT_EQ(pages->HotTab(), -1) << "without hot tracking no tab is hot";
    pages->SetHotTrack(true);
    moveTo(100, 10);
    EXPECT_EQ(pages->HotTab(), 1);
    moveTo(250, 10); // beside the tabs
    EXPECT_EQ(pages->HotTab(), -1);
    moveTo(20, 10);
    EXPECT_EQ(pages->HotTab(), 0);
    MouseMove(*Form, 150, 20); // onto another control
    EXPECT_EQ(pages->HotTab(), -1);
    moveTo(20, 10);
    MouseLeaveForm(*Form);
    EXPECT_EQ(pages->HotTab(), -1);
}

} // namespace
} // namespace vcl::test
