// The real vexl95 in English, run headless against the simulated card: every window and
// message in English, the choice by ini key and by argument, and the ini file the same in both
// languages.
#include "GermanWords.h"
#include "ManagerFixture.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using language::test::HasNoGerman;
using testsupport::InOrder;

// CRLF line ends match what the tests compare the ini file against.
const std::string EnglishIni = "[Vexlor]\r\nLanguage=English\r\n";

// Every text of the transcript: what stands in double quotes.
std::vector<std::string> QuotedTexts(const std::string& transcript) {
    // Collects each text between unescaped double quotes. Inside quotes a backslash takes the next
    // character literally, so in a "x\"y" b the result is x"y. Text after an unclosed quote is
    // dropped.
    std::vector<std::string> texts;
    std::string text;
    bool inside = false;
    for (std::size_t i = 0; i < transcript.size(); ++i) {
        const char c = transcript[i];
        if (inside && c == '\\' && i + 1 < transcript.size()) {
            text += transcript[++i];
        } else if (c == '"') {
            if (inside)
                texts.push_back(text);
            text.clear();
            inside = !inside;
        } else if (inside) {
            text += c;
        }
    }
    return texts;
}

TEST(English, EveryWindowShowsItsTextsInEnglish) {
    // Four cards make the extra card columns appear, which are copies of the first column.
    TManagerFixture system(4);
    system.WriteIni(EnglishIni);
    const auto run = system.Run({
        "tray dblclick",
        "dump Vexlor",
        "click Vexlor/chkAnalogInputs",
        "dump TfrmAnalogInp",
        "click Vexlor/chkAnalogOutputs",
        "dump TfrmAnalogOut",
        "click Vexlor/chkDigitalInputs",
        "dump TfrmDigInp",
        "click Vexlor/chkDigitalOutputs",
        "dump TfrmDigOut",
        "click Vexlor/chkAdatInputs",
        "dump TfrmAdatInp",
        "click Vexlor/chkAdatOutputs",
        "dump TfrmAdatOut",
        "sysmenu TfrmAdatOut \" About...\"",
        "dump TAboutBox",
        "click TAboutBox/OKButton",
        "click Vexlor/chkSettings",
        "dump TdlgCfg",
        "click TdlgCfg/btnCancel",
    });
    ASSERT_EQ(run.ExitCode, 0) << run.Transcript;
    // Only quoted texts are checked, so control names and class names in the transcript may stay
    // German.
    for (const std::string& text : QuotedTexts(run.Transcript))
        EXPECT_TRUE(HasNoGerman(text));
    // The texts of the columns of further cards are copies of the English ones.
    EXPECT_TRUE(
        InOrder(run.Transcript,
                {"tray add tip=\"Vexlor Settings\"", "dump \"Vexlor\"",
                 "    chkSettings TExtCheckBox 8 8 97 14 caption=\" &Settings\"",
                 "dump \"Analog Input\"", "        - TLabel 146 4 39 13 caption=\"Card #2\"",
                 "dump \"About\"", "dump \"Vexlor Settings Card #1\"",
                 "    tabDevices TTabSheet 0 0 0 0 caption=\"Devices\" hidden"}));
}

// The first run gives German through the argument even though the ini file says English, and the
// file keeps its Language line. The second run uses the two-argument form and writes no Language
// key.
TEST(English, TheArgumentChoosesForOneRunAndLeavesTheFileAlone) {
    TManagerFixture system;
    system.WriteIni(EnglishIni);
    const auto german = system.Run({"tray dblclick", "dump Vexlor"}, {"--language=de"});
    EXPECT_TRUE(
        InOrder(german.Transcript, {"tray add tip=\"Einstellungen für Vexlor\"",
                                    "    chkStayOnTop TExtCheckBox 8 6 129 17 caption=\" Immer im "
                                    "&Vordergrund\""}));
    EXPECT_EQ(system.IniText(), EnglishIni);

    TManagerFixture fresh;
    const auto english = fresh.Run({"tray dblclick", "close Vexlor"}, {"--language", "en"});
    EXPECT_TRUE(InOrder(english.Transcript, {"tray add tip=\"Vexlor Settings\""}));
    EXPECT_EQ(fresh.IniText().find("Language"), std::string::npos) << fresh.IniText();
}

// The choice is made before the driver's state is reported at start.
TEST(English, StartupReportsAreInEnglish) {
    TManagerFixture system;
    system.WriteIni(EnglishIni);
    // Card 2 reports -30 at start, which must give the English card-form text. The transcript
    // escapes CR and LF, hence the doubled backslashes.
    system.SetKnob("Status", "Card2", "-30");
    const auto run = system.Run({});
    EXPECT_TRUE(InOrder(run.Transcript,
                        {"messagebox caption=\"Vexlor Initialization Error\" icon=error buttons=ok "
                         "text=\"The hardware of Vexlor card #2 could not be initialized. "
                         "\\r\\nThe FPGA could not be initialized.\\r\\nNo audio functions "
                         "available on this device.\""}));
}

// An unknown language falls back to German, whether it comes from the ini key or from the
// argument. Standard error gets exactly one line naming the value and where it came from.
TEST(English, AnUnknownLanguageIsGermanWithOneLineOnStandardError) {
    struct Case {
        std::string Ini;
        std::vector<std::string> Arguments;
        std::string Named;
    };
    const Case cases[] = {
        {"[Vexlor]\r\nLanguage=Klingon\r\n", {}, "\"Klingon\" (Language in Vexlormix.ini)"},
        {EnglishIni, {"--language=xx"}, "\"xx\" (--language)"},
    };
    for (const Case& c : cases) {
        TManagerFixture system;
        system.WriteIni(c.Ini);
        const auto run = system.Run({"tray dblclick"}, c.Arguments);
        EXPECT_TRUE(InOrder(run.Transcript, {"tray add tip=\"Einstellungen für Vexlor\""}));
        EXPECT_EQ(run.Errors, "vexl95: no language " + c.Named + "; the manager speaks German\n");
    }
}

// Section names and keys do not depend on the language: a window keeps its place and sections
// whichever language wrote them.
TEST(English, TheIniFileIsTheSameInBothLanguages) {
    // The same clicks are run in both languages. Only the Language line may differ, so it is
    // removed before the two files are compared.
    const std::vector<std::string> scenario = {"tray dblclick",
                                               "click Vexlor/chkAnalogOutputs",
                                               "click TfrmAnalogOut/chkPlaybackSel",
                                               "click Vexlor/chkSettings",
                                               "click TdlgCfg/btnCancel",
                                               "close Vexlor"};
    TManagerFixture german;
    german.Run(scenario);
    TManagerFixture english;
    english.WriteIni(EnglishIni);
    english.Run(scenario);
    std::string written = english.IniText();
    const std::string languageLine = "Language=English\r\n";
    ASSERT_NE(written.find(languageLine), std::string::npos) << written;
    written.erase(written.find(languageLine), languageLine.size());
    EXPECT_EQ(written, german.IniText());
    // The section name is the same in both runs, so a window's settings survive a language switch.
    EXPECT_NE(written.find("[Analog Output]"), std::string::npos) << written;
}

} // namespace
