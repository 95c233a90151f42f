// Choosing the language, and looking texts up in the built catalogs.
#include "language/Language.h"

#include "GermanWords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The fixture restores German and removes LANGUAGE after each test, since both the language choice
// and the environment are shared by the whole process.
class LanguageTest : public ::testing::Test {
protected:
    ~LanguageTest() override {
        language::Select(language::German);
        unsetenv("LANGUAGE");
    }
};

TEST_F(LanguageTest, NamesAndCodesChooseTheLanguageOrLeaveGerman) {
    struct Case {
        const char* Name;
        bool Works;
        const char* Code;
    };
    // Each case starts from English, yet a name that fails still leaves German, as the expected
    // code de shows for fr, the empty name, ../en and Englisch; ENGLISH shows that names are
    // matched regardless of case.
    const Case cases[] = {
        {"English", true, "en"}, {"ENGLISH", true, "en"}, {"en", true, "en"},
        {"Deutsch", true, "de"}, {"de", true, "de"},      {"fr", false, "de"},
        {"", false, "de"},       {"../en", false, "de"},  {"Englisch", false, "de"},
    };
    for (const Case& c : cases) {
        language::Select("English");
        EXPECT_EQ(language::Select(c.Name), c.Works) << c.Name;
        EXPECT_EQ(language::Current(), c.Code) << c.Name;
    }
}

TEST_F(LanguageTest, TheCatalogIsFoundBesideTheProgram) {
    const std::string folder = language::CatalogFolder("en");
    ASSERT_FALSE(folder.empty());
    // The catalog folder is share/locale, one level above the program's bin folder, normalized; a
    // code with no catalog gives an empty string.
    EXPECT_EQ(folder, (std::filesystem::path(VEXLOR_BIN_DIR) / ".." / "share" / "locale")
                          .lexically_normal()
                          .string());
    EXPECT_EQ(language::CatalogFolder("xx"), "");
}

TEST_F(LanguageTest, TextsFollowTheChoiceBackAndForth) {
    ASSERT_TRUE(language::Select("English"));
    EXPECT_STREQ(language::Text("Fehler"), "Error");
    EXPECT_EQ(language::Text(std::string(" Immer im &Vordergrund")), " Always On &Top");
    // Texts missing from the catalog, and the empty text, come back unchanged.
    EXPECT_STREQ(language::Text("not in the catalog"), "not in the catalog");
    EXPECT_STREQ(language::Text(""), "");
    language::Select("Deutsch");
    EXPECT_STREQ(language::Text("Fehler"), "Fehler");
    language::Select("en");
    EXPECT_STREQ(language::Text("Fehler"), "Error");
}

// The original speaks German on every system: neither the user's LANGUAGE nor the locale
// variables change what the manager shows.
TEST_F(LanguageTest, TheEnvironmentChangesNothing) {
    // LANGUAGE and LC_ALL are first set to English and then LANGUAGE to German, each against the
    // opposite choice, so only Select decides the texts.
    setenv("LANGUAGE", "en", 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    language::Select(language::German);
    EXPECT_STREQ(language::Text("Fehler"), "Fehler");
    setenv("LANGUAGE", "de", 1);
    ASSERT_TRUE(language::Select("English"));
    EXPECT_STREQ(language::Text("Fehler"), "Error");
    unsetenv("LC_ALL");
}

} // namespace
