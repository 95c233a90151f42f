// A Windows directory with the simulated card installed, and its knobs.
#pragma once

#include "ProgramRun.h"
#include "TempDir.h"

#include "platform/win/profile.h"
#include "platform/win/wave.h"

#include <cstdlib>
#include <string>

namespace testsupport {

class TSimulatedCard {
public:
    explicit TSimulatedCard(int cards) {
        const std::string command = "\"" + BinDir() + "/vexlor-sim" + "\" install --cards " +
                                    std::to_string(cards) + " >/dev/null";
        FInstalled = std::system(command.c_str()) == 0;
        Knob("Cards", "Count", std::to_string(cards));
    }
    ~TSimulatedCard() { win::UnloadWaveDrivers(); }
    TSimulatedCard(const TSimulatedCard&) = delete;
    TSimulatedCard& operator=(const TSimulatedCard&) = delete;

    bool Installed() const { return FInstalled; }
    const TTempWindowsDir& Windows() const { return FWindows; }

    // Sets a knob in SYSTEM\vexlsim.ini; the driver reads the knobs when it loads.
    void Knob(const char* section, const char* key, const std::string& value) const {
        const std::string file = (FWindows.Root() / "SYSTEM" / "vexlsim.ini").string();
        win::WritePrivateProfileStringA(section, key, value.c_str(), file.c_str());
    }

    // Traces the driver's messages, opens and commands into SYSTEM\trace.txt.
    void Trace() const { Knob("Trace", "File", "trace.txt"); }
    std::string TraceText() const { return FWindows.Read("SYSTEM/trace.txt"); }

private:
    TTempWindowsDir FWindows; // first: the install runs in it
    bool FInstalled = false;
};

} // namespace testsupport
