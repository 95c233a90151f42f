// The settings dialog in the real vexl95, run headless with scenarios against the simulated
// card, checked against the records the card's trace shows and the dialog's dump.
#include "ManagerFixture.h"
#include "ProgramRun.h"
#include "model/SettingsRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::InOrder;
using TBytes = std::vector<std::uint8_t>;

// Builds the window name that scenario steps and transcript lines use for card N's dialog, quotes
// included because the caption holds spaces; Dialog(3) is the caption ending in "#3", wrapped in
// double quotes.
std::string Dialog(int cardNumber) {
    return "\"Vexlor Einstellungen Karte #" + std::to_string(cardNumber) + "\"";
}
// Card 1's dialog is the one the tray opens, so every chain starts from Dlg.
const std::string Dlg = Dialog(1);

// A double-click on the tray icon, then a click on chkSettings of the main Vexlor window; several
// tests check afterwards that this box clears once the dialog is gone, or stays checked when
// opening fails.
const std::vector<std::string> OpenDialog = {"tray dblclick", "click Vexlor/chkSettings"};

// Takes lines by value, so the shared OpenDialog is never changed; the result is lines followed by
// more, in order.
std::vector<std::string> With(std::vector<std::string> lines,
                              const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The records of the trace lines that start with `mark` (hex bytes after it).
std::vector<TBytes> Records(const std::string& trace, const std::string& mark) {
    std::vector<TBytes> records;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 can only match at the start, so only lines that begin with mark
        // count.
        if (line.rfind(mark, 0) != 0)
            continue;
        TBytes bytes;
        // Hex pairs follow the mark directly: "config setconfig data=0A1B" gives {0x0A, 0x1B}. The
        // test i + 1 < size stops at the last full pair, so an odd trailing character is dropped.
        for (std::size_t i = mark.size(); i + 1 < line.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
        // Records keep trace order, so index 0 is the earliest one.
        records.push_back(bytes);
    }
    return records;
}
// Records sent to the card by setconfig; an empty result means nothing reached the driver.
std::vector<TBytes> Written(const std::string& trace) {
    return Records(trace, "config setconfig data=");
}
// Records the card answered to getconfig; the tests take index 0 as the state read when the dialog
// opened.
std::vector<TBytes> Read(const std::string& trace) {
    return Records(trace, "config getconfig answer=");
}

// Little-endian signed 32-bit word at a byte offset: bytes 44 AC 00 00 give 0xAC44 = 44100, and FF
// FF FF FF gives -1. at() throws if the record is shorter than offset + 4.
std::int32_t Word(const TBytes& record, std::size_t offset) {
    // The top byte is widened to unsigned before the 24-bit shift, so the shift never overflows
    // int; the cast back to int32 turns 0xFFFFFFFF into -1.
    return static_cast<std::int32_t>(record.at(offset) | record.at(offset + 1) << 8 |
                                     record.at(offset + 2) << 16 |
                                     static_cast<std::uint32_t>(record.at(offset + 3)) << 24);
}

// The dump line of a control, from the last dump of the transcript ("" when missing).
std::string DumpLine(const std::string& transcript, const std::string& name) {
    // Searching after the last quoted dump makes the result show the latest state. The unquoted
    // "dump Vexlor" is no match for this mark, but its lines lie after the last quoted dump, so
    // main-window controls such as chkSettings are still found.
    const auto dump = transcript.rfind("dump \"");
    // Spaces around the name keep a name from matching inside a longer one.
    const auto at = transcript.find(" " + name + " ", dump == std::string::npos ? 0 : dump);
    if (at == std::string::npos)
        return "";
    // at + 1 skips the leading space, so the line starts with the control name. With no newline
    // after it, the oversized length is clamped and the rest of the transcript is returned.
    return transcript.substr(at + 1, transcript.find('\n', at) - at - 1);
}
// The first dump of a window: its header and its control lines.
std::string DumpOf(const std::string& transcript, const std::string& window) {
    // Finds the first dump only; the trailing space requires the window name to end there.
    const auto at = transcript.find("dump " + window + " ");
    if (at == std::string::npos)
        return "";
    auto end = transcript.find("\n", at);
    // Control lines are indented by two spaces; end moves past each one and stops at the first
    // unindented line. At the transcript's end the compare covers an empty range, which fails and
    // ends the loop.
    while (end != std::string::npos && transcript.compare(end + 1, 2, "  ") == 0)
        end = transcript.find("\n", end + 1);
    // Header plus control lines, without the final newline; to the end of the text when the dump
    // comes last.
    return transcript.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
bool Has(const std::string& line, const std::string& state) {
    // Whole-token match: padding both sides means "disabled" counts only as a separate word, and a
    // state at the end of the line still matches. Lines from DumpLine start with the control name,
    // so the name itself never matches as a state.
    return (line + " ").find(" " + state + " ") != std::string::npos;
}

// Overlapping hits count, since each search restarts one character after the last one: "aa" occurs
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The error box as the transcript prints it, with \r\n escaped. It is expected both when the card
// refuses reconfiguration and when the write itself fails.
const std::string DriverInUse =
    "messagebox caption=\"Fehler\" icon=error buttons=ok text=\"Die Einstellungen des Vexlor "
    "Treibers können derzeit nicht geändert werden.\\r\\nBeenden Sie erst alle Anwendungen, "
    "welche die Vexlor verwenden.\"";

// Block offsets of the fields the tests look at.
constexpr std::size_t SyncBusMaster = 8;
// The tests also use these offsets directly as record offsets for card 1, and add 400 for card 3's
// block.
constexpr std::size_t SyncBusClockSource = 12;
constexpr std::size_t AnalogPlayClockSource = 60;
constexpr std::size_t Clock1DefaultRate = 136;
constexpr std::size_t Clock2DefaultRate = 144;

TEST(SettingsDialogChain, OneCardHasNoNextButtonAndFourCardsChainToCard4) {
    {
        // The braces end this one-card fixture before the four-card one is built.
        TManagerFixture system(1);
        const auto run = system.Run(With(OpenDialog, {"dump " + Dlg}));
        EXPECT_TRUE(Has(DumpLine(run.Transcript, "btnNext"), "disabled")) << run.Transcript;
    }
    TManagerFixture system(4);
    // Next walks from card 1 to card 4; the dialogs are then closed innermost first, and the main
    // window is dumped. Nothing but closes happens, so no record may be written.
    const auto run = system.Run(With(
        OpenDialog, {"click " + Dlg + "/btnNext", "click " + Dialog(2) + "/btnNext",
                     "click " + Dialog(3) + "/btnNext", "dump " + Dialog(4), "close " + Dialog(4),
                     "close " + Dialog(3), "close " + Dialog(2), "close " + Dlg, "dump Vexlor"}));
    // Card 4's dialog is dumped only once, so the first dump is the one wanted.
    const std::string last = DumpOf(run.Transcript, Dialog(4));
    EXPECT_TRUE(Has(DumpLine(last, "btnNext"), "disabled")) << run.Transcript;
    // The card is no SyncBus master: the SyncBus clock keeps its initial, disabled state.
    EXPECT_FALSE(Has(DumpLine(last, "chkMaster"), "checked"));
    for (const char* control :
         {"chkSyncBusClock_Clock1", "chkSyncBusClock_Clock2", "chkSyncBusClock_DINP"})
        EXPECT_TRUE(Has(DumpLine(last, control), "disabled")) << control;
    // Each dialog of the chain sits 24 pixels right of and below the one that opened it.
    const auto place = [&](int card) {
        const std::string show = "show " + Dialog(card) + " ";
        const auto at = run.Transcript.find(show);
        std::istringstream in(at == std::string::npos ? ""
                                                      : run.Transcript.substr(at + show.size()));
        int left = 0, top = 0;
        in >> left >> top;
        return std::make_pair(left, top);
    };
    // Card 4, for example, must sit 72 pixels right of and below card 1 (24 * 3).
    for (int card = 2; card <= 4; ++card)
        EXPECT_EQ(place(card), std::make_pair(place(1).first + 24 * (card - 1),
                                              place(1).second + 24 * (card - 1)))
            << run.Transcript;
    EXPECT_TRUE(InOrder(run.Transcript, {"destroy " + Dialog(4), "destroy " + Dialog(3),
                                         "destroy " + Dialog(2), "destroy " + Dlg}));
    EXPECT_FALSE(Has(DumpLine(run.Transcript, "chkSettings"), "checked"));
    EXPECT_TRUE(Written(system.Trace()).empty());
}

TEST(SettingsDialogRates, TheDefaultRateAcceptsOnly29000To105000) {
    struct TCase {
        std::string Text;
        bool Accepted;
    };
    // Both bounds are inclusive: 29000 and 105000 pass and one step beyond each fails. A sign, an
    // empty field or a unit suffix fails too.
    const TCase cases[] = {{"29000", true},   {"105000", true}, {"28999", false}, {"105001", false},
                           {"-44100", false}, {"", false},      {"44k", false}};
    for (const TCase& c : cases) {
        // Each case gets a fresh fixture, so a trace holds only that run's writes; SCOPED_TRACE
        // tags failures with the quoted text.
        SCOPED_TRACE("\"" + c.Text + "\"");
        TManagerFixture system(1);
        // The click into the second rate field leaves the first one, which runs its check before
        // the dump; Apply comes last.
        const auto run =
            system.Run(With(OpenDialog, {"type " + Dlg + "/edDefaultRate1 \"" + c.Text + "\"",
                                         "click " + Dlg + "/edDefaultRate2", "dump " + Dlg,
                                         "click " + Dlg + "/btnApply"}));
        const std::string field = DumpLine(run.Transcript, "edDefaultRate1");
        // A refused entry shows the red color token and keeps the focus.
        EXPECT_EQ(Has(field, "color=$000000FF"), !c.Accepted) << field;
        EXPECT_EQ(Has(field, "focused"), !c.Accepted) << field;
        // Leaving the field beeps, and so do the press on Apply and the check Apply makes.
        EXPECT_EQ(Count(run.Transcript, "beep 1\n"), c.Accepted ? 0u : 3u) << run.Transcript;
        const auto written = Written(system.Trace());
        // An ASSERT inside the loop ends the whole test at the first failing case.
        ASSERT_EQ(written.size(), c.Accepted ? 1u : 0u) << system.Trace();
        if (c.Accepted) {
            EXPECT_EQ(Word(written[0], Clock1DefaultRate), std::stoi(c.Text));
        }
    }
}

TEST(SettingsDialogRates, TheRedFieldClearsAtTheFirstKeystroke) {
    TManagerFixture system(1);
    const auto run = system.Run(
        With(OpenDialog, {"type " + Dlg + "/edDefaultRate2 99", "key " + Dlg + " Tab",
                          "dump " + Dlg, "type " + Dlg + "/edDefaultRate2 4", "dump " + Dlg}));
    // The first dump comes after Tab has left "99", so the field must carry some color= token
    // there.
    const auto first = run.Transcript.find("dump \"");
    const auto red = run.Transcript.find("edDefaultRate2 TEdit", first);
    EXPECT_NE(run.Transcript.substr(red, run.Transcript.find('\n', red) - red).find("color="),
              std::string::npos)
        << run.Transcript;
    // The last dump follows one more keystroke with no field left in between, and the red is
    // already gone.
    EXPECT_FALSE(Has(DumpLine(run.Transcript, "edDefaultRate2"), "color=$000000FF"));
}

TEST(SettingsDialogRates, OkWithAnInvalidRateKeepsTheDialogOpenAndSendsNothing) {
    TManagerFixture system(1);
    const auto run = system.Run(With(OpenDialog, {"type " + Dlg + "/edDefaultRate1 abc",
                                                  "click " + Dlg + "/btnOk", "dump " + Dlg}));
    // A missing "hide" line means OK did not close the dialog.
    EXPECT_EQ(run.Transcript.find("hide " + Dlg), std::string::npos) << run.Transcript;
    // The header line of the form's own dump must not carry "hidden".
    const auto dump = run.Transcript.find("dump " + Dlg + " TdlgCfg");
    ASSERT_NE(dump, std::string::npos);
    EXPECT_FALSE(
        Has(run.Transcript.substr(dump, run.Transcript.find('\n', dump) - dump), "hidden"));
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "edDefaultRate1"), "color=$000000FF"));
    EXPECT_TRUE(Written(system.Trace()).empty()) << system.Trace();
}

