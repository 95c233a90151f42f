// The digital input window in the real vexl95, run headless with scenarios against the simulated
// card, checked against the card's trace, the transcript and the ini file. Changes made by
// another program are made with vexlor-sim set, also while the manager runs.
#include "ManagerFixture.h"
#include "MeterDump.h"
#include "SectionE2e.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> OpenWindow = {"tray dblclick", "click Vexlor/chkDigitalInputs"};
const std::string GetMonitor = "0x4034";
const std::string SetMonitor = "0x4035";
const std::string MeterStop = "0x4039";
const std::string GetRate = "0x403F";

// The captions of the rate labels (the labels at 66 beside " Sample Rate:") in the dump that
// starts at `from`, card after card.
std::vector<std::string> Rates(const std::string& transcript, std::size_t from = 0) {
    std::vector<std::string> rates;
    const std::size_t end = transcript.find("\ndump ", from + 1);
    std::istringstream in(transcript.substr(from, end - from));
    for (std::string line; std::getline(in, line);) {
        if (line.find("TLabel ") == std::string::npos || line.find(" 66 ") == std::string::npos ||
            line.find("Sample Rate") != std::string::npos)
            continue;
        const auto at = line.find("caption=\"") + 9;
        rates.push_back(line.substr(at, line.find('"', at) - at));
    }
    return rates;
}

// One card: no header, 155 x 518, never wider. Four cards: columns 134 apart, headers 1 to 4,
// up to 556 wide.
TEST(DigitalInputWindow, LayoutAndWidthLimitsFollowTheNumberOfCards) {
    struct TCase {
        int Cards;
        const char* Width;
        const char* Shown;
    };
    for (const TCase& c : {TCase{1, "1000", "155 518"}, TCase{2, "1000", "288 537"},
                           TCase{4, "1000", "556 537"}, TCase{4, "10", "155 537"}}) {
        TManagerFixture system(c.Cards);
        system.WriteIni(std::string("[Digital Input]\r\nWidth=") + c.Width + "\r\nHeight=900\r\n");
        const auto run = system.Run(With(OpenWindow, {"dump TfrmDigInp"}));
        EXPECT_EQ(LineStarting(run.Transcript, "show \"Digital Input\""),
                  std::string("show \"Digital Input\" 128 44 ") + c.Shown)
            << c.Cards << " cards, Width=" << c.Width;
        const std::string& t = run.Transcript;
        if (c.Cards == 1) {
            EXPECT_NE(DumpLine(t, "pnHeader").find("hidden"), std::string::npos);
            EXPECT_EQ(DumpLine(t, "pnLevel"), "pnLevel TPanel 4 209 134 217 caption=\"\"");
            EXPECT_EQ(DumpLine(t, "pnGround"), "pnGround TPanel 0 0 147 438 caption=\"\"");
        } else if (c.Cards == 4) {
            for (const char* header :
                 {"6 4 42 13 caption=\"Karte #1\"", "140 4 42 13 caption=\"Karte #2\"",
                  "274 4 42 13 caption=\"Karte #3\"", "408 4 42 13 caption=\"Karte #4\""})
                EXPECT_NE(t.find(header), std::string::npos) << header << "\n" << t;
            EXPECT_NE(t.find("- TPanel 406 0 135 66"), std::string::npos) << t;
            EXPECT_NE(t.find("- TPanel 406 4 53 185"), std::string::npos) << t;
        }
    }
}

// Card 1 without lock, card 2 at 48000 Hz, card 3 at a rate with the top bit set: the labels
// keep their design text until the first poll a second after the show; the meters of a card
// without lock stay dark.
TEST(DigitalInputRate, TheRateShowsNoLockDigitsOrAnUnsignedNumberAfterTheFirstPoll) {
    TManagerFixture system(3);
    system.SetKnob("Inputs", "DigitalRate1", "0");
    system.SetKnob("Inputs", "DigitalRate2", "48000");
    system.SetKnob("Inputs", "DigitalRate3", "0x80000001");
    system.WriteIni("[Digital Input]\r\nWidth=1000\r\n");
    const auto run = system.Run(
        With(OpenWindow, {"wait 900", "dump TfrmDigInp", "wait 200", "dump TfrmDigInp"}));
    const std::string& t = run.Transcript;
    const auto before = t.find("dump \"Digital Input\"");
    const auto after = t.find("dump \"Digital Input\"", before + 1);
    EXPECT_EQ(Rates(t, before), (std::vector<std::string>{"44100 Hz", "44100 Hz", "44100 Hz"}));
    EXPECT_EQ(Messages(system.Trace(), GetRate).size(), 3u);
    const auto rates = Rates(t, after);
    EXPECT_EQ(rates, (std::vector<std::string>{"No Lock", "48000 Hz", "2147483649 Hz"})) << t;
    const auto meters = MeterStates(t, after);
    ASSERT_EQ(meters.size(), 6u) << t;
    EXPECT_EQ(meters[0], std::make_pair(0, 0)); // no lock
    EXPECT_EQ(meters[1], std::make_pair(0, 0));
    EXPECT_GT(meters[2].second, 5); // locked
    EXPECT_GT(meters[3].second, 5);
}

