// The knobs of the simulated card: SYSTEM\vexlsim.ini, read when the driver loads and each time
// a configuration command runs. docs/simcard.md describes every knob.
#pragma once

#include "DriverRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simcard {

constexpr int SlotsPerCard = 6; // 0 analog, 1 digital, 2..5 the ADAT pairs

// The words of `text` between blanks (space, tab, line ends, as in the C locale).
std::vector<std::string> Words(const std::string& text);

// A list of devices such as "in.0.1, out.*.0": side, CardIndex and DeviceSlot, "*" for any.
class TDeviceSet {
public:
    static TDeviceSet Parse(const std::string& text);
    bool Contains(bool output, int card, int slot) const;

private:
    struct TPattern {
        int Side; // 0 in, 1 out, -1 any
        int Card; // -1 any
        int Slot; // -1 any
    };
    std::vector<TPattern> FPatterns;
};

// A list of configuration command words, or "*" for all of them.
class TCommandSet {
public:
    static TCommandSet Parse(const std::string& text);
    bool Contains(const std::string& command) const;

private:
    bool FAll = false;
    std::vector<std::string> FWords;
};

struct TSimKnobs {
    int CardCount = 2;
    std::array<std::string, MaxCards> RbtFile{"vexld.rbt", "vexld.rbt", "vexld.rbt", "vexld.rbt"};

    std::optional<std::int32_t> OverallStatus;
    std::array<std::optional<std::int32_t>, MaxCards> CardStatus{};

    std::uint32_t Reconfigurable = 1;
    bool SetconfigFails = false; // setconfig is refused even when reconfigurable
    TCommandSet Hang;
    TCommandSet Die;
    TCommandSet DieAfter; // ends after the command's work, without setting the done flag
    int HangSeconds = 60;

    TDeviceSet RefuseOpen;
    TDeviceSet RefuseMeterStart;
    TDeviceSet RefuseSetMonitor;

    // Device names replacing the regular ones, by side, then 6 * card + slot.
    std::array<std::array<std::optional<std::string>, MaxCards * SlotsPerCard>, 2> Names{};

    std::array<std::uint32_t, MaxCards> DigitalRate{44100, 48000, 0, 96000};
    // The digital input connector (1 optical, 2 electrical, 3 CD) that carries the signal;
    // 0: every connector.
    std::array<int, MaxCards> DigitalConnector{};

    std::string TraceFile; // host path; empty: no trace
};

// A number as knobs and `vexlor-sim set` take it: decimal ("0100" is one hundred) or hexadecimal
// after "0x", with an optional "-"; nullopt for anything else, also for a number beyond 64 bits.
std::optional<std::int64_t> ParseNumber(std::string_view text);

std::string KnobFilePath();
// The knobs of the current system directory; defaults for a missing file or key.
TSimKnobs ReadKnobs();

} // namespace simcard
