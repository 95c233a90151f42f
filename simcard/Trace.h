// The driver's trace: one line per message, open, close and configuration command, appended to
// the file the [Trace] knob names. Each line goes out in one append, so the lines of the program
// and of the configuration process never mix.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace simcard {

class TTrace {
public:
    explicit TTrace(std::string path = {}) : FPath(std::move(path)) {}

    bool Enabled() const { return !FPath.empty(); }
    void Line(const std::string& text) const;

private:
    std::string FPath;
};

// "in card=C slot=S" / "out card=C slot=S".
std::string DeviceText(bool output, int card, int slot);
// "0x" followed by `digits` upper-case hex digits.
std::string HexNumber(std::uint32_t value, int digits);

} // namespace simcard