TEST(SettingsDialogClock, TheDigitalInputAndTheAdatInputExcludeEachOtherAsClocks) {
    TManagerFixture system(1);
    // The card starts with Clock 2 following the ADAT input; the digital input is chosen first.
    const auto run = system.Run(With(
        OpenDialog, {"click " + Dlg + "/chkSyncToAdat", "click " + Dlg + "/chkSyncBusClock_DINP",
                     "dump " + Dlg, "click " + Dlg + "/chkSyncBusClock_Clock2",
                     "click " + Dlg + "/chkSyncToAdat", "dump " + Dlg}));
    // First dump: the digital input now drives the SyncBus clock, and the ADAT choices are shut.
    const std::string digitalInput = DumpOf(run.Transcript, Dlg);
    EXPECT_TRUE(Has(DumpLine(digitalInput, "chkSyncToAdat"), "disabled")) << digitalInput;
    EXPECT_TRUE(Has(DumpLine(digitalInput, "btnAdatOutClock1"), "disabled"));
    // From the last dump on: Clock 2 drives the SyncBus again, and SyncToAdat is checked once
    // more.
    const std::string adat = run.Transcript.substr(run.Transcript.rfind("dump "));
    EXPECT_TRUE(Has(DumpLine(adat, "chkSyncToAdat"), "checked")) << adat;
    EXPECT_TRUE(Has(DumpLine(adat, "chkSyncBusClock_DINP"), "disabled"));
    // While Clock 2 follows ADAT, the digital-input and DREC choices all stay disabled.
    for (const char* control : {"btnDigOutClock1", "btnDigOutSyncBus", "chkDigOut_Autonom",
                                "chkDigInp_SyncBus", "btnAnaOutDREC", "btnAnaInpDREC"})
        EXPECT_TRUE(Has(DumpLine(adat, control), "disabled")) << control;
    // Clock 1 choices for the analog and ADAT outputs remain open.
    EXPECT_FALSE(Has(DumpLine(adat, "btnAnaOutClock1"), "disabled"));
    EXPECT_FALSE(Has(DumpLine(adat, "btnAdatOutClock1"), "disabled"));
}

