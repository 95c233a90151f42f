// The level of every device of a card: metering started on one control handle per device, the
// peaks read in dBFS with a peak hold and a count of overs.
#pragma once

#include "driverlink/ControlHandles.h"
#include "driverlink/SharedBuffer16.h"

#include <array>
#include <cstdint>
#include <string>

namespace vexlctl {

// The devices of a card in the order they are shown: inputs, then outputs; analog, digital, the
// four ADAT pairs.
constexpr int MeteredDevices = 12;

struct TChannelLevel {
    std::int32_t Peak = 0; // the last read, full scale 32767
    std::int32_t Hold = 0; // the highest peak of the hold time
    std::uint64_t HoldSince = 0;
    int Overs = 0; // reads that reached full scale
};

struct TDeviceLevels {
    const char* Name; // "ain", "adat-in 1-2", …
    std::array<TChannelLevel, 2> Channels{};
};

class TCardMeter {
public:
    static constexpr std::int32_t FullScale = 32767;
    static constexpr std::uint64_t HoldMs = 3000;

    // Opens the card's devices and starts metering on each. Raises EDriverFailed when a device
    // cannot be opened or refuses to meter (what was started is stopped again).
    explicit TCardMeter(int card);
    ~TCardMeter();
    TCardMeter(const TCardMeter&) = delete;
    TCardMeter& operator=(const TCardMeter&) = delete;

    // Reads every device's peaks (the highest since the last read) at the time `nowMs`.
    void Read(std::uint64_t nowMs);

    const std::array<TDeviceLevels, MeteredDevices>& Devices() const { return FDevices; }
    int Card() const { return FCard; }

private:
    void Stop();

    int FCard;
    std::array<win::HANDLE, MeteredDevices> FHandles{};
    std::array<bool, MeteredDevices> FStarted{};
    std::array<TDeviceLevels, MeteredDevices> FDevices;
    driverlink::TScopedShared16 FBuffer;
};

// A peak in dBFS with one decimal, "-inf" for silence.
std::string DecibelsFullScale(std::int32_t peak);

} // namespace vexlctl
