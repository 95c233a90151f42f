// The analog input window: for every card, where and when the stereo analog input is monitored,
// two level meters, two input gain faders joined by a link box, and the channel letters.
#pragma once

#include "InputMonitor.h"
#include "SectionWindow.h"

#include "controls/Class_b.h"
#include "controls/Slider.h"
#include "driverlink/CardDiscovery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>

class TfrmAnalogInp final : public TSectionWindow {
public:
    explicit TfrmAnalogInp(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
    static const TSectionClassInfo ClassInfo;

    vcl::TPanel* grpInput = nullptr;
    vcl::TScrollBox* ScrollBox = nullptr;
    vcl::TPanel* pnHeader = nullptr;
    controls::TExtLabel* lbLabel = nullptr;
    vcl::TPanel* pnInpMon = nullptr;
    vcl::TPanel* pnRouteParent = nullptr;
    controls::TExtLabel* lbPunch = nullptr;
    controls::TExtRadioButton* btnAnaMon = nullptr;
    controls::TExtRadioButton* btnDigMon = nullptr;
    vcl::TPanel* pnWhenToMonParent = nullptr;
    controls::TExtLabel* lbWhereToMon = nullptr;
    controls::TExtRadioButton* btnNever = nullptr;
    controls::TExtRadioButton* btnOnRec = nullptr;
    controls::TExtRadioButton* btnOnPunch = nullptr;
    vcl::TBevel* bvLine = nullptr;
    vcl::TPanel* pnMeters = nullptr;
    vcl::TPanel* pnMeter12 = nullptr;
    controls::TLevelMeter* Meter1 = nullptr;
    controls::TLevelMeter* Meter2 = nullptr;
    vcl::TPanel* pnSliders = nullptr;
    vcl::TPanel* pnSlider12 = nullptr;
    controls::TSlider* Slider0 = nullptr;
    controls::TSlider* Slider1 = nullptr;
    controls::TExtCheckBox* chkLink12 = nullptr;
    vcl::TPanel* pnNumbers = nullptr;
    vcl::TPanel* pnChecks = nullptr;
    controls::TExtCheckBox* chkRouting = nullptr;
    controls::TExtCheckBox* chkPeakMeter = nullptr;
    controls::TExtCheckBox* chkGainSlider = nullptr;

    // Receives a card's gains: left word at offset 0, right word at offset 2.
    driverlink::SharedBuffer16 GainBuffer;
    // Each card's InputMonitorSettings, allocated at show.
    TMonitorBlocks MonitorBlock{};
    // Fader changes reach the driver only while set.
    bool ChangeGuard = false;
    int MeterCounter = 0;
    int FaderCounter = 0;
    int LinkCounter = 0;

    void chkPeakMeterClick(vcl::TObject* Sender);
    void chkGainSliderClick(vcl::TObject* Sender);
    void chkRoutingClick(vcl::TObject* Sender);
    void chkLinkClick(vcl::TObject* Sender);
    void Slider3Change(vcl::TObject* Sender);
    void btnMonRouteClick(vcl::TObject* Sender);
    void btnWhenToMonClick(vcl::TObject* Sender);

protected:
    const TSectionClassInfo& SectionClass() const override { return ClassInfo; }
    vcl::TPanel* GroupPanel() const override { return grpInput; }
    vcl::TPanel* HeaderPanel() const override { return pnHeader; }
    vcl::TPanel* CheckPanel() const override { return pnChecks; }
    vcl::TControl* MeterSection() const override { return pnMeters; }

    void PrepareColumns() override;
    void ReplicateColumn() override;
    void AfterReplication() override;
    bool AllocWindowBuffers() override;
    void FreeWindowBuffers() override;
    bool ReadDriverState() override;
    void ReadWindowState() override;

private:
    void RenumberColumnControl(vcl::TControl*& copy);
    void AttachLinkCheck();
    void PlaceReplicatedKnobs();
    bool ReadMonitorState();
    void ReadGains();
    // The numbers row and its separator line are shown while meters or faders are.
    void ShowNumbersRow();
    void HideUnusedNumbersRow();
};
