// Window state in an ini file, on a form built in code with one saved component of every class.
#include "FormState.h"
#include "TempDir.h"

#include "controls/LevelMeter.h"
#include "controls/Slider.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class FormStateTest : public ::testing::Test {
protected:
    // The constructor body can use Folder because FTemp and Folder are declared before Form and
    // are initialised first.
    FormStateTest() : Form(std::make_unique<vcl::TForm>(nullptr)) {
        IniFile = (Folder / "Vexlormix.ini").string();

        Form->SetCaption("Analog Input");
        // 10, 20, 300, 200 is the placement the tests expect to remain when the file gives no
        // valid value.
        Form->SetBounds(10, 20, 300, 200);
        Box = Make<vcl::TCheckBox>("chkRouting");
        // Counts handler runs, so the tests can tell whether loading changed the box.
        Box->OnClick = [this](vcl::TObject*) { ++BoxClicks; };
        // Tag 0, unlike the default -1, keeps this box out of the saved state.
        Unsaved = Make<vcl::TCheckBox>("chkOther", 0);
        Panel = Make<vcl::TPanel>("pnChecks");
        Meter = Make<controls::TLevelMeter>("Meter0");
        Edit = Make<vcl::TEdit>("edName");
        Pages = Make<vcl::TPageControl>("pgPages");
        // The two pages have tag 0 and are attached through SetPageControl rather than as children
        // of the form. Only indices 0 and 1 are valid.
        for (const char* name : {"tsOne", "tsTwo"})
            Make<vcl::TTabSheet>(name, 0)->SetPageControl(Pages);
        Pages->SetActivePageIndex(0);
        Speed = Make<vcl::TSpeedButton>("sbFormat");
        // Group 1 with AllowAllUp lets this single button go down and come up again by itself.
        Speed->SetGroupIndex(1);
        Speed->SetAllowAllUp(true);
        Speed->OnClick = [this](vcl::TObject*) { ++SpeedClicks; };
        Fader = Make<controls::TSlider>("Slider0");
        // Max 255 leaves room for the 192 and 128 used below.
        Fader->SetMax(255);
        Combo = Make<vcl::TComboBox>("boxClock");
        Combo->SetItems({"Clock 1", "Clock 2", "Word clock"});
    }
    // Box through Combo point to components owned by the form and must not be used once it is
    // gone.
    ~FormStateTest() override { Form.reset(); }

    // Each component is owned by the form and gets a tag, -1 unless stated. Tab sheets are not
    // given the form as parent because their page control is their parent.
    template <class T> T* Make(const std::string& name, int tag = -1) {
        auto* component = new T(Form.get());
        component->SetName(name);
        component->SetTag(tag);
        if (auto* control = dynamic_cast<vcl::TControl*>(component);
            control && !dynamic_cast<vcl::TTabSheet*>(component))
            control->SetParent(Form.get());
        return component;
    }

    // Writes the text exactly as given; the tests use bare \n line ends, while Save writes \r\n.
    void WriteIni(const std::string& text) const { std::ofstream(IniFile) << text; }
    std::string ReadIni() const {
        std::ifstream in(IniFile);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Load and Save take the same arguments, so a file that was saved loads back with the same
    // meaning.
    void Load() { LoadFormState(Form.get(), IniFile, "", true, -1); }
    void Save() { SaveFormState(Form.get(), IniFile, "", true, -1); }

    // FTemp comes before Folder in the declarations, so its path exists by the time Folder copies
    // it.
    testsupport::TTempDir FTemp{"formstate"};
    const fs::path Folder = FTemp.Path();
    std::string IniFile;
    std::unique_ptr<vcl::TForm> Form;
    vcl::TCheckBox* Box = nullptr;
    vcl::TCheckBox* Unsaved = nullptr;
    vcl::TPanel* Panel = nullptr;
    controls::TLevelMeter* Meter = nullptr;
    vcl::TEdit* Edit = nullptr;
    vcl::TPageControl* Pages = nullptr;
    vcl::TSpeedButton* Speed = nullptr;
    controls::TSlider* Fader = nullptr;
    vcl::TComboBox* Combo = nullptr;
    int BoxClicks = 0;
    int SpeedClicks = 0;
};

// Components with tag -1 are written in creation order, followed by Top, Left, Width, Height and
// Hints. Neither chkOther nor the tab sheets appear.
TEST_F(FormStateTest, SavesEveryMarkedComponentByItsClassAndThePlacement) {
    Box->SetChecked(true);
    Meter->SetVisible(false);
    Edit->SetText("Studio A");
    Pages->SetActivePageIndex(1);
    Speed->SetDown(true);
    Fader->SetPosition(192);
    Combo->SetItemIndex(2);
    Form->SetShowHint(true);
    Save();
    // The section is named after the caption, and each line ends in \r\n.
    EXPECT_EQ(ReadIni(),
              "[Analog Input]\r\nchkRouting=1\r\npnChecks=1\r\nMeter0=0\r\n"
              "edName=Studio A\r\npgPages=1\r\nsbFormat=1\r\nSlider0=192\r\n"
              "boxClock=2\r\nTop=20\r\nLeft=10\r\nWidth=300\r\nHeight=200\r\nHints=1\r\n");
}

