// The analog input window in the real vexl95, run headless with scenarios against the simulated
// card, checked against the card's trace, the transcript and the ini file.
#include "ManagerFixture.h"
#include "SectionE2e.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> OpenWindow = {"tray dblclick", "click Vexlor/chkAnalogInputs"};
// The window widened so that the second card's column is on the screen.
const std::string BothColumns = "[Analog Input]\r\nWidth=304\r\n";

// Opens the window with its default linked pair and drags the left fader 30 pixels up; only the
// left fader is dragged, yet exactly one gain message must go out.
TEST(AnalogInputFaders, DraggingALinkedLeftFaderSendsEqualWordsAndTheRightFaderFollows) {
    TManagerFixture system;
    const auto run =
        system.Run(With(OpenWindow, {"drag TfrmAnalogInp/Slider0 0 -30", "dump TfrmAnalogInp"}));
    const auto gains = Messages(system.Trace(), "0x4033");
    ASSERT_EQ(gains.size(), 1u) << system.Trace();
    // A fader position is the gain word divided by 256, so the start value 0xC000 is position 192
    // and dragging up must end above it.
    const int left = Field(DumpLine(run.Transcript, "Slider0"), "position");
    EXPECT_GT(left, 192); // the simulated card starts at 0xC000
    EXPECT_EQ(Field(DumpLine(run.Transcript, "Slider1"), "position"), left);
    EXPECT_EQ(Card(gains[0]), "0");
    // A position p is sent as p * 256 in both 16-bit halves of the dword: position 200 would give
    // 0xC800 and the dword 0xC800C800.
    const std::uint32_t word = static_cast<std::uint32_t>(left) * 256;
    EXPECT_EQ(Dw1(gains[0]), word << 16 | word);
}

// BothColumns widens the window so that the second card's sliders can be dragged; clicking
// chkLink34 unlinks that card's pair first.
TEST(AnalogInputFaders, UnlinkedFadersOfTheSecondCardSendBothWordsOnItsHandle) {
    TManagerFixture system;
    system.WriteIni(BothColumns);
    system.Run(
        With(OpenWindow, {"click TfrmAnalogInp/chkLink34", "drag TfrmAnalogInp/Slider2 0 200",
                          "drag TfrmAnalogInp/Slider3 0 -200"}));
    const auto gains = Messages(system.Trace(), "0x4033");
    ASSERT_EQ(gains.size(), 2u) << system.Trace();
    // The low word carries the left fader and the high word the right: the left dragged down gives
    // 0x6C00 (position 108, the bottom), the right still at its start 0xC000; then the right
    // dragged up gives 0xFF00 (position 255, the top).
    EXPECT_EQ(Card(gains[0]), "1");
    EXPECT_EQ(Dw1(gains[0]), 0xC0006C00u);
    EXPECT_EQ(Card(gains[1]), "1");
    EXPECT_EQ(Dw1(gains[1]), 0xFF006C00u);
}

TEST(AnalogInputFaders, CheckingTheLinkBoxAlignsThePairOnTheLeftFaderWithTwoEqualMessages) {
    TManagerFixture system;
    system.Run(
        With(OpenWindow, {"click TfrmAnalogInp/chkLink12", "drag TfrmAnalogInp/Slider0 0 200",
                          "click TfrmAnalogInp/chkLink12"}));
    // Unlinking sends nothing; the drag sends the left fader alone; relinking copies the left
    // fader's 0x6C00 onto the right and sends the pair twice, as two equal messages.
    const auto gains = Messages(system.Trace(), "0x4033");
    ASSERT_EQ(gains.size(), 3u) << system.Trace();
    EXPECT_EQ(Dw1(gains[0]), 0xC0006C00u); // left dragged to the bottom, right unmoved
    EXPECT_EQ(Dw1(gains[1]), 0x6C006C00u);
    EXPECT_EQ(Dw1(gains[2]), 0x6C006C00u);
}

