// The driver settings dialog: edits one card's block of the driver settings record on four
// pages and writes it to the driver on Apply or OK. The mixer control window opens the dialog of
// card 0; its ">>" button opens the next card's dialog modally.
#pragma once

#include "model/CardModel.h"
#include "model/SettingsRules.h"

#include "controls/Class_b.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

class TdlgCfg : public vcl::TForm {
public:
    // The dialog of card `card` of `cardCount`, working on the shared record through `settings`
    // (not owned); its working copy is taken now.
    TdlgCfg(vcl::TComponent* AOwner, model::TSettingsModel* settings, int card, int cardCount);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    vcl::TPageControl* pgMain = nullptr;
    vcl::TTabSheet* tabClockSrc = nullptr;
    vcl::TTabSheet* tabDevices = nullptr;
    vcl::TTabSheet* tabDsnd = nullptr;
    vcl::TTabSheet* tabMisc = nullptr;
    vcl::TButton* btnNext = nullptr;
    controls::TExtButton* btnCancel = nullptr;
    controls::TExtButton* btnApply = nullptr;
    vcl::TButton* btnOk = nullptr;

    // Clock page.
    controls::TExtGroupBox* grpClockSrc = nullptr;
    vcl::TPanel* pnSyncBus = nullptr;
    controls::TExtCheckBox* chkMaster = nullptr;
    controls::TExtRadioButton* chkSyncBusClock_Clock1 = nullptr;
    controls::TExtRadioButton* chkSyncBusClock_Clock2 = nullptr;
    controls::TExtRadioButton* chkSyncBusClock_DINP = nullptr;
    vcl::TPanel* pnClock1 = nullptr;
    controls::TExtCheckBox* chkSyncToWc = nullptr;
    vcl::TEdit* edDefaultRate1 = nullptr;
    vcl::TPanel* pnClock2 = nullptr;
    controls::TExtCheckBox* chkSyncToAdat = nullptr;
    vcl::TEdit* edDefaultRate2 = nullptr;
    controls::TExtLabel* lbPreNote = nullptr;
    controls::TExtLabel* lbNote = nullptr;

    // Devices page.
    controls::TExtGroupBox* grpDevices = nullptr;
    vcl::TPanel* pnAnaPlay = nullptr;
    vcl::TPanel* pnDigPlay = nullptr;
    vcl::TPanel* pnAdatPlay = nullptr;
    vcl::TPanel* pnAnaRec = nullptr;
    vcl::TPanel* pnDigRec = nullptr;
    vcl::TPanel* pnAdatRec = nullptr;
    vcl::TRadioButton* btnAnaOutClock1 = nullptr;
    vcl::TRadioButton* btnAnaOutClock2 = nullptr;
    vcl::TRadioButton* btnAnaOutDREC = nullptr;
    controls::TExtRadioButton* btnAnaOutSyncBus = nullptr;
    vcl::TRadioButton* btnAnaInpClock1 = nullptr;
    vcl::TRadioButton* btnAnaInpClock2 = nullptr;
    vcl::TRadioButton* btnAnaInpDREC = nullptr;
    controls::TExtRadioButton* btnAnaInpSyncBus = nullptr;
    vcl::TRadioButton* btnDigOutClock1 = nullptr;
    vcl::TRadioButton* btnDigOutClock2 = nullptr;
    vcl::TRadioButton* btnDigOutDRec = nullptr;
    controls::TExtRadioButton* btnDigOutSyncBus = nullptr;
    vcl::TRadioButton* btnAdatOutClock1 = nullptr;
    vcl::TRadioButton* btnAdatOutClock2 = nullptr;
    controls::TExtRadioButton* btnAdatOutSyncBus = nullptr;
    controls::TExtRadioButton* chkAnaOut_Autonom = nullptr;
    controls::TExtRadioButton* chkAnaOut_SyncBus = nullptr;
    controls::TExtRadioButton* chkAnaInp_Autonom = nullptr;
    controls::TExtRadioButton* chkAnaInp_SyncBus = nullptr;
    controls::TExtRadioButton* chkDigOut_Autonom = nullptr;
    controls::TExtRadioButton* chkDigOut_SyncBus = nullptr;
    controls::TExtRadioButton* chkDigInp_Autonom = nullptr;
    controls::TExtRadioButton* chkDigInp_SyncBus = nullptr;
    controls::TExtRadioButton* chkAdatOut_AllAutonom = nullptr;
    vcl::TRadioButton* chkAdatOut_AllSynchron = nullptr;
    controls::TExtRadioButton* chkAdatOut_SyncBus = nullptr;
    controls::TExtRadioButton* chkAdatInp_AllAutonom = nullptr;
    vcl::TRadioButton* chkAdatInp_AllSynchron = nullptr;
    controls::TExtRadioButton* chkAdatInp_SyncBus = nullptr;

