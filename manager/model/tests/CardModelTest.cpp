// The shared driver settings against the simulated card: listeners hear of the cards whose
// settings were written or read changed, and of nothing else.
#include "model/CardModel.h"

#include "SimulatedCard.h"

#include <gtest/gtest.h>

#include <vector>

namespace model {
namespace {

class SettingsModel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FSim.Installed()); }
    driverlink::test::TSimulatedCard FSim{2};
    settings::DriverSettingsRecord FShared;
    TSettingsModel FModel{FShared};
    std::vector<int> FTold;
};

TEST_F(SettingsModel, AWrittenBlockIsToldForItsCard) {
    ASSERT_TRUE(FModel.Load());
    FModel.Listen([this](int card) { FTold.push_back(card); });
    settings::CardSettingsBlock block = FModel.Block(1);
    block.DsLatency = 30;
    EXPECT_EQ(FModel.Apply(1, block), settings::TApplyResult::Applied);
    EXPECT_EQ(FModel.Block(1).DsLatency, 30u);
    EXPECT_EQ(FTold, std::vector<int>{1});
}

TEST_F(SettingsModel, ARefusedWriteTellsNothing) {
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
    FTold.clear();
    // Another writer changes card 0 behind the model's back.
    settings::DriverSettingsRecord other;
    ASSERT_TRUE(settings::GetConfig(other));
    other.Blocks[0].DsLatency = 40;
    ASSERT_TRUE(settings::SetConfig(other));
    ASSERT_TRUE(FModel.Load());
    EXPECT_EQ(FTold, std::vector<int>{0});
}

TEST_F(SettingsModel, AForgottenListenerHearsNothingAndMayForgetItselfWhileTold) {
    int self = -1;
    self = FModel.Listen([this, &self](int card) {
        FTold.push_back(card);
        FModel.Forget(self);
    });
    const int other = FModel.Listen([this](int card) { FTold.push_back(10 + card); });
    FModel.Forget(other);
    ASSERT_TRUE(FModel.Load());
    settings::CardSettingsBlock block = FModel.Block(0);
    block.DsLatency = 50;
    ASSERT_EQ(FModel.Apply(0, block), settings::TApplyResult::Applied);
    ASSERT_EQ(FModel.Apply(0, block), settings::TApplyResult::Applied);
    EXPECT_EQ(FTold, std::vector<int>{0});
}

} // namespace
} // namespace model