TEST(AnalogInputMonitoring, ChoosingWhileRecordingSendsTheBlockBackWithOnlyByte2Changed) {
    TManagerFixture system;
    const auto run =
        system.Run(With(OpenWindow, {"click TfrmAnalogInp/btnOnRec", "dump TfrmAnalogInp"}));
    const std::string trace = system.Trace();
    // Each card's settings block is read once when the window shows, so clicking btnOnRec must not
    // read it again.
    const auto reads = Messages(trace, "0x4034");
    ASSERT_EQ(reads.size(), 2u) << trace; // one per card at show
    const auto at = reads[0].find("answer=");
    ASSERT_NE(at, std::string::npos) << reads[0];
    std::uint32_t read = 0; // the answer's bytes, byte 0 first, as a little-endian dword
    // The answer's hex bytes are folded from the last to the first, so byte 0 ends in the low
    // bits: an answer of 01020304 becomes 0x04030201.
    for (int i = 3; i >= 0; --i)
        read = read << 8 | static_cast<std::uint32_t>(
                               std::stoul(reads[0].substr(at + 7 + 2 * i, 2), nullptr, 16));
    const auto writes = Messages(trace, "0x4035");
    ASSERT_FALSE(writes.empty()) << trace;
    EXPECT_EQ(Card(writes.back()), "0");
    // Only byte 2 of the block read for card 0 changes, to 1 for btnOnRec: with the read
    // 0x04030201 the written dword is 0x04010201.
    EXPECT_EQ(Dw1(writes.back()), (read & 0xFF00FFFFu) | 0x00010000u);
    EXPECT_NE(DumpLine(run.Transcript, "btnOnRec").find("checked"), std::string::npos);
    EXPECT_EQ(DumpLine(run.Transcript, "btnNever").find("checked"), std::string::npos);
}

TEST(AnalogInputMetering, ThePeakMeterBoxStopsMeteringBeforeHidingAndStartsItAfterShowing) {
    TManagerFixture system;
    const auto run = system.Run(
        With(OpenWindow,
             {"wait 500", "click TfrmAnalogInp/chkPeakMeter", "dump TfrmAnalogInp", "wait 1000",
              "click TfrmAnalogInp/chkPeakMeter", "dump TfrmAnalogInp", "wait 250"}));
    // The trace is reduced to the three metering messages, each written as message and card, so
    // that their order can be checked.
    std::vector<std::string> events;
    std::istringstream in(system.Trace());
    for (std::string line; std::getline(in, line);)
        for (const char* msg : {"0x4038", "0x4039", "0x403A"})
            if (line.find(msg) != std::string::npos && (events.empty() || events.back() != line))
                events.push_back(std::string(msg) + " card=" + Card(line));
    // Reads run until the stop; none while the meters are off; the start covers every card.
    const auto stop = std::find(events.begin(), events.end(), "0x4039 card=0");
    ASSERT_NE(stop, events.end());
    EXPECT_EQ(*(stop + 1), "0x4039 card=1");
    EXPECT_EQ(*(stop + 2), "0x4038 card=0");
    EXPECT_EQ(*(stop + 3), "0x4038 card=1");
    EXPECT_EQ(*(stop + 4), "0x403A card=0");
    // More than three reads of the second card before the stop show that the half second of
    // metering ran.
    EXPECT_GT(std::count(events.begin(), stop, "0x403A card=1"), 3);

    const auto hiddenDump = run.Transcript.find("dump \"Analog Input\"");
    EXPECT_NE(DumpLine(run.Transcript, "pnMeters", hiddenDump).find("hidden"), std::string::npos);
    // With the meters hidden the sliders move up into their place at top 146, and the window is
    // 185 pixels shorter.
    EXPECT_EQ(DumpLine(run.Transcript, "pnSliders", hiddenDump),
              "pnSliders TPanel 8 146 273 164 caption=\"\"");
    EXPECT_NE(run.Transcript.find("dump \"Analog Input\" TfrmAnalogInp 220 110 155 439"),
              std::string::npos); // 624 - 185
    const auto shownDump = run.Transcript.find("dump \"Analog Input\"", hiddenDump + 1);
    // Shown again, the meters take back top 146 and the sliders move down by the meters' 185 to
    // 331.
    EXPECT_EQ(DumpLine(run.Transcript, "pnMeters", shownDump),
              "pnMeters TPanel 8 146 273 185 caption=\"\"");
    EXPECT_EQ(DumpLine(run.Transcript, "pnSliders", shownDump),
              "pnSliders TPanel 8 331 273 164 caption=\"\"");
}

