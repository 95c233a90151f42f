// Column replication on forms built in code.
#include "Clone.h"

#include "controls/Class_b.h"
#include "controls/LevelMeter.h"
#include "controls/Slider.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture: a form that owns a 300x200 panel, pnColumn, used as the source column. The unique_ptr
// frees the form, and with it every control Make creates, at the end of each test.
class CloneTest : public ::testing::Test {
protected:
    CloneTest() : Form(std::make_unique<vcl::TForm>(nullptr)) {
        Column = Make<vcl::TPanel>(Form.get(), "pnColumn", 0, 0, 300, 200);
    }

    template <class T>
    T* Make(vcl::TWinControl* parent, const std::string& name, int left, int top, int width = 80,
            int height = 17) {
        // Each control is owned by the form whatever its parent is, so copies and sources alike
        // are freed with it. An empty name leaves the control unnamed, and the default size is
        // 80x17.
        auto* control = new T(Form.get());
        if (!name.empty())
            control->SetName(name);
        control->SetBounds(left, top, width, height);
        control->SetParent(parent);
        return control;
    }

    // The copies are the children after the first `designed` ones.
    vcl::TControl* Copy(int designed, int index) const {
        // With 4 designed children, index 1 is child 5.
        return Column->Controls(designed + index);
    }

    std::unique_ptr<vcl::TForm> Form;
    vcl::TPanel* Column = nullptr;
};

TEST_F(CloneTest, PanelIntoItselfCopiesEachNamedChildOnceWithNestedChildrenInPlace) {
    auto* label = Make<vcl::TLabel>(Column, "lbCard", 8, 8);
    label->SetCaption("Karte #1");
    auto* box = Make<vcl::TCheckBox>(Column, "chkMonitor", 8, 30);
    box->SetTag(-1);
    int clicks = 0;
    vcl::TObject* clickSender = nullptr;
    box->OnClick = [&](vcl::TObject* Sender) {
        ++clicks;
        clickSender = Sender;
    };
    // Resets the count after setting the check mark, so that only calls caused by copying or
    // toggling are counted.
    box->SetChecked(true);
    clicks = 0;
    auto* sub = Make<vcl::TPanel>(Column, "pnRoute", 8, 60, 100, 50);
    sub->SetTag(3);
    Make<vcl::TRadioButton>(sub, "btnA", 4, 4);
    Make<vcl::TRadioButton>(sub, "btnB", 4, 24)->SetChecked(true);
    // Column now has four direct children; btnA and btnB are children of pnRoute.
    Make<vcl::TLabel>(Column, "", 8, 120); // no name: not copied

    // Copies the column into itself, moved 140 pixels right and 0 down.
    CloneComponents(Column, Column, 140, 0, nullptr);

    // The 4 originals plus copies of the three named ones (lbCard, chkMonitor, pnRoute) give 7.
    ASSERT_EQ(Column->ControlCount(), 7);
    auto* labelCopy = dynamic_cast<vcl::TLabel*>(Copy(4, 0));
    ASSERT_NE(labelCopy, nullptr);
    EXPECT_EQ(labelCopy->Caption(), "Karte #1");
    EXPECT_EQ(labelCopy->BoundsRect(),
              vcl::Bounds(label->Left() + 140, label->Top(), label->Width(), label->Height()));
    EXPECT_TRUE(labelCopy->Name().empty());
    EXPECT_EQ(labelCopy->Owner(), Form.get());

    auto* boxCopy = dynamic_cast<vcl::TCheckBox*>(Copy(4, 1));
    ASSERT_NE(boxCopy, nullptr);
    EXPECT_TRUE(boxCopy->Checked());
    EXPECT_EQ(clicks, 0) << "the checked state is copied without running the handler";
    EXPECT_EQ(boxCopy->Tag(), -1);
    boxCopy->Toggle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickSender, boxCopy) << "the window's handler runs with the copy as sender";

    auto* subCopy = dynamic_cast<vcl::TPanel*>(Copy(4, 2));
    ASSERT_NE(subCopy, nullptr);
    // Only the top-level copy is moved: 8 + 140 = 148. Its nested radio buttons keep their places,
    // 4,4 and 4,24, inside the copied panel.
    EXPECT_EQ(subCopy->BoundsRect(), vcl::Bounds(148, 60, 100, 50));
    EXPECT_EQ(subCopy->Tag(), 3);
    ASSERT_EQ(subCopy->ControlCount(), 2);
    EXPECT_EQ(subCopy->Controls(0)->BoundsRect(), vcl::Bounds(4, 4, 80, 17));
    EXPECT_EQ(subCopy->Controls(1)->BoundsRect(), vcl::Bounds(4, 24, 80, 17));
    EXPECT_TRUE(dynamic_cast<vcl::TRadioButton*>(subCopy->Controls(1))->Checked());

    // A second column: the unnamed copies of the first call are not copied again.
    CloneComponents(Column, Column, 280, 0, nullptr);
    // Only lbCard, chkMonitor and pnRoute are copied again, since copies get no name: 7 + 3 = 10.
    EXPECT_EQ(Column->ControlCount(), 10);
}

