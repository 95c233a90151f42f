// Property changes that run events, as the windows rely on.
#include "TestHost.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

namespace vcl::test {
namespace {

// Every child is owned by the form; MakeChild names it and logs its name on OnClick, so Log lists
// which controls clicked and in what order.
class PropertySideEffects : public TVclTest {
protected:
    TForm* Form = new TForm(nullptr);
    TPanel* Panel = MakeChild<TPanel>(Form, "Panel");

    template <class T> T* MakeChild(TWinControl* parent, const std::string& name) {
        // Owner is the form whatever the parent, so freeing the form frees every child.
        auto* c = new T(Form);
        c->SetName(name);
        c->SetParent(parent);
        c->OnClick = Logger(name);
        return c;
    }
};

TEST_F(PropertySideEffects, CheckBoxCheckedRunsOnClickOnlyOnChange) {
    auto* box = MakeChild<TCheckBox>(Panel, "box");
    box->SetChecked(true);
    box->SetChecked(true);
    box->SetChecked(false);
    box->SetState(TCheckBoxState::cbUnchecked);
    // True logs once, the repeated true nothing, false once; cbUnchecked when already unchecked
    // logs nothing.
    EXPECT_EQ(Log, (std::vector<std::string>{"box", "box"}));
}

TEST_F(PropertySideEffects, RadioButtonsExcludeTheirSiblingsOnly) {
    auto* a = MakeChild<TRadioButton>(Panel, "a");
    auto* b = MakeChild<TRadioButton>(Panel, "b");
    // Under the form, not the panel, so checking a and b leaves it checked.
    auto* elsewhere = MakeChild<TRadioButton>(Form, "elsewhere");
    elsewhere->SetChecked(true);
    a->SetChecked(true);
    b->SetChecked(true); // a goes off silently; only b runs OnClick
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(elsewhere->Checked());
    b->SetChecked(false); // becoming unchecked runs nothing
    b->SetChecked(true);
    b->UserClick(); // a click on a checked one does nothing
    // Only changes to checked log: elsewhere, a, b, then b again after it was unchecked.
    EXPECT_EQ(Log, (std::vector<std::string>{"elsewhere", "a", "b", "b"}));
}

TEST_F(PropertySideEffects, SpeedButtonGroups) {
    auto* one = MakeChild<TSpeedButton>(Panel, "one");
    auto* two = MakeChild<TSpeedButton>(Panel, "two");
    auto* other = MakeChild<TSpeedButton>(Form, "other"); // same index, other parent
    auto* plain = MakeChild<TSpeedButton>(Panel, "plain");
    for (TSpeedButton* b : {one, two, other})
        b->SetGroupIndex(1);
    // Same group index but another parent, so it stays down while the panel's group changes.
    other->SetDown(true);

    one->SetDown(true); // from code: no OnClick
    EXPECT_TRUE(one->Down());
    two->UserClick(); // goes down before its OnClick, one comes up
    EXPECT_TRUE(two->Down());
    EXPECT_FALSE(one->Down());
    EXPECT_TRUE(other->Down());
    two->UserClick(); // without AllowAllUp the down button stays down
    EXPECT_TRUE(two->Down());
    // Without AllowAllUp the last down button in the group cannot be raised from code either.
    two->SetDown(false);
    EXPECT_TRUE(two->Down());

    one->SetAllowAllUp(true); // for the whole group
    EXPECT_TRUE(two->AllowAllUp());
    two->UserClick();
    EXPECT_FALSE(two->Down());

    // Group 0 buttons go back up on a click; only user clicks log, so two three times and plain
    // once.
    plain->SetDown(true); // group 0 never stays down
    plain->UserClick();
    EXPECT_FALSE(plain->Down());
    EXPECT_EQ(Log, (std::vector<std::string>{"two", "two", "two", "plain"}));
}

TEST_F(PropertySideEffects, ComboIndexFromCodeIsSilentAndTheUsersChoiceIsNot) {
    auto* box = MakeChild<TComboBox>(Panel, "box");
    box->SetStyle(TComboBoxStyle::csDropDownList);
    box->SetItems({"44100", "48000"});
    box->OnChange = Logger("change");
    // Index changes from code run no OnChange.
    box->SetItemIndex(1);
    EXPECT_EQ(box->Text(), "48000");
    box->SetItemIndex(5); // out of range chooses nothing
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_TRUE(Log.empty());
    // A choice made as the user would runs OnChange once.
    EXPECT_TRUE(SelectItem(*box, 0));
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_EQ(Log, (std::vector<std::string>{"change"}));
}

TEST_F(PropertySideEffects, EditTextFromCodeRunsOnChange) {
    auto* edit = MakeChild<TEdit>(Panel, "edit");
    edit->OnChange = Logger("change");
    edit->SetText("abc");
    // The same text again runs nothing, and text set from code leaves Modified false.
    edit->SetText("abc");
    EXPECT_FALSE(edit->Modified());
    EXPECT_EQ(Log, (std::vector<std::string>{"change"}));
}

TEST_F(PropertySideEffects, TrackBarClampsAndReportsRealChanges) {
    auto* bar = MakeChild<TTrackBar>(Panel, "bar");
    bar->SetMin(1);
    bar->SetMax(100);
    bar->OnChange = Logger("change");
    struct Case {
        int Set, Expected;
    };
    // 60 changes, 60 again does not, 500 clamps to 100, -3 to 1: three changes.
    for (Case c : {Case{60, 60}, Case{60, 60}, Case{500, 100}, Case{-3, 1}}) {
        bar->SetPosition(c.Set);
        EXPECT_EQ(bar->Position(), c.Expected) << c.Set;
    }
    // Position 1 already lies within 1 to 50, so nothing changes and no event runs.
    bar->SetMax(50); // a smaller range pulls the position in
    EXPECT_EQ(bar->Position(), 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"change", "change", "change"}));
}

TEST_F(PropertySideEffects, ProgressBarClamps) {
    auto* bar = MakeChild<TProgressBar>(Panel, "bar");
    // Clamped to 0 to 100, so 150 gives 100 and -1 gives 0.
    bar->SetPosition(150);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetPosition(-1);
    EXPECT_EQ(bar->Position(), 0);
}

TEST_F(PropertySideEffects, ParentColorAndFontFollowTheParentUntilSetOwn) {
    auto* label = MakeChild<TLabel>(Panel, "label");
    label->SetParentColor(true);
    Panel->SetColor(clNavy);
    EXPECT_EQ(label->Color(), clNavy);
    Panel->Font().SetName("Arial");
    EXPECT_EQ(label->Font().Name(), "Arial");
    // Setting the label's own font size ends ParentFont, so later panel font changes no longer
    // reach it.
    label->Font().SetSize(10);
    Panel->Font().SetName("Symbol");
    EXPECT_EQ(label->Font().Name(), "Arial");
    EXPECT_FALSE(label->ParentFont());
}

} // namespace
} // namespace vcl::test