TEST(AnalogInputMetering, MetersRiseHoldTheirPeakAndFallAsTimeAdvances) {
    TManagerFixture system;
    const auto run =
        system.Run(With(OpenWindow, {"dump TfrmAnalogInp", "wait 2000", "dump TfrmAnalogInp",
                                     // A quiet input: the gain to its lowest position.
                                     "drag TfrmAnalogInp/Slider0 0 200", "wait 1000",
                                     "dump TfrmAnalogInp", "wait 3000", "dump TfrmAnalogInp"}));
    std::vector<std::pair<int, int>> states; // lit segments and held peak of Meter1, per dump
    // Each dump in the transcript starts with "dump \"", so the loop visits them in order and
    // reads Meter1's line after each.
    for (auto at = run.Transcript.find("dump \""); at != std::string::npos;
         at = run.Transcript.find("dump \"", at + 1)) {
        const std::string line = DumpLine(run.Transcript, "Meter1", at);
        states.emplace_back(Field(line, "lit"), Field(line, "peak"));
    }
    ASSERT_EQ(states.size(), 4u) << run.Transcript;
    EXPECT_EQ(states[0], std::make_pair(0, 0)); // dark before the first read
    EXPECT_GT(states[1].first, 20);             // the loud left channel at 0 dB
    EXPECT_GT(states[1].second, 20);
    EXPECT_LT(states[2].first, states[1].first);       // fell by up to 25 segments a second
    EXPECT_GE(states[2].second, states[1].second - 1); // the peak is held for 3 seconds
    EXPECT_LT(states[3].second, states[2].second);     // and released after them
    EXPECT_LT(states[3].first, 10);
}

TEST(AnalogInputMetering, ARefusedStartOfTheSecondCardLeavesMeteringOffForAllCards) {
    TManagerFixture system;
    // The knob names the input side, card 1 and its first channel, so the second card's
    // METER_START is refused.
    system.SetKnob("Refuse", "MeterStart", "in.1.0");
    const auto run = system.Run(With(OpenWindow, {"wait 500", "dump TfrmAnalogInp"}));
    const std::string trace = system.Trace();
    // Both starts go out, card 0's accepted and card 1's refused; the refusal ends metering before
    // the first 0x403A read.
    EXPECT_EQ(Messages(trace, "0x4038").size(), 2u) << trace;
    EXPECT_TRUE(Messages(trace, "0x403A").empty()) << trace;
    EXPECT_EQ(Field(DumpLine(run.Transcript, "Meter1"), "lit"), 0);
}

TEST(AnalogInputWindow, AFailedControlOpenShowsNothingAndClearsTheBox) {
    TManagerFixture system;
    // The second card's first input handle refuses to open, which must abort the window before it
    // shows.
    system.SetKnob("Refuse", "Open", "in.1.0");
    const auto run = system.Run(With(OpenWindow, {"dump Vexlor"}));
    EXPECT_EQ(run.Transcript.find("show \"Analog Input\""), std::string::npos) << run.Transcript;
    EXPECT_EQ(DumpLine(run.Transcript, "chkAnalogInputs").find("checked"), std::string::npos);
    const std::string trace = system.Trace();
    EXPECT_EQ(Messages(trace, "0x4038").size(), 0u);
    // The handles opened before the refusal are closed again.
    std::size_t opens = 0, closes = 0;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        // Refused opens are not counted, since no handle came of them; every handle that did open
        // must be closed again.
        opens += line.rfind("open in card=", 0) == 0 && line.find("refused") == std::string::npos;
        closes += line.rfind("close in card=", 0) == 0;
    }
    EXPECT_EQ(opens, closes) << trace;
}

