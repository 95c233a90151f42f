// The scenario reader: any script is parsed or refused with a scenario error naming a line.
#include "FuzzSupport.h"

#include "Scenario.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    try {
        for (const host::TScenarioStep& step : host::ParseScenario(script))
            fuzz::Check(step.Line >= 1, "a step names its line");
    } catch (const host::EScenarioError& e) {
        fuzz::Check(e.Line() >= 1, "an error names its line");
    }
    return 0;
}
