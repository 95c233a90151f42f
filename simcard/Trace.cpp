/*
 * Appends trace lines by opening the file afresh for each line, and formats the device and hex
 * fields those lines carry.
 */
#include "Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace simcard {

void TTrace::Line(const std::string& text) const {
    if (FPath.empty())
        return;
    // No descriptor is kept between calls, and O_APPEND puts each line at the end even while
    // another process appends.
    int fd = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return; // tracing never disturbs the driver
    std::string line = text + "\n";
    ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
}

std::string DeviceText(bool output, int card, int slot) {
    return std::string(output ? "out" : "in") + " card=" + std::to_string(card) +
           " slot=" + std::to_string(slot);
}

std::string HexNumber(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

} // namespace simcard