// The window may be resized between one column and all columns, never in height.
TEST(AnalogInputWindow, WidthLimitsFollowTheNumberOfCards) {
    struct TCase {
        int Cards;
        const char* Width;
        const char* Shown;
    };
    // Each further card adds 140 pixels to the widest size (164, 304, 444, 584), a saved Width
    // below one column gives 155, and the saved Height of 900 is ignored: one card shows 605, more
    // cards 624.
    for (const TCase& c :
         {TCase{1, "1000", "164 605"}, TCase{1, "10", "155 605"}, TCase{2, "1000", "304 624"},
          TCase{2, "10", "155 624"}, TCase{3, "1000", "444 624"}, TCase{4, "1000", "584 624"}}) {
        TManagerFixture system(c.Cards);
        system.WriteIni(std::string("[Analog Input]\r\nWidth=") + c.Width + "\r\nHeight=900\r\n");
        const auto run = system.Run(OpenWindow);
        EXPECT_EQ(LineStarting(run.Transcript, "show \"Analog Input\""),
                  std::string("show \"Analog Input\" 220 110 ") + c.Shown)
            << c.Cards << " cards, Width=" << c.Width;
    }
}

TEST(AnalogInputWindow, WithOneCardTheHeaderIsHiddenAndTheSectionsMoveUp) {
    TManagerFixture system(1);
    const auto run = system.Run(With(OpenWindow, {"dump TfrmAnalogInp"}));
    EXPECT_NE(DumpLine(run.Transcript, "pnHeader").find("hidden"), std::string::npos);
    // Without the header every section sits 19 pixels higher than with two cards: pnMeters at 127
    // instead of 146, pnNumbers at 474 instead of 493, and the window is 605 high instead of 624.
    EXPECT_EQ(DumpLine(run.Transcript, "grpInput"), "grpInput TPanel 0 0 147 512 caption=\"\"");
    EXPECT_EQ(DumpLine(run.Transcript, "pnMeters"), "pnMeters TPanel 8 127 133 185 caption=\"\"");
    EXPECT_EQ(DumpLine(run.Transcript, "pnNumbers"), "pnNumbers TPanel 10 474 71 20 caption=\"\"");
}

TEST(AnalogInputWindow, ClosingWritesTheIniSection) {
    TManagerFixture system;
    system.WriteIni(BothColumns);
    // Unlinking the second pair and hiding the routing section before closing must show up in the
    // saved keys as chkLink34=0 and chkRouting=0.
    const auto run = system.Run(
        With(OpenWindow, {"click TfrmAnalogInp/chkLink34", "click TfrmAnalogInp/chkRouting",
                          "close TfrmAnalogInp", "dump Vexlor"}));
    const std::string ini = system.IniText();
    // The search runs from the section's header to the end of the file, and each key is framed by
    // CRLFs so that only a whole line matches.
    const std::string section = ini.substr(ini.find("[Analog Input]\r\n"));
    for (const char* line : {"pnChecks=1", "chkRouting=0", "chkPeakMeter=1", "chkGainSlider=1",
                             "chkLink12=1", "chkLink34=0", "Top=110", "Left=220", "Width=304",
                             "Height=502" /* 624 - 122 */, "Hints=0"})
        EXPECT_NE(section.find(std::string("\r\n") + line + "\r\n"), std::string::npos)
            << line << "\n"
            << ini;
    EXPECT_NE(run.Transcript.find("destroy \"Analog Input\""), std::string::npos);
    EXPECT_EQ(DumpLine(run.Transcript, "chkAnalogInputs").find("checked"), std::string::npos);
    EXPECT_NE(Messages(system.Trace(), "0x4039").size(), 0u); // metering stopped
}