    // Direct Sound page.
    controls::TExtGroupBox* grpDsnd = nullptr;
    controls::TExtRadioButton* btnAutoLatency = nullptr;
    controls::TExtRadioButton* btnManLatency = nullptr;
    vcl::TLabel* lbMs = nullptr;
    vcl::TLabel* lbMsLabel = nullptr;
    vcl::TTrackBar* barLatency = nullptr;
    vcl::TLabel* lb1ms = nullptr;
    vcl::TLabel* lb10ms = nullptr;
    vcl::TLabel* lb20ms = nullptr;
    vcl::TLabel* lb30ms = nullptr;
    vcl::TLabel* lb40ms = nullptr;
    vcl::TLabel* lb50ms = nullptr;
    vcl::TLabel* lb60ms = nullptr;
    vcl::TLabel* lb70ms = nullptr;
    vcl::TLabel* lb80ms = nullptr;
    vcl::TLabel* lb90ms = nullptr;
    vcl::TLabel* lb100ms = nullptr;
    controls::TExtCheckBox* chkWriteIsPlayCursor = nullptr;
    controls::TExtCheckBox* chkRestricted = nullptr;
    vcl::TLabel* lbstereo = nullptr;
    vcl::TComboBox* boxRestrictedRes = nullptr;
    vcl::TComboBox* boxRestrictedRate = nullptr;
    controls::TExtCheckBox* chkRestrictedDev = nullptr;
    vcl::TComboBox* boxDevices = nullptr;

    // Misc page.
    controls::TExtGroupBox* grpMisc = nullptr;
    controls::TExtCheckBox* chkNoMsgRate = nullptr;
    controls::TExtCheckBox* chkNoMsgDevConflict = nullptr;
    controls::TExtButton* btnInfo = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void btnNextClick(vcl::TObject* Sender);
    void btnCancelClick(vcl::TObject* Sender);
    void btnApplyClick(vcl::TObject* Sender);
    void btnOkClick(vcl::TObject* Sender);

    void chkMasterClick(vcl::TObject* Sender);
    void chkSyncBusClock_Clock1Click(vcl::TObject* Sender);
    void chkSyncBusClock_Clock2Click(vcl::TObject* Sender);
    void chkSyncBusClock_DINPClick(vcl::TObject* Sender);
    void chkSyncToWcClick(vcl::TObject* Sender);
    void chkSyncToAdatClick(vcl::TObject* Sender);
    void edDefaultRate1Change(vcl::TObject* Sender);
    void edDefaultRate2Change(vcl::TObject* Sender);
    void edDefaultRate1Exit(vcl::TObject* Sender);
    void edDefaultRate2Exit(vcl::TObject* Sender);