TEST_F(CloneTest, EachSupportedClassGivesItsCopyClass) {
    struct TCase {
        vcl::TControl* Source;
        std::string CopyClass;
    };
    // Created before the case array, so it is the column's first child, the one the caption check
    // reads at index 0.
    auto* extBox = Make<controls::TExtCheckBox>(Column, "chkExt", 0, 0);
    extBox->SetCaptionGerman(" &Eingang");
    const TCase cases[] = {
        {Make<controls::TExtLabel>(Column, "lbExt", 0, 0), "TLabel"},
        {Make<controls::TExtButton>(Column, "btnExt", 0, 0), "TButton"},
        {Make<controls::TExtSpeedButton>(Column, "sbExt", 0, 0), "TExtSpeedButton"},
        {Make<vcl::TSpeedButton>(Column, "sbPlain", 0, 0), "TSpeedButton"},
        {extBox, "TCheckBox"},
        {Make<controls::TExtRadioButton>(Column, "rbExt", 0, 0), "TExtRadioButton"},
        {Make<vcl::TRadioButton>(Column, "rbPlain", 0, 0), "TRadioButton"},
        {Make<controls::TSlider>(Column, "Slider0", 0, 0, 4, 112), "TSlider"},
        {Make<controls::TLevelMeter>(Column, "Meter0", 0, 0, 10, 100), "TLevelMeter"},
        {Make<vcl::TGroupBox>(Column, "grpA", 0, 0), "TGroupBox"},
        {Make<vcl::TBevel>(Column, "Bevel1", 0, 0), "TBevel"},
    };
    auto* destination = Make<vcl::TPanel>(Form.get(), "pnCopies", 0, 0, 300, 200);
    // 11 sources.
    const int sources = Column->ControlCount();
    CloneComponents(Column, destination, 0, 0, nullptr);
    ASSERT_EQ(destination->ControlCount(), sources);
    // Each copy is compared with the source at the same index, found by that source's name. This
    // relies on copies being inserted in source order.
    for (int i = 0; i < sources; ++i) {
        const std::string& source = Column->Controls(i)->Name();
        const auto& expected =
            std::find_if(std::begin(cases), std::end(cases),
                         [&](const TCase& c) { return c.Source->Name() == source; });
        ASSERT_NE(expected, std::end(cases));
        EXPECT_EQ(destination->Controls(i)->ClassName(), expected->CopyClass) << source;
    }
    EXPECT_EQ(destination->Controls(0)->Caption(), " &Eingang")
        << "a two-language box's copy shows the caption the source shows";
}

