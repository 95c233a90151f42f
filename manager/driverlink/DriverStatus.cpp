#include "DriverStatus.h"

#include "win/user.h"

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

struct StatusRow {
    std::int32_t Code;
    TextForm Form;
    std::string Text;
    const char* Caption;
    win::UINT Icon;
};

const std::string CRLF = "\r\n";
const std::string NoAudio = "Keine Audiofunktionen auf diesem Gerät verfügbar.";
const std::string DriverInitFailed =
    "Der Vexlor Treiber konnte nicht initialisiert werden. " + CRLF;

constexpr const char* ErrorCaption = "Vexlor Fehler";
constexpr const char* InitCaption = "Vexlor Initialisierungsfehler";
constexpr const char* WarningCaption = "Vexlor Warnung";
constexpr win::UINT Error = win::MB_ICONERROR;
constexpr win::UINT Information = win::MB_ICONINFORMATION;

// The driver's failure with a reason, without audio functions.
std::string DriverFailure(const std::string& reason) {
    return DriverInitFailed + reason + CRLF + NoAudio;
}

std::string WithoutAudio(const std::string& text) {
    return text + CRLF + NoAudio;
}

const std::vector<StatusRow>& StatusRows() {
    using enum TextForm;
    static const std::vector<StatusRow> rows = {
        {-1, Plain, DriverFailure("Nicht genügend Speicher verfügbar."), ErrorCaption, Error},
        {-2, Card, "Fehler beim Lesen der Datei RBT Datei.", ErrorCaption, Error},
        {-3, Card,
         WithoutAudio("Die passende .RBT Datei konnte nicht im Systemverzeichnis von Windows "
                      "gefunden werden."),
         ErrorCaption, Error},
        {-4, Card, DriverFailure("Fehlende Timerresourcen im Windows System."), ErrorCaption,
         Error},
        {-5, Device,
         "Das Aktivieren dieses Gerätes macht eine Reinitialisierung der Hardware notwendig." +
             CRLF + "Dies ist derzeit nicht möglich, da andere Geräte der Karte arbeiten.",
         ErrorCaption, Error},
        {-6, Plain,
         "Die Einstellungen des Vexlor Treibers können derzeit nicht geändert werden." + CRLF +
             "Beenden Sie erst alle Anwendungen, welche die Vexlor verwenden.",
         ErrorCaption, Error},
        {-7, Plain, DriverFailure("Fehler beim Lesen der Systemregistrierung."), ErrorCaption,
         Error},
        {-8, Plain, DriverFailure("Sorry, interner Zeigerfehler."), ErrorCaption, Error},
        {-17, Plain, DriverFailure("Das Modul Vexlor.VXD wurde nicht geladen."), InitCaption,
         Error},
        {-18, Plain, DriverFailure("Kernel Driver Device konnte nicht geöffnet werden."),
         InitCaption, Error},
        {-19, Plain, DriverFailure("Kernel Audio Devices konnten nicht geöffnet werden."),
         InitCaption, Error},
        {-20, Plain, WithoutAudio("Fehler beim Erzeugen eines Kernel Ereignisobjects."),
         InitCaption, Error},
        {-21, Card, WithoutAudio("Die Playcounter der Vexlor ließen sich nicht zurücksetzen. "),
         InitCaption, Error},
        {-22, Card, WithoutAudio("Die Playcounter der Vexlor laufen nicht. "), InitCaption, Error},
        {-23, Card, WithoutAudio("Die Recordcounter der Vexlor ließen sich nicht zurücksetzen. "),
         InitCaption, Error},
        {-24, Card, WithoutAudio("Die Recordcounter der Vexlor laufen nicht. "), InitCaption,
         Error},
        {-25, Card, WithoutAudio("IRQ konnte nicht belegt werden."), InitCaption, Error},
        {-26, Card, WithoutAudio("Der Interrupt Request der Hardware bleibt unerkannt."),
         InitCaption, Error},
        {-27, Plain, DriverFailure("Falsche Version des Moduls Vexlor.VXD"), InitCaption, Error},
        {-28, Card, WithoutAudio("DirectSound Modul konnte nicht initialisiert werden."),
         InitCaption, Error},
        {-29, Card, WithoutAudio("Midi Modul konnte nicht initialisiert werden."), InitCaption,
         Error},
        {-30, Card, WithoutAudio("Fpga konnte nicht initialisiert werden."), InitCaption, Error},
        {-31, Card, WithoutAudio("Kartenspeicher fehlerhaft."), InitCaption, Error},
        {-49, Device, "Fehler bei I/O Operation mit Kernel.", ErrorCaption, Error},
        {-51, DeviceAndRates,
         "Das Gerät \"%s\" kann momentan nicht mit der Samplerate %d Hz geöffnet werden." + CRLF +
             "Der angeschlossene Clock Generator wird bereits durch ein anderes Gerät mit der "
             "Samplerate %d Hz betrieben.",
         ErrorCaption, Error},
        {-52, DeviceAndRates,
         "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz stimmt nicht mit der des "
         "angeschlossenen und Clock Generators (%d Hz) überein.",
         WarningCaption, Information},
        {-53, DeviceAndRates,
         "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz kann nicht bereitgestellt "
         "werden." +
             CRLF +
             "Die Vexlor Hardware konnte sich nicht auf den externen Clock einstellen (No Lock).",
         WarningCaption, Information},
        {-54, DeviceAndRates,
         "Die für das Gerät \"%s\" geforderte Samplerate von %d Hz kann nicht bereitgestellt "
         "werden." +
             CRLF + "Der externe Clock entspricht einer Samplerate von %d Hz.",
         WarningCaption, Information},
        {-55, Device,
         "Gleichzeitiger Betrieb von ADAT/ADAT Monitoring/ADAT Sync und Digital/Digital "
         "Monitoring/Digital Sync nicht möglich.",
         ErrorCaption, Error},
        {-56, Device, "Fehler beim Erzeugen eines Threads.", ErrorCaption, Error},
        {-57, Device, WithoutAudio("Fehler beim Erzeugen eines Kernel Ereignisobjects."),
         InitCaption, Error},
        {-58, Device, "Fehler beim Öffnen eines Kernel Ereignisobjekts.", InitCaption, Error},
        {-59, Device, "Fehler beim Warten auf Ereignisobjekt.", InitCaption, Error},
        {-60, Device, "Adat-Monitoring ist aktiv.", ErrorCaption, Error},
        {-61, DeviceAndRates,
         "Sorry, Interner Fehler: Diese Fehlermeldung (NoRwP) dürfte nie erscheinen.", ErrorCaption,
         Error},
    };
    return rows;
}

