// `vexlor-sim set`: the settings of one line (one a line of the input) are applied all, or none
// of them with a message.
#include "FuzzSupport.h"

#include "CardState.h"
#include "SetCommand.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> settings;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        settings.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    simcard::TCardState card;
    const simcard::TCardState before = card;
    const std::string message = simcard::ApplySettings(card, settings);
    if (!message.empty())
        fuzz::Check(
            card.Gains == before.Gains && card.AnalogOutputSource == before.AnalogOutputSource &&
                card.DigitalFormat == before.DigitalFormat && card.InputRate == before.InputRate,
            "a refused line changes nothing");
    return 0;
}
