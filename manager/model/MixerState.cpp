/*
 * Talks to one card's driver through control handles on its analog and digital input and output
 * devices. Every request goes through Send, which picks the output or input message call and turns
 * a nonzero result into EDriverFailed. Reads go through Get, which has the driver answer into one
 * shared buffer that Read parses after each request. The free functions map a TMixerRecord to its
 * packed word, its field copy and its name, and all three reject Config.
 */
#include "MixerState.h"

#include "driverlink/AbortException.h"
#include "driverlink/ControlHandles.h"

#include <cstring>

using namespace driverlink;

namespace model {

TCardLink::TCardLink(int card) : FCard(card) {
    // The buffer is checked before any device is opened, so this failure leaves nothing to close.
    if (!FBuffer.Valid())
        throw EDriverFailed("no shared memory for the driver's answers");
    try {
        OpenControlHandles(nullptr, DeviceKindAnalog, false, FAnalogIn, card, card, 0, 0);
        OpenControlHandles(nullptr, DeviceKindDigital, false, FDigitalIn, card, card, 0, 0);
        OpenControlHandles(nullptr, DeviceKindAnalog, true, FAnalogOut, card, card, 0, 0);
        OpenControlHandles(nullptr, DeviceKindDigital, true, FDigitalOut, card, card, 0, 0);
    } catch (const EAbort&) {
        CloseAll();
        throw EDriverFailed("the devices of " + CardName(card) + " cannot be opened");
    }
}

TCardLink::~TCardLink() {
    CloseAll();
}

void TCardLink::CloseAll() {
    CloseControlHandles(false, FAnalogIn);
    CloseControlHandles(false, FDigitalIn);
    CloseControlHandles(true, FAnalogOut);
    CloseControlHandles(true, FDigitalOut);
}

void TCardLink::Send(bool output, win::HANDLE handle, win::UINT msg, win::DWORD dw1,
                     const std::string& refusal) {
    const win::MMRESULT result =
        output ? SendOutMessage(handle, msg, dw1) : SendInMessage(handle, msg, dw1);
    // A refused write of the gains on card index 0 raises "the driver refused the input gains of
    // card 1 (error N)", where N is the driver's result.
    if (result != 0)
        throw EDriverFailed(refusal + " of " + CardName(FCard) + " (error " +
                            std::to_string(result) + ")");
}

void TCardLink::Get(bool output, win::HANDLE handle, win::UINT msg, const char* what) {
    // Zeroing the first RecordSize bytes keeps no part of the previous answer in the buffer for
    // this one.
    std::memset(FBuffer.Buffer().Bytes(), 0, RecordSize);
    // The buffer's 16-bit address goes as the message's parameter, and the answer is then read
    // from the same buffer through its bytes.
    Send(output, handle, msg, FBuffer.Buffer().Address16,
         "the driver refused to tell " + std::string(what));
}

TMixerState TCardLink::Read() {
    // answer points into the one buffer that every Get overwrites, so each record is parsed right
    // after its own request.
    const std::uint8_t* answer = FBuffer.Buffer().Bytes();
    TMixerState state;
    Get(false, FAnalogIn[0], INMSG_GET_GAIN, "the input gains");
    state.Gains = GainPair::Read(answer);
    Get(false, FAnalogIn[0], INMSG_GET_MONITOR, "the analog input monitoring");
    state.AnalogMonitor.Read(answer);
    Get(false, FDigitalIn[0], INMSG_GET_MONITOR, "the digital input settings");
    state.DigitalMonitor.Read(answer);
    Get(false, FDigitalIn[0], INMSG_GET_RATE, "the digital input rate");
    state.DigitalRate = ReadDword(answer);
    Get(true, FAnalogOut[0], OUTMSG_GET_MONITOR, "the analog output source");
    state.AnalogSource.Read(answer);
    Get(true, FDigitalOut[0], OUTMSG_GET_MONITOR, "the digital output source");
    state.DigitalSource.Read(answer);
    Get(true, FDigitalOut[0], OUTMSG_GET_DIGITAL_FORMAT, "the digital format");
    // The digital format is taken as a plain word, the same word PackedRecord sends back.
    state.Format.Flags = ReadDword(answer);
    return state;
}

void TCardLink::WriteRecord(const TMixerState& state, TMixerRecord record) {
    struct TTarget {
        bool Output;
        win::HANDLE Handle;
        win::UINT Msg;
    };
    // Config throws inside the switch, so a zeroed target never reaches Send.
    TTarget target{};
    switch (record) {
    case TMixerRecord::Gains:
        target = {false, FAnalogIn[0], INMSG_SET_GAIN};
        break;
    case TMixerRecord::AnalogMonitor:
        target = {false, FAnalogIn[0], INMSG_SET_MONITOR};
        break;
    case TMixerRecord::DigitalMonitor:
        target = {false, FDigitalIn[0], INMSG_SET_MONITOR};
        break;
    case TMixerRecord::AnalogSource:
        target = {true, FAnalogOut[0], OUTMSG_SET_MONITOR};
        break;
    case TMixerRecord::DigitalSource:
        target = {true, FDigitalOut[0], OUTMSG_SET_MONITOR};
        break;
    case TMixerRecord::Format:
        target = {true, FDigitalOut[0], OUTMSG_SET_DIGITAL_FORMAT};
        break;
    case TMixerRecord::Config:
        throw std::logic_error("the driver settings are no mixer record");
    }
    // The record goes packed as the message's only parameter, so what is sent is the same word the
    // mixer model compares.
    Send(target.Output, target.Handle, target.Msg, PackedRecord(state, record),
         "the driver refused " + RecordName(record));
}

win::DWORD PackedRecord(const TMixerState& state, TMixerRecord record) {
    switch (record) {
    case TMixerRecord::Gains:
        return state.Gains.Pack();
    case TMixerRecord::AnalogMonitor:
        return state.AnalogMonitor.Pack();
    case TMixerRecord::DigitalMonitor:
        return state.DigitalMonitor.Pack();
    case TMixerRecord::AnalogSource:
        return state.AnalogSource.Pack();
    case TMixerRecord::DigitalSource:
        return state.DigitalSource.Pack();
    case TMixerRecord::Format:
        return state.Format.Flags;
    case TMixerRecord::Config:
        break;
    }
    // Config leaves the switch and ends here, as does any value outside the enum.
    throw std::logic_error("the driver settings are no mixer record");
}

void CopyRecord(TMixerState& to, const TMixerState& from, TMixerRecord record) {
    switch (record) {
    case TMixerRecord::Gains:
        to.Gains = from.Gains;
        return;
    case TMixerRecord::AnalogMonitor:
        to.AnalogMonitor = from.AnalogMonitor;
        return;
    case TMixerRecord::DigitalMonitor:
        to.DigitalMonitor = from.DigitalMonitor;
        return;
    case TMixerRecord::AnalogSource:
        to.AnalogSource = from.AnalogSource;
        return;
    case TMixerRecord::DigitalSource:
        to.DigitalSource = from.DigitalSource;
        return;
    case TMixerRecord::Format:
        to.Format = from.Format;
        return;
    case TMixerRecord::Config:
        break;
    }
    throw std::logic_error("the driver settings are no mixer record");
}

std::string RecordName(TMixerRecord record) {
    // The array is indexed by the enum's value, so its order must follow TMixerRecord with Config
    // last; a value outside 0 to 6 has no entry.
    static constexpr const char* Names[MixerRecordCount] = {
        "the input gains",          "the analog input monitoring", "the digital input settings",
        "the analog output source", "the digital output source",   "the digital format",
        "the driver settings"};
    return Names[static_cast<std::size_t>(record)];
}

} // namespace model
