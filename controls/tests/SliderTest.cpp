/*
 * Tests TSlider, a vertical fader whose knob is a separate control placed in the slider's parent
 * and moved by mouse drags or by position writes. The fixture builds a panel and a slider inside
 * the form from TFormFixture, sets the range, knob size and move restriction between BeginLoading
 * and Loaded, and counts OnChange events. Drag presses on the knob, moves the mouse step by step
 * and releases, so each test sees the knob's pixel position, the position and the event count
 * together. Other tests cover run-time placement at first paint, empty ranges, out-of-range
 * writes, resizing and knob size changes.
 */
#include "controls/Slider.h"

#include "Fixture.h"

#include "platform/paint/canvas.h"

#include <gtest/gtest.h>

namespace controls {
namespace {

using test::TFormFixture;

// The input windows' fader: 112 high, Min 108, Max 255, MoveRestriction 6 (Travel 100).
class SliderTest : public ::testing::Test, public TFormFixture {
protected:
    SliderTest() {
        Panel->SetParent(Form.get());
        Panel->SetBounds(0, 0, 53, 160);
        // Properties set between BeginLoading and Loaded take effect when Loaded places the knob,
        // which reports the position once; LoadingPlacesTheKnobInTheParent checks that count of 1.
        Slider->BeginLoading();
        Slider->SetParent(Panel);
        Slider->SetBounds(12, 12, 4, 112);
        Slider->SetMin(108);
        Slider->SetMax(255);
        Slider->SetPosition(108);
        Slider->SetBtnHeight(26);
        Slider->SetBtnWidth(18);
        // Travel is the height less the restriction at each end: 112 - 2 * 6 = 100 pixels for the
        // range of 147 values, about 1.47 values a pixel.
        Slider->SetMoveRestriction(6);
        Slider->OnChange = [this](vcl::TObject* Sender) {
            EXPECT_EQ(Sender, Slider);
            ++Changes;
        };
        Slider->Loaded();
    }

    // Presses on the knob's centre, moves by each of `steps` pixels in turn, releases.
    void Drag(std::initializer_list<int> steps) {
        // FormRect gives the knob in form coordinates, because the mouse events below are sent to
        // the form.
        vcl::TRect knob = Slider->Knob()->FormRect();
        int x = knob.Left + knob.Width() / 2;
        int y = knob.Top + knob.Height() / 2;
        vcl::MouseDown(*Form, vcl::TMouseButton::mbLeft, x, y);
        // Each step is relative to the last, so y accumulates: {-1, -1} ends 2 pixels above the
        // press.
        for (int dy : steps)
            vcl::MouseMove(*Form, x, y += dy, vcl::ssLeft);
        vcl::MouseUp(*Form, vcl::TMouseButton::mbLeft, x, y);
    }

    // This is in the parent's coordinates; the panel sits at the form's origin, so these match
    // form coordinates.
    int KnobCentre() const { return Slider->Knob()->Top() + Slider->Knob()->Height() / 2; }

