// vexlctl and the driver settings record: its keys go through reconfigurable, setconfig and
// getconfig like the settings dialog, and fail as it does while the card is in use.
#include "VexlctlFixture.h"

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The 32-bit word at `offset` of the last record that setconfig took, from the card's trace.
std::uint32_t SentWord(const std::string& trace, std::size_t offset) {
    // Only the last setconfig counts, so the search runs from the end: a run that sends several
    // records is read at its final one.
    const std::string marker = "config setconfig data=";
    const std::size_t at = trace.rfind(marker);
    // With no setconfig in the trace a fixed word comes back instead of an exception, so the
    // EXPECT_EQ that called it fails with a printable value.
    if (at == std::string::npos)
        return 0xDEADBEEF;
    // The record is hex text with two digits per byte, so byte offset n starts 2*n characters
    // after the marker and one word takes 8 characters.
    const std::string hex = trace.substr(at + marker.size() + 2 * offset, 8);
    std::uint32_t word = 0;
    // Bytes are taken from the last back to the first, so the word is little-endian: the text
    // 00770100 has bytes 00 77 01 00 and yields 0x00017700, which is 96000.
    for (int i = 3; i >= 0; --i)
        word =
            word << 8 | static_cast<std::uint32_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return word;
}

// Card 2's fields come in the block's order, ending with the unplaced words. Card 1 differs in
// SyncBusMaster and in its word at offset 4, which tells the two blocks apart. Showing only reads,
// so no setconfig may appear.
TEST(VexlctlConfigE2e, ShowDecodesTheCardsBlockFieldByField) {
    TVexlctlFixture card(2);
    const auto shown = card.RunVexlctl({"show", "--card", "2"});
    ASSERT_EQ(shown.ExitCode, 0) << shown.Errors;
    EXPECT_TRUE(testsupport::InOrder(
        shown.Output,
        {"card 2", "  config.SyncBusMaster = off", "  config.SyncBusClockSource = clock1",
         "  config.AnalogPlayClockSource = clock1", "  config.AdatPlaySynchronous = on",
         "  config.AdatPlayClockSource = clock2", "  config.Clock1DefaultRate = 44100",
         "  config.Clock2DefaultRate = 48000", "  config.RestrictedDevice = none",
         "  config.unplaced.0 = 0x00000000", "  config.unplaced.4 = 0x56580104",
         "  config.unplaced.196 = 0x565801C4"}));
    EXPECT_THAT(card.RunVexlctl({"show", "--card", "1"}).Output,
                HasSubstr("  config.RemovalMarker = 0x00000000"));
    const auto json = card.RunVexlctl({"show", "--card", "1", "--json"});
    EXPECT_THAT(json.Output, HasSubstr("\"config.SyncBusMaster\": \"on\""));
    EXPECT_THAT(json.Output, HasSubstr("\"config.Clock1DefaultRate\": 44100"));
    EXPECT_THAT(json.Output, HasSubstr("\"config.unplaced\": {\"4\": \"0x56580004\""));
    EXPECT_THAT(card.Trace(), Not(HasSubstr("setconfig")));
}