TEST(SettingsDialogClock, TheDigitalInputAsAnalogClockDisablesSyncToAdatAndTheAdatPanels) {
    TManagerFixture system(1);
    // Unchecking SyncToAdat frees the digital input; page 1 holds the analog clock buttons, and
    // DREC is picked there.
    const auto run = system.Run(
        With(OpenDialog,
             {"click " + Dlg + "/chkSyncToAdat", "select " + Dlg + "/pgMain 1",
              "click " + Dlg + "/btnAnaOutDREC", "dump " + Dlg, "click " + Dlg + "/btnApply"}));
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "chkSyncToAdat"), "disabled")) << run.Transcript;
    for (const char* control : {"btnAdatOutClock1", "btnAdatOutSyncBus", "chkAdatOut_AllSynchron",
                                "chkAdatInp_AllAutonom", "chkAdatInp_SyncBus"})
        EXPECT_TRUE(Has(DumpLine(run.Transcript, control), "disabled")) << control;
    const auto written = Written(system.Trace());
    ASSERT_EQ(written.size(), 1u);
    // Picking btnAnaOutDREC stores 2 at offset 60, and Apply writes it.
    EXPECT_EQ(Word(written[0], AnalogPlayClockSource), 2);
}

TEST(SettingsDialogClock, ASyncBusStartTakesTheSyncBusClockAndAutonomousFreesTheClocks) {
    TManagerFixture system(1);
    const auto run = system.Run(
        With(OpenDialog, {"click " + Dlg + "/chkSyncToAdat", "select " + Dlg + "/pgMain 1",
                          "click " + Dlg + "/chkAnaOut_SyncBus", "dump " + Dlg,
                          "click " + Dlg + "/chkAnaOut_Autonom", "dump " + Dlg}));
    // The last quoted dump is the second one, so afterSyncBus ends with the first dump, and
    // DumpLine reads that first dump.
    const auto second = run.Transcript.rfind("dump \"");
    const std::string afterSyncBus = run.Transcript.substr(0, second);
    // Starting from the SyncBus selects the SyncBus clock and disables Clocks 1 and 2, while DREC
    // stays available.
    EXPECT_TRUE(Has(DumpLine(afterSyncBus, "btnAnaOutSyncBus"), "checked")) << afterSyncBus;
    EXPECT_TRUE(Has(DumpLine(afterSyncBus, "btnAnaOutClock1"), "disabled"));
    EXPECT_TRUE(Has(DumpLine(afterSyncBus, "btnAnaOutClock2"), "disabled"));
    EXPECT_FALSE(Has(DumpLine(afterSyncBus, "btnAnaOutDREC"), "disabled"));
    // Going autonomous keeps the SyncBus choice checked but opens Clocks 1 and 2 again.
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "btnAnaOutSyncBus"), "checked"));
    EXPECT_FALSE(Has(DumpLine(run.Transcript, "btnAnaOutClock1"), "disabled"));
    EXPECT_FALSE(Has(DumpLine(run.Transcript, "btnAnaOutClock2"), "disabled"));
}

