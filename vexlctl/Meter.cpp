/*
 * Meters each of a card's twelve devices. The constructor opens one control handle per device and
 * asks the driver to start metering on it. Read asks each device for its peaks through one shared
 * buffer and folds them into per-channel peak, hold and over counts. Stop, which the destructor
 * also calls, ends metering and closes the handles. Inputs and outputs share one numbering, the
 * first half inputs and the second half outputs, and Send picks the in or out message from that
 * number.
 */
#include "Meter.h"

#include "model/MixerState.h"

#include "driverlink/AbortException.h"
#include "driverlink/DriverMessages.h"

#include <cmath>
#include <cstdio>
#include <span>

using namespace driverlink;
using namespace model;

namespace vexlctl {

namespace {

// Indexed by device number, so the order must match the numbering IsOutput and Slot rely on: six
// inputs, then six outputs with their slots in the same order.
constexpr std::array<const char*, MeteredDevices> DeviceNames{
    "ain",  "din",  "adat-in 1-2",  "adat-in 3-4",  "adat-in 5-6",  "adat-in 7-8",
    "aout", "dout", "adat-out 1-2", "adat-out 3-4", "adat-out 5-6", "adat-out 7-8"};

bool IsOutput(int device) {
    return device >= MeteredDevices / 2;
}

// Example: device 9 ("adat-out 3-4") is an output, since 9 ≥ 6, at slot 9 % 6 = 3, the same slot
// as device 3 ("adat-in 3-4").
int Slot(int device) {
    return device % (MeteredDevices / 2);
}

// One sender for both directions: an output device gets outMsg through SendOutMessage and an input
// gets inMsg through SendInMessage. The driver's result is returned as it stands, and callers
// treat 0 as accepted.
win::MMRESULT Send(int device, win::HANDLE handle, win::UINT inMsg, win::UINT outMsg,
                   win::DWORD dw1) {
    return IsOutput(device) ? SendOutMessage(handle, outMsg, dw1)
                            : SendInMessage(handle, inMsg, dw1);
}

// Peak is always the latest read. The hold takes the peak when it is at least the held value or
// the held value is HoldMs old. Example with HoldMs 3000: a hold of 20000 set at 1000 ms survives
// a peak of 5000 at 3500 ms, but the same peak at 4000 ms replaces it.
void Update(TChannelLevel& level, std::int32_t peak, std::uint64_t nowMs) {
    level.Peak = peak;
    if (peak >= level.Hold || nowMs - level.HoldSince >= TCardMeter::HoldMs) {
        level.Hold = peak;
        level.HoldSince = nowMs;
    }
    // Every read at or above FullScale counts once, so a loud passage spanning several reads adds
    // several overs.
    if (peak >= TCardMeter::FullScale)
        ++level.Overs;
}

} // namespace

// FBuffer is built before the body with PeakPairSize bytes. The names are set first, so they are
// in place whatever fails after them.
TCardMeter::TCardMeter(int card) : FCard(card), FBuffer(PeakPairSize, true) {
    for (int device = 0; device < MeteredDevices; ++device)
        FDevices[device].Name = DeviceNames[device];
    // Checked before any handle is opened, so a failure here leaves nothing to stop or close.
    if (!FBuffer.Valid())
        throw EDriverFailed("no shared memory for the driver's answers");
    for (int device = 0; device < MeteredDevices; ++device) {
        // A slot is the kind's first slot plus half the channel: ADAT pair p is channel 2p.
        const int slot = Slot(device);
        // Slots below DeviceKindAdat are their own device kind. Every later slot is an ADAT pair
        // of that kind, whose channel is twice its distance from the first ADAT slot.
        const int kind = slot < DeviceKindAdat ? slot : DeviceKindAdat;
        const int channel = 2 * (slot - kind);
        try {
            // Opens exactly one handle into this device's entry of FHandles, passing the card to
            // both card arguments and the pair's channel to both channel arguments.
            OpenControlHandles(nullptr, kind, IsOutput(device),
                               std::span(FHandles).subspan(device, 1), card, card, channel,
                               channel);
        } catch (const EAbort&) {
            // A constructor that throws gets no destructor call, so Stop runs here to stop the
            // devices already started and close the handles before the error leaves.
            Stop();
            throw EDriverFailed("the " + std::string(DeviceNames[device]) + " device of " +
                                CardName(card) + " cannot be opened");
        }
        const win::MMRESULT result =
            Send(device, FHandles[device], INMSG_METER_START, OUTMSG_METER_START, 0);
        if (result != 0) {
            Stop();
            throw EDriverFailed("the driver refused to meter the " +
                                std::string(DeviceNames[device]) + " device of " + CardName(card) +
                                " (error " + std::to_string(result) + ")");
        }
        // Set only after the driver accepted, so Stop sends a stop message only to devices that
        // were really started.
        FStarted[device] = true;
    }
}

TCardMeter::~TCardMeter() {
    Stop();
}

// A stop message goes only to a started device. Every flag is then cleared and every device's
// handle closed, so a later call sends no second stop.
void TCardMeter::Stop() {
    for (int device = 0; device < MeteredDevices; ++device) {
        if (FStarted[device])
            Send(device, FHandles[device], INMSG_METER_STOP, OUTMSG_METER_STOP, 0);
        FStarted[device] = false;
        CloseControlHandles(IsOutput(device), std::span(FHandles).subspan(device, 1));
    }
}

void TCardMeter::Read(std::uint64_t nowMs) {
    const SharedBuffer16& buffer = FBuffer.Buffer();
    for (int device = 0; device < MeteredDevices; ++device) {
        PeakPair peaks;
        // The freshly made pair is written into the shared buffer before asking and is kept as the
        // reading when the driver refuses. Only an accepted request replaces it with what the
        // driver wrote at buffer.Address16.
        peaks.Write(buffer.Bytes());
        if (Send(device, FHandles[device], INMSG_GET_PEAKS, OUTMSG_GET_PEAKS, buffer.Address16) ==
            0)
            peaks = PeakPair::Read(buffer.Bytes());
        // Channels[0] takes First and Channels[1] takes Second, and all devices of one Read share
        // the same nowMs.
        Update(FDevices[device].Channels[0], peaks.First, nowMs);
        Update(FDevices[device].Channels[1], peaks.Second, nowMs);
    }
}

// Measured relative to FullScale: 32767 gives 0.0, 16384 gives -6.0 and 3277 gives -20.0. Zero or
// less has no logarithm and shows as "-inf".
std::string DecibelsFullScale(std::int32_t peak) {
    if (peak <= 0)
        return "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f",
                  20.0 * std::log10(static_cast<double>(peak) / TCardMeter::FullScale));
    return text;
}

} // namespace vexlctl
