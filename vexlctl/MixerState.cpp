/*
 * Talks to one card's mixer through four sets of control handles: analog and digital, input and
 * output, each opened on channel 0 of the card. Read asks the driver for each part of the mixer in
 * turn, with every answer landing in the one shared buffer, and builds a TMixerState from them.
 * Write sends back only the parts whose record is marked in the given set. Every refusal becomes
 * an EDriverFailed naming the part and the card, and the handles stay open as long as the
 * TCardLink lives.
 */
#include "MixerState.h"

#include "driverlink/AbortException.h"
#include "driverlink/ControlHandles.h"

#include <cstring>

using namespace driverlink;

namespace vexlctl {

// FBuffer is a member built before the body. Without its memory no answer could be read, so in
// that case the card is not opened at all.
TCardLink::TCardLink(int card) : FCard(card) {
    if (!FBuffer.Valid())
        throw EDriverFailed("no shared memory for the driver's answers");
    // The four opens share one try: whichever of them fails, CloseAll closes every set, because no
    // destructor runs for a constructor that throws.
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

// Any nonzero result is a refusal. The caller's refusal text is completed with the card name and
// the driver's number in parentheses.
void TCardLink::Send(bool output, win::HANDLE handle, win::UINT msg, win::DWORD dw1,
                     const std::string& refusal) {
    const win::MMRESULT result =
        output ? SendOutMessage(handle, msg, dw1) : SendInMessage(handle, msg, dw1);
    if (result != 0)
        throw EDriverFailed(refusal + " of " + CardName(FCard) + " (error " +
                            std::to_string(result) + ")");
}

void TCardLink::Get(bool output, win::HANDLE handle, win::UINT msg, const char* what) {
    // The first RecordSize bytes are zeroed before each request, so a part the driver leaves
    // unwritten reads as zeros instead of the previous answer.
    std::memset(FBuffer.Buffer().Bytes(), 0, RecordSize);
    Send(output, handle, msg, FBuffer.Buffer().Address16,
         "the driver refused to tell " + std::string(what));
}

void TCardLink::Set(bool output, win::HANDLE handle, win::UINT msg, win::DWORD value,
                    const char* what) {
    // The packed value itself is the message argument; no buffer is involved in a Set.
    Send(output, handle, msg, value, "the driver refused " + std::string(what));
}

// Each answer must be parsed from `answer` before the next Get overwrites the same buffer. A
// refusal throws, so no partly filled state is ever returned.
TMixerState TCardLink::Read() {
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
    state.Format.Flags = ReadDword(answer);
    return state;
}

// Parts go out in a fixed order, gains first and the digital format last. A refusal throws at
// once, so the parts after it are not sent and the ones before it stay as sent.
void TCardLink::Write(const TMixerState& state, const TMixerRecordSet& records) {
    // A record counts as touched when its entry in the set, indexed by the TMixerRecord value, is
    // set.
    auto touched = [&](TMixerRecord record) { return records[static_cast<std::size_t>(record)]; };
    if (touched(TMixerRecord::Gains))
        Set(false, FAnalogIn[0], INMSG_SET_GAIN, state.Gains.Pack(), "the input gains");
    if (touched(TMixerRecord::AnalogMonitor))
        Set(false, FAnalogIn[0], INMSG_SET_MONITOR, state.AnalogMonitor.Pack(),
            "the analog input monitoring");
    if (touched(TMixerRecord::DigitalMonitor))
        Set(false, FDigitalIn[0], INMSG_SET_MONITOR, state.DigitalMonitor.Pack(),
            "the digital input settings");
    if (touched(TMixerRecord::AnalogSource))
        Set(true, FAnalogOut[0], OUTMSG_SET_MONITOR, state.AnalogSource.Pack(),
            "the analog output source");
    if (touched(TMixerRecord::DigitalSource))
        Set(true, FDigitalOut[0], OUTMSG_SET_MONITOR, state.DigitalSource.Pack(),
            "the digital output source");
    if (touched(TMixerRecord::Format))
        Set(true, FDigitalOut[0], OUTMSG_SET_DIGITAL_FORMAT, state.Format.Flags,
            "the digital format");
}

} // namespace vexlctl