TEST(SettingsDialogClock, WithoutMasterTheSyncBusClockCannotBeChanged) {
    TManagerFixture system(1);
    // The chkMaster click leaves the master word at 0, as the write shows, so the later click on
    // Clock 2 meets a disabled button.
    const auto run = system.Run(
        With(OpenDialog, {"click " + Dlg + "/chkMaster", "click " + Dlg + "/chkSyncBusClock_Clock2",
                          "dump " + Dlg, "click " + Dlg + "/btnOk"}));
    for (const char* control :
         {"chkSyncBusClock_Clock1", "chkSyncBusClock_Clock2", "chkSyncBusClock_DINP"})
        EXPECT_TRUE(Has(DumpLine(run.Transcript, control), "disabled")) << control;
    const auto written = Written(system.Trace());
    ASSERT_EQ(written.size(), 1u) << system.Trace();
    EXPECT_EQ(Word(written[0], SyncBusMaster), 0);
    // The SyncBus clock source goes out exactly as read, so the click changed nothing.
    EXPECT_EQ(Word(written[0], SyncBusClockSource),
              Word(Read(system.Trace())[0], SyncBusClockSource));
}

TEST(SettingsDialogApply, Card3sApplyChangesItsBlockOnlyAndKeepsItsUnplacedWords) {
    TManagerFixture system(3);
    const auto run =
        system.Run(With(OpenDialog, {"click " + Dlg + "/btnNext", "click " + Dialog(2) + "/btnNext",
                                     "type " + Dialog(3) + "/edDefaultRate2 96000",
                                     "click " + Dialog(3) + "/chkMaster",
                                     "click " + Dialog(3) + "/btnApply", "dump " + Dialog(3)}));
    const std::string trace = system.Trace();
    const auto read = Read(trace);
    const auto written = Written(trace);
    ASSERT_EQ(read.size(), 2u) << trace; // at opening, and the read-back
    ASSERT_EQ(written.size(), 1u) << trace;
    // Only card 3's block, bytes 400 to 599, may differ; everything else in the first 800 bytes
    // must come out byte for byte as read.
    for (std::size_t i = 0; i < 800; ++i)
        if (i < 400 || i >= 600) {
            ASSERT_EQ(written[0][i], read[0][i]) << "byte " << i;
        }
    // Offsets in card 3's block that no control stands for; their words must pass through
    // unchanged.
    const std::size_t unplaced[] = {4,  16,  20,  24,  36,  40,  64,  68,  72,  88,
                                    96, 120, 128, 148, 152, 156, 160, 188, 192, 196};
    for (std::size_t offset : unplaced)
        EXPECT_EQ(Word(written[0], 400 + offset), Word(read[0], 400 + offset)) << offset;
    EXPECT_EQ(Word(written[0], 400 + Clock2DefaultRate), 96000);
    // The chkMaster click flips card 3's master word.
    EXPECT_NE(Word(written[0], 400 + SyncBusMaster), Word(read[0], 400 + SyncBusMaster));
    // After a successful Apply the button is disabled.
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "btnApply"), "disabled")) << run.Transcript;
}

