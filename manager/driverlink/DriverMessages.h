// The wave driver's private messages and the records they carry.
//
// A private message is DRV_USER plus a number, sent with waveInMessage (INMSG_) or
// waveOutMessage (OUTMSG_) on a control handle; dw2 is always 0. dw1 is 0, a packed four-byte
// record, or the Address16 of a fixed SharedBuffer16 that the driver fills before the send
// returns. Result 0 means done, anything else refused. Records are little-endian: byte 0 of a
// four-byte record is bits 0 to 7 of the dword.
#pragma once

#include "LittleEndian.h"
#include "platform/win/wave.h"

#include <cstddef>
#include <cstdint>

namespace driverlink {

constexpr win::UINT DriverUser = win::DRV_USER;

// waveOut side.
constexpr win::UINT OUTMSG_METER_START = DriverUser + 7;         // dw1 0; nonzero = refused
constexpr win::UINT OUTMSG_METER_STOP = DriverUser + 8;          // dw1 0
constexpr win::UINT OUTMSG_GET_PEAKS = DriverUser + 9;           // 8-byte buffer: PeakPair
constexpr win::UINT OUTMSG_GET_MONITOR = DriverUser + 10;        // 4-byte buffer
constexpr win::UINT OUTMSG_SET_MONITOR = DriverUser + 11;        // OutputSourceSettings packed
constexpr win::UINT OUTMSG_GET_DIGITAL_FORMAT = DriverUser + 13; // 4-byte buffer
constexpr win::UINT OUTMSG_SET_DIGITAL_FORMAT = DriverUser + 14; // DigitalFormatFlags packed
constexpr win::UINT OUTMSG_GET_DEVNODE = DriverUser + 17;        // 4-byte buffer: devnode id
// waveIn side.
constexpr win::UINT INMSG_GET_GAIN = DriverUser + 50;    // 4-byte buffer: GainPair
constexpr win::UINT INMSG_SET_GAIN = DriverUser + 51;    // GainPair packed
constexpr win::UINT INMSG_GET_MONITOR = DriverUser + 52; // 4-byte buffer
constexpr win::UINT INMSG_SET_MONITOR = DriverUser + 53; // InputMonitorSettings packed
constexpr win::UINT INMSG_METER_START = DriverUser + 56; // dw1 0; nonzero = refused
constexpr win::UINT INMSG_METER_STOP = DriverUser + 57;  // dw1 0
constexpr win::UINT INMSG_GET_PEAKS = DriverUser + 58;   // 8-byte buffer: PeakPair
constexpr win::UINT INMSG_GET_RATE = DriverUser + 63;    // 4-byte buffer: rate in Hz, 0 no lock

static_assert(OUTMSG_GET_DEVNODE == 0x4011 && INMSG_GET_RATE == 0x403F);

// Buffer sizes of the GET messages.
constexpr std::size_t PeakPairSize = 8;
constexpr std::size_t RecordSize = 4; // every other buffer and packed record

// The peaks of a device's two channels (left or the odd ADAT channel first); full scale 32767.
struct PeakPair {
    static constexpr std::size_t FirstOffset = 0;
    static constexpr std::size_t SecondOffset = 4;
    std::int32_t First = 0;
    std::int32_t Second = 0;

    static PeakPair Read(const std::uint8_t* buffer) {
        return {GetI32(buffer + FirstOffset), GetI32(buffer + SecondOffset)};
    }
    void Write(std::uint8_t* buffer) const {
        PutI32(buffer + FirstOffset, First);
        PutI32(buffer + SecondOffset, Second);
    }
};
static_assert(PeakPair::SecondOffset + 4 == PeakPairSize);

// The analog input gains of the two channels; a gain word is the fader position times 256.
// Packed, the first channel is the low word.
struct GainPair {
    std::uint16_t First = 0;
    std::uint16_t Second = 0;

