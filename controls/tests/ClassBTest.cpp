/*
 * Tests the bilingual controls and the grouped speed buttons. A German caption or hint replaces
 * the shown text, while an English one is only stored. Grouped TExtSpeedButtons fire OnDown only
 * when a button goes from up to down. The Down tests share a fixture of three buttons that log
 * every event by name, and their cases run in sequence, so each case starts from the state the
 * previous one left.
 */
#include "controls/Class_b.h"

#include "Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controls {
namespace {

using test::TFormFixture;

// Runs the caption test once for each of the six bilingual control classes.
template <class T> class BilingualCaptionTest : public ::testing::Test {};
using BilingualClasses = ::testing::Types<TExtLabel, TExtButton, TExtCheckBox, TExtRadioButton,
                                          TExtGroupBox, TExtSpeedButton>;
TYPED_TEST_SUITE(BilingualCaptionTest, BilingualClasses);

// SetCaption shows its text and SetCaptionEnglish alone does not change it. SetCaptionGerman
// overrides the shown caption. Later English and plain writes leave the stored German and English
// values alone. An empty German caption empties the shown one.
TYPED_TEST(BilingualCaptionTest, GermanCaptionIsShownEnglishOnlyStored) {
    TypeParam control(nullptr);
    control.SetCaption(" &Optical");
    control.SetCaptionEnglish(" &Optical");
    EXPECT_EQ(control.Caption(), " &Optical");
    control.SetCaptionGerman(" &Optisch");
    EXPECT_EQ(control.Caption(), " &Optisch");
    control.SetCaptionEnglish("Optical input");
    EXPECT_EQ(control.Caption(), " &Optisch");
    control.SetCaption("Other");
    EXPECT_EQ(control.CaptionGerman(), " &Optisch");
    EXPECT_EQ(control.CaptionEnglish(), "Optical input");
    control.SetCaptionGerman("");
    EXPECT_EQ(control.Caption(), "");
    EXPECT_TRUE(control.InheritsFrom(TypeParam::Meta()));
}

TEST(ExtSpeedButtonTest, GermanHintBecomesTheHint) {
    TExtSpeedButton button(nullptr);
    button.SetHintEnglish("Channel");
    EXPECT_EQ(button.Hint(), "");
    button.SetHintGerman("Kanal");
    EXPECT_EQ(button.Hint(), "Kanal");
    EXPECT_EQ(button.HintEnglish(), "Channel");
}

// Two grouped buttons (group 1) and an ungrouped one; every event is logged by name.
class ExtSpeedButtonDownTest : public ::testing::Test, public TFormFixture {
protected:
    ExtSpeedButtonDownTest() {
        // left steps by 30 per button, so the names come out b0, b1 and b2, and only the first two
        // (left 0 and 30) get group 1.
        int left = 0;
        for (TExtSpeedButton*& b : Buttons) {
            b = new TExtSpeedButton(Form.get());
            b->SetName("b" + std::to_string(left / 30));
            b->SetParent(Form.get());
            b->SetBounds(left, 0, 25, 20);
            b->SetGroupIndex(left < 60 ? 1 : 0);
            left += 30;
            b->OnClick = [this](vcl::TObject* s) { Log.push_back(Name(s) + ".OnClick"); };
            b->OnDown = [this](vcl::TObject* s) { Log.push_back(Name(s) + ".OnDown"); };
        }
        // b0 starts down; clearing Log drops whatever this set-up logged.
        Buttons[0]->SetDown(true);
        Log.clear();
    }
    static std::string Name(vcl::TObject* s) { return dynamic_cast<TExtSpeedButton*>(s)->Name(); }

    TExtSpeedButton* Buttons[3] = {};
    std::vector<std::string> Log;
};

TEST_F(ExtSpeedButtonDownTest, OnDownFiresOnceForEachChangeFromUpToDown) {
    using Log_ = std::vector<std::string>;
    struct Case {
        const char* What;
        std::function<void()> Act;
        Log_ Expected;
        bool Down0, Down1;
    } cases[] = {
        {"down again", [&] { Buttons[0]->SetDown(true); }, {}, true, false},
        {"released by code", [&] { Buttons[1]->SetDown(false); }, {}, true, false},
        {"pressed by code", [&] { Buttons[1]->SetDown(true); }, {"b1.OnDown"}, false, true},
        {"user presses b0",
         [&] { vcl::ClickControl(*Buttons[0]); },
         {"b0.OnClick", "b0.OnDown"},
         true,
         false},
        {"user clicks the down b0",
         [&] { vcl::ClickControl(*Buttons[0]); },
         {"b0.OnClick"},
         true,
         false},
        {"ungrouped by code", [&] { Buttons[2]->SetDown(true); }, {}, true, false},
        {"ungrouped by user", [&] { vcl::ClickControl(*Buttons[2]); }, {"b2.OnClick"}, true, false},
    };
    // The cases share the buttons. Setting Down in code logs only OnDown, and only on a real
    // change from up to down. A user click always logs OnClick and adds OnDown only when the
    // button was up. A down grouped button stays down when clicked, and pressing one grouped
    // button releases the other.
    for (const Case& c : cases) {
        Log.clear();
        c.Act();
        EXPECT_EQ(Log, c.Expected) << c.What;
        EXPECT_EQ(Buttons[0]->Down(), c.Down0) << c.What;
        EXPECT_EQ(Buttons[1]->Down(), c.Down1) << c.What;
    }
}

// Setting Down between BeginLoading and Loaded, as the form file reader does, leaves the button
// down without logging any event.
TEST_F(ExtSpeedButtonDownTest, DownReadFromAFormFileRaisesNothing) {
    Buttons[1]->BeginLoading();
    Buttons[1]->SetDown(true);
    static_cast<vcl::TComponent*>(Buttons[1])->Loaded();
    EXPECT_TRUE(Buttons[1]->Down());
    EXPECT_TRUE(Log.empty());
}

} // namespace
} // namespace controls