TEST(SettingsDialogApply, ADriverInUseGetsNoWriteAndOkKeepsTheDialogOpen) {
    TManagerFixture system(1);
    // This knob makes the simulated card report that it cannot be reconfigured.
    system.SetKnob("Config", "Reconfigurable", "0");
    const auto run = system.Run(With(
        OpenDialog, {"click " + Dlg + "/chkSyncToWc", "click " + Dlg + "/btnOk", "dump " + Dlg}));
    // The error box must come before the dump, that is, during OK.
    EXPECT_TRUE(InOrder(run.Transcript, {DriverInUse, "dump " + Dlg})) << run.Transcript;
    EXPECT_EQ(run.Transcript.find("hide " + Dlg), std::string::npos);
    // Apply stays enabled and the edit stays in place, so the user can try again.
    EXPECT_FALSE(Has(DumpLine(run.Transcript, "btnApply"), "disabled"));
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "chkSyncToWc"), "checked"));
    EXPECT_TRUE(Written(system.Trace()).empty()) << system.Trace();
}

TEST(SettingsDialogApply, AFailedWriteShowsTheErrorAndApplyStaysEnabled) {
    TManagerFixture system(1);
    // This knob makes setconfig fail; the dialog shows the same box as a refused reconfiguration.
    system.SetKnob("Config", "SetconfigFails", "1");
    const auto run = system.Run(With(OpenDialog, {"click " + Dlg + "/chkSyncToWc",
                                                  "click " + Dlg + "/btnApply", "dump " + Dlg}));
    EXPECT_TRUE(InOrder(run.Transcript, {DriverInUse, "dump " + Dlg})) << run.Transcript;
    EXPECT_FALSE(Has(DumpLine(run.Transcript, "btnApply"), "disabled"));
    // The card's trace logs the refused write.
    EXPECT_NE(system.Trace().find("config setconfig refused"), std::string::npos);
}

TEST(SettingsDialogApply, OkWithoutEditsWritesTheRecordAndClosesTheDialog) {
    TManagerFixture system(2);
    // Two cards, but only card 1's dialog is opened and closed.
    const auto run = system.Run(With(OpenDialog, {"click " + Dlg + "/btnOk", "dump Vexlor"}));
    const auto read = Read(system.Trace());
    const auto written = Written(system.Trace());
    ASSERT_EQ(written.size(), 1u) << system.Trace();
    // Without edits, OK writes exactly the record read at opening.
    EXPECT_EQ(written[0], read.at(0));
    // OK hides the dialog and then destroys it.
    EXPECT_TRUE(InOrder(run.Transcript, {"show " + Dlg, "hide " + Dlg, "destroy " + Dlg}))
        << run.Transcript;
    EXPECT_FALSE(Has(DumpLine(run.Transcript, "chkSettings"), "checked"));
}

TEST(SettingsDialogOpening, AFailedReadOpensNothingAndTheBoxStaysChecked) {
    TManagerFixture system(1);
    // This knob kills getconfig, so the dialog never shows and chkSettings keeps the check it got
    // from the click.
    system.SetKnob("Config", "Die", "getconfig");
    const auto run = system.Run(With(OpenDialog, {"dump Vexlor"}));
    EXPECT_EQ(run.Transcript.find("show " + Dlg), std::string::npos) << run.Transcript;
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "chkSettings"), "checked"));
}