    static GainPair Unpack(win::DWORD packed) {
        return {static_cast<std::uint16_t>(packed & 0xFFFF),
                static_cast<std::uint16_t>(packed >> 16)};
    }
    win::DWORD Pack() const { return static_cast<win::DWORD>(First) | (win::DWORD{Second} << 16); }
    static GainPair Read(const std::uint8_t* buffer) { return Unpack(GetU32(buffer)); }
    void Write(std::uint8_t* buffer) const { PutU32(buffer, Pack()); }
};

// The analog input fader's range and its gain words: the position in the high byte, read back
// rounding the quotient to the nearest position, halves to even.
constexpr int GainPositionMin = 108;
constexpr int GainPositionMax = 255;

inline std::uint16_t PositionToGain(int position) {
    return static_cast<std::uint16_t>(position * 256);
}

inline int GainToPosition(std::uint16_t gain) {
    const int position = gain >> 8;
    const int rest = gain & 0xFF;
    return rest > 128 || (rest == 128 && position % 2 != 0) ? position + 1 : position;
}

// A record of four bytes, byte 0 the lowest of the packed dword. A SET message sends back every
// byte that the sender did not change as the last GET delivered it, so the record keeps all four.
struct FourByteRecord {
    std::uint8_t Bytes[RecordSize] = {};

    win::DWORD Pack() const { return GetU32(Bytes); }
    void Unpack(win::DWORD packed) { PutU32(Bytes, packed); }
    void Read(const std::uint8_t* buffer) {
        for (std::size_t i = 0; i < RecordSize; ++i) {
            Bytes[i] = buffer[i];
        }
    }
};

// Monitoring of an input (analog or digital).
struct InputMonitorSettings : FourByteRecord {
    static constexpr std::size_t InputSelectOffset =
        0; // digital input: 1 optical, 2 electrical, 3 CD
    static constexpr std::size_t MonitorRouteOffset = 1; // 1 analog output, 2 digital output
    static constexpr std::size_t MonitorWhenOffset = 2;  // 0 never, 1 recording, 2 punch recording

    std::uint8_t& InputSelect() { return Bytes[InputSelectOffset]; }
    std::uint8_t& MonitorRoute() { return Bytes[MonitorRouteOffset]; }
    std::uint8_t& MonitorWhen() { return Bytes[MonitorWhenOffset]; }
};
static_assert(InputMonitorSettings::MonitorWhenOffset < RecordSize);

// What an output plays. Analog output: 0 application, 1 digital output signal, 2 analog input,
// 3 digital input, 4 ADAT input with the ADAT channels 0..7 for left and right. Digital output:
// 0 application, 1 analog output, 2 analog input, 3 digital input.
struct OutputSourceSettings : FourByteRecord {
    static constexpr std::size_t PlaybackSourceOffset = 0;
    static constexpr std::size_t AdatLeftOffset = 1;
    static constexpr std::size_t AdatRightOffset = 2;

    std::uint8_t& PlaybackSource() { return Bytes[PlaybackSourceOffset]; }
    std::uint8_t& AdatLeft() { return Bytes[AdatLeftOffset]; }
    std::uint8_t& AdatRight() { return Bytes[AdatRightOffset]; }
};
static_assert(OutputSourceSettings::AdatRightOffset < RecordSize);

// The digital output's format flags; only the professional bit is interpreted.
struct DigitalFormatFlags {
    static constexpr win::DWORD Professional = 0x10; // set: AES/EBU, clear: S/PDIF
    win::DWORD Flags = 0;

    bool IsProfessional() const { return (Flags & Professional) != 0; }
    void SetProfessional(bool on) { Flags = on ? (Flags | Professional) : (Flags & ~Professional); }
};

// The 32-bit answers: the measured digital input rate and the card's devnode id.
inline std::uint32_t ReadDword(const std::uint8_t* buffer) {
    return GetU32(buffer);
}

} // namespace driverlink
