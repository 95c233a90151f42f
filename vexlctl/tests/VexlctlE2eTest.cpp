// vexlctl against the simulated card: what it shows, what it sends (checked in the card's trace),
// presets on disk and its exit codes.
#include "VexlctlFixture.h"

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::ReadFile;
using testsupport::WriteLines;

namespace {

// The messages that change something in the driver.
const std::regex ChangingMessage("msg=0x(4033|4035|400B|400E)|config setconfig");

// True if the trace holds any message that changes the driver, so a read-only run is checked in
// one call.
bool ChangesAnything(const std::string& trace) {
    return std::regex_search(trace, ChangingMessage);
}

// Counts every match of the changing-message pattern. A set of two keys in the same record must
// count 1, not 2.
int CountChanges(const std::string& trace) {
    return static_cast<int>(std::distance(
        std::sregex_iterator(trace.begin(), trace.end(), ChangingMessage), std::sregex_iterator()));
}

// Overlapping hits count too, since the search resumes one character after each hit: Count("aaa",
// "aa") is 2.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Three cards appear in order with devnodes 0x100 apart, and card 3 has no lock on its digital
// input. Position 192 reads as 0.0 dB, the fader's zero point.
TEST(VexlctlE2e, ShowsEveryCardAsTextAndJsonAndOnlyAsks) {
    TVexlctlFixture card(3);
    const auto text = card.RunVexlctl({"show"});
    ASSERT_EQ(text.ExitCode, 0) << text.Errors;
    EXPECT_TRUE(testsupport::InOrder(
        text.Output,
        {"card 1 (devnode 0x00C41000)", "  ain.gain.left = 192 (0.0 dB)",
         "  ain.monitor.route = analog-out", "  ain.monitor.when = never", "  din.input = optical",
         "  din.monitor.route = digital-out", "  aout.source = application", "  aout.adat.left = 1",
         "  aout.adat.right = 2", "  dout.source = application", "  dout.format = spdif",
         "  din.rate = 44100 Hz", "card 2 (devnode 0x00C41100)", "  din.rate = 48000 Hz",
         "card 3 (devnode 0x00C41200)", "  din.rate = no lock"}));
    EXPECT_FALSE(ChangesAnything(card.Trace()));
    // Every card's mixer is read with the GET messages of its records.
    EXPECT_THAT(card.Trace(), HasSubstr("in card=2 slot=0 msg=0x4032 dw1="));
    // The trace counts cards from zero, so card=2 here is the third card.
    EXPECT_THAT(card.Trace(), HasSubstr("out card=2 slot=1 msg=0x400D dw1="));

    // Asked for card 2 alone, the JSON holds just that card, with gains as position and dB and the
    // rate as a number.
    const auto json = card.RunVexlctl({"show", "--card", "2", "--json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Errors;
    EXPECT_TRUE(testsupport::InOrder(
        json.Output,
        {"{\"cards\": [", "{\"card\": 2, \"devnode\": \"0x00C41100\", \"settings\": {",
         "\"ain.gain.left\": {\"position\": 192, \"dB\": 0.0},",
         "\"ain.monitor.route\": \"analog-out\",", "\"aout.adat.left\": 1,",
         "\"dout.format\": \"spdif\",", "\"din.rate\": 48000,", "\"din.lock\": true", "]}"}));
    EXPECT_THAT(json.Output, Not(HasSubstr("\"card\": 1")));
}

// The trace counts cards from zero. Slot 0 takes the analog keys and slot 1 the digital ones. The
// gain word carries the right fader in its upper half and the left in its lower, each position
// shifted up by 8: left 255 (+31.5 dB) with right 108 gives 0x6C00FF00. A gain of -6 dB lands on
// 180 (0xB4), half a dB per step below 192.
TEST(VexlctlE2e, SetSendsEachKindOfSettingAsTheDriverExpects) {
    struct TCase {
        std::vector<std::string> Arguments;
        std::string TraceLine;
    };
    // The simulated card's defaults: gains 0xC000, analog monitoring 00 01 00 00, digital
    // monitoring 01 02 00 00, analog source 00 00 01 00, digital source and format 0.
    const TCase cases[] = {
        {{"--card", "1", "ain.gain.left=200"}, "in card=0 slot=0 msg=0x4033 dw1=0xC000C800"},
        {{"--card", "2", "ain.gain.right=-6dB"}, "in card=1 slot=0 msg=0x4033 dw1=0xB400C000"},
        {{"--card", "1", "ain.gain.left=+31.5dB", "ain.gain.right=108"},
         "in card=0 slot=0 msg=0x4033 dw1=0x6C00FF00"},
        {{"--card", "1", "ain.monitor.route=digital-out", "ain.monitor.when=punch"},
         "in card=0 slot=0 msg=0x4035 dw1=0x00020200"},
        {{"--card", "2", "din.input=cd", "din.monitor.when=record"},
         "in card=1 slot=1 msg=0x4035 dw1=0x00010203"},
        {{"--card", "1", "aout.source=adat", "aout.adat.left=3", "aout.adat.right=8"},
         "out card=0 slot=0 msg=0x400B dw1=0x00070204"},
        {{"--card", "2", "dout.source=analog-in"}, "out card=1 slot=1 msg=0x400B dw1=0x00000002"},
        {{"--card", "1", "dout.format=aes-ebu"}, "out card=0 slot=1 msg=0x400E dw1=0x00000010"},
    };
    // One fixture runs every case, so the closing show sees the state the cases left behind.
    TVexlctlFixture card(2);
    for (const TCase& c : cases) {
        card.ClearTrace();
        std::vector<std::string> arguments{"set"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        // The output source word holds the ADAT channels less one above the source code: left 3
        // and right 8 with adat give 0x00070204, bytes 00 07 02 04.
        const auto result = card.RunVexlctl(arguments);
        EXPECT_EQ(result.ExitCode, 0) << c.TraceLine << ": " << result.Errors;
        const std::string trace = card.Trace();
        EXPECT_THAT(trace, HasSubstr(c.TraceLine));
        // One message per record touched, and every handle opened is closed.
        EXPECT_EQ(CountChanges(trace), 1) << trace;
        EXPECT_EQ(Count(trace, "open "), Count(trace, "close ")) << trace;
    }
    // The show reads back card 1's last values, with the +31.5 dB fader as position 255.
    const auto shown = card.RunVexlctl({"show", "--card", "1"});
    EXPECT_THAT(shown.Output, HasSubstr("ain.gain.left = 255 (+31.5 dB)"));
    EXPECT_THAT(shown.Output, HasSubstr("aout.adat.right = 8"));
    EXPECT_THAT(shown.Output, HasSubstr("dout.format = aes-ebu"));
}

// Each bad value follows a valid one. Every run must end with exit code 2 and say that nothing was
// changed.
TEST(VexlctlE2e, SetRefusesAnyBadValueAndSendsNothing) {
    struct TCase {
        std::string Bad;
        std::string Message;
    };
    const TCase cases[] = {
        {"ain.gain.left=300", "ain.gain.left: \"300\" is outside the fader's range 108..255"},
        {"ain.gain.right=-50dB", "ain.gain.right: \"-50dB\" is outside the fader's range"},
        {"ain.gain.right=-6.2dB", "ain.gain.right: \"-6.2dB\" is not a valid value"},
        {"ain.monitor.when=always", "ain.monitor.when: unknown value \"always\""},
        {"din.input=usb", "din.input: unknown value \"usb\" (one of optical, electrical, cd)"},
        {"aout.source=tape", "aout.source: unknown value \"tape\""},
        {"dout.source=adat", "dout.source: unknown value \"adat\""},
        {"aout.adat.left=9", "aout.adat.left: \"9\" is outside the range 1..8"},
        {"dout.format=adat", "dout.format: unknown value \"adat\""},
        {"volume=3", "unknown key \"volume\""},
        {"aout.source", "\"aout.source\" is not KEY=VALUE"},
    };
    TVexlctlFixture card(2);
    card.ClearTrace();
    for (const TCase& c : cases) {
        const auto result = card.RunVexlctl({"set", "--card", "1", "aout.source=analog-in", c.Bad});
        EXPECT_EQ(result.ExitCode, 2) << c.Bad;
        EXPECT_THAT(result.Errors, HasSubstr(c.Message));
        EXPECT_THAT(result.Errors, HasSubstr("nothing was changed"));
    }
    // The trace is empty, not merely free of changes: not even a device open reached the card.
    EXPECT_EQ(card.Trace(), "");

    // Usage faults found before or after the cards are known.
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"set", "aout.source=adat"},
                                               {"set", "--card", "3", "aout.source=adat"},
                                               {"set", "--card", "5", "aout.source=adat"},
                                               {"set", "--card", "1"},
                                               {"show", "--once"},
                                               {"frobnicate"},
                                               {}}) {
        EXPECT_EQ(card.RunVexlctl(arguments).ExitCode, 2)
            << (arguments.empty() ? "" : arguments[0]);
    }
    // Some of these usage faults, such as --card 3 or 5 with two cards, are judged only once the
    // cards are known. The trace may therefore hold reads, and only changing messages are ruled
    // out.
    EXPECT_FALSE(ChangesAnything(card.Trace()));
}

// Exit code 1 marks a driver refusal, apart from 2 for bad usage. The knob value out.0.0 names
// card 1's analog output, since trace cards and slots count from zero.
TEST(VexlctlE2e, ADriverRefusalEndsWithExitCodeOne) {
    TVexlctlFixture card(1);
    card.SetKnob("Refuse", "SetMonitor", "out.0.0");
    const auto refused = card.RunVexlctl({"set", "--card", "1", "aout.source=analog-in"});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_THAT(refused.Errors, HasSubstr("the driver refused the analog output source of card 1"));

    // Refusing to open card 1's digital input (in.0.1) must still leave every handle of its analog
    // input closed, as the balanced counts show.
    card.SetKnob("Refuse", "Open", "in.0.1");
    const auto unopened = card.RunVexlctl({"show"});
    EXPECT_EQ(unopened.ExitCode, 1);
    EXPECT_THAT(unopened.Errors, HasSubstr("the devices of card 1 cannot be opened"));
    const std::string trace = card.Trace();
    EXPECT_EQ(Count(trace, "open in card=0 slot=0"), Count(trace, "close in card=0 slot=0"));
}

// Help and version are answered without touching the card, so the trace stays empty.
TEST(VexlctlE2e, EveryCommandHasHelp) {
    TVexlctlFixture card(1);
    for (const std::string command : {"list", "show", "set", "meter", "preset"}) {
        const auto result = card.RunVexlctl({command, "--help"});
        EXPECT_EQ(result.ExitCode, 0) << command;
        EXPECT_TRUE(result.Output.starts_with("usage: vexlctl " + command)) << result.Output;
    }
    const auto program = card.RunVexlctl({"--help"});
    EXPECT_EQ(program.ExitCode, 0);
    EXPECT_TRUE(program.Output.starts_with("usage: vexlctl COMMAND")) << program.Output;
    EXPECT_THAT(program.Output, HasSubstr("Exit codes: 0 done"));
    const auto version = card.RunVexlctl({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_TRUE(version.Output.starts_with("vexlctl (Vexlor) ")) << version.Output;
    EXPECT_EQ(card.Trace(), "");
}

// Each card lists its devices by side, index and name, with the names exactly as the card gives
// them, trailing space included.
TEST(VexlctlE2e, ListsTheCardsWithTheirDevices) {
    TVexlctlFixture card(2);
    const auto result = card.RunVexlctl({"list"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_TRUE(testsupport::InOrder(
        result.Output, {"card 1  devnode 0x00C41000", "  analog    in 0 \"Vexlor Analog In \"",
                        "out 0 \"Vexlor Analog Out \"", "  adat 7-8  in 5 \"Vexlor ADAT In 7-8\"",
                        "card 2  devnode 0x00C41100", "  digital   in 7 \"Vexlor Digital In II\"",
                        "out 11 \"Vexlor ADAT Out 15-16\""}));
}

// Metering card 2 (card=1 in the trace) opens, starts, stops and closes each of its six input and
// six output devices in that order.
TEST(VexlctlE2e, MeterOnceReadsEveryDeviceAndStopsAgain) {
    TVexlctlFixture card(2);
    const auto result = card.RunVexlctl({"meter", "--card", "2", "--once"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_THAT(result.Output,
                ::testing::MatchesRegex("card=2 ain\\.L=-?[0-9.]+/-?[0-9.]+/[0-9]+ ain\\.R=.*"
                                        "adat-out\\.7-8\\.R=[-inf0-9.]+/[-inf0-9.]+/[0-9]+\n"));
    const std::string trace = card.Trace();
    for (const std::string side : {"in", "out"}) {
        for (int slot = 0; slot < 6; ++slot) {
            const std::string device = side + " card=1 slot=" + std::to_string(slot);
            const std::string start = side == "in" ? "0x4038" : "0x4007";
            const std::string stop = side == "in" ? "0x4039" : "0x4008";
            EXPECT_TRUE(testsupport::InOrder(trace, {"open " + device, device + " msg=" + start,
                                                     device + " msg=" + stop, "close " + device}));
        }
    }
    // Not on a terminal: one line without --once as well.
    EXPECT_EQ(Count(card.RunVexlctl({"meter"}).Output, "\n"), 2);

    // The start is refused on in.1.3, card 2's input slot 3, which the message names adat-in 3-4.
    card.SetKnob("Refuse", "MeterStart", "in.1.3");
    card.ClearTrace();
    const auto refused = card.RunVexlctl({"meter", "--card", "2"});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_THAT(refused.Errors, HasSubstr("refused to meter the adat-in 3-4 device of card 2"));
    const std::string after = card.Trace();
    EXPECT_EQ(Count(after, "open "), Count(after, "close ")) << after;
    // The refused start appears in the trace but gets no stop, hence the minus one. Every other
    // started device must be stopped and every handle closed.
    EXPECT_EQ(Count(after, "msg=0x4038") - 1 + Count(after, "msg=0x4007"),
              Count(after, "msg=0x4039") + Count(after, "msg=0x4008"));
}

// Card 2 is moved away from its defaults and saved, then every key of both cards is changed.
// Loading must restore show --json exactly.
TEST(VexlctlE2e, APresetBringsBackEverySetting) {
    TVexlctlFixture card(2);
    ASSERT_EQ(card.RunVexlctl({"set", "--card", "2", "ain.gain.left=150", "aout.source=adat",
                               "aout.adat.left=5", "dout.format=aes-ebu"})
                  .ExitCode,
              0);
    const std::string saved = card.RunVexlctl({"show", "--json"}).Output;
    const auto save = card.RunVexlctl({"preset", "save", "Live set"});
    ASSERT_EQ(save.ExitCode, 0) << save.Errors;
    const std::string file = ReadFile(card.PresetFolder() / "Live set.preset");
    // The file has one section per card with one KEY=VALUE per line, so card 1 keeps its default
    // ain.gain.left=192.
    EXPECT_TRUE(testsupport::InOrder(file, {"[card 1]", "ain.gain.left=192", "[card 2]",
                                            "ain.gain.left=150", "aout.source=adat",
                                            "aout.adat.left=5", "dout.format=aes-ebu"}));

    for (const std::string number : {"1", "2"})
        ASSERT_EQ(card.RunVexlctl(
                          {"set", "--card", number, "ain.gain.left=110", "ain.gain.right=250",
                           "ain.monitor.route=digital-out", "ain.monitor.when=punch",
                           "din.input=electrical", "din.monitor.route=analog-out",
                           "din.monitor.when=record", "aout.source=digital-in", "aout.adat.left=8",
                           "aout.adat.right=7", "dout.source=analog-in", "dout.format=spdif"})
                      .ExitCode,
                  0);
    ASSERT_NE(card.RunVexlctl({"show", "--json"}).Output, saved);

    card.ClearTrace();
    const auto load = card.RunVexlctl({"preset", "load", "Live set"});
    ASSERT_EQ(load.ExitCode, 0) << load.Errors;
    EXPECT_THAT(load.Output, HasSubstr("loaded preset \"Live set\" on cards 1, 2"));
    // Card 2's output source word comes back as 0x00010404: right channel 2 and left 5, each less
    // one, above source code 04 for adat.
    EXPECT_THAT(card.Trace(), HasSubstr("out card=1 slot=0 msg=0x400B dw1=0x00010404"));
    EXPECT_EQ(card.RunVexlctl({"show", "--json"}).Output, saved);
}

// A preset saved with four cards loads on two: sections 3 and 4 are reported as skipped, and card
// 2 gets its gain back.
TEST(VexlctlE2e, APresetOfFourCardsLoadsOnTwo) {
    std::string four;
    {
        TVexlctlFixture big(4);
        ASSERT_EQ(big.RunVexlctl({"set", "--card", "4", "dout.source=digital-in"}).ExitCode, 0);
        ASSERT_EQ(big.RunVexlctl({"set", "--card", "2", "ain.gain.right=200"}).ExitCode, 0);
        ASSERT_EQ(big.RunVexlctl({"preset", "save", "studio"}).ExitCode, 0);
        four = ReadFile(big.PresetFolder() / "studio.preset");
    }
    TVexlctlFixture card(2);
    fs::create_directories(card.PresetFolder());
    WriteLines(card.PresetFolder() / "studio.preset", {four});
    const auto load = card.RunVexlctl({"preset", "load", "studio"});
    ASSERT_EQ(load.ExitCode, 0) << load.Errors;
    EXPECT_THAT(load.Output, HasSubstr("on cards 1, 2"));
    EXPECT_THAT(load.Output, HasSubstr("skipped cards 3, 4 of the preset: 2 cards are installed"));
    EXPECT_THAT(card.RunVexlctl({"show", "--card", "2"}).Output, HasSubstr("ain.gain.right = 200"));
    // Since the trace counts cards from zero, card=2 would be a third card, and nothing may be
    // sent there.
    EXPECT_THAT(card.Trace(), Not(HasSubstr("card=2")));
}

TEST(VexlctlE2e, ADamagedPresetIsRefusedWithItsLineAndNothingIsSent) {
    TVexlctlFixture card(2);
    fs::create_directories(card.PresetFolder());
    struct TCase {
        std::vector<std::string> Lines;
        std::string Message;
    };
    const TCase cases[] = {
        {{"# mine", "[card 1]", "ain.gain.left=192", "", "aout.source=loud"},
         "line 5 \"aout.source=loud\": aout.source: unknown value \"loud\""},
        {{"ain.gain.left=192"}, "line 1 \"ain.gain.left=192\": a setting before the first"},
        {{"[card 5]"}, "line 1 \"[card 5]\": not a card section"},
        {{"[card 1]", "dout.format=spdif", "[card 1]"}, "line 3 \"[card 1]\": the card's section"},
        {{"[card 2]", "din.input=cd", "din.input=optical"},
         "line 3 \"din.input=optical\": the key"},
        {{"[card 1]", "gain"}, "line 2 \"gain\": \"gain\" is not KEY=VALUE"},
    };
    for (const TCase& c : cases) {
        WriteLines(card.PresetFolder() / "broken.preset", c.Lines);
        const auto result = card.RunVexlctl({"preset", "load", "broken"});
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_THAT(result.Errors, HasSubstr("\"broken\" is damaged, nothing was changed"));
        EXPECT_THAT(result.Errors, HasSubstr(c.Message));
    }
    EXPECT_EQ(card.Trace(), "");
}

// Empty, dot, path-bearing, absolute and hidden names are refused with exit code 2 for every
// action, and neither the preset folder nor a file beside it is created.
TEST(VexlctlE2e, PresetNamesStayInsideTheFolder) {
    TVexlctlFixture card(1);
    for (const std::string name : {"", "..", ".", "../escape", "a/b", "/tmp/x", ".hidden"}) {
        for (const std::string action : {"save", "load", "delete"}) {
            const auto result = card.RunVexlctl({"preset", action, name});
            EXPECT_EQ(result.ExitCode, 2) << action << " \"" << name << "\"";
        }
    }
    EXPECT_FALSE(fs::exists(card.PresetFolder()));
    EXPECT_FALSE(fs::exists(card.PresetFolder().parent_path() / "escape.preset"));
    EXPECT_EQ(card.Trace(), "");
}

TEST(VexlctlE2e, PresetsAreListedDeletedAndFollowTheConfigurationFolder) {
    TVexlctlFixture card(1);
    ASSERT_EQ(card.RunVexlctl({"preset", "save", "b"}).ExitCode, 0);
    ASSERT_EQ(card.RunVexlctl({"preset", "save", "a"}).ExitCode, 0);
    ASSERT_EQ(card.RunVexlctl({"preset", "save", "a"}).ExitCode, 0); // replaces it
    // The list is sorted by name, not by saving order, since b was saved first.
    EXPECT_EQ(card.RunVexlctl({"preset", "list"}).Output, "a\nb\n");
    // Written in one step: no temporary file is left beside the presets.
    EXPECT_EQ(std::distance(fs::directory_iterator(card.PresetFolder()), {}), 2);
    EXPECT_EQ(card.RunVexlctl({"preset", "delete", "a"}).ExitCode, 0);
    EXPECT_EQ(card.RunVexlctl({"preset", "list"}).Output, "b\n");
    const auto missing = card.RunVexlctl({"preset", "delete", "a"});
    // A missing preset ends with exit code 1, not with the usage code 2.
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_THAT(missing.Errors, HasSubstr("there is no preset \"a\""));
    EXPECT_EQ(card.RunVexlctl({"preset", "load", "a"}).ExitCode, 1);

    // This folder lies three levels above the preset folder. With XDG_CONFIG_HOME pointing there,
    // presets go to its vexlor/presets instead.
    const fs::path config = card.PresetFolder().parent_path().parent_path().parent_path() / "cfg";
    ASSERT_EQ(
        card.RunVexlctl({"preset", "save", "c"}, {"XDG_CONFIG_HOME=" + config.string()}).ExitCode,
        0);
    EXPECT_TRUE(fs::exists(config / "vexlor" / "presets" / "c.preset"));
}

} // namespace
