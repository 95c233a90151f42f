/*
 * Checks, in order, the causes that keep the manager from talking to the driver and returns the
 * first one found, as a message-box text and a standard-error line. The emulated Windows directory
 * comes first, then the two driver files inside it, then a test allocation in the memory shared
 * with the driver; an empty result means all three passed.
 */
#include "StartFailure.h"

#include "language/Language.h"
#include "platform/win/paths.h"
#include "platform/win/wow32.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A text of the catalog with its one %s replaced by `value`.
std::string Filled(std::string text, const std::string& value) {
    // Only the first %s is replaced; a text without one comes back unchanged.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

bool Exists(const std::string& hostPath) {
    std::error_code error;
    // The error_code overload returns false instead of throwing when the path cannot be examined.
    return fs::exists(hostPath, error);
}

std::string InstallHint(const std::string& installer) {
    return std::string("\r\n\r\n") + language::Text("Richten Sie die simulierte Karte ein mit:") +
           "\r\n" + installer + " install";
}

// A small block of the memory shared with the driver, allocated and given back at once.
bool SharedMemoryUsable() {
    win::WORD handle = 0;
    // A zero block means the allocation failed; otherwise the block is freed at once, so the probe
    // keeps nothing.
    const win::DWORD block = win::WOWGlobalAllocLock16(win::GHND, 16, &handle);
    if (block == 0)
        return false;
    win::WOWGlobalUnlockFree16(block);
    return true;
}

} // namespace

TStartFailure FindStartFailure(const std::string& installer) {
    const std::string windows = win::WindowsDir();
    if (!Exists(windows))
        return {
            Filled(language::Text(
                       "Es ist keine Vexlor Karte installiert (das Windows-Verzeichnis %s fehlt)."),
                   windows) +
                InstallHint(installer),
            "vexl95: no emulated Windows directory " + windows +
                "; set up the simulated card with \"" + installer + " install\""};
    // Each file is mapped through HostPath, and the message names that host path, not the
    // Windows-style one.
    for (const char* file : {"\\rundll.exe", "\\SYSTEM\\Vexlor.DRV"}) {
        const std::string path = win::HostPath(windows + file);
        if (!Exists(path))
            return {Filled(language::Text("Die Treiberdatei %s fehlt."), path) +
                        InstallHint(installer),
                    "vexl95: the driver file " + path +
                        " is missing; set up the simulated card again with \"" + installer +
                        " install\""};
    }
    if (!SharedMemoryUsable())
        return {
            language::Text("Der Speicher, den Vexlor mit dem Treiber teilt, ist nicht verfügbar "
                           "(/dev/shm fehlt, ist voll oder nicht beschreibbar)."),
            "vexl95: the memory shared with the driver cannot be had (/dev/shm)"};
    // Empty Text and Line tell the caller that none of these checks found the cause.
    return {};
}
