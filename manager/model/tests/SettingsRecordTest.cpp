// The settings record's byte layout, and the apply and removal procedures against the simulated
// card, checked against the card's trace.
#include "model/SettingsRecord.h"

#include "SimulatedCard.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace settings {
namespace {

// Neighbouring bytes differ by 37 modulo 256, so a field read or written at a shifted offset, or a
// dropped unplaced word, changes the output; the cast keeps the low 8 bits.
std::array<std::uint8_t, DriverSettingsRecord::Size> Pattern() {
    std::array<std::uint8_t, DriverSettingsRecord::Size> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return bytes;
}

TEST(SettingsRecordLayout, ReadingAndWritingKeepsEveryByte) {
    const auto bytes = Pattern();
    // The round trip compares all 800 bytes, so every word, named or unplaced, must come back in
    // its place.
    EXPECT_EQ(DriverSettingsRecord::FromBytes(bytes.data()).ToBytes(), bytes);
}

TEST(SettingsRecordLayout, FieldsSitAtTheirOffsetsLittleEndianInTheirCardsBlock) {
    DriverSettingsRecord record;
    // Block 2 starts at 200 * 2 = 400, so Clock1DefaultRate at offset 136 lands at byte 536.
    record.Blocks[2].Clock1DefaultRate = 44100;  // 0x0000AC44
    record.Blocks[2].RestrictedDevice = -1;      // FF FF FF FF
    record.Blocks[1].AdatPlayClockSource = 3;    // 03 00 00 00
    record.Blocks[0].RemovalMarker = 0x11223344; // 44 33 22 11
    // Unplaced[19] is offset 196 in block 3: 600 + 196 = 796.
    record.Blocks[3].Unplaced[19] = 0xA1B2C3D4;  // the last word of the record
    const auto bytes = record.ToBytes();
    struct TCase {
        std::size_t Offset;
        std::array<std::uint8_t, 4> Word;
    };
    const TCase cases[] = {{400 + 136, {0x44, 0xAC, 0, 0}},
                           {400 + 184, {0xFF, 0xFF, 0xFF, 0xFF}},
                           {200 + 124, {3, 0, 0, 0}},
                           {0, {0x44, 0x33, 0x22, 0x11}},
                           {796, {0xD4, 0xC3, 0xB2, 0xA1}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Offset);
        EXPECT_EQ((std::array<std::uint8_t, 4>{bytes[c.Offset], bytes[c.Offset + 1],
                                               bytes[c.Offset + 2], bytes[c.Offset + 3]}),
                  c.Word);
    }
    int nonZero = 0;
    for (std::uint8_t b : bytes)
        nonZero += b != 0 ? 1 : 0;
    // 44100 has two nonzero bytes, -1 has four, 3 has one and each of the two 32-bit patterns has
    // four, 15 in all; any stray byte raises the count.
    EXPECT_EQ(nonZero, 2 + 4 + 1 + 4 + 4); // nothing else is written
}

// The `config setconfig data=` lines of a trace, as bytes.
std::vector<std::vector<std::uint8_t>> Setconfigs(const std::string& trace) {
    std::vector<std::vector<std::uint8_t>> records;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const std::string mark = "config setconfig data=";
        // rfind from position 0 matches only at the start, so this is a prefix test.
        if (line.rfind(mark, 0) != 0)
            continue;
        std::vector<std::uint8_t> bytes;
        // Two hex digits make one byte; the i + 1 bound skips a trailing single character, and a
        // non-hex pair makes stoul throw.
        for (std::size_t i = mark.size(); i + 1 < line.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
        records.push_back(bytes);
    }
    return records;
}

class SettingsOnTheCard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FSim.Installed());
        // Each test body reads its setconfig lines back from TraceText, so tracing is switched on
        // here before they run.
        FSim.Trace();
    }
    testsupport::TSimulatedCard FSim{4};
};