    // The clock radio buttons of the devices page; each stores its Tag.
    void btnAnaOutClockClick(vcl::TObject* Sender);
    void btnAnaInpClockClick(vcl::TObject* Sender);
    void btnDigOutClockClick(vcl::TObject* Sender);
    void btnAdatOutClockClick(vcl::TObject* Sender);
    void chkAnaOut_AutonomClick(vcl::TObject* Sender);
    void chkAnaOut_SyncBusClick(vcl::TObject* Sender);
    void chkAnaInp_AutonomClick(vcl::TObject* Sender);
    void chkAnaInp_SyncBusClick(vcl::TObject* Sender);
    void chkDigOut_AutonomClick(vcl::TObject* Sender);
    void chkDigOut_SyncBusClick(vcl::TObject* Sender);
    void chkDigInp_AutonomClick(vcl::TObject* Sender);
    void chkDigInp_SyncBusClick(vcl::TObject* Sender);
    void chkAdatOut_AllAutonomClick(vcl::TObject* Sender);
    void chkAdatOut_AllSynchronClick(vcl::TObject* Sender);
    void chkAdatOut_SyncBusClick(vcl::TObject* Sender);
    void chkAdatInp_AllAutonomClick(vcl::TObject* Sender);
    void chkAdatInp_AllSynchronClick(vcl::TObject* Sender);
    void chkAdatInp_SyncBusClick(vcl::TObject* Sender);

    void btnAutoLatencyClick(vcl::TObject* Sender);
    void btnManLatencyClick(vcl::TObject* Sender);
    void barLatencyChange(vcl::TObject* Sender);
    void chkWriteIsPlayCursorClick(vcl::TObject* Sender);
    void chkRestrictedClick(vcl::TObject* Sender);
    void boxRestrictedRateChange(vcl::TObject* Sender);
    void boxRestrictedResChange(vcl::TObject* Sender);
    void chkRestrictedDevClick(vcl::TObject* Sender);
    void boxDevicesChange(vcl::TObject* Sender);
    void chkNoMsgRateClick(vcl::TObject* Sender);
    void chkNoMsgDevConflictClick(vcl::TObject* Sender);
    void btnInfoClick(vcl::TObject* Sender);
    // The restricted playback format from the two lists; 0 while the format is not restricted.
    void UpdateRestrictedRate();
    void UpdateRestrictedWidth();

    // Sets the controls from the working copy; a control whose state changes runs its handler.
    void LoadControls();
    // Validates the rates (the first invalid one is refused) and writes the working copy to the
    // driver; false when nothing or not all of it could be written (the user has been told why).
    bool ApplySettings();
    // Enables or disables every control of the panel, descending into panels within it.
    static void EnablePanelControls(vcl::TWinControl* panel, bool enable);
    // The digital input and the ADAT input exclude each other as clock references.
    void UpdateAdatAvailability();

    int Card() const { return FCard; }
    const settings::CardSettingsBlock& Working() const { return FWorking; }

private:
    // The first step of every setting's handler.
    void EnableApply();
    // A device's clock buttons, for the devices whose clock is chosen.
    struct TClockButtons {
        vcl::TRadioButton* SyncBus;
        vcl::TRadioButton* Clock1;
        vcl::TRadioButton* Clock2;
    };
    std::optional<TClockButtons> ClockButtons(model::TStartDevice device) const;
    // The start handlers: the clock buttons show the start, the working copy takes it.
    void ShowStart(model::TStartDevice device, bool withSyncBus);
    void StartClicked(model::TStartDevice device, bool withSyncBus);
    void AdatStartClicked(model::TStartDevice device, model::TAdatStart start);
    // Stores a valid rate and returns true; refuses an invalid one and returns false.
    bool ValidateRate(vcl::TEdit* field, std::uint32_t& rate);
    void RateChanged(vcl::TEdit* field);
    void LoadClockChoice(std::int32_t value, std::initializer_list<vcl::TRadioButton*> buttons);
    void LoadDirectSound();
    void FillDeviceList();
    // The latency value, its unit and the scale under the bar.
    void EnableLatencyControls(bool enable);
    void ShowDriverInUse();

    model::TSettingsModel* FSettings;
    std::uint8_t FCard;
    std::uint8_t FCardCount;
    settings::CardSettingsBlock FWorking;
    bool FOkPressed = false;
    bool FRateInvalid = false;
    // A refused rate is taking the focus back to its field.
    bool FRefusingRate = false;
};
