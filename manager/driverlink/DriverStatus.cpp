/*
 * Turns the driver's status codes into message box text and shows it. Each code is looked up in a
 * static table of rows giving caption, icon, one or two catalog lines and two shaping choices. The
 * frame adds fixed lines around the row's lines. The form adds a card or device header, or fills
 * the device name and rates into the text. StatusMessage builds a request without showing it,
 * ReportDriverStatus shows it, and ReportStartupState walks a getstates record to report the
 * overall state and each card until the first empty slot.
 */
#include "DriverStatus.h"

#include "language/Language.h"
#include "platform/win/user.h"

#include <string_view>
#include <vector>

namespace driverlink {

namespace {

// How a code's text is shaped into the text shown.
enum class TextForm {
    Plain,          // the text alone
    Card,           // the card's initialisation failure, then the text
    Device,         // the device that could not be opened, the text, "no audio functions"
    DeviceAndRates, // the text filled with the device name and two rates
};

// A code's text as lines (joined by CRLF); a frame adds lines of its own around them.
enum class Frame {
    None,
    DriverFailure, // "the driver could not be initialised", the lines, "no audio functions"
    WithoutAudio,  // the lines, "no audio functions"
};

// The text is one or two lines, German; each line is looked up in the catalog.
struct StatusRow {
    // Matched exactly by RowOf against the driver's status; the table holds each code once, so the
    // first match found is the only one.
    std::int32_t Code;
    TextForm Form;
    Frame Around;
    // Caption and lines hold catalog ids; Text turns them into the language in use only when a
    // message is built, so the table itself never depends on the language.
    const char* Caption;
    // Combined with MB_OK by ReportDriverStatus.
    win::UINT Icon;
    const char* Line1;
    // nullptr for a one-line text; RowText then adds no line break for it.
    const char* Line2 = nullptr;
};

using language::Text;
using language::TextId;

// Message box lines are separated by carriage return and line feed.
const std::string CRLF = "\r\n";
const char* const NoAudio = TextId("Keine Audiofunktionen auf diesem Gerät verfügbar.");
const char* const DriverInitFailed =
    TextId("Der Vexlor Treiber konnte nicht initialisiert werden. ");

const char* const ErrorCaption = TextId("Vexlor Fehler");
const char* const InitCaption = TextId("Vexlor Initialisierungsfehler");
const char* const WarningCaption = TextId("Vexlor Warnung");
constexpr win::UINT Error = win::MB_ICONERROR;
constexpr win::UINT Information = win::MB_ICONINFORMATION;

// A function-local static, built on the first call and kept for the program's life, so RowOf can
// hand out references into it.
const std::vector<StatusRow>& StatusRows() {
    using enum TextForm;
    using enum Frame;
    static const std::vector<StatusRow> rows = {
        {-1, Plain, DriverFailure, ErrorCaption, Error,
         TextId("Nicht genügend Speicher verfügbar.")},
        {-2, Card, None, ErrorCaption, Error, TextId("Fehler beim Lesen der Datei RBT Datei.")},
        {-3, Card, WithoutAudio, ErrorCaption, Error,
         TextId("Die passende .RBT Datei konnte nicht im Systemverzeichnis von Windows gefunden "
                "werden.")},
        {-4, Card, DriverFailure, ErrorCaption, Error,
         TextId("Fehlende Timerresourcen im Windows System.")},
        {-5, Device, None, ErrorCaption, Error,
         TextId(
             "Das Aktivieren dieses Gerätes macht eine Reinitialisierung der Hardware notwendig."),
         TextId("Dies ist derzeit nicht möglich, da andere Geräte der Karte arbeiten.")},
        {-6, Plain, None, ErrorCaption, Error,
         TextId("Die Einstellungen des Vexlor Treibers können derzeit nicht geändert werden."),
         TextId("Beenden Sie erst alle Anwendungen, welche die Vexlor verwenden.")},
        {-7, Plain, DriverFailure, ErrorCaption, Error,
         TextId("Fehler beim Lesen der Systemregistrierung.")},
        {-8, Plain, DriverFailure, ErrorCaption, Error, TextId("Sorry, interner Zeigerfehler.")},
        {-17, Plain, DriverFailure, InitCaption, Error,
         TextId("Das Modul Vexlor.VXD wurde nicht geladen.")},
        {-18, Plain, DriverFailure, InitCaption, Error,
         TextId("Kernel Driver Device konnte nicht geöffnet werden.")},
        {-19, Plain, DriverFailure, InitCaption, Error,
         TextId("Kernel Audio Devices konnten nicht geöffnet werden.")},
        {-20, Plain, WithoutAudio, InitCaption, Error,
         TextId("Fehler beim Erzeugen eines Kernel Ereignisobjects.")},
        {-21, Card, WithoutAudio, InitCaption, Error,
         TextId("Die Playcounter der Vexlor ließen sich nicht zurücksetzen. ")},
        {-22, Card, WithoutAudio, InitCaption, Error,
         TextId("Die Playcounter der Vexlor laufen nicht. ")},
        {-23, Card, WithoutAudio, InitCaption, Error,
         TextId("Die Recordcounter der Vexlor ließen sich nicht zurücksetzen. ")},
        {-24, Card, WithoutAudio, InitCaption, Error,
         TextId("Die Recordcounter der Vexlor laufen nicht. ")},
        {-25, Card, WithoutAudio, InitCaption, Error, TextId("IRQ konnte nicht belegt werden.")},
        {-26, Card, WithoutAudio, InitCaption, Error,
         TextId("Der Interrupt Request der Hardware bleibt unerkannt.")},
        {-27, Plain, DriverFailure, InitCaption, Error,
         TextId("Falsche Version des Moduls Vexlor.VXD")},
        {-28, Card, WithoutAudio, InitCaption, Error,
         TextId("DirectSound Modul konnte nicht initialisiert werden.")},
        {-29, Card, WithoutAudio, InitCaption, Error,
         TextId("Midi Modul konnte nicht initialisiert werden.")},
        {-30, Card, WithoutAudio, InitCaption, Error,
         TextId("Fpga konnte nicht initialisiert werden.")},
        {-31, Card, WithoutAudio, InitCaption, Error, TextId("Kartenspeicher fehlerhaft.")},
        {-49, Device, None, ErrorCaption, Error, TextId("Fehler bei I/O Operation mit Kernel.")},
        {-51, DeviceAndRates, None, ErrorCaption, Error,
         TextId("Das Gerät \"%s\" kann momentan nicht mit der Samplerate %d Hz geöffnet werden."),
         TextId("Der angeschlossene Clock Generator wird bereits durch ein anderes Gerät mit der "
                "Samplerate %d Hz betrieben.")},
        {-52, DeviceAndRates, None, WarningCaption, Information,
         TextId("Die für das Gerät \"%s\" geforderte Samplerate von %d Hz stimmt nicht mit der des "
                "angeschlossenen und Clock Generators (%d Hz) überein.")},
        {-53, DeviceAndRates, None, WarningCaption, Information,
         TextId("Die für das Gerät \"%s\" geforderte Samplerate von %d Hz kann nicht "
                "bereitgestellt werden."),
         TextId(
             "Die Vexlor Hardware konnte sich nicht auf den externen Clock einstellen (No Lock).")},
        {-54, DeviceAndRates, None, WarningCaption, Information,
         TextId("Die für das Gerät \"%s\" geforderte Samplerate von %d Hz kann nicht "
                "bereitgestellt werden."),
         TextId("Der externe Clock entspricht einer Samplerate von %d Hz.")},
        {-55, Device, None, ErrorCaption, Error,
         TextId("Gleichzeitiger Betrieb von ADAT/ADAT Monitoring/ADAT Sync und Digital/Digital "
                "Monitoring/Digital Sync nicht möglich.")},
        {-56, Device, None, ErrorCaption, Error, TextId("Fehler beim Erzeugen eines Threads.")},
        {-57, Device, WithoutAudio, InitCaption, Error,
         TextId("Fehler beim Erzeugen eines Kernel Ereignisobjects.")},
        {-58, Device, None, InitCaption, Error,
         TextId("Fehler beim Öffnen eines Kernel Ereignisobjekts.")},
        {-59, Device, None, InitCaption, Error, TextId("Fehler beim Warten auf Ereignisobjekt.")},
        {-60, Device, None, ErrorCaption, Error, TextId("Adat-Monitoring ist aktiv.")},
        {-61, DeviceAndRates, None, ErrorCaption, Error,
         TextId("Sorry, Interner Fehler: Diese Fehlermeldung (NoRwP) dürfte nie erscheinen.")},
    };
    return rows;
}

// Codes outside the table; its texts are English in every language.
const StatusRow& UndefinedRow() {
    using enum TextForm;
    using enum Frame;
    // The code 0 here is never compared: RowOf returns this row only after the table search fails,
    // and StatusMessage filters out 0 before any lookup.
    static const StatusRow row{0, Plain, None, "Internal Error", Error, "Undefined ErrId"};
    return row;
}

// Linear search in table order. A code the table lacks, for example -9 or any positive code other
// than 1, falls back to the undefined row.
const StatusRow& RowOf(std::int32_t status) {
    for (const StatusRow& row : StatusRows()) {
        if (row.Code == status) {
            return row;
        }
    }
    return UndefinedRow();
}

// Fills "%s" with the name and the first and second "%d" with the two numbers. The pieces
// are inserted as they are, never read as a format.
std::string Fill(std::string_view format, const std::string& name,
                 const std::vector<std::string>& numbers) {
    // Counts the numbers already inserted; once both are used, any further "%d" is copied as plain
    // text.
    std::size_t numbersUsed = 0;
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::string_view rest = format.substr(i);
        if (rest.starts_with("%s")) {
            text += name;
            // Skips the placeholder's letter; a "%" before any other character is copied
            // unchanged. For example, "rate %d Hz" with the number "44100" gives "rate 44100 Hz".
            ++i;
        } else if (rest.starts_with("%d") && numbersUsed < numbers.size()) {
            text += numbers[numbersUsed++];
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

// The row's lines in the language in use, joined, with the lines of its frame.
std::string RowText(const StatusRow& row) {
    // The DriverFailure frame opens with the initialisation-failure line; both frames other than
    // None close with the no-audio line added below.
    std::string text = row.Around == Frame::DriverFailure ? Text(DriverInitFailed) + CRLF : "";
    text += Text(row.Line1);
    if (row.Line2)
        text += CRLF + Text(row.Line2);
    if (row.Around != Frame::None)
        text += CRLF + Text(NoAudio);
    return text;
}

// Builds the row's text first, then adds the header of the row's form or fills in its
// placeholders.
std::string ShapeText(const StatusRow& row, int card, const std::optional<DeviceOpenInfo>& info) {
    const std::string text = RowText(row);
    switch (row.Form) {
    case TextForm::Plain:
        return text;
    case TextForm::Card:
        // The header's only placeholder is a number, so the card goes in as text: card 3 gives
        // "#3". The empty name is unused because the header has no "%s".
        return Fill(Text("Die Hardware der Vexlor Karte #%d konnte nicht initialisiert werden. "),
                    "", {std::to_string(card)}) +
               CRLF + text;
    case TextForm::Device: {
        // The name is cut to 64 characters and quoted; without device info the "%s" becomes empty.
        // The no-audio line is always appended after the text.
        const std::string name = info ? "\"" + info->DeviceName.substr(0, 64) + "\"" : "";
        return Fill(Text("Das Gerät %s konnte nicht geöffnet werden. "), name, {}) + CRLF + text +
               CRLF + Text(NoAudio);
    }
    case TextForm::DeviceAndRates:
        return info ? Fill(text, info->DeviceName,
                           {std::to_string(info->RequestedRate), std::to_string(info->ClockRate)})
                    : text;
    }
    // Reached only for a form value outside the four named ones.
    return text;
}

} // namespace

std::optional<ShowMessageRequest> StatusMessage(int card, std::int32_t status,
                                                const std::optional<DeviceOpenInfo>& info) {
    // 1 is ready and 0 is an empty card slot; these and -50 produce no message.
    if (status == 1 || status == 0 || status == -50) {
        return std::nullopt;
    }
    const StatusRow& row = RowOf(status);
    return ShowMessageRequest{ShapeText(row, card, info), Text(row.Caption), row.Icon};
}

// Shows a modal box with no owner window and returns true only when it was shown; the call returns
// after the user closes the box.
bool ReportDriverStatus(int card, std::int32_t status, const std::optional<DeviceOpenInfo>& info) {
    const std::optional<ShowMessageRequest> message = StatusMessage(card, status, info);
    if (!message) {
        return false;
    }
    win::MessageBoxA(nullptr, message->Text.c_str(), message->Caption.c_str(),
                     win::MB_OK | message->Icon);
    return true;
}

void ReportStartupState(const DriverStatusRecord& record) {
    constexpr std::int32_t WrongVxdVersion = -27;
    constexpr std::int32_t VxdNotLoaded = -17;
    const std::int32_t overall = record.OverallStatus;
    // A wrong module version is the only report; the cards are not examined.
    if (overall == WrongVxdVersion) {
        ReportDriverStatus(0, overall);
        return;
    }
    // When the module is not loaded, nothing at all is reported.
    if (overall == VxdNotLoaded) {
        return;
    }
    // The overall state is skipped when it equals card 1's, so one failure is not shown twice:
    // overall -25 with card 1 at -25 gives a single box, for card 1.
    if (overall != 1 && overall != record.CardStatus[0]) {
        ReportDriverStatus(0, overall);
    }
    // Card n reads CardStatus[n - 1]; the first 0 ends the walk, so a nonzero entry after it is
    // never reported.
    for (int card = 1; card <= 4; ++card) {
        const std::int32_t status = record.CardStatus[card - 1];
        if (status == 0) {
            return;
        }
        // A ready card, status 1, passes without a box.
        ReportDriverStatus(card, status);
    }
}

} // namespace driverlink
