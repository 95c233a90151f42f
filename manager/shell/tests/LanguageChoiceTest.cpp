// The language switch of the tray menu and the --language argument.
#include "LanguageChoice.h"

#include "Globals.h"
#include "Mixctrl.h"
#include "TempDir.h"

#include "language/Language.h"
#include "platform/vcl/Form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The ini is directed to the temporary folder through VEXLOR_WINDOWS. The destructor selects
// German again so that the next test starts from that language.
class LanguageChoiceTest : public ::testing::Test {
protected:
    LanguageChoiceTest() { ::setenv("VEXLOR_WINDOWS", Folder.c_str(), 1); }
    ~LanguageChoiceTest() override { language::Select(language::German); }
    std::string Ini() const {
        std::ifstream in(Folder / "Vexlormix.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TTempDir FTemp{"language"};
    const fs::path Folder = FTemp.Path();
};

TEST_F(LanguageChoiceTest, TheSwitchWritesTheKeyAndAppliesAtTheWindowsNextOpening) {
    // A window that is open during the switch keeps its captions; it picks up the new language
    // only when it is shown again.
    std::unique_ptr<TMixControlWnd> mix(vcl::CreateForm<TMixControlWnd>(nullptr));
    mix->Show();
    ASSERT_TRUE(SwitchLanguage("English"));
    // The switch writes Language under [Vexlor], with \r\n line ends.
    EXPECT_NE(Ini().find("[Vexlor]\r\nLanguage=English\r\n"), std::string::npos) << Ini();
    EXPECT_EQ(mix->chkStayOnTop->Caption(), " Immer im &Vordergrund"); // open now: keeps it
    mix->Hide();
    mix->Show();
    EXPECT_EQ(mix->chkStayOnTop->Caption(), " Always On &Top");

    ASSERT_TRUE(SwitchLanguage("Deutsch"));
    EXPECT_NE(Ini().find("Language=Deutsch\r\n"), std::string::npos) << Ini();
    mix->Hide();
    mix->Show();
    EXPECT_EQ(mix->chkStayOnTop->Caption(), " Immer im &Vordergrund");

    const std::string before = Ini();
    // An unknown language name returns false and leaves the file byte for byte unchanged.
    EXPECT_FALSE(SwitchLanguage("Klingon"));
    EXPECT_EQ(Ini(), before);
}

TEST(LanguageArgument, IsTakenWithEqualsSignOrAsTheNextArgument) {
    struct Case {
        std::vector<const char*> Arguments;
        std::optional<std::string> Value;
    };
    // A bare "--language" as the last argument yields an empty value rather than none.
    // "--languages=en" does not match, and neither does an argument list without the option.
    const Case cases[] = {
        {{"vexl95", "--language=en"}, "en"}, {{"vexl95", "-x", "--language", "de"}, "de"},
        {{"vexl95", "--language"}, ""},      {{"vexl95", "--language="}, ""},
        {{"vexl95", "--languages=en"}, {}},  {{"vexl95"}, {}},
    };
    // The last argument is printed to identify a failing case.
    for (const Case& c : cases)
        EXPECT_EQ(LanguageArgument(static_cast<int>(c.Arguments.size()), c.Arguments.data()),
                  c.Value)
            << c.Arguments.back();
}

} // namespace
