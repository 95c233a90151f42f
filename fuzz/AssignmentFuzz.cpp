// vexlctl's KEY=VALUE parser: any text is refused with a message or gives a key that can be set
// and a value it takes, which reads back from its own text.
#include "FuzzSupport.h"

#include "SettingKeys.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = vexlctl::ParseAssignment(text);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        fuzz::Check(!message->empty(), "a refusal says why");
        return 0;
    }
    const vexlctl::TAssignment& assignment = std::get<vexlctl::TAssignment>(parsed);
    const vexlctl::TSettingKey& key = *assignment.Key;
    fuzz::Check(key.Put != nullptr, "only keys that can be set");
    if (key.Choices.empty())
        fuzz::Check(assignment.Value >= key.Min && assignment.Value <= key.Max,
                    "a number within the key's range");
    const auto again =
        vexlctl::ParseAssignment(std::string(key.Name) + "=" + key.Format(assignment.Value));
    fuzz::Check(std::holds_alternative<vexlctl::TAssignment>(again) &&
                    std::get<vexlctl::TAssignment>(again).Value == assignment.Value,
                "the value reads back from its own text");
    return 0;
}