const StatusRow& UndefinedRow() {
    static const StatusRow row{0, TextForm::Plain, "Undefined ErrId", "Internal Error", Error};
    return row;
}

const StatusRow& RowOf(std::int32_t status) {
    for (const StatusRow& row : StatusRows()) {
        if (row.Code == status) {
            return row;
        }
    }
    return UndefinedRow();
}

// Fills "%s" with the device name and the first and second "%d" with the requested and the
// clock generator's rate. The pieces are inserted as they are, never read as a format.
std::string FillDeviceAndRates(std::string_view format, const DeviceOpenInfo& info) {
    const std::string rates[] = {std::to_string(info.RequestedRate),
                                 std::to_string(info.ClockRate)};
    std::size_t ratesUsed = 0;
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::string_view rest = format.substr(i);
        if (rest.starts_with("%s")) {
            text += info.DeviceName;
            ++i;
        } else if (rest.starts_with("%d") && ratesUsed < 2) {
            text += rates[ratesUsed++];
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

std::string ShapeText(const StatusRow& row, int card, const std::optional<DeviceOpenInfo>& info) {
    switch (row.Form) {
    case TextForm::Plain:
        return row.Text;
    case TextForm::Card:
        return "Die Hardware der Vexlor Karte #" + std::to_string(card) +
               " konnte nicht initialisiert werden. " + CRLF + row.Text;
    case TextForm::Device: {
        const std::string name = info ? "\"" + info->DeviceName.substr(0, 64) + "\"" : "";
        return "Das Gerät " + name + " konnte nicht geöffnet werden. " + CRLF + row.Text + CRLF +
               NoAudio;
    }
    case TextForm::DeviceAndRates:
        return info ? FillDeviceAndRates(row.Text, *info) : row.Text;
    }
    return row.Text;
}

} // namespace

std::optional<ShowMessageRequest> StatusMessage(int card, std::int32_t status,
                                                const std::optional<DeviceOpenInfo>& info) {
    if (status == 1 || status == 0 || status == -50) {
        return std::nullopt;
    }
    const StatusRow& row = RowOf(status);
    return ShowMessageRequest{ShapeText(row, card, info), row.Caption, row.Icon};
}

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
    if (overall == WrongVxdVersion) {
        ReportDriverStatus(0, overall);
        return;
    }
    if (overall == VxdNotLoaded) {
        return;
    }
    if (overall != 1 && overall != record.CardStatus[0]) {
        ReportDriverStatus(0, overall);
    }
    for (int card = 1; card <= 4; ++card) {
        const std::int32_t status = record.CardStatus[card - 1];
        if (status == 0) {
            return;
        }
        ReportDriverStatus(card, status);
    }
}

} // namespace driverlink