TEST(SettingsRemoval, AQueryForCard4MarksTheFirstWordOfTheRecord) {
    TManagerFixture system(4);
    // Only the main window is brought up, so the devicechange step alone causes the write.
    system.Run({"tray dblclick", "devicechange 8001 1 C41300"});
    const auto read = Read(system.Trace());
    const auto written = Written(system.Trace());
    ASSERT_EQ(written.size(), 1u) << system.Trace();
    // The expected record is the first read with bytes 0 to 3 set to FF, a first word of -1; every
    // other byte is unchanged.
    TBytes expected = read.at(0);
    for (std::size_t i = 0; i < 4; ++i)
        expected[i] = 0xFF;
    EXPECT_EQ(written[0], expected);
}

// A removal query while the ">>" chain has modal dialogs open ends their loops first: every
// dialog goes, innermost first, the removal is marked once and the program ends normally.
TEST(SettingsRemoval, AQueryDuringTheModalChainEndsTheDialogsAndTheProgram) {
    // Depth 2 opens cards 1 and 2 with one Next click; depth 4 takes three clicks.
    for (int depth : {2, 4}) {
        TManagerFixture system(4);
        std::vector<std::string> scenario = OpenDialog;
        for (int card = 1; card < depth; ++card)
            scenario.push_back("click " + Dialog(card) + "/btnNext");
        // The devicechange arrives while the innermost dialog's modal loop is running.
        scenario.push_back("devicechange 8001 1 C41000");
        const auto run = system.Run(scenario);
        EXPECT_EQ(run.ExitCode, 0) << run.Transcript;
        std::vector<std::string> order;
        // For depth 2 the expected order is destroy card 2, destroy card 1, exit 0.
        for (int card = depth; card >= 1; --card)
            order.push_back("destroy " + Dialog(card));
        order.push_back("exit 0");
        EXPECT_TRUE(InOrder(run.Transcript, order)) << run.Transcript;
        // The innermost dialog must be destroyed exactly once.
        EXPECT_EQ(Occurrences(run.Transcript, "destroy " + Dialog(depth)), 1u) << run.Transcript;
        const auto written = Written(system.Trace());
        ASSERT_EQ(written.size(), 1u) << system.Trace();
        // Only the first word is checked here: each of its four bytes is FF.
        EXPECT_EQ(TBytes(written[0].begin(), written[0].begin() + 4), TBytes(4, 0xFF));
    }
}

// --- Direct Sound and misc pages ---------------------------------------------------------------

// Changes the card's stored block before the manager runs (the trace starts afresh after it).
void StoreSettings(const TManagerFixture& system, int card,
                   const std::function<void(settings::CardSettingsBlock&)>& edit) {
    ::setenv("VEXLOR_WINDOWS", system.WindowsDir().c_str(), 1);
    // Edits the block at a 0-based index (0 is card 1, the dialog Dlg) and writes it back. An
    // ASSERT failure here returns from this helper only; gtest records it, but the calling test
    // goes on.
    settings::DriverSettingsRecord record;
    ASSERT_TRUE(settings::GetConfig(record));
    edit(record.Blocks.at(static_cast<std::size_t>(card)));
    ASSERT_TRUE(settings::SetConfig(record));
    // Removing trace.txt drops the getconfig and setconfig made here, so Read(...)[0] in a test is
    // the manager's own read.
    std::filesystem::remove(system.WindowsDir() / "SYSTEM" / "trace.txt");
}

// Offsets of the Direct Sound fields in a card's block, used as record offsets for card 1.
constexpr std::size_t DsLatency = 168;
constexpr std::size_t RestrictedRate = 172;
constexpr std::size_t RestrictedSampleBytes = 176;
constexpr std::size_t RestrictDevices = 180;
constexpr std::size_t RestrictedDevice = 184;
// Only a prefix, so Count matches this caption and icon whatever the text says.
const std::string RestartNotice = "messagebox caption=\"Vexlor Info\" icon=information";

TEST(SettingsDialogDirectSound, AStoredLatencyOf0MeansAutomaticWithTheBarDisabledAt60) {
    TManagerFixture system(1);
    // Page 2 of pgMain holds the Direct Sound controls.
    const auto run = system.Run(With(OpenDialog, {"select " + Dlg + "/pgMain 2", "dump " + Dlg}));
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "btnAutoLatency"), "checked")) << run.Transcript;
    const std::string bar = DumpLine(run.Transcript, "barLatency");
    // With the fixture's block as stored, the automatic choice is checked, and the bar is parked
    // at 60 and disabled.
    EXPECT_TRUE(Has(bar, "position=60") && Has(bar, "disabled")) << bar;
    EXPECT_NE(DumpLine(run.Transcript, "lbMs").find("caption=\"60\""), std::string::npos);
}

