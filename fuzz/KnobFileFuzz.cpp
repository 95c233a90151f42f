// The simulated card's knob file (SYSTEM\vexlsim.ini): any file reads as knobs within their
// limits.
#include "FuzzSupport.h"

#include "Knobs.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The SYSTEM folder is made under the per-process Windows directory; create_directories does
    // nothing when it already exists.
    const auto system = fuzz::WindowsDir() / "SYSTEM";
    std::filesystem::create_directories(system);
    fuzz::WriteFile(system / "vexlsim.ini",
                    std::string_view(reinterpret_cast<const char*>(data), size));
    // ReadKnobs must read the file just written for this input.
    const simcard::TSimKnobs knobs = simcard::ReadKnobs();
    fuzz::Check(knobs.CardCount >= 0 && knobs.CardCount <= 4, "a card count of 0 to 4");
    fuzz::Check(knobs.HangSeconds >= 0 && knobs.HangSeconds <= 3600, "a hang of at most an hour");
    // These lookups are made only to exercise the parsed lists; their results are not checked.
    knobs.RefuseOpen.Contains(true, 0, 0);
    knobs.Die.Contains("setconfig");
    return 0;
}