TEST(AnalogInputWindow, TheCheckPanelHiddenThroughTheSystemMenuStaysHiddenAtTheNextOpen) {
    TManagerFixture system;
    const auto first =
        system.Run(With(OpenWindow, {"sysmenu TfrmAnalogInp \" Fenstersteuerung anzeigen\"",
                                     "dump TfrmAnalogInp", "close TfrmAnalogInp"}));
    EXPECT_NE(DumpLine(first.Transcript, "pnChecks").find("hidden"), std::string::npos);
    EXPECT_NE(first.Transcript.find("dump \"Analog Input\" TfrmAnalogInp 220 110 155 558"),
              std::string::npos)
        << first.Transcript; // 624 - the panel's 66
    EXPECT_NE(system.IniText().find("pnChecks=0"), std::string::npos);

    const auto second =
        system.Run(With(OpenWindow, {"dump TfrmAnalogInp", "sysmenu TfrmAnalogInp \" P&eak Meter\"",
                                     "dump TfrmAnalogInp"}));
    EXPECT_NE(LineStarting(second.Transcript, "show \"Analog Input\"").find(" 155 558"),
              std::string::npos)
        << second.Transcript;
    EXPECT_NE(DumpLine(second.Transcript, "pnChecks").find("hidden"), std::string::npos);
    // The section items stay usable from the menu.
    const auto after = second.Transcript.rfind("dump \"Analog Input\"");
    // With the check panel still hidden, the menu's peak meter item hides the meters: 558 minus
    // their 185 gives 373, and the hidden box follows as unchecked.
    EXPECT_NE(second.Transcript.find("TfrmAnalogInp 220 110 155 373", after), std::string::npos);
    EXPECT_EQ(DumpLine(second.Transcript, "chkPeakMeter", after).find("checked"),
              std::string::npos);
}

// Hiding every section hides the group panel; showing them again in another order brings back
// the design layout.
TEST(AnalogInputWindow, SectionsHideAndShowBackToTheDesignLayout) {
    TManagerFixture system;
    // Hides meters and gain sliders, then routing, and shows them again in another order: gain,
    // routing, meters.
    const auto run = system.Run(With(
        OpenWindow, {"click TfrmAnalogInp/chkPeakMeter", "click TfrmAnalogInp/chkGainSlider",
                     "dump TfrmAnalogInp", "click TfrmAnalogInp/chkRouting", "dump TfrmAnalogInp",
                     "click TfrmAnalogInp/chkGainSlider", "click TfrmAnalogInp/chkRouting",
                     "click TfrmAnalogInp/chkPeakMeter", "dump TfrmAnalogInp"}));
    const std::string& t = run.Transcript;
    const auto noMeters = t.find("dump \"Analog Input\"");
    EXPECT_NE(t.find("TfrmAnalogInp 220 110 155 259", noMeters),
              std::string::npos) // - 185 - 160 - 20
        << t;
    EXPECT_NE(DumpLine(t, "pnNumbers", noMeters).find("hidden"), std::string::npos);
    EXPECT_NE(DumpLine(t, "bvLine", noMeters).find("hidden"), std::string::npos);
    const auto nothing = t.find("dump \"Analog Input\"", noMeters + 1);
    EXPECT_NE(t.find("TfrmAnalogInp 220 110 155 93", nothing), std::string::npos); // - 122 - 44
    EXPECT_NE(DumpLine(t, "grpInput", nothing).find("hidden"), std::string::npos);
    const auto back = t.find("dump \"Analog Input\"", nothing + 1);
    // Showing every section again returns the window to its full 624 pixels and puts each panel
    // back at its design place, whatever the order.
    EXPECT_NE(t.find("TfrmAnalogInp 220 110 155 624", back), std::string::npos);
    // The monitoring section spans the scroll range: two columns and the scroll box's margin.
    for (const char* line :
         {"grpInput TPanel 0 0 147 531 caption=\"\"", "pnMeters TPanel 8 146 273 185 caption=\"\"",
          "pnSliders TPanel 8 331 273 164 caption=\"\"",
          "pnNumbers TPanel 10 493 211 20 caption=\"\"", "bvLine TBevel 0 113 283 9 caption=\"\""})
        EXPECT_NE(t.find(std::string(line) + "\n", back), std::string::npos) << line << "\n" << t;
}

} // namespace
