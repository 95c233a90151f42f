// The controls streamed from a form file, and the window they make, drawn.
#include "ControlsForm.h"

#include "Fixture.h"

#include "platform/paint/png.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/FormPainter.h"

#include <gtest/gtest.h>

#include <memory>

namespace controls::test {
namespace {

class FormFileTest : public ::testing::Test {
protected:
    // Installs the recording host before the form is created from its file; the destructor frees
    // the form before removing the host.
    FormFileTest() {
        vcl::SetFormHost(&Host);
        Form.reset(vcl::CreateForm<TfrmControls>(nullptr));
    }
    ~FormFileTest() override {
        Form.reset();
        vcl::SetFormHost(nullptr);
    }
    TRecordingHost Host;
    std::unique_ptr<TfrmControls> Form;
};

// The meter's 40 segments have one red at the top and twelve orange below it (indices 27 .. 38),
// as the colour checks on 39, 27 and 26 show.
TEST_F(FormFileTest, ControlsTakeTheirPropertiesInFileOrder) {
    const TLevelMeter& meter = *Form->Meter0;
    ASSERT_EQ(meter.LumiCount(), 40);
    EXPECT_EQ(meter.Lumi(0)->BoundsRect(), vcl::Bounds(1, 156, 15, 5));
    EXPECT_EQ(meter.Lumi(39)->ColorOn(), LumiRed);
    EXPECT_EQ(meter.Lumi(27)->ColorOn(), LumiOrange);
    EXPECT_EQ(meter.Lumi(26)->ColorOn(), LumiGreen);
    EXPECT_EQ(HoldSteps(meter.LevelMaxHold(), meter.TimerInterval()), 75);

    const TSlider& slider = *Form->Slider0;
    EXPECT_EQ(slider.LinkCheck(), Form->chkLink);
    EXPECT_TRUE(slider.Placed());
    // The knob shares the slider's parent instead of being a child of the slider.
    EXPECT_EQ(slider.Knob()->Parent(), slider.Parent());
    EXPECT_EQ(slider.Width(), 4);
    EXPECT_EQ(slider.Travel(), 100);
    EXPECT_EQ(slider.Knob()->Height(), 26);

    // German shown, English stored; no German caption leaves the plain one.
    EXPECT_EQ(Form->grpInput->Caption(), "Eingang");
    EXPECT_EQ(Form->btnOptical->Caption(), " &Optisch");
    EXPECT_EQ(Form->btnOptical->CaptionEnglish(), " &Optical");
    // The text is split into two literals because a hex escape takes every hex digit that follows
    // it, and the b would otherwise join the escape.
    EXPECT_EQ(Form->btnApply->Caption(), "\xC3\x9C"
                                         "bernehmen");
    EXPECT_EQ(Form->lbScale->Caption(), "0 dB");
    EXPECT_EQ(Form->chkLink->Caption(), "");
    EXPECT_EQ(Form->chkLink->CaptionEnglish(), "Link");
    EXPECT_EQ(Form->btnAdat1->Caption(), "Eins");
    EXPECT_EQ(Form->btnAdat1->Hint(), "Kanal 1");
    EXPECT_EQ(Form->btnAdat1->HintEnglish(), "Channel 1");

    // Placing the knob reports the position; the stored Down raised nothing.
    EXPECT_TRUE(Form->btnAdat1->Down());
    // The only event after loading is the OnChange from placing the knob at Position 108.
    // btnAdat1's Down from the file logged no btnAdatChnDown.
    EXPECT_EQ(Form->Events, std::vector<std::string>{"change 108"});
}

// Handlers named in the file run with the control as Sender. Clicking btnAdat2 logs its name and
// releases btnAdat1, and SetPosition logs the new position.
TEST_F(FormFileTest, BoundHandlersRunWithTheControlAsSender) {
    Form->Show();
    Form->Events.clear();
    vcl::ClickControl(*Form->btnAdat2);
    Form->Slider0->SetPosition(200);
    EXPECT_EQ(Form->Events, (std::vector<std::string>{"down btnAdat2", "change 200"}));
    EXPECT_FALSE(Form->btnAdat1->Down());
}

// The window as drawn: lit segments in their colours, dark ones grey, outlines black, the
// black groove and the silver knob. Written as a PNG next to the test for a look.
TEST_F(FormFileTest, DrawsLitMeterAndFader) {
    Form->Show();
    Form->Meter0->SetLevel(16422); // segments 0 .. 31
    Form->Slider0->SetPosition(200);
    paint::TPixmap image = vcl::TFormPainter::Render(*Form, {});
    ASSERT_TRUE(paint::WritePng(VEXLOR_BIN_DIR "/../controls/ControlsForm.png", image));

    const paint::TPoint origin = vcl::TFormPainter::ClientOrigin(*Form);
    // Turns a pixel relative to a control into an image pixel by adding the client origin and the
    // control's rectangle in the form.
    auto at = [&](const vcl::TControl& c, int x, int y) {
        vcl::TRect r = c.FormRect();
        return image.At(origin.X + r.Left + x, origin.Y + r.Top + y);
    };
    const TLevelMeter& meter = *Form->Meter0;
    struct Probe {
        int Segment;
        paint::TColor32 Fill;
    } probes[] = {{0, paint::Rgb(0, 255, 0)},      {26, paint::Rgb(0, 255, 0)},
                  {27, paint::Rgb(255, 128, 0)},   {31, paint::Rgb(255, 128, 0)},
                  {32, paint::Rgb(128, 128, 128)}, {39, paint::Rgb(128, 128, 128)}};
    for (const Probe& p : probes) {
        // Pixel (7, 2) lies inside a segment and shows its fill: green up to 26, orange from 27,
        // and grey from 32, where the level stops. Pixel (0, 0) lies on the black outline.
        EXPECT_EQ(at(*meter.Lumi(p.Segment), 7, 2), p.Fill) << p.Segment;
        EXPECT_EQ(at(*meter.Lumi(p.Segment), 0, 0), paint::Rgb(0, 0, 0)) << p.Segment;
    }
    const TSlider& slider = *Form->Slider0;
    EXPECT_EQ(at(slider, 2, 2), paint::Rgb(0, 0, 0)); // the groove, inside its bevel
    EXPECT_EQ(at(*slider.Knob(), 0, 0), paint::Rgb(0, 0, 0));
    EXPECT_EQ(at(*slider.Knob(), 9, 5), paint::Rgb(192, 192, 192));
}

// A form class with no fields or handlers, read from the file registered in the test below.
class TfrmBadLink : public vcl::TForm {
public:
    using TForm::TForm;
    static const vcl::TMetaClass& Meta() {
        static const vcl::TMetaClass meta("TfrmBadLink", &vcl::TForm::Meta());
        return meta;
    }
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
};

TEST(FormFileErrorTest, LinkCheckNamingNoCheckBoxIsAnError) {
    // Called directly, because this form's metaclass does not register the control classes.
    RegisterAudioCtlClasses();
    vcl::RegisterFormFile("BadLink.dfm", R"(object frmBadLink: TfrmBadLink
  object Slider0: TSlider
    LinkCheck = chkMissing
  end
end
)");
    // CreateForm must throw EFormFileError naming the property, the slider and the missing
    // component; if it returns, the form is freed and the test fails.
    try {
        delete vcl::CreateForm<TfrmBadLink>(nullptr);
        ADD_FAILURE();
    } catch (const vcl::EFormFileError& e) {
        EXPECT_STREQ(e.what(), "LinkCheck of Slider0: no check box named chkMissing");
    }
}

} // namespace
} // namespace controls::test