// Four fields change, yet one whole record is sent. Offsets of the form 200 + n read card 2's
// block, while bare offset 136 reads the same rate field of card 1's block, which must still hold
// 44100.
TEST(VexlctlConfigE2e, SetWritesTheBlockLikeTheDialog) {
    TVexlctlFixture card(2);
    card.ClearTrace();
    const auto result = card.RunVexlctl(
        {"set", "--card", "2", "config.Clock1DefaultRate=96000", "config.AnalogPlaySyncBusStart=on",
         "config.RestrictedRate=48000", "config.RestrictedSampleBytes=16bit"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    const std::string trace = card.Trace();
    // The record is read first, the driver is asked whether it can be reconfigured, the whole
    // record is written, then read back. The first read supplies the fields the command leaves
    // alone, such as the unplaced word checked at 200 + 4.
    EXPECT_TRUE(testsupport::InOrder(trace, {"config getconfig", "config reconfigurable",
                                             "config setconfig data=", "config getconfig"}));
    EXPECT_EQ(SentWord(trace, 200 + 136), 96000u);
    EXPECT_EQ(SentWord(trace, 200 + 48), 0xFFFFFFFFu); // the start flag, written as -1
    EXPECT_EQ(SentWord(trace, 200 + 60), 3u);          // whose clock becomes the SyncBus
    EXPECT_EQ(SentWord(trace, 200 + 172), 48000u);
    EXPECT_EQ(SentWord(trace, 200 + 176), 2u);
    EXPECT_EQ(SentWord(trace, 200 + 4), 0x56580104u); // unplaced words travel unchanged
    EXPECT_EQ(SentWord(trace, 136), 44100u);          // and the other cards' blocks too
    // Turning on the analog play start flag also made show report that clock source as syncbus,
    // which is the value 3 checked at 200 + 60.
    EXPECT_THAT(card.RunVexlctl({"show", "--card", "2"}).Output,
                HasSubstr("config.AnalogPlayClockSource = syncbus"));
}

// Each case puts a bad driver setting after a valid mixer setting. Exit code 2, with neither
// setconfig nor the 0x400B message that aout.source sends, shows the whole command is checked
// before anything reaches the card.
TEST(VexlctlConfigE2e, SetRefusesBadDriverSettingsAndSendsNothing) {
    struct TCase {
        std::vector<std::string> Values;
        std::string Message;
    };
    const TCase cases[] = {
        {{"config.Clock1DefaultRate=28999"},
         "config.Clock1DefaultRate: \"28999\" is outside the range 29000..105000"},
        {{"config.Clock2DefaultRate=105001"}, "config.Clock2DefaultRate: \"105001\" is outside"},
        {{"config.SyncBusClockSource=syncbus"}, "config.SyncBusClockSource: unknown value"},
        {{"config.AdatPlayClockSource=digital-in"}, "config.AdatPlayClockSource: unknown value"},
        {{"config.DsLatency=101"}, "config.DsLatency: \"101\" is outside the range 0..100"},
        {{"config.AnalogBothOnSyncBus=on"},
         "config.AnalogBothOnSyncBus follows other settings and cannot be set"},
        {{"config.RestrictedRate=44100"},
         "config.RestrictedRate and config.RestrictedSampleBytes are both none or both set"},
        {{"config.DigitalPlaySyncBusStart=on", "config.DigitalPlayClockSource=clock2"},
         "config.DigitalPlayClockSource: clock2 cannot be chosen while "
         "config.DigitalPlaySyncBusStart is on"},
    };
    // One fixture serves every case. Nothing is sent, so the card's state stays the same between
    // cases, and the trace is cleared so each case is judged on its own.
    TVexlctlFixture card(2);
    for (const TCase& c : cases) {
        card.ClearTrace();
        std::vector<std::string> arguments{"set", "--card", "1", "aout.source=adat"};
        arguments.insert(arguments.end(), c.Values.begin(), c.Values.end());
        const auto result = card.RunVexlctl(arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.Message;
        EXPECT_THAT(result.Errors, HasSubstr(c.Message));
        EXPECT_THAT(card.Trace(), Not(HasSubstr("setconfig")));
        EXPECT_THAT(card.Trace(), Not(HasSubstr("msg=0x400B")));
    }
}

// With Reconfigurable at 0 the card answers the query with zero. The command then fails with exit
// code 1, a driver-side refusal, and its mixer setting is withheld as well.
TEST(VexlctlConfigE2e, SetOfADriverSettingIsRefusedWhileTheCardIsInUse) {
    TVexlctlFixture card(1);
    card.SetKnob("Config", "Reconfigurable", "0");
    card.ClearTrace();
    const auto result =
        card.RunVexlctl({"set", "--card", "1", "config.SyncBusMaster=off", "dout.format=aes-ebu"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_THAT(result.Errors, HasSubstr("the driver settings cannot be changed now"));
    const std::string trace = card.Trace();
    EXPECT_THAT(trace, HasSubstr("config reconfigurable answer=00000000"));
    EXPECT_THAT(trace, Not(HasSubstr("setconfig")));
    EXPECT_THAT(trace, Not(HasSubstr("msg=0x400E"))); // nothing of the command was sent

    // The mixer alone can still be set, and a preset whose driver settings equal the card's
    // loads without asking the driver to reconfigure.
    EXPECT_EQ(card.RunVexlctl({"set", "--card", "1", "dout.format=aes-ebu"}).ExitCode, 0);
    // Saving right away makes the preset's driver settings equal the card's. That is why the load
    // can succeed while reconfiguring is still refused.
    ASSERT_EQ(card.RunVexlctl({"preset", "save", "now"}).ExitCode, 0);
    EXPECT_EQ(card.RunVexlctl({"preset", "load", "now"}).ExitCode, 0);
}

// Seven driver settings of card 2 change after the save, and loading must return show --json to
// its saved text.
TEST(VexlctlConfigE2e, APresetBringsBackTheDriverSettings) {
    TVexlctlFixture card(2);
    const std::string saved = card.RunVexlctl({"show", "--json"}).Output;
    ASSERT_EQ(card.RunVexlctl({"preset", "save", "default"}).ExitCode, 0);
    ASSERT_EQ(card.RunVexlctl({"set", "--card", "2", "config.SyncBusMaster=on",
                               "config.AdatRecSyncBusStart=on", "config.DsLatency=20",
                               "config.RestrictDevices=on", "config.RestrictedDevice=adat3-4",
                               "config.Clock2SyncToAdat=off", "config.Clock2DefaultRate=32000"})
                  .ExitCode,
              0);
    // Guards against a set that changed nothing, which would make the final equality hold
    // trivially.
    ASSERT_NE(card.RunVexlctl({"show", "--json"}).Output, saved);
    card.ClearTrace();
    const auto load = card.RunVexlctl({"preset", "load", "default"});
    ASSERT_EQ(load.ExitCode, 0) << load.Errors;
    // Only the changed card's block is applied.
    const std::string trace = card.Trace();
    EXPECT_TRUE(testsupport::InOrder(trace, {"config reconfigurable", "config setconfig"}));
    // The first and the last occurrence coincide, so reconfigurable was asked once: card 1, left
    // unchanged, gets no record.
    EXPECT_EQ(trace.find("config reconfigurable"), trace.rfind("config reconfigurable"));
    EXPECT_EQ(card.RunVexlctl({"show", "--json"}).Output, saved);
}

} // namespace