    // Both are owned by the form, which the fixture base creates before these members are
    // initialised.
    vcl::TPanel* Panel = new vcl::TPanel(Form.get());
    TSlider* Slider = new TSlider(Form.get());
    int Changes = 0;
};

TEST_F(SliderTest, LoadingPlacesTheKnobInTheParent) {
    EXPECT_TRUE(Slider->Placed());
    EXPECT_EQ(Slider->Knob()->Parent(), Panel);
    EXPECT_EQ(Panel->Controls(Panel->ControlCount() - 1), Slider->Knob());
    EXPECT_EQ(Slider->Travel(), 100);
    // Left is the groove centre less half the knob, 12 + 2 - 9 = 5; top puts the knob's centre 6
    // above the slider's bottom, 124 - 6 - 13 = 105.
    EXPECT_EQ(Slider->Knob()->BoundsRect(), vcl::Bounds(12 + 2 - 9, 12 + 112 - 13 - 6, 18, 26));
    EXPECT_EQ(KnobCentre(), 12 + 112 - 6);
    EXPECT_EQ(Slider->KnobLine()->BoundsRect(), vcl::Bounds(1, 11, 13, 2));
    EXPECT_EQ(Changes, 1); // placing reports the position once
}

TEST_F(SliderTest, DraggingUpRaisesThePositionByWholePixels) {
    struct Case {
        std::initializer_list<int> Steps;
        int Position;
        int Changes;
    } cases[] = {
        {{-1}, 109, 1},     // 108 + 1.47
        {{-2}, 111, 1},     // 108 + 2.94
        {{-1, -1}, 111, 2}, // one event a move
        {{-50}, 182, 1},    // 181.5: halves go to even
        {{0}, 108, 1},      // an event also without a change
        {{3, 1}, 108, 2},   // below the bottom end
    };
    // Position is reset before the count is cleared, so the write's own event is not counted in a
    // case.
    for (const Case& c : cases) {
        Slider->SetPosition(108);
        Changes = 0;
        Drag(c.Steps);
        EXPECT_EQ(Slider->Position(), c.Position);
        EXPECT_EQ(Changes, c.Changes);
        EXPECT_FALSE(Slider->Dragging());
    }
}

// The grab point is the knob's centre (9 and 13 are half its 18 x 26). At the top end it lies 100
// pixels above the press, so the knob stays at 255 until the mouse comes back below y - 100.
TEST_F(SliderTest, PastTheEndTheKnobWaitsForTheMouseToReturnToItsGrabPoint) {
    vcl::TRect knob = Slider->Knob()->FormRect();
    int x = knob.Left + 9;
    int y = knob.Top + 13;
    vcl::MouseDown(*Form, vcl::TMouseButton::mbLeft, x, y);
    vcl::MouseMove(*Form, x, y - 150, vcl::ssLeft); // 50 pixels past the top end
    EXPECT_EQ(Slider->Position(), 255);
    EXPECT_EQ(KnobCentre(), 12 + 6);
    vcl::MouseMove(*Form, x, y - 110, vcl::ssLeft); // still above the grab point
    EXPECT_EQ(Slider->Position(), 255);
    vcl::MouseMove(*Form, x, y - 90, vcl::ssLeft); // 10 below it
    EXPECT_EQ(Slider->PixelPos(), 90);
    vcl::MouseUp(*Form, vcl::TMouseButton::mbLeft, x, y - 90);
    vcl::MouseMove(*Form, x, y, 0); // released: moves do nothing
    EXPECT_EQ(Slider->PixelPos(), 90);
}

TEST_F(SliderTest, PositionWritesPlaceTheKnobAndRejectValuesOutsideTheRange) {
    Slider->SetPosition(255);
    EXPECT_EQ(KnobCentre(), 12 + 6);
    EXPECT_EQ(Slider->PixelPos(), 100);
    Slider->SetPosition(181);
    // (181 - 108) / 1.47 = 49.66, rounded to 50.
    EXPECT_EQ(Slider->PixelPos(), 50); // 49.66
    Changes = 0;
    // 107 is one below Min and 256 one above Max; each must throw before changing the position or
    // firing OnChange.
    for (int bad : {107, 256}) {
        try {
            Slider->SetPosition(bad);
            ADD_FAILURE() << bad;
        } catch (const ERangeError& e) {
            EXPECT_STREQ(e.what(), "Wert für Position liegt außerhalb von Min und Max");
        }
    }
    EXPECT_EQ(Slider->Position(), 181);
    EXPECT_EQ(Slider->PixelPos(), 50);
    EXPECT_EQ(Changes, 0);
}

// With Min equal to Max the range is empty; the knob must stay at pixel 0 and Relative at 0.0 on
// every write.
TEST(SliderAloneTest, EmptyRangeKeepsTheKnobAtTheBottom) {
    TFormFixture f;
    auto* slider = new TSlider(f.Form.get());
    slider->BeginLoading();
    slider->SetParent(f.Form.get());
    slider->SetMin(7);
    slider->SetMax(7);
    slider->SetPosition(7);
    slider->Loaded();
    EXPECT_EQ(slider->PixelPos(), 0);
    slider->SetPosition(7);
    EXPECT_EQ(slider->PixelPos(), 0);
    EXPECT_DOUBLE_EQ(slider->Relative(), 0.0);
    EXPECT_THROW(slider->SetPosition(8), ERangeError);
}

// A fader made at run time places its knob when first painted.
TEST(SliderAloneTest, RunTimeFaderPlacesItsKnobAtFirstPaint) {
    // Without BeginLoading and Loaded, the knob gets no parent until Paint.
    TFormFixture f;
    auto* slider = new TSlider(f.Form.get());
    slider->SetParent(f.Form.get());
    slider->SetBounds(40, 20, 4, 149);
    int changes = 0;
    slider->OnChange = [&](vcl::TObject*) { ++changes; };
    EXPECT_FALSE(slider->Placed());
    EXPECT_EQ(slider->Knob()->Parent(), nullptr);
    // The default restriction is 4 at each end: 149 - 8 = 141.
    EXPECT_EQ(slider->Travel(), 141);

    paint::TPixmap pixels(4, 149);
    paint::TCanvas canvas(pixels);
    slider->Paint(canvas);
    EXPECT_TRUE(slider->Placed());
    EXPECT_EQ(slider->Knob()->Parent(), f.Form.get());
    // Default knob is 24 x 14: left 40 + 2 - 12 = 30, top 20 + 149 - 7 - 4 = 158.
    EXPECT_EQ(slider->Knob()->BoundsRect(), vcl::Bounds(40 + 2 - 12, 20 + 149 - 7 - 4, 24, 14));
    EXPECT_EQ(changes, 1);
    // A second paint must neither place the knob again nor report a change.
    slider->Paint(canvas);
    EXPECT_EQ(changes, 1);
}

TEST_F(SliderTest, ResizeKeepsTheWidthAtFourAndTheFraction) {
    Slider->SetPosition(255);
    // The width is forced back to 4; the new height 212 gives travel 200, and the top position
    // keeps the knob at the top end.
    Slider->SetBounds(12, 12, 30, 212);
    EXPECT_EQ(Slider->Width(), 4);
    EXPECT_EQ(Slider->Travel(), 200);
    EXPECT_EQ(Slider->PixelPos(), 200);
    EXPECT_EQ(KnobCentre(), 12 + 6);
}

TEST_F(SliderTest, KnobSizeChangesKeepTheKnobCentredOnTheGroove) {
    Slider->SetPosition(255);
    Changes = 0;
    Slider->SetBtnWidth(10);
    Slider->SetBtnHeight(12);
    EXPECT_EQ(Slider->Knob()->BoundsRect(), vcl::Bounds(12 + 2 - 5, 12 + 6 - 6, 10, 12));
    EXPECT_EQ(Slider->KnobLine()->BoundsRect(), vcl::Bounds(1, 4, 5, 2));
    // Restriction 11 leaves 112 - 22 = 90 pixels of travel and moves the top end to 12 + 11,
    // without an OnChange.
    Slider->SetMoveRestriction(11);
    EXPECT_EQ(Slider->Travel(), 90);
    EXPECT_EQ(KnobCentre(), 12 + 11);
    EXPECT_EQ(Changes, 0);
}

} // namespace
} // namespace controls
