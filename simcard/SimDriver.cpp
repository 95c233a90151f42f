/*
 * Answers the wave driver messages of the simulated cards through one shared instance, each
 * message handled under FMutex. Initialisation reads the knobs, opens the trace and opens the
 * state file. Opening a device in the control format yields an instance number. Later private
 * messages with that number pass through Handle, either to metering (peaks from the running engine
 * or the signal model) or to the mixer records in the state file. Replies are copied to the
 * caller's address in dw1.
 */
#include "SimDriver.h"

#include "Bytes.h"
#include "DeviceNames.h"
#include "SignalModel.h"

#include "platform/win/wow32.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace simcard {

using namespace win;

namespace {

constexpr UINT DriverVersion = 0x0203; // 2.3

// The GET/SET messages that read or write one of a card's four-byte records; the record depends
// on the device slot (nullptr: the message is not for that slot).
struct TRecordMessage {
    bool Output;
    UINT Msg;
    bool Set;
    // Member used on slot 0; Digital is used on slot 1, and other slots get no record.
    TRecord4 TCardState::*Analog;
    TRecord4 TCardState::*Digital;
};

// For example, INMSG_GET_GAIN on slot 1 finds a null Digital member and is not supported. The
// digital format exists only on output slot 1.
constexpr TRecordMessage RecordMessages[] = {
    {true, OUTMSG_GET_MONITOR, false, &TCardState::AnalogOutputSource,
     &TCardState::DigitalOutputSource},
    {true, OUTMSG_SET_MONITOR, true, &TCardState::AnalogOutputSource,
     &TCardState::DigitalOutputSource},
    {true, OUTMSG_GET_DIGITAL_FORMAT, false, nullptr, &TCardState::DigitalFormat},
    {true, OUTMSG_SET_DIGITAL_FORMAT, true, nullptr, &TCardState::DigitalFormat},
    {false, INMSG_GET_GAIN, false, &TCardState::Gains, nullptr},
    {false, INMSG_SET_GAIN, true, &TCardState::Gains, nullptr},
    {false, INMSG_GET_MONITOR, false, &TCardState::AnalogInputMonitor,
     &TCardState::DigitalInputMonitor},
    {false, INMSG_SET_MONITOR, true, &TCardState::AnalogInputMonitor,
     &TCardState::DigitalInputMonitor},
};

const TRecordMessage* FindRecordMessage(bool output, UINT msg) {
    for (const TRecordMessage& m : RecordMessages)
        if (m.Output == output && m.Msg == msg)
            return &m;
    return nullptr;
}

std::vector<std::uint8_t> Bytes4(std::uint32_t value) {
    std::vector<std::uint8_t> bytes(4);
    PutU32(bytes, 0, value);
    return bytes;
}

// A control open is a PCM format whose cbSize allows at least four extra bytes and whose first
// four extra bytes read CTRL.
bool IsControlFormat(const WAVEFORMATEX* format) {
    if (format == nullptr || format->wFormatTag != WAVE_FORMAT_PCM || format->cbSize < 4)
        return false;
    const auto* extra = reinterpret_cast<const char*>(format) + sizeof(WAVEFORMATEX);
    return std::memcmp(extra, "CTRL", 4) == 0;
}

// Empty on success, so trace lines only grow when a request is refused.
std::string RefusedText(DWORD result) {
    return result == MMSYSERR_NOERROR ? "" : " refused=" + std::to_string(result);
}

} // namespace

TSimDriver& TSimDriver::Instance() {
    static TSimDriver driver;
    return driver;
}

// Drops the open instances. FLastInstance keeps counting, so a number from before never matches a
// new instance and gets MMSYSERR_INVALHANDLE.
void TSimDriver::Init(const WAVEDRIVERHOST* host) {
    FHost = host;
    FKnobs = ReadKnobs();
    FTrace = TTrace(FKnobs.TraceFile);
    FState.emplace(StateFilePath());
    FInstances.clear();
    FInitialised = true;
}

