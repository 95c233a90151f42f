// The settings dialog in-process on a record of its own, for the rules a user cannot reach
// through the screen alone (a load that meets settings the dialog would not produce).
#include "frmCfg.h"

#include "vcl/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using settings::FlagTrue;

class TdlgCfgTest : public ::testing::Test {
protected:
    // A dialog of card 0 of one card on the record, shown (which loads its controls).
    TdlgCfg& Open() {
        Dialog.reset(vcl::CreateForm<TdlgCfg>(nullptr, &Record, 0, 1));
        Dialog->Show();
        return *Dialog;
    }
    settings::DriverSettingsRecord Record;
    std::unique_ptr<TdlgCfg, void (*)(TdlgCfg*)> Dialog{nullptr, [](TdlgCfg* d) { vcl::Free(d); }};
};

TEST_F(TdlgCfgTest, SyncToAdatWhileTheDigitalInputDrivesTheSyncBusTakesClock1Instead) {
    settings::CardSettingsBlock& block = Record.Blocks[0];
    block.SyncBusMaster = FlagTrue;
    block.SyncBusClockSource = 2;
    block.Clock1DefaultRate = block.Clock2DefaultRate = 44100;
    TdlgCfg& dialog = Open();
    ASSERT_TRUE(dialog.chkSyncBusClock_DINP->Checked());
    EXPECT_FALSE(dialog.chkSyncToAdat->Enabled()); // the user cannot get here by a click

    dialog.chkSyncToAdat->SetChecked(true);
    EXPECT_TRUE(dialog.chkSyncBusClock_Clock1->Checked());
    EXPECT_EQ(dialog.Working().SyncBusClockSource, 0);
    EXPECT_NE(dialog.Working().Clock2SyncToAdat, 0);
    EXPECT_FALSE(dialog.chkSyncBusClock_DINP->Enabled());
    EXPECT_FALSE(dialog.btnAnaOutDREC->Enabled());
    EXPECT_FALSE(dialog.btnAnaInpDREC->Enabled());
    EXPECT_FALSE(dialog.btnDigOutClock1->Enabled());
    EXPECT_TRUE(dialog.chkSyncToAdat->Enabled()); // the digital input is out of use again
}

TEST_F(TdlgCfgTest, TheLoadKeepsUnlistedClockValuesAndTheDerivedFlagsAsStored) {
    settings::CardSettingsBlock& block = Record.Blocks[0];
    block.AnalogPlayClockSource = 7; // no button stands for it
    block.AnalogBothOnSyncBus = 5;   // both start flags false: kept as the driver gave it
    block.AdatPlayClockSource = 2;   // the digital input is not offered for ADAT playback
    block.Clock1DefaultRate = block.Clock2DefaultRate = 48000;
    TdlgCfg& dialog = Open();
    for (vcl::TRadioButton* button :
         {static_cast<vcl::TRadioButton*>(dialog.btnAnaOutClock1), dialog.btnAnaOutClock2,
          dialog.btnAnaOutDREC, static_cast<vcl::TRadioButton*>(dialog.btnAnaOutSyncBus),
          dialog.btnAdatOutClock1, dialog.btnAdatOutClock2})
        EXPECT_FALSE(button->Checked()) << button->Name();
    EXPECT_FALSE(dialog.btnAdatOutSyncBus->Checked());
    EXPECT_EQ(dialog.Working().AnalogPlayClockSource, 7);
    EXPECT_EQ(dialog.Working().AnalogBothOnSyncBus, 5);
}

} // namespace
