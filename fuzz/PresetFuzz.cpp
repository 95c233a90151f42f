// The preset reader: any text is a preset or a message naming what is wrong; a preset names
// cards 1 to 4, sets only keys that can be set, each once a card, to values they take.
#include "FuzzSupport.h"

#include "Presets.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = vexlctl::ParsePreset(text);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        fuzz::Check(message->starts_with("line ") || message->starts_with("no [card N]"),
                    "a refusal names the line or the missing section");
        return 0;
    }
    for (const auto& [card, assignments] : std::get<vexlctl::TPreset>(parsed).Cards) {
        fuzz::Check(card >= 0 && card < 4, "a section names card 1 to 4");
        for (std::size_t i = 0; i < assignments.size(); ++i) {
            const vexlctl::TSettingKey& key = *assignments[i].Key;
            fuzz::Check(key.Put != nullptr, "only keys that can be set");
            const auto again = vexlctl::ParseValue(key, key.Format(assignments[i].Value));
            fuzz::Check(std::holds_alternative<int>(again) &&
                            std::get<int>(again) == assignments[i].Value,
                        "a value of a preset is one the key takes");
            for (std::size_t j = 0; j < i; ++j)
                fuzz::Check(assignments[j].Key != &key, "a key once a card");
        }
    }
    return 0;
}