TEST(DigitalInputRate, ARateChangedFromOutsideShowsWithinASecond) {
    TManagerFixture system(1);
    const auto outside = RunWithOutsideChange(
        system, "TfrmDigInp",
        With(OpenWindow, {"wait 1000", "dump TfrmDigInp", "pause", "wait 1000", "dump TfrmDigInp"}),
        "msg=" + GetRate, 1, {"digital-rate=96000"});
    const std::string& t = outside.Run.Transcript;
    const auto first = t.find("dump \"Digital Input\"");
    EXPECT_EQ(Rates(t, first), std::vector<std::string>{"44100 Hz"});
    EXPECT_EQ(Rates(t, t.find("dump \"Digital Input\"", first + 1)),
              std::vector<std::string>{"96000 Hz"})
        << t;
}

// Card 2's monitoring matches none of its buttons, so the show sends nothing back; choosing its
// electrical input sends card 2's block with only byte 0 changed.
TEST(DigitalInputSettings, ChangingCard2sConnectorSendsItsBlockOnItsHandleOnly) {
    TManagerFixture system;
    for (int card : {1, 2})
        SetCard(system, card,
                {"digital-input-select=0", "digital-monitor-route=9", "digital-monitor-when=9"});
    ASSERT_FALSE(HasFatalFailure());
    system.WriteIni("[Digital Input]\r\nWidth=288\r\n");
    // Card 2's "Elektrisch": scroll box 2 + the column's panel 138 + the button 8, 32 (120 x 15).
    const auto run = system.Run(With(OpenWindow, {"click TfrmDigInp @208,60", "dump TfrmDigInp"}));
    const std::string trace = system.Trace();
    const auto reads = Messages(trace, GetMonitor);
    ASSERT_EQ(reads.size(), 2u) << trace;
    const auto at = reads[1].find("answer=");
    ASSERT_NE(at, std::string::npos) << reads[1];
    std::uint32_t read = 0; // the answer's bytes, byte 0 first, as a little-endian dword
    for (int i = 3; i >= 0; --i)
        read = read << 8 | static_cast<std::uint32_t>(
                               std::stoul(reads[1].substr(at + 7 + 2 * i, 2), nullptr, 16));
    const auto writes = Messages(trace, SetMonitor);
    ASSERT_EQ(writes.size(), 1u) << trace;
    EXPECT_EQ(Card(writes[0]), "1");
    EXPECT_EQ(Dw1(writes[0]), (read & 0xFFFFFF00u) | 2u);
    EXPECT_EQ(DumpLine(run.Transcript, "btnOptical").find("checked"), std::string::npos);
    EXPECT_EQ(DumpLine(run.Transcript, "btnNever").find("checked"), std::string::npos);
}

// Only the rate is polled: a connector chosen elsewhere shows when the window opens again.
TEST(DigitalInputSettings, SettingsChangedFromOutsideShowOnlyAtTheNextOpen) {
    TManagerFixture system(1);
    const auto outside = RunWithOutsideChange(
        system, "TfrmDigInp",
        With(OpenWindow, {"pause", "wait 2000", "dump TfrmDigInp", "close TfrmDigInp",
                          "click Vexlor/chkDigitalInputs", "dump TfrmDigInp"}),
        "msg=" + GetMonitor, 1, {"digital-input-select=3"});
    const std::string& t = outside.Run.Transcript;
    const auto first = t.find("dump \"Digital Input\"");
    const auto second = t.find("dump \"Digital Input\"", first + 1);
    EXPECT_EQ(DumpLine(t, "btnCd", first).find("checked"), std::string::npos) << t;
    EXPECT_NE(DumpLine(t, "btnCd", second).find("checked"), std::string::npos) << t;
    const std::string ini = system.IniText();
    const std::string section = ini.substr(ini.find("[Digital Input]\r\n"));
    for (const char* line : {"pnChecks=1", "chkInpSelRate=1", "chkPeakMeter=1", "Top=44",
                             "Left=128", "Width=155", "Height=518"})
        EXPECT_NE(section.find(std::string("\r\n") + line + "\r\n"), std::string::npos)
            << line << "\n"
            << ini;
}

