// The shared driver settings and mixers against the simulated card: listeners hear of the cards
// (and mixer records) that were written or read changed, and of nothing else.
#include "model/CardModel.h"

#include "SimulatedCard.h"

#include "driverlink/CardDiscovery.h"

#include <gtest/gtest.h>

#include <vector>

namespace model {
namespace {

class SettingsModel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FSim.Installed()); }
    testsupport::TSimulatedCard FSim{2};
    settings::DriverSettingsRecord FShared;
    // Members are built in declaration order, so the simulated card and FShared exist before the
    // TSettingsModel that is given FShared.
    TSettingsModel FModel{FShared};
    std::vector<int> FTold;
};

TEST_F(SettingsModel, AWrittenBlockIsToldForItsCard) {
    // Loading before listening keeps the first load's notices out of FTold, so only the apply's
    // notice is counted.
    ASSERT_TRUE(FModel.Load());
    FModel.Listen([this](int card) { FTold.push_back(card); });
    settings::CardSettingsBlock block = FModel.Block(1);
    block.DsLatency = 30;
    EXPECT_EQ(FModel.Apply(1, block), settings::TApplyResult::Applied);
    EXPECT_EQ(FModel.Block(1).DsLatency, 30u);
    EXPECT_EQ(FTold, std::vector<int>{1});
}

TEST_F(SettingsModel, ARefusedWriteTellsNothing) {
    // The simulated driver answers `reconfigurable` with 0, so Apply stops at NotNow before
    // writing anything.
    FSim.Knob("Config", "Reconfigurable", "0");
    ASSERT_TRUE(FModel.Load());
    FModel.Listen([this](int card) { FTold.push_back(card); });
    settings::CardSettingsBlock block = FModel.Block(0);
    block.DsLatency = 30;
    EXPECT_EQ(FModel.Apply(0, block), settings::TApplyResult::NotNow);
    EXPECT_TRUE(FTold.empty());
}

TEST_F(SettingsModel, ALoadTellsTheCardsWhoseBlockChanged) {
    FModel.Listen([this](int card) { FTold.push_back(card); });
    ASSERT_TRUE(FModel.Load());
    // The listener was registered before the first load, which may tell cards; clearing leaves
    // only what the second load reports.
    FTold.clear();
    // Another writer changes card 0 behind the model's back.
    settings::DriverSettingsRecord other;
    // The record goes through GetConfig and SetConfig directly, bypassing the model, so only the
    // next Load can notice card 0's change.
    ASSERT_TRUE(settings::GetConfig(other));
    other.Blocks[0].DsLatency = 40;
    ASSERT_TRUE(settings::SetConfig(other));
    ASSERT_TRUE(FModel.Load());
    EXPECT_EQ(FTold, std::vector<int>{0});
}

TEST_F(SettingsModel, AForgottenListenerHearsNothingAndMayForgetItselfWhileTold) {
    int self = -1;
    // self is captured by reference because Listen's result is stored only after the lambda
    // exists; the listener forgets itself inside its first notice.
    self = FModel.Listen([this, &self](int card) {
        FTold.push_back(card);
        FModel.Forget(self);
    });
    const int other = FModel.Listen([this](int card) { FTold.push_back(10 + card); });
    // Forgotten before any event, so no 10 + card entry may appear.
    FModel.Forget(other);
    ASSERT_TRUE(FModel.Load());
    settings::CardSettingsBlock block = FModel.Block(0);
    block.DsLatency = 50;
    ASSERT_EQ(FModel.Apply(0, block), settings::TApplyResult::Applied);
    // The second apply must not reach the listener that forgot itself, so FTold keeps the single
    // 0.
    ASSERT_EQ(FModel.Apply(0, block), settings::TApplyResult::Applied);
    EXPECT_EQ(FTold, std::vector<int>{0});
}

class MixerModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FSim.Installed());
        // Registered in SetUp, so discovery and each test's first read may report; the tests clear
        // FTold after them.
        FModel.Listen([this](int card, const TMixerRecordSet& changed) {
            FTold.push_back({card, changed});
        });
    }
    static TMixerRecordSet Records(std::initializer_list<TMixerRecord> records) {
        TMixerRecordSet set{};
        for (TMixerRecord record : records)
            Mark(set, record);
        return set;
    }
    testsupport::TSimulatedCard FSim{2};
    TMixerModel FModel;
    std::vector<std::pair<int, TMixerRecordSet>> FTold;
};

TEST_F(MixerModel, AWrittenRecordIsKeptAndToldAloneAndAReadTellsWhatAnotherWriterChanged) {
    driverlink::DiscoverCards();
    const TMixerState first = FModel.Read(1);
    FTold.clear();

    TMixerState changed = first;
    // The cast wraps modulo 65536, so adding 256 always yields a gain different from the first.
    changed.Gains.First = static_cast<std::uint16_t>(first.Gains.First + 256);
    changed.Format.Flags ^= 1; // not sent: stays as known
    // Only the Gains record is sent, so the flipped format flag must not reach the model's state.
    FModel.Write(1, changed, TMixerRecord::Gains);
    EXPECT_EQ(FModel.State(1).Gains.Pack(), changed.Gains.Pack());
    EXPECT_EQ(FModel.State(1).Format.Flags, first.Format.Flags);
    ASSERT_EQ(FTold.size(), 1u);
    EXPECT_EQ(FTold[0], std::make_pair(1, Records({TMixerRecord::Gains})));

    FTold.clear();
    FModel.Read(1); // the driver holds what was written: nothing to tell
    EXPECT_TRUE(FTold.empty());

    // A second link to card 1 changes the analog source behind the model's back, so the next Read
    // must report that record alone.
    TCardLink other(1);
    TMixerState source = other.Read();
    source.AnalogSource.Bytes[0] ^= 1;
    other.WriteRecord(source, TMixerRecord::AnalogSource);
    FModel.Read(1);
    ASSERT_EQ(FTold.size(), 1u);
    EXPECT_EQ(FTold[0], std::make_pair(1, Records({TMixerRecord::AnalogSource})));
}

TEST_F(MixerModel, ARefusedWriteKeepsWhatWasKnownAndTellsNothing) {
    FSim.Knob("Refuse", "SetMonitor", "out.0.0"); // read when the driver loads
    driverlink::DiscoverCards();
    const TMixerState known = FModel.Read(0);
    FTold.clear();
    TMixerState changed = known;
    changed.AnalogSource.Bytes[0] ^= 1;
    // The simulated driver refuses the monitor record, so Write throws and the model must keep the
    // source it read and tell no listener.
    EXPECT_THROW(FModel.Write(0, changed, TMixerRecord::AnalogSource), EDriverFailed);
    EXPECT_EQ(PackedRecord(FModel.State(0), TMixerRecord::AnalogSource),
              PackedRecord(known, TMixerRecord::AnalogSource));
    EXPECT_TRUE(FTold.empty());
}

} // namespace
} // namespace model
