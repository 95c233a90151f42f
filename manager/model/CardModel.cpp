/*
 * Keeps the cards' shared state and tells listeners what changed. The settings model works on the
 * caller's driver settings record, either re-reading it whole or writing one card's block. The
 * mixer model opens each card's link on first use and compares each new reading of the mixer
 * record by record with the last known one.
 */
#include "CardModel.h"

namespace model {

const settings::CardSettingsBlock& TSettingsModel::Block(int card) const {
    return FShared.Blocks.at(static_cast<std::size_t>(card));
}

bool TSettingsModel::Load() {
    settings::DriverSettingsRecord record = FShared;
    if (!settings::GetConfig(record))
        return false;
    // After the swap, record holds the old blocks, so each card whose block differs is told once.
    std::swap(FShared, record);
    for (int card = 0; card < settings::MaxCards; ++card)
        if (Block(card) != record.Blocks[static_cast<std::size_t>(card)])
            Tell(card);
    return true;
}

settings::TApplyResult TSettingsModel::Apply(int card, const settings::CardSettingsBlock& block) {
    const settings::TApplyResult result = settings::ApplyCardBlock(FShared, card, block);
    if (settings::Succeeded(result))
        Tell(card);
    return result;
}

const TMixerState& TMixerModel::State(int card) const {
    static const TMixerState unknown;
    const auto state = FStates.find(card);
    return state == FStates.end() ? unknown : state->second;
}

TCardLink& TMixerModel::Link(int card) {
    auto& link = FLinks[card];
    if (!link)
        link = std::make_unique<TCardLink>(card);
    return *link;
}

const TMixerState& TMixerModel::Read(int card) {
    const TMixerState now = Link(card).Read();
    TMixerState& known = FStates[card];
    TMixerRecordSet changed{};
    bool any = false;
    for (int index = 0; index < MixerRecordCount; ++index) {
        const auto record = static_cast<TMixerRecord>(index);
        if (record != TMixerRecord::Config &&
            PackedRecord(now, record) != PackedRecord(known, record)) {
            Mark(changed, record);
            any = true;
        }
    }
    // DigitalRate is not compared, so a change of the rate alone tells no listener.
    known = now;
    if (any)
        Tell(card, changed);
    return known;
}

void TMixerModel::Write(int card, const TMixerState& state, TMixerRecord record) {
    // The record is sent first; if the driver refuses it, the known state stays untouched and no
    // listener hears anything.
    Link(card).WriteRecord(state, record);
    CopyRecord(FStates[card], state, record);
    TMixerRecordSet changed{};
    Mark(changed, record);
    Tell(card, changed);
}

} // namespace model