// Messages arriving before DRVM_INIT or after DRVM_EXIT initialise with no host, so the steady
// clock and WOWGetVDMPointer are used instead of host functions.
void TSimDriver::EnsureInit() {
    if (!FInitialised)
        Init(nullptr);
}

std::uint64_t TSimDriver::Now() const {
    if (FHost != nullptr && FHost->NowMs != nullptr)
        return FHost->NowMs();
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD TSimDriver::Message(bool output, UINT deviceId, UINT msg, DWORD_PTR user, DWORD_PTR p1,
                          DWORD_PTR p2) {
    // One lock covers the instances, knobs, trace and state file.
    std::lock_guard lock(FMutex);
    switch (msg) {
    case DRVM_INIT: {
        // Both sides are initialised right after loading, with the same host: the knob and
        // state files are read for the first.
        const auto* host = reinterpret_cast<const WAVEDRIVERHOST*>(p1);
        // A different host pointer reinitialises, which also drops open instances.
        if (!FInitialised || FHost != host)
            Init(host);
        return MMSYSERR_NOERROR;
    }
    case DRVM_EXIT:
        // Open instances survive until the next message reinitialises.
        FInitialised = false;
        FHost = nullptr;
        return MMSYSERR_NOERROR;
    default:
        break;
    }
    EnsureInit();
    // Input and output use different message numbers for the same request, so each test picks this
    // side's number.
    if (msg == (output ? WODM_GETNUMDEVS : WIDM_GETNUMDEVS))
        return DeviceCount();
    if (msg == (output ? WODM_GETDEVCAPS : WIDM_GETDEVCAPS))
        return GetCaps(output, deviceId, p1, p2);
    if (msg == (output ? WODM_OPEN : WIDM_OPEN))
        return Open(output, deviceId, user, reinterpret_cast<const WAVEOPENDESC*>(p1),
                    static_cast<DWORD>(p2));
    if (msg == (output ? WODM_CLOSE : WIDM_CLOSE))
        return Close(user);
    // Private messages carry the instance number in user and their parameter in p1, cut to 32
    // bits.
    if (msg >= DRV_USER)
        return Private(user, msg, static_cast<std::uint32_t>(p1));
    return MMSYSERR_NOTSUPPORTED;
}

DWORD TSimDriver::DeviceCount() const {
    // Device ids run card by card: id = card * SlotsPerCard + slot.
    return static_cast<DWORD>(FKnobs.CardCount * SlotsPerCard);
}

DWORD TSimDriver::GetCaps(bool output, UINT deviceId, DWORD_PTR caps, DWORD_PTR size) const {
    if (deviceId >= DeviceCount())
        return MMSYSERR_BADDEVICEID;
    int card = static_cast<int>(deviceId) / SlotsPerCard;
    int slot = static_cast<int>(deviceId) % SlotsPerCard;
    const auto& replaced = FKnobs.Names[output ? 1 : 0][deviceId];
    std::string name = replaced ? *replaced : DeviceName(output, card, slot);
    WAVEOUTCAPSA full{}; // the waveIn capabilities are its first 48 bytes
    full.wMid = ManufacturerId;
    full.wPid = ProductId(output, slot);
    full.vDriverVersion = DriverVersion;
    // full is zero-filled and at most MAXPNAMELEN - 1 characters are copied, so the name stays
    // terminated.
    std::strncpy(full.szPname, name.c_str(), MAXPNAMELEN - 1);
    full.dwFormats = 0x0FFF; // 11, 22 and 44 kHz in every PCM form
    full.wChannels = 2;
    std::size_t wanted = output ? sizeof(WAVEOUTCAPSA) : sizeof(WAVEINCAPSA);
    // A smaller size from the caller gets only the leading bytes.
    std::memcpy(reinterpret_cast<void*>(caps), &full, std::min<std::size_t>(size, wanted));
    return MMSYSERR_NOERROR;
}

DWORD TSimDriver::Open(bool output, UINT deviceId, DWORD_PTR user, const WAVEOPENDESC* desc,
                       DWORD flags) {
    if (deviceId >= DeviceCount())
        return MMSYSERR_BADDEVICEID;
    if (user == 0)
        return MMSYSERR_INVALPARAM; // nowhere to put the instance
    int card = static_cast<int>(deviceId) / SlotsPerCard;
    int slot = static_cast<int>(deviceId) % SlotsPerCard;
    DWORD result = MMSYSERR_NOERROR;
    // The simulation neither plays nor records: only control opens succeed.
    if (desc == nullptr || !IsControlFormat(desc->lpFormat))
        result = WAVERR_BADFORMAT;
    else if (FKnobs.RefuseOpen.Contains(output, card, slot))
        result = MMSYSERR_ALLOCATED;
    // A query returns the would-be result without tracing or creating an instance.
    if ((flags & WAVE_FORMAT_QUERY) != 0)
        return result;
    FTrace.Line("open " + DeviceText(output, card, slot) + RefusedText(result));
    if (result != MMSYSERR_NOERROR)
        return result;
    // Numbers start at 1, so 0 never names an instance.
    DWORD_PTR instance = ++FLastInstance;
    FInstances.emplace(instance, TInstance{output, card, slot});
    *reinterpret_cast<DWORD_PTR*>(user) = instance;
    return MMSYSERR_NOERROR;
}

DWORD TSimDriver::Close(DWORD_PTR user) {
    auto it = FInstances.find(user);
    if (it == FInstances.end())
        return MMSYSERR_INVALHANDLE;
    FTrace.Line("close " + DeviceText(it->second.Output, it->second.Card, it->second.Slot));
    FInstances.erase(it);
    return MMSYSERR_NOERROR;
}

DWORD TSimDriver::Private(DWORD_PTR user, UINT msg, std::uint32_t dw1) {
    auto it = FInstances.find(user);
    if (it == FInstances.end())
        return MMSYSERR_INVALHANDLE;
    TInstance& device = it->second;
    TReply reply = Handle(device, msg, dw1);
    bool answered = false;
    // Only a successful reply with bytes is copied out, to dw1 translated by the host or by
    // WOWGetVDMPointer. A failed translation turns success into MMSYSERR_INVALPARAM.
    if (reply.Result == MMSYSERR_NOERROR && !reply.Answer.empty()) {
        auto get = FHost != nullptr ? FHost->GetVDMPointer : &WOWGetVDMPointer;
        void* buffer = get(dw1, static_cast<DWORD>(reply.Answer.size()), TRUE);
        if (buffer != nullptr) {
            std::memcpy(buffer, reply.Answer.data(), reply.Answer.size());
            answered = true;
        } else {
            reply.Result = MMSYSERR_INVALPARAM;
        }
    }
    // Peaks are asked for many times a second: the line is only put together when it is kept.
    if (FTrace.Enabled())
        FTrace.Line(DeviceText(device.Output, device.Card, device.Slot) +
                    " msg=" + HexNumber(msg, 4) + " dw1=" + HexNumber(dw1, 8) +
                    (answered ? " answer=" + HexBytes(reply.Answer) : std::string()) +
                    RefusedText(reply.Result));
    return reply.Result;
}

// Meter messages sent to the wrong side are not supported; all other messages go to Mixer, which
// refuses those it does not know.
TSimDriver::TReply TSimDriver::Handle(TInstance& device, UINT msg, std::uint32_t dw1) {
    switch (msg) {
    case OUTMSG_METER_START:
    case OUTMSG_METER_STOP:
    case OUTMSG_GET_PEAKS:
        return device.Output ? Metering(device, msg) : TReply{MMSYSERR_NOTSUPPORTED, {}};
    case INMSG_METER_START:
    case INMSG_METER_STOP:
    case INMSG_GET_PEAKS:
        return device.Output ? TReply{MMSYSERR_NOTSUPPORTED, {}} : Metering(device, msg);
    default:
        return Mixer(device, msg, dw1);
    }
}

TSimDriver::TReply TSimDriver::Metering(TInstance& device, UINT msg) {
    if (msg == OUTMSG_METER_START || msg == INMSG_METER_START) {
        if (FKnobs.RefuseMeterStart.Contains(device.Output, device.Card, device.Slot))
            return {MMSYSERR_ERROR, {}};
        device.Metering = true;
        // LastReadMs and Cursor mark where the first peak read begins, so that read covers only
        // time since the start.
        device.LastReadMs = Now();
        if (const TEngineBlock* engine = FEngine.Running())
            device.Cursor = TEngineWatch::Now(*engine);
        return {};
    }
    if (msg == OUTMSG_METER_STOP || msg == INMSG_METER_STOP) {
        device.Metering = false;
        return {};
    }
    std::array<std::int32_t, 2> peaks{0, 0}; // nothing gathered while not metering
    if (device.Metering) {
        std::uint64_t now = Now();
        if (const TEngineBlock* engine = FEngine.Running()) {
            // With the engine running, peaks come from real audio since the cursor. Otherwise they
            // come from the signal model between the last read and now, with lock judged from the
            // current state.
            peaks = TEngineWatch::PeaksSince(*engine, device.Card, device.Output, device.Slot,
                                             device.Cursor);
        } else {
            TCardState state = FState->Read().Cards[device.Card];
            TCardSignals signals{device.Card, state,
                                 DigitalInputLocked(FKnobs, device.Card, state)};
            peaks = PeakPair(signals, device.Output, device.Slot, device.LastReadMs, now);
        }
        // Each read starts the next interval here, so the model path never counts a tick twice.
        device.LastReadMs = now;
    }
    // Two four-byte values: the first channel at offset 0, the second at offset 4.
    std::vector<std::uint8_t> answer(PeakPairSize);
    PutI32(answer, 0, peaks[0]);
    PutI32(answer, 4, peaks[1]);
    return {MMSYSERR_NOERROR, answer};
}

TSimDriver::TReply TSimDriver::Mixer(const TInstance& device, UINT msg, std::uint32_t dw1) {
    if (device.Output && msg == OUTMSG_GET_DEVNODE && device.Slot == 0)
        return {MMSYSERR_NOERROR, Bytes4(FState->Read().Cards[device.Card].Devnode)};
    // The rate is 0 without lock. With lock it is the running engine's sample rate, or else the
    // rate set from outside or by the knobs.
    if (!device.Output && msg == INMSG_GET_RATE && device.Slot == 1) {
        TCardState state = FState->Read().Cards[device.Card];
        std::uint32_t rate = 0;
        if (DigitalInputLocked(FKnobs, device.Card, state)) {
            const TEngineBlock* engine = FEngine.Running();
            rate = engine != nullptr ? engine->SampleRate.load()
                                     : DigitalInputRate(FKnobs, device.Card, state);
        }
        return {MMSYSERR_NOERROR, Bytes4(rate)};
    }
    const TRecordMessage* m = FindRecordMessage(device.Output, msg);
    // Higher slots and unknown messages have no member and are refused.
    auto field = m == nullptr || device.Slot > 1 ? nullptr
                 : device.Slot == 0              ? m->Analog
                                                 : m->Digital;
    if (field == nullptr)
        return {MMSYSERR_NOTSUPPORTED, {}};
    if (!m->Set) {
        TRecord4 record = FState->Read().Cards[device.Card].*field;
        return {MMSYSERR_NOERROR, {record.begin(), record.end()}};
    }
    bool isMonitor = msg == OUTMSG_SET_MONITOR || msg == INMSG_SET_MONITOR;
    if (isMonitor && FKnobs.RefuseSetMonitor.Contains(device.Output, device.Card, device.Slot))
        return {MMSYSERR_ERROR, {}};
    // dw1 fills all four bytes, which Update writes into the card's state; a failed write reports
    // MMSYSERR_ERROR.
    TRecord4 record;
    PutU32(record, 0, dw1);
    bool stored =
        FState->File().Update([&](TSimState& state) { state.Cards[device.Card].*field = record; });
    return {stored ? MMSYSERR_NOERROR : MMSYSERR_ERROR, {}};
}

} // namespace simcard
