// A window's texts in the chosen language, on a form built in code.
#include "language/FormTexts.h"

#include "language/Language.h"

#include "controls/Class_b.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds a form whose design texts are German, with one control for each kind of text the tests
// check: a form caption, per-language captions, a tab caption, per-language hints, combo box items
// and an edit's text.
class FormTextsTest : public ::testing::Test {
protected:
    // Make gives each control the form as owner and parent, and the fixture keeps only raw
    // pointers to them.
    FormTextsTest() : Form(std::make_unique<vcl::TForm>(nullptr)) {
        Form->SetCaption("Vexlor Einstellungen");
        Apply = Make<controls::TExtButton>("btnApply");
        Apply->SetCaption("Apply");
        Apply->SetCaptionEnglish("&Apply");
        Apply->SetCaptionGerman("Ü&bernehmen");
        Alone = Make<controls::TExtCheckBox>("chkAlone");
        // The leading space and the ampersand belong to the text the English test expects back, so
        // they must match the catalog's entry exactly.
        Alone->SetCaptionGerman(" Immer im &Vordergrund"); // no English caption: the catalog's
        Pages = Make<vcl::TTabSheet>("tabDevices");
        Pages->SetCaption("Geräte");
        Channel = Make<controls::TExtSpeedButton>("btnChannel");
        Channel->SetHintEnglish("Channel");
        Channel->SetHintGerman("Kanal");
        Devices = Make<vcl::TComboBox>("boxDevices");
        Devices->SetItems({"Kein Gerät verfügbar", "Analog Playback"});
        // Item 1 is selected so the English test can check that translating the items keeps the
        // selection.
        Devices->SetItemIndex(1);
        Rate = Make<vcl::TEdit>("edRate");
        // Fehler has a catalog entry (Error), so this text shows whether LocalizeForm leaves an
        // edit's content alone.
        Rate->SetText("Fehler");
    }
    // The chosen language is shared by all tests, so resetting it to German lets each test start
    // from the German default.
    ~FormTextsTest() override { language::Select(language::German); }

    template <class T> T* Make(const std::string& name) {
        auto* control = new T(Form.get());
        control->SetName(name);
        control->SetParent(Form.get());
        return control;
    }

    void ExpectGerman() const {
        EXPECT_EQ(Form->Caption(), "Vexlor Einstellungen");
        EXPECT_EQ(Apply->Caption(), "Ü&bernehmen");
        EXPECT_EQ(Alone->Caption(), " Immer im &Vordergrund");
        EXPECT_EQ(Pages->Caption(), "Geräte");
        EXPECT_EQ(Channel->Hint(), "Kanal");
        EXPECT_EQ(Devices->Items().front(), "Kein Gerät verfügbar");
    }

    std::unique_ptr<vcl::TForm> Form;
    controls::TExtButton* Apply = nullptr;
    controls::TExtCheckBox* Alone = nullptr;
    vcl::TTabSheet* Pages = nullptr;
    controls::TExtSpeedButton* Channel = nullptr;
    vcl::TComboBox* Devices = nullptr;
    vcl::TEdit* Rate = nullptr;
};

TEST_F(FormTextsTest, EnglishShowsTheFormsEnglishTextsAndTheCatalogsForTheRest) {
    ASSERT_TRUE(language::Select("English"));
    language::LocalizeForm(*Form);
    EXPECT_EQ(Form->Caption(), "Vexlor Settings");
    EXPECT_EQ(Apply->Caption(), "&Apply");
    EXPECT_EQ(Alone->Caption(), " Always On &Top");
    EXPECT_EQ(Pages->Caption(), "Devices");
    EXPECT_EQ(Channel->Hint(), "Channel");
    // The items are compared whole, so the second item must come through unchanged alongside the
    // translated first one.
    EXPECT_EQ(Devices->Items(),
              (std::vector<std::string>{"No device available", "Analog Playback"}));
    EXPECT_EQ(Devices->ItemIndex(), 1);
    // What the user typed is no text of the window; the stored captions stay as they were.
    EXPECT_EQ(Rate->Text(), "Fehler");
    EXPECT_EQ(Apply->CaptionGerman(), "Ü&bernehmen");
    // The ini section stays the one of the German window.
    EXPECT_EQ(language::DesignCaption(*Form), "Vexlor Einstellungen");
}

TEST_F(FormTextsTest, GermanLeavesAWindowThatNeverShowedAnotherLanguageAlone) {
    // Counting the components checks that localizing in German adds nothing to the form.
    const int components = Form->ComponentCount();
    language::LocalizeForm(*Form);
    ExpectGerman();
    EXPECT_EQ(Form->ComponentCount(), components);
    EXPECT_EQ(language::DesignCaption(*Form), "Vexlor Einstellungen");
}

// A switch applies at a window's next opening: a window shown again starts from its design
// texts, in either direction, and keeps its ini section.
TEST_F(FormTextsTest, AWindowFollowsASwitchWhenLocalizedAgain) {
    // English comes first, so the German pass that follows must bring back the design texts rather
    // than find them untouched.
    ASSERT_TRUE(language::Select("English"));
    language::LocalizeForm(*Form);
    language::Select("Deutsch");
    language::LocalizeForm(*Form);
    ExpectGerman();
    EXPECT_EQ(language::DesignCaption(*Form), "Vexlor Einstellungen");
    // A second switch to English must show the English texts again, not leave the German ones in
    // place.
    language::Select("English");
    language::LocalizeForm(*Form);
    EXPECT_EQ(Apply->Caption(), "&Apply");
    EXPECT_EQ(Form->Caption(), "Vexlor Settings");
}

} // namespace
