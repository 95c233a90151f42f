// The rules of a card's mixer, the same for every program that shows or changes it (the section
// windows, the mixer control window, vexlctl): which sources each output plays, where and when
// an input is monitored, the digital input's connectors, the ADAT input channels the analog
// output can play, and that a card runs its digital or its ADAT interface, never both at once.
#pragma once

#include <cstdint>

namespace model {

// What the analog output plays (byte 0 of its OutputSourceSettings).
namespace AnalogOutSource {
inline constexpr std::uint8_t Application = 0;
inline constexpr std::uint8_t DigitalOutput = 1; // the signal the digital output sends
inline constexpr std::uint8_t AnalogInput = 2;
inline constexpr std::uint8_t DigitalInput = 3;
inline constexpr std::uint8_t AdatInput = 4; // the ADAT input channels of bytes 1 and 2
inline constexpr std::uint8_t Last = AdatInput;
} // namespace AnalogOutSource

// What the digital output plays (byte 0 of its OutputSourceSettings).
namespace DigitalOutSource {
inline constexpr std::uint8_t Application = 0;
inline constexpr std::uint8_t AnalogOutput = 1; // the signal the analog output plays
inline constexpr std::uint8_t AnalogInput = 2;
inline constexpr std::uint8_t DigitalInput = 3;
inline constexpr std::uint8_t Last = DigitalInput;
} // namespace DigitalOutSource

// Where an input is monitored (byte 1 of its InputMonitorSettings).
namespace MonitorRoute {
inline constexpr std::uint8_t AnalogOutput = 1;
inline constexpr std::uint8_t DigitalOutput = 2;
} // namespace MonitorRoute

// When an input is monitored (byte 2 of its InputMonitorSettings).
namespace MonitorWhen {
inline constexpr std::uint8_t Never = 0;
inline constexpr std::uint8_t Recording = 1;
inline constexpr std::uint8_t PunchRecording = 2;
} // namespace MonitorWhen

// The digital input's connector (byte 0 of its InputMonitorSettings).
namespace DigitalConnector {
inline constexpr std::uint8_t Optical = 1;
inline constexpr std::uint8_t Electrical = 2;
inline constexpr std::uint8_t Cd = 3;
} // namespace DigitalConnector

// The ADAT input channels of a card, 0 .. AdatChannels - 1.
inline constexpr int AdatChannels = 8;

// The digital interface and the ADAT interface of a card exclude each other.
enum class TCardInterface { None, Digital, Adat };

// The interface the analog output's source runs on: the ADAT input the ADAT interface, the digital
// output's signal and the digital input the digital one, the others none.
constexpr TCardInterface AnalogSourceInterface(std::uint8_t source) {
    if (source == AnalogOutSource::AdatInput)
        return TCardInterface::Adat;
    if (source == AnalogOutSource::DigitalOutput || source == AnalogOutSource::DigitalInput)
        return TCardInterface::Digital;
    return TCardInterface::None;
}

// The interface that cannot run while `inUse` runs.
constexpr TCardInterface ExcludedBy(TCardInterface inUse) {
    switch (inUse) {
    case TCardInterface::Digital:
        return TCardInterface::Adat;
    case TCardInterface::Adat:
        return TCardInterface::Digital;
    case TCardInterface::None:
        break;
    }
    return TCardInterface::None;
}

} // namespace model
