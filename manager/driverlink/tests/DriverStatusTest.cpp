/*
 * Tests how driver status codes become message boxes and message texts, in German and in English.
 * StatusTable gives, for each code with a defined text, the expected body, caption and icon.
 * ShownForCard2 adds the prefix that each form puts before that body. TRecordingUserHost captures
 * the boxes that ReportDriverStatus and ReportStartupState show, so each check counts and compares
 * boxes instead of showing them. The language is global state, so the English fixture selects
 * English for each test and returns to German when the test ends, and the German tests keep their
 * expectations.
 */
#include "driverlink/DriverStatus.h"

#include "GermanWords.h"
#include "language/Language.h"
#include "platform/win/recordinghost.h"

#include <gtest/gtest.h>

#include <climits>

namespace driverlink {
namespace {

// Records the message boxes of one test.
class TRecordingUserHost : public win::TRecordingUserHost {
public:
    // Registering in the constructor and clearing in the destructor keeps the global host pointing
    // at this recorder for exactly its lifetime, so no later box reaches a destroyed object.
    TRecordingUserHost() { win::SetUserHost(this); }
    ~TRecordingUserHost() override { win::SetUserHost(nullptr); }
    // A copy would register and then clear the same global host a second time, so copying is
    // forbidden.
    TRecordingUserHost(const TRecordingUserHost&) = delete;
    TRecordingUserHost& operator=(const TRecordingUserHost&) = delete;
};

const std::string CRLF = "\r\n";
const std::string NoAudio = "Keine Audiofunktionen auf diesem Gerät verfügbar.";
// The space before the CRLF belongs to the expected text; the comparison is exact, so dropping it
// would fail every case built on DriverInit.
const std::string DriverInit = "Der Vexlor Treiber konnte nicht initialisiert werden. \r\n";
const std::string Fehler = "Vexlor Fehler";
const std::string Init = "Vexlor Initialisierungsfehler";
const std::string Warnung = "Vexlor Warnung";
// The icon flags are ORed with MB_OK when a box's type is compared.
constexpr win::UINT Err = win::MB_ICONERROR;
constexpr win::UINT Info = win::MB_ICONINFORMATION;

// One expected report: Text is the body before any form prefix, and ShownForCard2 builds from it
// the full text for card 2.
struct StatusCase {
    std::int32_t Code;
    char Form; // 'A' plain, 'B' card, 'C' device, 'D' device and rates
    std::string Text;
    std::string Caption;
    win::UINT Icon;
};

// The codes left out (-9 to -16, -32 to -48, -50) are checked elsewhere, as undefined or as
// silent. The 'D' texts keep %s and %d because ReportDriverStatus passes no device details.
const std::vector<StatusCase> StatusTable = {
    {-1, 'A', DriverInit + "Nicht genügend Speicher verfügbar.\r\n" + NoAudio, Fehler, Err},
    {-2, 'B', "Fehler beim Lesen der Datei RBT Datei.", Fehler, Err},
    {-3, 'B',
     "Die passende .RBT Datei konnte nicht im Systemverzeichnis von Windows gefunden "
     "werden.\r\n" +
         NoAudio,
     Fehler, Err},
    {-4, 'B', DriverInit + "Fehlende Timerresourcen im Windows System.\r\n" + NoAudio, Fehler, Err},
    {-5, 'C',
     "Das Aktivieren dieses Gerätes macht eine Reinitialisierung der Hardware notwendig.\r\nDies "
     "ist derzeit nicht möglich, da andere Geräte der Karte arbeiten.",
     Fehler, Err},
    {-6, 'A',
     "Die Einstellungen des Vexlor Treibers können derzeit nicht geändert werden.\r\nBeenden Sie "
     "erst alle Anwendungen, welche die Vexlor verwenden.",
     Fehler, Err},
    {-7, 'A', DriverInit + "Fehler beim Lesen der Systemregistrierung.\r\n" + NoAudio, Fehler, Err},
    {-8, 'A', DriverInit + "Sorry, interner Zeigerfehler.\r\n" + NoAudio, Fehler, Err},
    {-17, 'A', DriverInit + "Das Modul Vexlor.VXD wurde nicht geladen.\r\n" + NoAudio, Init, Err},
    {-18, 'A', DriverInit + "Kernel Driver Device konnte nicht geöffnet werden.\r\n" + NoAudio,
     Init, Err},
    {-19, 'A', DriverInit + "Kernel Audio Devices konnten nicht geöffnet werden.\r\n" + NoAudio,
     Init, Err},
    {-20, 'A', "Fehler beim Erzeugen eines Kernel Ereignisobjects.\r\n" + NoAudio, Init, Err},
    {-21, 'B', "Die Playcounter der Vexlor ließen sich nicht zurücksetzen. \r\n" + NoAudio, Init,
     Err},
    {-22, 'B', "Die Playcounter der Vexlor laufen nicht. \r\n" + NoAudio, Init, Err},
    {-23, 'B', "Die Recordcounter der Vexlor ließen sich nicht zurücksetzen. \r\n" + NoAudio, Init,
     Err},
    {-24, 'B', "Die Recordcounter der Vexlor laufen nicht. \r\n" + NoAudio, Init, Err},
    {-25, 'B', "IRQ konnte nicht belegt werden.\r\n" + NoAudio, Init, Err},
    {-26, 'B', "Der Interrupt Request der Hardware bleibt unerkannt.\r\n" + NoAudio, Init, Err},
    {-27, 'A', DriverInit + "Falsche Version des Moduls Vexlor.VXD\r\n" + NoAudio, Init, Err},
    {-28, 'B', "DirectSound Modul konnte nicht initialisiert werden.\r\n" + NoAudio, Init, Err},
    {-29, 'B', "Midi Modul konnte nicht initialisiert werden.\r\n" + NoAudio, Init, Err},
    {-30, 'B', "Fpga konnte nicht initialisiert werden.\r\n" + NoAudio, Init, Err},
    {-31, 'B', "Kartenspeicher fehlerhaft.\r\n" + NoAudio, Init, Err},
    {-49, 'C', "Fehler bei I/O Operation mit Kernel.", Fehler, Err},
    {-51, 'D',
     "Das Gerät \"%s\" kann momentan nicht mit der Samplerate %d Hz geöffnet werden.\r\nDer "
     "angeschlossene Clock Generator wird bereits durch ein anderes Gerät mit der Samplerate %d "
     "Hz betrieben.",
     Fehler, Err},
    {-52, 'D',
     "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz stimmt nicht mit der des "
     "angeschlossenen und Clock Generators (%d Hz) überein.",
     Warnung, Info},
    {-53, 'D',
     "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz kann nicht bereitgestellt "
     "werden.\r\nDie Vexlor Hardware konnte sich nicht auf den externen Clock einstellen (No "
     "Lock).",
     Warnung, Info},
    {-54, 'D',
     "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz kann nicht bereitgestellt "
     "werden.\r\nDer externe Clock entspricht einer Samplerate von %d Hz.",
     Warnung, Info},
    {-55, 'C',
     "Gleichzeitiger Betrieb von ADAT/ADAT Monitoring/ADAT Sync und Digital/Digital "
     "Monitoring/Digital Sync nicht möglich.",
     Fehler, Err},
    {-56, 'C', "Fehler beim Erzeugen eines Threads.", Fehler, Err},
    {-57, 'C', "Fehler beim Erzeugen eines Kernel Ereignisobjects.\r\n" + NoAudio, Init, Err},
    {-58, 'C', "Fehler beim Öffnen eines Kernel Ereignisobjekts.", Init, Err},
    {-59, 'C', "Fehler beim Warten auf Ereignisobjekt.", Init, Err},
    {-60, 'C', "Adat-Monitoring ist aktiv.", Fehler, Err},
    {-61, 'D', "Sorry, Interner Fehler: Diese Fehlermeldung (NoRwP) dürfte nie erscheinen.", Fehler,
     Err},
};

// The text a report without device details shows for card 2.
std::string ShownForCard2(const StatusCase& c) {
    // Form decides the prefix. Example: -30 is 'B', so card 2 shows "Die Hardware der Vexlor Karte
    // #2 konnte nicht initialisiert werden. \r\n" followed by "Fpga konnte nicht initialisiert
    // werden.\r\n" and NoAudio.
    switch (c.Form) {
    case 'B':
        return "Die Hardware der Vexlor Karte #2 konnte nicht initialisiert werden. \r\n" + c.Text;
    case 'C':
        // Without device details the quoted name is empty, which leaves two spaces after "Gerät".
        // The body is followed by CRLF and NoAudio.
        return "Das Gerät  konnte nicht geöffnet werden. \r\n" + c.Text + CRLF + NoAudio;
    default:
        // 'A' and 'D' texts are shown as the table holds them, placeholders included.
        return c.Text;
    }
}

// Each code gets a fresh host, so the box count is one per code and does not add up across codes.
// A true result means a box was shown, and the box has no owner window.
TEST(DriverStatus, EveryCodeShowsItsTextCaptionAndIcon) {
    for (const StatusCase& c : StatusTable) {
        TRecordingUserHost host;
        EXPECT_TRUE(ReportDriverStatus(2, c.Code)) << c.Code;
        ASSERT_EQ(host.MessageBoxes().size(), 1u) << c.Code;
        EXPECT_EQ(host.MessageBoxes()[0].FText, ShownForCard2(c)) << c.Code;
        EXPECT_EQ(host.MessageBoxes()[0].FCaption, c.Caption) << c.Code;
        EXPECT_EQ(host.MessageBoxes()[0].FType, win::MB_OK | c.Icon) << c.Code;
        EXPECT_EQ(host.MessageBoxes()[0].FOwner, nullptr);
    }
}

// One host serves all three codes because none of them may add a box. 1 and 0 report nothing, and
// -50 is silent as well.
TEST(DriverStatus, ReadyNoReportAndMinus50ShowNothing) {
    TRecordingUserHost host;
    for (std::int32_t code : {1, 0, -50}) {
        EXPECT_FALSE(ReportDriverStatus(1, code)) << code;
    }
    EXPECT_TRUE(host.MessageBoxes().empty());
}

// Codes in the table's gaps, just past its ends and at both int extremes fall back to one English
// text and caption, even with German in use.
TEST(DriverStatus, CodesOutsideTheTableAreUndefined) {
    for (std::int32_t code : {2, 5, -9, -16, -32, -48, -62, INT_MIN, INT_MAX}) {
        TRecordingUserHost host;
        EXPECT_TRUE(ReportDriverStatus(1, code)) << code;
        ASSERT_EQ(host.MessageBoxes().size(), 1u);
        EXPECT_EQ(host.MessageBoxes()[0].FText, "Undefined ErrId");
        EXPECT_EQ(host.MessageBoxes()[0].FCaption, "Internal Error");
        EXPECT_EQ(host.MessageBoxes()[0].FType, win::MB_OK | win::MB_ICONERROR);
    }
}

// The name is 70 characters long, and only its first 64 appear between the quotes. The case also
// shows that form 'C' with details quotes the name and appends CRLF and NoAudio.
TEST(DriverStatus, DeviceFormQuotesAtMost64CharactersOfTheName) {
    const std::string longName(70, 'x');
    const auto shown = StatusMessage(0, -60, DeviceOpenInfo{longName, 44100, 48000});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Text, "Das Gerät \"" + longName.substr(0, 64) +
                               "\" konnte nicht geöffnet werden. \r\nAdat-Monitoring ist aktiv."
                               "\r\n" +
                               NoAudio);
}

// The name holds %d and %s and must be inserted literally, not read as a format. -53 has only one
// rate placeholder, so the 48000 goes unused there.
TEST(DriverStatus, RatesFormFillsNameAndRatesWithoutReadingThemAsFormat) {
    const DeviceOpenInfo info{"Vexlor %d Analog %s", 44100, 48000};
    EXPECT_EQ(StatusMessage(1, -52, info)->Text,
              "Die für das Gerät \"Vexlor %d Analog %s\" geforderte Samplerate von 44100 Hz "
              "stimmt nicht mit der des angeschlossenen und Clock Generators (48000 Hz) überein.");
    EXPECT_EQ(StatusMessage(1, -53, info)->Text,
              "Die für das Gerät \"Vexlor %d Analog %s\" geforderte Samplerate von 44100 Hz kann "
              "nicht bereitgestellt werden.\r\nDie Vexlor Hardware konnte sich nicht auf den "
              "externen Clock einstellen (No Lock).");
}

// The boxes of a startup report: each box's text begins with the expected start.
struct StartupCase {
    // Names the case in failure output.
    const char* Name;
    // The overall code and then the card codes. In these cases the first card code is shown as
    // card #1: {-30, 1, 0, 0} gives a Card1 box.
    DriverStatusRecord Record;
    // One expected beginning per box, in the order the boxes appear; an empty list means no box at
    // all.
    std::vector<std::string> Starts;
};

// These prefixes end before the rest of the sentence, because the check compares only the start of
// each box's text.
const std::string Card0 = "Die Hardware der Vexlor Karte #0 ";
const std::string Card1 = "Die Hardware der Vexlor Karte #1 ";
const std::string Card3 = "Die Hardware der Vexlor Karte #3 ";

// The cases fix these rules. The overall code is reported as card #0 unless it equals card 1's
// code, which is then shown once. Cards are read until the first 0. -27 ends the report after the
// overall box, and -17 and -50 show nothing.
TEST(DriverStatus, StartupReportsOverallThenCardsUpToTheFirstMissingCard) {
    const std::vector<StartupCase> cases = {
        {"all ready", {1, {1, 1, 0, 0}}, {}},
        {"same failure overall and card 1 shown once", {-3, {-3, 0, 0, 0}}, {Card1}},
        {"overall failure with a ready card 1", {-3, {1, 0, 0, 0}}, {Card0}},
        {"list ends at the first 0", {1, {1, 0, -30, -30}}, {}},
        {"cards in order", {1, {1, -2, -31, 0}}, {"Die Hardware der Vexlor Karte #2 ", Card3}},
        {"overall and card differ", {-1, {-30, 1, 0, 0}}, {DriverInit, Card1}},
        {"wrong VXD version stops after the overall report", {-27, {-30, -30, 0, 0}}, {DriverInit}},
        {"VXD not loaded shows nothing", {-17, {-30, -30, 0, 0}}, {}},
        {"no report at -50", {-50, {-50, 0, 0, 0}}, {}},
        {"rates code unfilled", {1, {-51, 0, 0, 0}}, {"Das Gerät \"%s\" kann momentan"}},
        {"undefined code", {5, {1, 0, 0, 0}}, {"Undefined ErrId"}},
    };
    // Each case gets a fresh host, so the boxes of one case never count toward the next.
    for (const StartupCase& c : cases) {
        TRecordingUserHost host;
        ReportStartupState(c.Record);
        // The count is asserted first so that the indexing below stays within the recorded boxes.
        ASSERT_EQ(host.MessageBoxes().size(), c.Starts.size()) << c.Name;
        for (std::size_t i = 0; i < c.Starts.size(); ++i) {
            EXPECT_TRUE(host.MessageBoxes()[i].FText.starts_with(c.Starts[i]))
                << c.Name << ": " << host.MessageBoxes()[i].FText;
        }
    }
}

// The same codes in English: each text and caption comes from the catalog, shaped by the same
// forms, with the placeholders in the same order.
class DriverStatusInEnglish : public ::testing::Test {
protected:
    // The check uses EXPECT_TRUE, so a missing English catalog fails the test instead of the test
    // going on silently in German. The destructor selects German again whatever happened.
    DriverStatusInEnglish() { EXPECT_TRUE(language::Select("English")); }
    ~DriverStatusInEnglish() override { language::Select(language::German); }
};

// Each code is tried both without and with device details. The texts must contain no German words,
// the caption must keep "Vexlor ", and the icon must match the German one.
TEST_F(DriverStatusInEnglish, EveryCodeShowsEnglishTextAndCaptionWithItsIcon) {
    const DeviceOpenInfo info{"Analog Playback II", 44100, 48000};
    for (const StatusCase& c : StatusTable) {
        // The first element is an empty optional and the second holds info, so both shapes of
        // every form are covered.
        for (const auto& details : {std::optional<DeviceOpenInfo>(), std::optional(info)}) {
            const auto shown = StatusMessage(2, c.Code, details);
            ASSERT_TRUE(shown) << c.Code;
            EXPECT_TRUE(language::test::HasNoGerman(shown->Text)) << c.Code;
            EXPECT_TRUE(language::test::HasNoGerman(shown->Caption)) << c.Code;
            EXPECT_NE(shown->Caption.find("Vexlor "), std::string::npos) << c.Code;
            EXPECT_EQ(shown->Icon, c.Icon) << c.Code;
        }
    }
}

// Exact English texts for each form. Without details, -60 leaves a double space and -54 keeps its
// placeholders, as in German. 5 gives the same undefined text and caption in both languages.
TEST_F(DriverStatusInEnglish, TheFormsShapeTheEnglishTexts) {
    const std::string noAudio = "\r\nNo audio functions available on this device.";
    const DeviceOpenInfo info{"ADAT Playback 1-2", 44100, 48000};
    struct Case {
        std::int32_t Code;
        std::optional<DeviceOpenInfo> Details;
        std::string Text;
        std::string Caption;
    };
    const Case cases[] = {
        {-1, std::nullopt,
         "The Vexlor driver could not be initialized. \r\nNot enough memory available." + noAudio,
         "Vexlor Error"},
        {-30, std::nullopt,
         "The hardware of Vexlor card #2 could not be initialized. \r\nThe FPGA could not be "
         "initialized." +
             noAudio,
         "Vexlor Initialization Error"},
        {-60, std::nullopt,
         "The device  could not be opened. \r\nADAT monitoring is active." + noAudio,
         "Vexlor Error"},
        {-60, info,
         "The device \"ADAT Playback 1-2\" could not be opened. \r\nADAT monitoring is active." +
             noAudio,
         "Vexlor Error"},
        {-52, info,
         "The sample rate that the device \"ADAT Playback 1-2\" requests, 44100 Hz, does not "
         "match that of the connected clock generator (48000 Hz).",
         "Vexlor Warning"},
        {-54, std::nullopt,
         "The sample rate that the device \"%s\" requests, %d Hz, cannot be provided.\r\nThe "
         "external clock corresponds to a sample rate of %d Hz.",
         "Vexlor Warning"},
        {5, std::nullopt, "Undefined ErrId", "Internal Error"},
    };
    // StatusMessage is called directly here, so no host is needed; the result carries Text and
    // Caption.
    for (const Case& c : cases) {
        const auto shown = StatusMessage(2, c.Code, c.Details);
        ASSERT_TRUE(shown) << c.Code;
        EXPECT_EQ(shown->Text, c.Text) << c.Code;
        EXPECT_EQ(shown->Caption, c.Caption) << c.Code;
    }
}

} // namespace
} // namespace driverlink