TEST(SettingsDialogDirectSound, AStoredLatencyOf150ShowsAndStores100) {
    TManagerFixture system(1);
    // A stored 150 shows as 100 on the bar and the label, and OK writes 100, not 150.
    StoreSettings(system, 0, [](settings::CardSettingsBlock& b) { b.DsLatency = 150; });
    const auto run = system.Run(With(OpenDialog, {"dump " + Dlg, "click " + Dlg + "/btnOk"}));
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "btnManLatency"), "checked")) << run.Transcript;
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "barLatency"), "position=100"));
    EXPECT_NE(DumpLine(run.Transcript, "lbMs").find("caption=\"100\""), std::string::npos);
    const auto written = Written(system.Trace());
    ASSERT_EQ(written.size(), 1u) << system.Trace();
    EXPECT_EQ(Word(written[0], DsLatency), 100);
}

TEST(SettingsDialogDirectSound, TheFormatRestrictionIsBothValuesOrNeither) {
    {
        TManagerFixture system(1);
        // Both values stored, rate 48000 and 1 byte per sample, so the restriction starts switched
        // on.
        StoreSettings(system, 0, [](settings::CardSettingsBlock& b) {
            b.RestrictedRate = 48000;
            b.RestrictedSampleBytes = 1;
        });
        // Clicking chkRestricted switches it off, and both words go to 0 together.
        system.Run(
            With(OpenDialog, {"select " + Dlg + "/pgMain 2", "click " + Dlg + "/chkRestricted",
                              "click " + Dlg + "/btnOk"}));
        const auto written = Written(system.Trace());
        ASSERT_EQ(written.size(), 1u) << system.Trace();
        EXPECT_EQ(Word(written[0], RestrictedRate), 0);
        EXPECT_EQ(Word(written[0], RestrictedSampleBytes), 0);
    }
    TManagerFixture system(1); // stored without a restriction
    // Switching it on with nothing stored writes the pair 44100 and 2 together.
    system.Run(With(OpenDialog, {"select " + Dlg + "/pgMain 2", "click " + Dlg + "/chkRestricted",
                                 "click " + Dlg + "/btnOk"}));
    const auto written = Written(system.Trace());
    ASSERT_EQ(written.size(), 1u) << system.Trace();
    EXPECT_EQ(Word(written[0], RestrictedRate), 44100);
    EXPECT_EQ(Word(written[0], RestrictedSampleBytes), 2);
}

TEST(SettingsDialogDirectSound, NoDeviceStoresMinus1AndTheRestartNoticeComesOncePerChange) {
    TManagerFixture system(1);
    // The device restriction is stored as on, with device 2.
    StoreSettings(system, 0, [](settings::CardSettingsBlock& b) {
        b.RestrictDevices = settings::FlagTrue;
        b.RestrictedDevice = 2;
    });
    // Apply after picking item 0, then again after toggling chkWriteIsPlayCursor, so the two
    // writes hold different changes.
    const auto run = system.Run(
        With(OpenDialog, {"select " + Dlg + "/pgMain 2", "select " + Dlg + "/boxDevices 0",
                          "click " + Dlg + "/btnApply", "click " + Dlg + "/chkWriteIsPlayCursor",
                          "click " + Dlg + "/btnApply"}));
    const auto written = Written(system.Trace());
    ASSERT_EQ(written.size(), 2u) << system.Trace();
    // Item 0 writes -1 as the device, while the restriction flag stays set.
    EXPECT_EQ(Word(written[0], RestrictedDevice), -1);
    EXPECT_NE(Word(written[0], RestrictDevices), 0);
    // Both Applies write, but the notice comes only once: the second Apply changed no device
    // setting.
    EXPECT_EQ(Count(run.Transcript, RestartNotice), 1u) << run.Transcript;
}

TEST(SettingsDialogDirectSound, SwitchingTheDeviceRestrictionOnAndOffShowsNoNotice) {
    TManagerFixture system(1);
    const auto run = system.Run(
        With(OpenDialog, {"select " + Dlg + "/pgMain 2", "click " + Dlg + "/chkRestrictedDev",
                          "click " + Dlg + "/chkRestrictedDev", "click " + Dlg + "/btnApply"}));
    // Switching on and back off still writes once on Apply, and no notice follows, since the
    // restriction ends as it began.
    EXPECT_EQ(Written(system.Trace()).size(), 1u) << system.Trace();
    EXPECT_EQ(Count(run.Transcript, RestartNotice), 0u) << run.Transcript;
}