// The lowercase section name still matches the caption "Analog Input". chkOther=1 is ignored
// because the box has tag 0.
TEST_F(FormStateTest, RestoresEveryMarkedComponentAndThePlacement) {
    WriteIni("[analog input]\nchkRouting=1\nchkOther=1\npnChecks=0\nMeter0=0\nedName=Studio B\n"
             "pgPages=1\nsbFormat=1\nSlider0=0x80\nboxClock=1\nTop=5\nLeft=6\nWidth=500\n"
             "Height=150\nHints=1\n");
    Load();
    EXPECT_TRUE(Box->Checked());
    // Loading a change of check state runs the box's OnClick exactly once.
    EXPECT_EQ(BoxClicks, 1);
    EXPECT_FALSE(Unsaved->Checked()) << "Tag 0 is not restored";
    EXPECT_FALSE(Panel->Visible());
    EXPECT_FALSE(Meter->Visible());
    EXPECT_EQ(Edit->Text(), "Studio B");
    EXPECT_EQ(Pages->ActivePageIndex(), 1);
    EXPECT_TRUE(Speed->Down());
    // "0x80" is read as hexadecimal: 8 × 16 = 128.
    EXPECT_EQ(Fader->Position(), 128);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    // Bounds takes left, top, width, height, so Left=6 and Top=5 come first here.
    EXPECT_EQ(Form->BoundsRect(), vcl::Bounds(6, 5, 500, 150));
    EXPECT_TRUE(Form->ShowHint());
}

// The default of every read is the present value: missing keys and values that are not
// integers (decimal, or hexadecimal with 0x) change nothing.
TEST_F(FormStateTest, MissingAndNonIntegerValuesKeepThePresentState) {
    // The box is checked before loading, and the count is cleared so that only clicks caused by
    // Load are counted.
    Box->SetChecked(true);
    BoxClicks = 0;
    Fader->SetPosition(40);
    Combo->SetItemIndex(2);
    // Every value here fails to parse as an integer: a word, a $ prefix, a fraction, a suffix, an
    // empty value, a bare "0x" after a space, and "true". edName and Height are missing
    // altogether.
    WriteIni("[Analog Input]\nchkRouting=yes\nSlider0=$10\nboxClock=1.5\nTop=12px\nLeft=\n"
             "Width= 0x\nHints=true\n");
    Load();
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(BoxClicks, 0) << "a box restored to its present state runs no handler";
    EXPECT_EQ(Fader->Position(), 40);
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_EQ(Form->BoundsRect(), vcl::Bounds(10, 20, 300, 200));
    EXPECT_FALSE(Form->ShowHint());
    EXPECT_EQ(SpeedClicks, 1) << "a speed button's handler runs even when its state is kept";

    // Without any file, Load keeps the present bounds and does not create the file.
    fs::remove(IniFile);
    Load();
    EXPECT_EQ(Form->BoundsRect(), vcl::Bounds(10, 20, 300, 200));
    EXPECT_FALSE(fs::exists(IniFile)) << "loading creates no file";
}

// Whatever the file holds, the window comes back within the screen (1024 x 768 here).
TEST_F(FormStateTest, RestoredPlaceAndSizeStayWithinTheScreen) {
    // On the 1024 x 768 screen an oversized position is pulled back so the window just fits: 1024
    // − 300 = 724 and 768 − 200 = 568. In the third case, 900 + 200 passes the right edge, so left
    // becomes 1024 − 200 = 824, and top becomes 768 − 100 = 668. A size larger than the screen is
    // cut to 1024 x 768 at 0, 0.
    struct TCase {
        const char* Placement;
        vcl::TRect Bounds;
    };
    for (const TCase& c : {
             TCase{"Top=2147483647\nLeft=2147483647\n", vcl::Bounds(724, 568, 300, 200)},
             TCase{"Top=-2147483648\nLeft=-40\n", vcl::Bounds(0, 0, 300, 200)},
             TCase{"Top=700\nLeft=900\nWidth=200\nHeight=100\n", vcl::Bounds(824, 668, 200, 100)},
             TCase{"Width=2147483647\nHeight=5000\n", vcl::Bounds(0, 0, 1024, 768)},
             TCase{"Width=-300\nHeight=-2147483648\n",
                   vcl::Bounds(10, 20, 112, 27)} /* the smallest window */,
             TCase{"Top=5\nLeft=6\nWidth=500\nHeight=150\n", vcl::Bounds(6, 5, 500, 150)},
         }) {
        // The bounds are reset in each round because missing keys leave whatever the previous
        // round loaded.
        Form->SetBounds(10, 20, 300, 200);
        WriteIni(std::string("[Analog Input]\n") + c.Placement);
        Load();
        EXPECT_EQ(Form->BoundsRect(), c.Bounds) << c.Placement;
    }
}

TEST_F(FormStateTest, ComponentsCreatedWhileLoadingAreRestoredToo) {
    // The handler creates chkLate partway through Load, after the list of components was first
    // seen. The key is still applied because it comes later in the file.
    Box->OnClick = [this](vcl::TObject*) { Make<vcl::TCheckBox>("chkLate"); };
    WriteIni("[Analog Input]\nchkRouting=1\nchkLate=1\n");
    Load();
    auto* late = dynamic_cast<vcl::TCheckBox*>(Form->FindComponent("chkLate"));
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->Checked());
}

// Only pages 0 and 1 exist, so index 2 raises a vcl::Exception instead of being ignored.
TEST_F(FormStateTest, PageIndexOutsideThePagesRaises) {
    WriteIni("[Analog Input]\npgPages=2\n");
    EXPECT_THROW(Load(), vcl::Exception);
}

} // namespace
