// The digital input window: for every card, the connector that feeds the stereo digital input,
// the sample rate the card measures there (or "No Lock"), where and when the input is monitored,
// and two level meters.
#pragma once

#include "InputMonitor.h"
#include "SectionWindow.h"

#include "controls/Class_b.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"

#include <array>

class TfrmDigInp final : public TSectionWindow {
public:
    explicit TfrmDigInp(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }
    static const TSectionClassInfo ClassInfo;

    vcl::TPanel* pnGround = nullptr;
    vcl::TScrollBox* ScrollBox = nullptr;
    vcl::TPanel* pnHeader = nullptr;
    controls::TExtLabel* lbLabel = nullptr;
    vcl::TPanel* pnInpStat = nullptr;
    vcl::TPanel* pnInpSelParent = nullptr;
    controls::TExtRadioButton* btnOptical = nullptr;
    controls::TExtRadioButton* btnElectrical = nullptr;
    controls::TExtRadioButton* btnCd = nullptr;
    vcl::TLabel* lbRate = nullptr;
    vcl::TPanel* pnRouteParent = nullptr;
    controls::TExtRadioButton* btnAnaMon = nullptr;
    controls::TExtRadioButton* btnDigMon = nullptr;
    vcl::TPanel* pnWhenToMonParent = nullptr;
    controls::TExtRadioButton* btnNever = nullptr;
    controls::TExtRadioButton* btnOnRec = nullptr;
    controls::TExtRadioButton* btnOnPunch = nullptr;
    vcl::TBevel* bvLine = nullptr;
    vcl::TPanel* pnLevel = nullptr;
    vcl::TPanel* pnChecks = nullptr;
    controls::TExtCheckBox* chkInpSelRate = nullptr;
    controls::TExtCheckBox* chkPeakMeter = nullptr;
    vcl::TTimer* RateTimer = nullptr;

    // Each card's InputMonitorSettings, allocated at show.
    TMonitorBlocks MonitorBlock{};
    // One measured rate, read for every card in turn.
    driverlink::SharedBuffer16 RateBuffer;
    // The label that shows each card's rate.
    std::array<vcl::TLabel*, driverlink::MaxCards> RateLabels{};
    int MeterCounter = 0;

    void chkInpSelRateClick(vcl::TObject* Sender);
    void chkPeakMeterClick(vcl::TObject* Sender);
    void btnRouteClick(vcl::TObject* Sender);
    void btnMonRouteClick(vcl::TObject* Sender);
    void btnWhenToMonClick(vcl::TObject* Sender);
    void RateTimerTimer(vcl::TObject* Sender);

protected:
    const TSectionClassInfo& SectionClass() const override { return ClassInfo; }
    vcl::TPanel* GroupPanel() const override { return pnGround; }
    vcl::TPanel* HeaderPanel() const override { return pnHeader; }
    vcl::TPanel* CheckPanel() const override { return pnChecks; }
    vcl::TControl* MeterSection() const override { return pnLevel; }

    void PrepareColumns() override;
    void ReplicateColumn() override;
    void CollectMeters() override;
    bool AllocWindowBuffers() override;
    void FreeWindowBuffers() override;
    bool ReadDriverState() override;
    void ReadWindowState() override;

private:
    void RenumberColumnControl(vcl::TControl*& copy);
};
