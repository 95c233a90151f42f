// A card's mixer as its driver keeps it: the analog input gains, the monitoring of both inputs,
// the sources of both outputs, the digital format and the measured digital input rate. Read and
// written through control handles on the card's analog and digital devices, record by record.
#pragma once

#include "driverlink/DriverMessages.h"
#include "driverlink/SharedBuffer16.h"
#include "platform/win/wintypes.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace model {

// A card as the user numbers it: "card 1" for card index 0.
inline std::string CardName(int card) {
    return "card " + std::to_string(card + 1);
}

// The driver failed or refused; the message says what.
class EDriverFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The records of a card, each read and written on its own: the mixer's through their pairs of
// messages, the card's block of the driver settings record through the configuration channel.
enum class TMixerRecord {
    Gains,
    AnalogMonitor,
    DigitalMonitor,
    AnalogSource,
    DigitalSource,
    Format,
    Config
};
constexpr int MixerRecordCount = 7;

struct TMixerState {
    driverlink::GainPair Gains;
    driverlink::InputMonitorSettings AnalogMonitor;
    driverlink::InputMonitorSettings DigitalMonitor;
    driverlink::OutputSourceSettings AnalogSource;
    driverlink::OutputSourceSettings DigitalSource;
    driverlink::DigitalFormatFlags Format;
    std::uint32_t DigitalRate = 0; // measured at the digital input, Hz; 0 = no lock; read only
};

// The four bytes of a mixer record as they are sent (not for TMixerRecord::Config).
win::DWORD PackedRecord(const TMixerState& state, TMixerRecord record);

// Copies one mixer record from `from` to `to` (not TMixerRecord::Config).
void CopyRecord(TMixerState& to, const TMixerState& from, TMixerRecord record);

// The record as the user knows it: "the input gains", "the analog output source", ...
std::string RecordName(TMixerRecord record);

// Which records a change touches.
using TMixerRecordSet = std::array<bool, MixerRecordCount>;

inline void Mark(TMixerRecordSet& set, TMixerRecord record) {
    set[static_cast<std::size_t>(record)] = true;
}

// Control handles on one card's analog and digital input and output devices and one shared
// buffer for the answers; everything is released when the link ends.
class TCardLink {
public:
    // Raises EDriverFailed when a device cannot be opened or the buffer cannot be had.
    explicit TCardLink(int card);
    ~TCardLink();
    TCardLink(const TCardLink&) = delete;
    TCardLink& operator=(const TCardLink&) = delete;

    // Every record of the mixer and the measured rate. Raises EDriverFailed on a refusal.
    TMixerState Read();

    // Sends one mixer record from `state`; raises EDriverFailed when the driver refuses it.
    void WriteRecord(const TMixerState& state, TMixerRecord record);

private:
    void CloseAll();
    // Sends a message; raises EDriverFailed with `refusal` when the driver refuses it.
    void Send(bool output, win::HANDLE handle, win::UINT msg, win::DWORD dw1,
              const std::string& refusal);
    void Get(bool output, win::HANDLE handle, win::UINT msg, const char* what);

    int FCard;
    std::array<win::HANDLE, 1> FAnalogIn{};
    std::array<win::HANDLE, 1> FDigitalIn{};
    std::array<win::HANDLE, 1> FAnalogOut{};
    std::array<win::HANDLE, 1> FDigitalOut{};
    driverlink::TScopedShared16 FBuffer{driverlink::RecordSize, true};
};

} // namespace model
