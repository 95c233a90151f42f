#include "CardService.h"

#include "Commands.h"

#include "language/Language.h"
#include "platform/win/profile.h"

#include <nlohmann/json.hpp>

namespace vexlctl::serve {

namespace {

// Runs a command's work: its exception turned into the answer vexlctl's exit code stands for
// (2, bad usage: 400; 1, the driver refused or failed: 409).
template <typename TWork> TAnswer Answer(TWork&& work) {
    try {
        return {200, work()};
    } catch (const EUsage& usage) {
        return {400, ErrorBody(usage.what())};
    } catch (const std::exception& failure) {
        return {409, ErrorBody(failure.what())};
    }
}

std::string JsonText(const nlohmann::json& value) {
    // Texts that are no UTF-8 (a key a client sent) are kept with replacement characters.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string ErrorBody(const std::string& text) {
    return JsonText(nlohmann::json{{"error", text}});
}

TAnswer TDriverCards::Info() {
    char name[64] = {};
    win::GetPrivateProfileStringA("Vexlor", "Language", "", name, sizeof name, "Vexlormix.ini");
    const bool english = language::CodeOf(name) == "en";
    return {200, JsonText({{"language", english ? "en" : "de"}, {"version", VEXLOR_VERSION}})};
}

TAnswer TDriverCards::State() {
    const std::lock_guard lock(FDriver);
    return ReadState();
}

TAnswer TDriverCards::SharedState() {
    const std::lock_guard lock(FDriver);
    if (FShared && std::chrono::steady_clock::now() - FShared->Read < SharedStateAge)
        return {200, FShared->Body};
    return ReadState();
}

TAnswer TDriverCards::ReadState() {
    FShared.reset();
    return Answer([this] { return Keep(StateDocument()); });
}

std::string TDriverCards::Keep(std::string state) {
    FShared = TSharedState{state, std::chrono::steady_clock::now()};
    return state;
}

TAnswer TDriverCards::Set(const std::string& card,
                          const std::map<std::string, std::string>& settings, bool withState) {
    TArguments arguments{"--card", card};
    for (const auto& [key, value] : settings) {
        // A key that would read as an option or carry its own value is no key at all.
        if (key.empty() || key.front() == '-' || key.find('=') != std::string::npos)
            return {400, ErrorBody("unknown key \"" + key +
                                   "\" (vexlctl set --help lists the keys)\nvexlctl: nothing "
                                   "was changed")};
        arguments.push_back(key + "=" + value);
    }
    const std::lock_guard lock(FDriver);
    FShared.reset();
    return Answer([&] {
        ApplySettings(arguments);
        return withState ? "{\"state\": " + Keep(StateDocument()) + "}" : std::string();
    });
}

} // namespace vexlctl::serve