TEST(SettingsDialogDirectSound, TheSecondCardListsItsOwnDevices) {
    TManagerFixture system(2);
    const std::string second = Dialog(2);
    const auto run = system.Run(With(
        OpenDialog, {"click " + Dlg + "/btnNext", "select " + second + "/pgMain 2",
                     "click " + second + "/chkRestrictedDev", "select " + second + "/boxDevices 1",
                     "dump " + second, "select " + second + "/boxDevices 2", "dump " + second,
                     "select " + second + "/boxDevices 3", "dump " + second,
                     "select " + second + "/boxDevices 6", "dump " + second}));
    std::vector<std::string> texts;
    // Each dump holds one boxDevices line. The select steps write "/boxDevices", with a slash in
    // front instead of a space, so only dump lines match; text + 6 skips past text=".
    for (auto at = run.Transcript.find(" boxDevices "); at != std::string::npos;
         at = run.Transcript.find(" boxDevices ", at + 1)) {
        const auto text = run.Transcript.find("text=\"", at);
        texts.push_back(
            run.Transcript.substr(text + 6, run.Transcript.find('"', text + 6) - text - 6));
    }
    // Items 1, 2, 3 and 6 in card 2's list, in the order they were picked.
    EXPECT_EQ(texts, (std::vector<std::string>{"Analog Playback II", "Digital Playback II",
                                               "ADAT Playback 9-10", "ADAT Playback 15-16"}))
        << run.Transcript;
}

TEST(SettingsDialogMisc, TheSwitchesAreInvertedAndInfoLeavesApplyAlone) {
    TManagerFixture system(1);
    // Apply without edits, then Info on page 3 and its OK, a dump, and finally chkNoMsgRate with
    // Apply again.
    const auto run = system.Run(
        With(OpenDialog, {"click " + Dlg + "/btnApply", "select " + Dlg + "/pgMain 3",
                          "click " + Dlg + "/btnInfo", "click Info/OKButton", "dump " + Dlg,
                          "click " + Dlg + "/chkNoMsgRate", "click " + Dlg + "/btnApply"}));
    EXPECT_TRUE(InOrder(run.Transcript, {"show \"Info\"", "hide \"Info\"", "dump " + Dlg}))
        << run.Transcript;
    // Apply stays disabled after the first Apply, and the about box did not enable it.
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "btnApply"), "disabled"));
    const auto written = Written(system.Trace());
    // Both Applies write, the first one with nothing changed.
    ASSERT_EQ(written.size(), 2u) << system.Trace();
    EXPECT_NE(Word(written[0], 28), 0); // messages about rate conflicts on, as stored
    // Clicking chkNoMsgRate clears word 28, the inverse of the box, while word 32 stays as it was.
    EXPECT_EQ(Word(written[1], 28), 0);
    EXPECT_EQ(Word(written[1], 32), Word(written[0], 32));
}

// The about box opens from every dialog of the chain, also while a modal one is up.
TEST(SettingsDialogMisc, InfoOpensFromTheNextCardsDialog) {
    TManagerFixture system(2);
    const auto run = system.Run(
        With(OpenDialog, {"click " + Dlg + "/btnNext", "select " + Dialog(2) + "/pgMain 3",
                          "click " + Dialog(2) + "/btnInfo", "click Info/OKButton",
                          "close " + Dialog(2), "close " + Dlg}));
    EXPECT_TRUE(InOrder(run.Transcript, {"show " + Dialog(2), "show \"Info\"", "hide \"Info\"",
                                         "hide " + Dialog(2)}))
        << run.Transcript;
    // No error box appears anywhere in the run.
    EXPECT_EQ(run.Transcript.find("messagebox"), std::string::npos) << run.Transcript;
}

// The dialog's keyboard: Alt with an underlined letter, arrows within a radio group.
TEST(SettingsDialogKeyboard, UnderlinedLettersAndArrowsWorkTheDialog) {
    TManagerFixture system(1);
    // The last accelerator is given in lower case, and the one write must still come from this key
    // sequence.
    const auto run =
        system.Run(With(OpenDialog, {"select " + Dlg + "/pgMain 2", "key " + Dlg + " Alt+O",
                                     "key " + Dlg + " Alt+L", "key " + Dlg + " Down", "dump " + Dlg,
                                     "key " + Dlg + " alt+b"}));
    // The manual latency choice ends up checked and holds the focus.
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "btnManLatency"), "checked"));
    EXPECT_TRUE(Has(DumpLine(run.Transcript, "btnManLatency"), "focused"));
    const auto read = Read(system.Trace());
    const auto written = Written(system.Trace());
    ASSERT_FALSE(read.empty());
    ASSERT_EQ(written.size(), 1u) << run.Transcript;
    constexpr std::size_t WriteIsPlayCursor = 164;
    // The flag is written as the inverse of what was read, whichever way it was stored.
    EXPECT_EQ(Word(written[0], WriteIsPlayCursor) == 0, Word(read[0], WriteIsPlayCursor) != 0);
    // A manual latency writes a nonzero value, where automatic stores 0.
    EXPECT_NE(Word(written[0], DsLatency), 0);
}

} // namespace
