#include "StartFailure.h"

#include "win/paths.h"
#include "win/wow32.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& hostPath) {
    std::error_code error;
    return fs::exists(hostPath, error);
}

std::string InstallHint(const std::string& installer) {
    return "\r\n\r\nRichten Sie die simulierte Karte ein mit:\r\n" + installer + " install";
}

// A small block of the memory shared with the driver, allocated and given back at once.
bool SharedMemoryUsable() {
    win::WORD handle = 0;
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
        return {"Es ist keine Vexlor Karte installiert (das Windows-Verzeichnis " + windows +
                    " fehlt)." + InstallHint(installer),
                "vexl95: no emulated Windows directory " + windows +
                    "; set up the simulated card with \"" + installer + " install\""};
    for (const char* file : {"\\rundll.exe", "\\SYSTEM\\Vexlor.DRV"}) {
        const std::string path = win::HostPath(windows + file);
        if (!Exists(path))
            return {"Die Treiberdatei " + path + " fehlt." + InstallHint(installer),
                    "vexl95: the driver file " + path +
                        " is missing; set up the simulated card again with \"" + installer +
                        " install\""};
    }
    if (!SharedMemoryUsable())
        return {"Der Speicher, den Vexlor mit dem Treiber teilt, ist nicht verfügbar (/dev/shm "
                "fehlt, ist voll oder nicht beschreibbar).",
                "vexl95: the memory shared with the driver cannot be had (/dev/shm)"};
    return {};
}
