// The settings dialog in-process on a record of its own, for the rules a user cannot reach
// through the screen alone (a load that meets settings the dialog would not produce).
#include "frmCfg.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/FormHost.h"
#include "platform/win/recordinghost.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using settings::FlagTrue;

class TdlgCfgTest : public ::testing::Test {
protected:
    void SetUp() override { win::DefaultUserHost().Clear(); }
    void TearDown() override { win::DefaultUserHost().Clear(); }

    // The user's entry in a field: click, empty it, type.
    static void Enter(vcl::TEdit& field, const std::string& text) {
        vcl::ClickControl(field);
        vcl::TypeText(*field.ParentForm(), std::string(field.Text().size(), '\b') + text);
    }
    static std::size_t Beeps() { return win::DefaultUserHost().Beeps().size(); }

    // A dialog of card 0 of one card on the record, shown (which loads its controls).
    TdlgCfg& Open() {
        Dialog.reset(vcl::CreateForm<TdlgCfg>(nullptr, &Settings, 0, 1));
        Dialog->Show();
        return *Dialog;
    }
    settings::DriverSettingsRecord Record;
    model::TSettingsModel Settings{Record};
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

// However both rates come to be invalid, Apply and OK refuse the first invalid field once: one
// beep, that field red, the focus in it; nothing goes to the driver.
TEST_F(TdlgCfgTest, InvalidRatesAreRefusedOnceAtTheFirstInvalidField) {
    struct TCase {
        std::uint32_t Rate1, Rate2;
        const char* Typed2; // typed into the second field first, or nullptr
        bool ByEnter;       // OK through Enter (the focus stays where it is), or a click on Apply
        int Refused;        // 1 or 2
    };
    const TCase cases[] = {
        {0, 0, nullptr, false, 1},     {0, 0, nullptr, true, 1},     {22050, 44100, "7", true, 1},
        {44100, 0, nullptr, false, 2}, {44100, 44100, "1", true, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Rate1) + " " + std::to_string(c.Rate2) + " " +
                     (c.Typed2 ? c.Typed2 : "-") + (c.ByEnter ? " Enter" : " Apply"));
        Record.Blocks[0].Clock1DefaultRate = c.Rate1;
        Record.Blocks[0].Clock2DefaultRate = c.Rate2;
        TdlgCfg& dialog = Open();
        if (c.Typed2)
            Enter(*dialog.edDefaultRate2, c.Typed2);
        const std::size_t before = Beeps();
        if (c.ByEnter)
            vcl::KeyPress(dialog, vcl::VK_RETURN);
        else
            vcl::ClickControl(*dialog.btnApply);
        vcl::TEdit* refused = c.Refused == 1 ? dialog.edDefaultRate1 : dialog.edDefaultRate2;
        vcl::TEdit* other = c.Refused == 1 ? dialog.edDefaultRate2 : dialog.edDefaultRate1;
        EXPECT_EQ(Beeps() - before, 1u);
        EXPECT_EQ(refused->Color(), vcl::clRed);
        EXPECT_NE(other->Color(), vcl::clRed);
        EXPECT_EQ(dialog.ActiveControl(), refused);
        EXPECT_TRUE(dialog.Visible());
        EXPECT_TRUE(win::DefaultUserHost().MessageBoxes().empty());
    }
}

// Leaving an invalid entry for another page keeps the field, and its page, in front.
TEST_F(TdlgCfgTest, AnInvalidRateKeepsItsPageAndTheFocus) {
    Record.Blocks[0].Clock1DefaultRate = Record.Blocks[0].Clock2DefaultRate = 44100;
    TdlgCfg& dialog = Open();
    Enter(*dialog.edDefaultRate1, "1");
    const vcl::TPoint tab = dialog.pgMain->ClientToForm({dialog.pgMain->TabRect(1).Left + 5, 5});
    vcl::MouseClick(dialog, tab.X, tab.Y);
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(dialog.pgMain->ActivePage(), dialog.tabClockSrc);
    EXPECT_EQ(dialog.ActiveControl(), dialog.edDefaultRate1);
    EXPECT_EQ(dialog.edDefaultRate1->Color(), vcl::clRed);
}

TEST_F(TdlgCfgTest, TheDeviceListShowsNoItemForAStoredDeviceItDoesNotOffer) {
    const std::pair<std::int32_t, int> cases[] = {{-1, 0},  {0, 1},        {5, 6},       {6, -1},
                                                  {-2, -1}, {INT_MAX, -1}, {INT_MIN, -1}};
    for (const auto& [stored, item] : cases) {
        Record.Blocks[0].RestrictedDevice = stored;
        Record.Blocks[0].Clock1DefaultRate = Record.Blocks[0].Clock2DefaultRate = 44100;
        EXPECT_EQ(Open().boxDevices->ItemIndex(), item) << stored;
    }
}

TEST_F(TdlgCfgTest, TheLatencyBarFollowsTheLatencyChoiceInTabOrder) {
    Record.Blocks[0].DsLatency = 20;
    Record.Blocks[0].Clock1DefaultRate = Record.Blocks[0].Clock2DefaultRate = 44100;
    TdlgCfg& dialog = Open();
    for (vcl::TGroupBox* group : {static_cast<vcl::TGroupBox*>(dialog.grpClockSrc),
                                  static_cast<vcl::TGroupBox*>(dialog.grpDevices),
                                  static_cast<vcl::TGroupBox*>(dialog.grpDsnd),
                                  static_cast<vcl::TGroupBox*>(dialog.grpMisc)})
        EXPECT_EQ(group->ClassName(), "TExtGroupBox") << group->Name();
    dialog.pgMain->SetActivePage(dialog.tabDsnd);
    dialog.btnManLatency->SetFocus();
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        vcl::KeyPress(dialog, vcl::VK_TAB);
        order.push_back(dialog.ActiveControl()->Name());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"barLatency", "chkWriteIsPlayCursor", "chkRestricted"}));
}

} // namespace