TEST_F(SettingsOnTheCard, AnApplyOfCard2ChangesItsBlockOnlyAndRefreshesTheSharedRecord) {
    DriverSettingsRecord shared;
    ASSERT_TRUE(GetConfig(shared));
    const DriverSettingsRecord before = shared;
    CardSettingsBlock edited = shared.Blocks[2];
    edited.Clock2DefaultRate = 96000;
    edited.SyncBusMaster = FlagTrue;
    EXPECT_EQ(ApplyCardBlock(shared, 2, edited), TApplyResult::Applied);

    const auto sent = Setconfigs(FSim.TraceText());
    // The apply must send the record once; its read-back adds no setconfig line.
    ASSERT_EQ(sent.size(), 1u) << FSim.TraceText();
    const auto old = before.ToBytes();
    for (std::size_t i = 0; i < old.size(); ++i) {
        // Bytes 400 to 599 are card 2's block; every byte outside it must equal what was read
        // before the apply.
        if (i < 400 || i >= 600) {
            ASSERT_EQ(sent[0][i], old[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(DriverSettingsRecord::FromBytes(sent[0].data()).Blocks[2], edited);
    DriverSettingsRecord reread;
    ASSERT_TRUE(GetConfig(reread));
    // A fresh read equals the shared record, so the apply refreshed it from the driver.
    EXPECT_EQ(reread, shared);
}

TEST_F(SettingsOnTheCard, ADriverInUseGetsNoWriteAndTheSharedRecordStaysAsItWas) {
    // The driver answers `reconfigurable` with 0: no setconfig may appear, and the shared record
    // keeps every byte.
    FSim.Knob("Config", "Reconfigurable", "0");
    DriverSettingsRecord shared;
    ASSERT_TRUE(GetConfig(shared));
    const DriverSettingsRecord before = shared;
    CardSettingsBlock edited = shared.Blocks[0];
    edited.DsLatency = 20;
    EXPECT_EQ(ApplyCardBlock(shared, 0, edited), TApplyResult::NotNow);
    EXPECT_EQ(shared, before);
    EXPECT_TRUE(Setconfigs(FSim.TraceText()).empty()) << FSim.TraceText();
}

TEST_F(SettingsOnTheCard, AFailedWriteLeavesTheCopiedBlockInTheSharedRecord) {
    FSim.Knob("Config", "SetconfigFails", "1");
    DriverSettingsRecord shared;
    ASSERT_TRUE(GetConfig(shared));
    CardSettingsBlock edited = shared.Blocks[1];
    edited.DsLatency = 20;
    EXPECT_EQ(ApplyCardBlock(shared, 1, edited), TApplyResult::WriteFailed);
    // The block is copied into the shared record before the write and stays there when the write
    // fails.
    EXPECT_EQ(shared.Blocks[1], edited);
    DriverSettingsRecord driver;
    ASSERT_TRUE(GetConfig(driver));
    // The driver's own record still lacks the edit.
    EXPECT_NE(driver.Blocks[1].DsLatency, 20u);
}

TEST_F(SettingsOnTheCard, TheRemovalMarkerGoesIntoTheFirstWordOnly) {
    DriverSettingsRecord before;
    ASSERT_TRUE(GetConfig(before));
    EXPECT_TRUE(MarkRemoval());
    const auto sent = Setconfigs(FSim.TraceText());
    ASSERT_EQ(sent.size(), 1u);
    auto expected = before.ToBytes();
    // The marker fills bytes 0 to 3 of card 0's block with all ones; every other byte goes back as
    // read.
    expected[0] = expected[1] = expected[2] = expected[3] = 0xFF;
    EXPECT_EQ(sent[0], std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

TEST_F(SettingsOnTheCard, NoMarkerIsWrittenWhenTheRecordCannotBeRead) {
    // With getconfig failing, MarkRemoval must return false and send no record.
    FSim.Knob("Config", "Die", "getconfig");
    EXPECT_FALSE(MarkRemoval());
    EXPECT_TRUE(Setconfigs(FSim.TraceText()).empty());
}

} // namespace
} // namespace settings
