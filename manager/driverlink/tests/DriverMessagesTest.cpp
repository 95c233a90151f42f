/*
 * Tests the byte layouts of the driver's message records and the configuration command text. It
 * covers gain and peak pairs, the four-byte settings records, the status record, the parameter
 * string built from two 16:16 addresses, and the mapping from command codes to command words.
 */
#include "driverlink/DriverMessages.h"
#include "driverlink/DriverConfig.h"

#include <gtest/gtest.h>

namespace driverlink {
namespace {

TEST(DriverMessages, GainPairPacksFirstChannelIntoTheLowWord) {
    const GainPair gains{200 * 256, 200 * 256};
    // Pack puts First in the low 16 bits, so 200 * 256 = 0xC800 in both halves gives 0xC800C800.
    EXPECT_EQ(gains.Pack(), 0xC800C800u);
    const GainPair read = GainPair::Unpack(0x12345678);
    EXPECT_EQ(read.First, 0x5678);
    EXPECT_EQ(read.Second, 0x1234);
    const std::uint8_t buffer[] = {0x00, 0x64, 0x00, 0xC8};
    // Read takes two little-endian 16-bit words: bytes 00 64 give 0x6400 = 100 * 256.
    EXPECT_EQ(GainPair::Read(buffer).First, 100 * 256);
    EXPECT_EQ(GainPair::Read(buffer).Second, 200 * 256);
}

TEST(DriverMessages, FourByteRecordsKeepTheBytesTheSenderDoesNotChange) {
    const std::uint8_t answer[] = {0x02, 0x01, 0x00, 0x07};
    InputMonitorSettings monitor;
    monitor.Read(answer);
    // MonitorWhen is byte 2. Pack returns bytes 0, 1 and 3 exactly as Read took them from the
    // answer.
    monitor.MonitorWhen() = 1;
    EXPECT_EQ(monitor.Pack(), 0x07010102u); // bytes 02 01 01 07, byte 0 lowest

    OutputSourceSettings source;
    // From 0xAB000104, byte 0 (04) is the playback source, byte 1 (01) is ADAT left and byte 2
    // (00) is ADAT right. Byte 3 (AB) survives the later Pack.
    source.Unpack(0xAB000104);
    EXPECT_EQ(source.PlaybackSource(), 4);
    EXPECT_EQ(source.AdatLeft(), 1);
    EXPECT_EQ(source.AdatRight(), 0);
    source.AdatRight() = 7;
    EXPECT_EQ(source.Pack(), 0xAB070104u);

    DigitalFormatFlags format{0x03};
    // Professional is bit 0x10. Setting and clearing it leaves the other bits, 0x03, as they were.
    format.SetProfessional(true);
    EXPECT_EQ(format.Flags, 0x13u);
    format.SetProfessional(false);
    EXPECT_EQ(format.Flags, 0x03u);
}

TEST(DriverMessages, PeakPairIsTwoLittleEndianSignedWords) {
    // Each value is four bytes little-endian and signed: FF 7F 00 00 is 32767 and FE FF FF FF is
    // -2. Write must give back the same eight bytes.
    const std::uint8_t buffer[] = {0xFF, 0x7F, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF};
    const PeakPair peaks = PeakPair::Read(buffer);
    EXPECT_EQ(peaks.First, 32767);
    EXPECT_EQ(peaks.Second, -2);
    std::uint8_t written[PeakPairSize] = {};
    peaks.Write(written);
    EXPECT_TRUE(std::equal(std::begin(buffer), std::end(buffer), written));
}

TEST(DriverMessages, StatusRecordLayout) {
    // Twenty bytes: the overall code, then four card codes, each a little-endian int32. FD FF FF
    // FF is -3 and E2 FF FF FF is -30.
    const std::uint8_t bytes[DriverStatusRecord::Size] = {
        0x01, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 0xE2, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0};
    const DriverStatusRecord record = DriverStatusRecord::FromBytes(bytes);
    EXPECT_EQ(record.OverallStatus, 1);
    EXPECT_EQ(record.CardStatus, (std::array<std::int32_t, 4>{-3, -30, 1, 0}));
    const auto back = record.ToBytes();
    EXPECT_TRUE(std::equal(back.begin(), back.end(), bytes));
}

TEST(DriverConfigText, ParameterTextByteForByte) {
    // Both addresses print as eight uppercase hex digits, the data block after $ and the flag
    // after #.
    EXPECT_EQ(DriverCommandParameters("getconfig", 0x1A2F0000, 0x1A370000),
              "Vexlor.DRV,DriverConfig getconfig $1A2F0000 #1A370000");
    EXPECT_EQ(DriverCommandParameters("getstates", 0x000A0000, 0xFFFF0000),
              "Vexlor.DRV,DriverConfig getstates $000A0000 #FFFF0000");
}

TEST(DriverConfigText, CommandWords) {
    EXPECT_STREQ(DriverCommandWord(0x4001), "getstates");
    EXPECT_STREQ(DriverCommandWord(0x4002), "reconfigurable");
    EXPECT_STREQ(DriverCommandWord(0x4003), "getconfig");
    EXPECT_STREQ(DriverCommandWord(0x4004), "setconfig");
    // Codes outside 0x4001 to 0x4004 have no command word and give nullptr.
    EXPECT_EQ(DriverCommandWord(0x4000), nullptr);
    EXPECT_EQ(DriverCommandWord(0x4005), nullptr);
}

} // namespace
} // namespace driverlink
