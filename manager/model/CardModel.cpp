#include "CardModel.h"

#include <vector>

namespace model {

const settings::CardSettingsBlock& TSettingsModel::Block(int card) const {
    return FShared.Blocks.at(static_cast<std::size_t>(card));
}

bool TSettingsModel::Load() {
    settings::DriverSettingsRecord record = FShared;
    if (!settings::GetConfig(record))
        return false;
    const settings::DriverSettingsRecord before = FShared;
    FShared = record;
    for (int card = 0; card < settings::MaxCards; ++card)
        if (record.Blocks[static_cast<std::size_t>(card)] !=
            before.Blocks[static_cast<std::size_t>(card)])
            Tell(card);
    return true;
}

settings::TApplyResult TSettingsModel::Apply(int card, const settings::CardSettingsBlock& block) {
    const settings::TApplyResult result = settings::ApplyCardBlock(FShared, card, block);
    if (settings::Succeeded(result))
        Tell(card);
    return result;
}

int TSettingsModel::Listen(TListener listener) {
    FListeners.emplace(FNextListener, std::move(listener));
    return FNextListener++;
}

void TSettingsModel::Forget(int listener) {
    FListeners.erase(listener);
}

// A listener may forget itself or another while it is told: the list is copied first.
void TSettingsModel::Tell(int card) const {
    std::vector<TListener> listeners;
    for (const auto& entry : FListeners)
        listeners.push_back(entry.second);
    for (const TListener& listener : listeners)
        listener(card);
}

} // namespace model
