// The cards as the remote-control server offers them: the documents of "show --json" and of the
// manager's language, and changes applied exactly as "vexlctl set" applies them. One request at a
// time reaches the driver through it; the meters are read elsewhere (TMeterFeed).
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace vexlctl::serve {

// An answer as HTTP status and JSON body: 200 with the document, 400 with {"error": ...} for bad
// input, 409 with {"error": ...} when the driver refused or failed.
struct TAnswer {
    int Status = 200;
    std::string Body;
};

// How old the document of SharedState may be: reading all cards costs some 30 driver
// messages, and a page follows outside changes within a second.
inline constexpr std::chrono::milliseconds SharedStateAge{250};

// {"error": "TEXT"}.
std::string ErrorBody(const std::string& text);

class TCardService {
public:
    virtual ~TCardService() = default;
    // {"language": "de"|"en", "version": "..."}.
    virtual TAnswer Info() = 0;
    // The document of "vexlctl show --json".
    virtual TAnswer State() = 0;
    // The same document for the many readers that poll it (every open page twice a second): it
    // may be up to SharedStateAge old, except that a change made through this service is in it
    // at once.
    virtual TAnswer SharedState() { return State(); }
    // Applies the settings (KEY -> VALUE as "vexlctl set" takes them) to card `card` (as in
    // --card N); on success {"state": the state after the change}, or an empty body without
    // `withState`.
    virtual TAnswer Set(const std::string& card, const std::map<std::string, std::string>& settings,
                        bool withState) = 0;
};

// The cards of the emulated Windows directory, through the code of vexlctl's commands.
class TDriverCards : public TCardService {
public:
    TAnswer Info() override;
    TAnswer State() override;
    TAnswer SharedState() override;
    TAnswer Set(const std::string& card, const std::map<std::string, std::string>& settings,
                bool withState) override;

    // Runs `work` while no request uses the driver (the meters' opening, which reads the card
    // table that each request's discovery renews).
    template <typename TWork> auto Exclusive(TWork&& work) {
        const std::lock_guard lock(FDriver);
        return work();
    }

private:
    // Reads the state, keeping it as the shared copy; FDriver is held.
    TAnswer ReadState();
    // Keeps `state` as the shared copy, read now; returns it.
    std::string Keep(std::string state);

    struct TSharedState {
        std::string Body;
        std::chrono::steady_clock::time_point Read;
    };

    std::mutex FDriver;
    std::optional<TSharedState> FShared; // empty: none, or a change since
};

} // namespace vexlctl::serve
