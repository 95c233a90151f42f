// The configuration entry, run by real rundll.exe processes through 16:16 shared memory.
#include "SimFixture.h"

#include "Bytes.h"
#include "DriverRecords.h"

#include <cstdio>
#include <filesystem>

namespace simcard::test {
namespace {

using TBytes = std::vector<std::uint8_t>;

// One setting written with SetKnob into the simulator's settings, as a section, a key and the text
// value; the test tables below use it both as a list entry and on its own.
struct TKnob {
    const char* Section;
    const char* Key;
    const char* Value;
};

// Expected holds the five 32-bit words of the status answer: word 0 is the overall status and
// words 1 to 4 are cards 1 to 4, so with three cards installed the fourth card's word is 0 unless
// a knob sets it.
struct TStatesCase {
    const char* Name;
    std::vector<TKnob> Knobs;
    const char* MissingFile; // removed from the system directory, or nullptr
    std::array<std::int32_t, 5> Expected;
};

TEST_F(TSimCardTest, GetstatesAnswersTheOverallAndEveryCardsStatus) {
    // A missing vexld.rbt turns every installed card to -3 while the overall word stays 1; Rbt2
    // moves only card 2 onto VEXLA.RBT, so removing vexla.rbt fails card 2 alone.
    const TStatesCase cases[] = {
        {"three ready cards", {}, nullptr, {1, 1, 1, 1, 0}},
        {"FPGA file missing", {}, "vexld.rbt", {1, -3, -3, -3, 0}},
        {"second card on the other revision, whose file is missing",
         {{"Cards", "Rbt2", "VEXLA.RBT"}},
         "vexla.rbt",
         {1, 1, -3, 1, 0}},
        {"status knobs",
         {{"Status", "Overall", "-17"}, {"Status", "Card2", "-30"}, {"Status", "Card4", "5"}},
         nullptr,
         {-17, 1, -30, 1, 5}},
    };
    for (const TStatesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Installing again at the start of each case brings back the file removed by the previous
        // case; the third case needs vexld.rbt for cards 1 and 3.
        Install(3);
        for (const TKnob& knob : c.Knobs)
            SetKnob(knob.Section, knob.Key, knob.Value);
        if (c.MissingFile != nullptr)
            std::filesystem::remove(SystemFile(c.MissingFile));
        TConfigRun run = RunConfig("getstates", TBytes(StatusRecordSize, 0));
        ASSERT_TRUE(run.FlagSet);
        EXPECT_EQ(run.ExitCode, 0);
        // Words are read at byte offsets 0, 4, 8, 12 and 16, which covers the first 20 bytes of
        // the answer.
        for (std::size_t i = 0; i < c.Expected.size(); ++i)
            EXPECT_EQ(Int32(run.Data, 4 * i), c.Expected[i]) << "word " << i;
    }
}

TEST_F(TSimCardTest, ReconfigurableAnswersTheKnobsWord) {
    // The default answer is 1; with the knob at 0 the command is still answered and the flag set,
    // only the word becomes 0.
    EXPECT_EQ(Dword(RunConfig("reconfigurable", TBytes(4, 0)).Data), 1u);
    SetKnob("Config", "Reconfigurable", "0");
    TConfigRun refused = RunConfig("reconfigurable", TBytes(4, 0));
    EXPECT_TRUE(refused.FlagSet);
    EXPECT_EQ(Dword(refused.Data), 0u);
}

TEST_F(TSimCardTest, SetconfigAndGetconfigCarryTheWholeRecordBetweenProcesses) {
    Install(1);
    TConfigRun read = RunConfig("getconfig", TBytes(SettingsRecordSize, 0xEE));
    ASSERT_TRUE(read.FlagSet);
    TBytes record = read.Data;
    // The settings record holds four 200-byte blocks, one per card position, and each is checked
    // at the same offsets within its block.
    for (std::size_t block = 0; block < 4; ++block) {
        EXPECT_EQ(GetU32(record, 200 * block + cfg::Clock1DefaultRate), 44100u);
        EXPECT_NE(GetU32(record, 200 * block + 4), 0u) << "driver-private words are filled";
    }
    EXPECT_EQ(GetI32(record, 184), -1) << "no restricted device";
    // Fills the third block, bytes 400 to 599, with a pattern truncated to a byte (byte 401 gets
    // 2807 mod 256 = 247), so that the round trip must carry every byte of it.
    for (std::size_t i = 400; i < 600; ++i)
        record[i] = static_cast<std::uint8_t>(i * 7);
    PutI32(record, cfg::RemovalMarker, -1);
    ASSERT_TRUE(RunConfig("setconfig", record).FlagSet);
    EXPECT_EQ(RunConfig("getconfig", TBytes(SettingsRecordSize, 0)).Data, record);
}

TEST_F(TSimCardTest, SetconfigIsRefusedWhileNotReconfigurableOrByItsKnob) {
    // Either knob refuses setconfig: the process ends without setting the flag, and the stored
    // record is the one read before.
    const TKnob cases[] = {{"Config", "Reconfigurable", "0"}, {"Config", "SetconfigFails", "1"}};
    for (const TKnob& knob : cases) {
        SCOPED_TRACE(knob.Key);
        Install(1);
        SetKnob(knob.Section, knob.Key, knob.Value);
        const TBytes before = RunConfig("getconfig", TBytes(SettingsRecordSize, 0)).Data;
        TConfigRun refused = RunConfig("setconfig", TBytes(SettingsRecordSize, 0x5A));
        EXPECT_TRUE(refused.Ended);
        EXPECT_FALSE(refused.FlagSet);
        EXPECT_EQ(RunConfig("getconfig", TBytes(SettingsRecordSize, 0)).Data, before);
    }
}

TEST_F(TSimCardTest, AConfigurationProcessCanHangOrDieWithoutSettingTheFlag) {
    // Hang names one command, while Die takes a comma-separated list; getstates is in neither, so
    // it still answers.
    SetKnob("Config", "Hang", "getconfig");
    SetKnob("Config", "Die", "reconfigurable, setconfig");
    TConfigRun hung = RunConfig("getconfig", TBytes(SettingsRecordSize, 0x11), 300);
    EXPECT_FALSE(hung.Ended);
    EXPECT_FALSE(hung.FlagSet);
    // A hung process leaves the shared buffer exactly as it was sent.
    EXPECT_EQ(hung.Data, TBytes(SettingsRecordSize, 0x11));
    TConfigRun died = RunConfig("reconfigurable", TBytes(4, 0));
    EXPECT_TRUE(died.Ended);
    EXPECT_NE(died.ExitCode, 0);
    EXPECT_FALSE(died.FlagSet);
    EXPECT_TRUE(RunConfig("getstates", TBytes(StatusRecordSize, 0)).FlagSet);

    // "*" makes every command hang, and HangSeconds 0 ends the hang at once, still without an
    // answer.
    SetKnob("Config", "Hang", "*");
    SetKnob("Config", "HangSeconds", "0");
    TConfigRun ended = RunConfig("getstates", TBytes(StatusRecordSize, 0));
    EXPECT_TRUE(ended.Ended) << "a hang ends after HangSeconds";
    EXPECT_FALSE(ended.FlagSet);
}

TEST_F(TSimCardTest, TheTraceRecordsEveryConfigurationCommand) {
    EnableTrace();
    SetKnob("Status", "Card2", "-30");
    RunConfig("getstates", TBytes(StatusRecordSize, 0));
    TBytes record(SettingsRecordSize, 0xA5);
    RunConfig("setconfig", record);
    TConfigRun unknown = RunConfig("resetcard", TBytes(4, 0x42));
    EXPECT_TRUE(unknown.FlagSet) << "an unknown command is not left waiting";
    EXPECT_EQ(unknown.Data, TBytes(4, 0x42));
    SetKnob("Config", "Die", "getconfig");
    RunConfig("getconfig", TBytes(SettingsRecordSize, 0));
    std::string recordHex;
    for (std::size_t i = 0; i < SettingsRecordSize; ++i)
        recordHex += "A5";
    // Each word is traced little-endian, so card 2's -30 shows as E2FFFFFF; setconfig traces its
    // whole record as hex, an unknown command is traced as unanswered and leaves its data alone,
    // and a dying command is traced as die.
    EXPECT_EQ(TraceLines(), (std::vector<std::string>{
                                "config getstates answer=0100000001000000E2FFFFFF0000000000000000",
                                "config setconfig data=" + recordHex, "config resetcard unanswered",
                                "config getconfig die"}));
}

TEST_F(TSimCardTest, RundllReportsAMissingModuleOrEntryByItsExitCode) {
    std::string rundll = WindowsDir() + "/rundll.exe";
    // Exit code 2 is a missing module, 127 a missing entry, and 1 an argument with no comma
    // between module and entry.
    EXPECT_EQ(RunProgram(rundll, {"Missing.DRV,DriverConfig getstates"}), 2);
    EXPECT_EQ(RunProgram(rundll, {"vexlor.drv,NoSuchEntry"}), 127);
    EXPECT_EQ(RunProgram(rundll, {"Vexlor.DRV DriverConfig"}), 1);
}

} // namespace
} // namespace simcard::test