// With both section boxes cleared only the check panel is left; the meters stopped first.
TEST(DigitalInputWindow, ClearingBothSectionBoxesLeavesOnlyTheCheckPanel) {
    TManagerFixture system(1);
    const auto run =
        system.Run(With(OpenWindow, {"wait 300", "click TfrmDigInp/chkInpSelRate",
                                     "dump TfrmDigInp", "click TfrmDigInp/chkPeakMeter",
                                     "dump TfrmDigInp", "click TfrmDigInp/chkInpSelRate",
                                     "click TfrmDigInp/chkPeakMeter", "dump TfrmDigInp"}));
    const std::string& t = run.Transcript;
    const auto noSettings = t.find("dump \"Digital Input\"");
    EXPECT_NE(t.find("TfrmDigInp 128 44 155 314", noSettings), std::string::npos) << t; // - 204
    EXPECT_EQ(DumpLine(t, "pnLevel", noSettings), "pnLevel TPanel 4 5 134 217 caption=\"\"");
    const auto nothing = t.find("dump \"Digital Input\"", noSettings + 1);
    EXPECT_NE(t.find("TfrmDigInp 128 44 155 80", nothing), std::string::npos) << t; // 53 + frame
    EXPECT_NE(DumpLine(t, "pnGround", nothing).find("hidden"), std::string::npos);
    EXPECT_EQ(Messages(system.Trace(), MeterStop).size(), 1u);
    const auto back = t.find("dump \"Digital Input\"", nothing + 1);
    EXPECT_NE(t.find("TfrmDigInp 128 44 155 518", back), std::string::npos) << t;
    EXPECT_EQ(DumpLine(t, "pnLevel", back), "pnLevel TPanel 4 209 134 217 caption=\"\"");
}

// A refused open shows nothing and closes the handles opened before it; a refused meter start
// leaves the meters dark while the rest of the window works.
TEST(DigitalInputWindow, RefusedOpensAndMeterStartsOfTheSecondCard) {
    {
        TManagerFixture system;
        system.SetKnob("Refuse", "Open", "in.1.1");
        const auto run = system.Run(With(OpenWindow, {"dump Vexlor"}));
        EXPECT_EQ(run.Transcript.find("show \"Digital Input\""), std::string::npos);
        EXPECT_EQ(DumpLine(run.Transcript, "chkDigitalInputs").find("checked"), std::string::npos);
        const std::string trace = system.Trace();
        std::size_t opens = 0, closes = 0;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);) {
            opens += line.rfind("open in card=", 0) == 0 &&
                     line.find("slot=1") != std::string::npos &&
                     line.find("refused") == std::string::npos;
            closes +=
                line.rfind("close in card=", 0) == 0 && line.find("slot=1") != std::string::npos;
        }
        EXPECT_EQ(opens, 2u) << trace;
        EXPECT_EQ(closes, opens) << trace;
    }
    {
        TManagerFixture system;
        system.SetKnob("Refuse", "MeterStart", "in.1.1");
        const auto run = system.Run(With(OpenWindow, {"wait 1500", "dump TfrmDigInp"}));
        EXPECT_TRUE(Messages(system.Trace(), "0x403A").empty());
        EXPECT_EQ(Messages(system.Trace(), GetRate).size(), 2u); // the rate is still polled
        for (const auto& [lit, peak] : MeterStates(run.Transcript, run.Transcript.find("dump \"")))
            EXPECT_EQ(peak, 0);
    }
}

// Digital and ADAT windows are never open at the same time.
TEST(DigitalInputMixer, OpeningTheDigitalInputWindowClosesBothAdatWindowsAndTheReverse) {
    TManagerFixture system(1);
    const auto run = system.Run({"tray dblclick", "click Vexlor/chkAdatInputs",
                                 "click Vexlor/chkAdatOutputs", "click Vexlor/chkDigitalInputs",
                                 "dump Vexlor", "click Vexlor/chkAdatOutputs", "dump Vexlor"});
    const std::string& t = run.Transcript;
    const auto digital = t.find("show \"Digital Input\"");
    ASSERT_NE(digital, std::string::npos) << t;
    EXPECT_LT(t.find("destroy \"ADAT Inputs\""), digital);
    EXPECT_LT(t.find("destroy \"ADAT Outputs\""), digital);
    const auto first = t.find("dump \"Vexlor\"");
    EXPECT_EQ(DumpLine(t, "chkAdatInputs", first).find("checked"), std::string::npos);
    EXPECT_EQ(DumpLine(t, "chkAdatOutputs", first).find("checked"), std::string::npos);
    EXPECT_NE(DumpLine(t, "chkDigitalInputs", first).find("checked"), std::string::npos);
    const auto second = t.find("dump \"Vexlor\"", first + 1);
    EXPECT_LT(t.find("destroy \"Digital Input\""), second);
    EXPECT_GT(t.find("show \"ADAT Outputs\"", digital), t.find("destroy \"Digital Input\""));
    EXPECT_EQ(DumpLine(t, "chkDigitalInputs", second).find("checked"), std::string::npos);
}

} // namespace
