// The driver settings of the cards as a program shares them: one record read from the driver,
// each card's block written back through the driver link, and the listeners told which card's
// settings changed.
#pragma once

#include "model/SettingsRecord.h"

#include <functional>
#include <map>

namespace model {

class TSettingsModel {
public:
    using TListener = std::function<void(int card)>;

    // Works on `shared` (not owned), which holds the record last read from the driver.
    explicit TSettingsModel(settings::DriverSettingsRecord& shared) : FShared(shared) {}

    const settings::CardSettingsBlock& Block(int card) const;

    // Reads the whole record from the driver; false (the record unchanged) when that failed.
    bool Load();
    // Writes one card's block (settings::ApplyCardBlock) and, when it was written, tells the
    // listeners that the card's settings changed.
    settings::TApplyResult Apply(int card, const settings::CardSettingsBlock& block);

    // A listener hears of every change until it is forgotten by the number Listen gave.
    int Listen(TListener listener);
    void Forget(int listener);

private:
    void Tell(int card) const;

    settings::DriverSettingsRecord& FShared;
    std::map<int, TListener> FListeners;
    int FNextListener = 0;
};

} // namespace model