TEST_F(CloneTest, UnsupportedClassRaisesTheComponentErrorAndInsertsNothing) {
    Make<vcl::TLabel>(Column, "lbFirst", 0, 0);
    // TShape has no copy class.
    Make<vcl::TShape>(Column, "shpLed", 0, 20);
    const int owned = Form->ComponentCount();
    try {
        CloneComponents(Column, Column, 140, 0, nullptr);
        FAIL() << "no error";
    } catch (const EComponentError& error) {
        EXPECT_STREQ(error.what(),
                     "CloneComponents: Komponentenklasse von shpLed nicht implementiert.");
    }
    EXPECT_EQ(Column->ControlCount(), 2);
    // The label's copy was made before the error and stays owned by the form, yet it is never
    // inserted into the column.
    EXPECT_EQ(Form->ComponentCount(), owned + 1) << "the label's copy stays owned by the window";
}

TEST_F(CloneTest, CallbackAdjustsOrDropsCopiesBeforeTheyAreInserted) {
    Make<vcl::TBevel>(Column, "Bevel1", 0, 0);
    auto* sub = Make<vcl::TPanel>(Column, "pnSub", 0, 30, 100, 40);
    Make<vcl::TCheckBox>(sub, "chkInner", 2, 2);
    int calls = 0;
    // The callback gets each copy by reference before it has a parent. Deleting the copy and
    // setting the pointer to nullptr drops it. Bevel1, pnSub and chkInner give 3 calls.
    CloneComponents(Column, Column, 140, 0, [&](vcl::TControl*& copy) {
        ++calls;
        EXPECT_EQ(copy->Parent(), nullptr);
        if (dynamic_cast<vcl::TBevel*>(copy)) {
            delete copy;
            copy = nullptr;
        } else {
            copy->SetTag(1);
        }
    });
    EXPECT_EQ(calls, 3) << "the nested check box passes the callback too";
    // 2 originals plus the pnSub copy; the bevel's copy was dropped.
    ASSERT_EQ(Column->ControlCount(), 3);
    auto* subCopy = dynamic_cast<vcl::TPanel*>(Column->Controls(2));
    ASSERT_NE(subCopy, nullptr);
    EXPECT_EQ(subCopy->Tag(), 1);
    ASSERT_EQ(subCopy->ControlCount(), 1);
    EXPECT_EQ(subCopy->Controls(0)->Tag(), 1);
}

// A row of grouped speed buttons keeps its down button in the copy, in the group the callback
// gives the column, and the source row keeps its own.
template <class T> void ExpectDownStateCopied(const char* what) {
    // A form of its own, with a column owned by it, so the test runs for each button class.
    vcl::TForm form(nullptr);
    auto& column = *new vcl::TPanel(&form);
    column.SetBounds(0, 0, 300, 200);
    column.SetParent(&form);
    std::vector<vcl::TSpeedButton*> sources;
    for (int i = 0; i < 3; ++i) {
        auto* button = new T(&form);
        button->SetName("sb" + std::to_string(i));
        button->SetBounds(20 * i, 0, 18, 18);
        button->SetParent(&column);
        button->SetGroupIndex(1);
        sources.push_back(button);
    }
    // sb1 is the down button of group 1.
    sources[1]->SetDown(true);
    // Moves the copies into group 3, out of the sources' group 1, so the checks at 548 and 549 can
    // see that each row keeps button 1 down.
    CloneComponents(&column, &column, 140, 0, [](vcl::TControl*& copy) {
        auto* button = static_cast<vcl::TSpeedButton*>(copy);
        button->SetGroupIndex(button->GroupIndex() + 2);
    });
    // 3 sources plus 3 copies.
    ASSERT_EQ(column.ControlCount(), 6);
    for (int i = 0; i < 3; ++i) {
        auto* copy = static_cast<vcl::TSpeedButton*>(column.Controls(3 + i));
        EXPECT_EQ(copy->GroupIndex(), 3);
        EXPECT_EQ(copy->Down(), i == 1) << what << " copy " << i;
        EXPECT_EQ(sources[static_cast<std::size_t>(i)]->Down(), i == 1) << what << " source " << i;
    }
}

TEST(CloneSpeedButtons, GroupedButtonsKeepTheirDownStateInTheCopiedColumn) {
    ExpectDownStateCopied<controls::TExtSpeedButton>("TExtSpeedButton");
    ExpectDownStateCopied<vcl::TSpeedButton>("TSpeedButton");
}

} // namespace
