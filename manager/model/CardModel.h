// The cards as a program shares them: the driver settings record read from the driver with each
// card's block written back through the driver link, and each card's mixer records read and
// written through a card link. Listeners are told which card (and which mixer records) changed.
#pragma once

#include "model/MixerState.h"
#include "model/SettingsRecord.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace model {

// Listeners, each known by the number Listen gave it until it is forgotten. A listener may forget
// itself or another while it is being told.
template <class... Args> class TListeners {
public:
    using TListener = std::function<void(Args...)>;

    int Listen(TListener listener) {
        FListeners.emplace(FNext, std::move(listener));
        return FNext++;
    }
    void Forget(int listener) { FListeners.erase(listener); }

    void Tell(const Args&... args) const {
        std::vector<std::pair<int, TListener>> listeners(FListeners.begin(), FListeners.end());
        for (const auto& [id, listener] : listeners)
            if (FListeners.contains(id))
                listener(args...);
    }

private:
    std::map<int, TListener> FListeners;
    int FNext = 0;
};

class TSettingsModel : public TListeners<int> {
public:
    // Works on `shared` (not owned), which holds the record last read from the driver.
    explicit TSettingsModel(settings::DriverSettingsRecord& shared) : FShared(shared) {}

    const settings::CardSettingsBlock& Block(int card) const;

    // Reads the whole record from the driver and tells each card whose block another writer
    // changed; false (the record unchanged) when the read failed.
    bool Load();
    // Writes one card's block (settings::ApplyCardBlock) and, when it was written, tells the
    // listeners that the card's settings changed.
    settings::TApplyResult Apply(int card, const settings::CardSettingsBlock& block);

private:
    settings::DriverSettingsRecord& FShared;
};

// The mixers of the cards as last read. Listeners hear the card and the records that changed.
class TMixerModel : public TListeners<int, TMixerRecordSet> {
public:
    // The card's mixer as last read or written; all zero before that.
    const TMixerState& State(int card) const;
    // Reads every record of the card and tells what differs from what was known. Raises
    // EDriverFailed.
    const TMixerState& Read(int card);
    // Sends one record of `state` and keeps it as the card's. Raises EDriverFailed, and then
    // keeps what was known.
    void Write(int card, const TMixerState& state, TMixerRecord record);

private:
    TCardLink& Link(int card);

    std::map<int, std::unique_ptr<TCardLink>> FLinks;
    std::map<int, TMixerState> FStates;
};

} // namespace model
