// The ADAT input and output windows are twins: for every card, one level meter for each of the
// eight ADAT channels, the running channel numbers below them and one check box that shows or
// hides the meters. TAdatWindow is their one implementation; each twin gives its differences as
// data (TAdatTwin) and its layout in its form file.
#pragma once

#include "SectionWindow.h"

#include "controls/Class_b.h"
#include "driverlink/ControlHandles.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ScrollBox.h"

// What tells the ADAT input window from the ADAT output window, besides their form files.
struct TAdatTwin {
    TSectionClassInfo ClassInfo;
    // The output window gives its group panel top alignment before hiding it; the input window
    // hides it first.
    bool AlignBeforeHide = false;
};

// The framework values of both twins: eight channels per card on the four ADAT pair devices,
// columns 312 apart; the widest window grows by 314 per card.
constexpr TSectionClassInfo AdatClassInfo(bool output) {
    return {.DesignHeight = 296,
            .ColumnWidth = 312,
            .DeviceKind = driverlink::DeviceKindAdat,
            .Output = output,
            .FirstChannel = 0,
            .LastChannel = 7,
            .WidestPerCard = 314,
            .WidestExtra = 16,
            .Narrowest = 174};
}

class TAdatWindow : public TSectionWindow {
public:
    TAdatWindow(vcl::TComponent* AOwner, const TAdatTwin& twin);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    // The group panel: grpInput in the input window, grpGround in the output window.
    vcl::TPanel* Group = nullptr;
    vcl::TScrollBox* ScrollBox1 = nullptr;
    vcl::TPanel* pnMeters = nullptr;
    vcl::TPanel* pnNumbers = nullptr;
    vcl::TPanel* pnChecks = nullptr;
    controls::TExtCheckBox* chkPeakMeter = nullptr;

    // The next Tag for a replicated meter, and the last channel number given to a label.
    int MeterCounter = 0;
    int NumberCounter = 0;

    void chkPeakMeterClick(vcl::TObject* Sender);

protected:
    const TSectionClassInfo& SectionClass() const override { return FTwin.ClassInfo; }
    vcl::TPanel* GroupPanel() const override { return Group; }
    // No card header: the numbers run on across the cards instead.
    vcl::TPanel* HeaderPanel() const override { return nullptr; }
    vcl::TPanel* CheckPanel() const override { return pnChecks; }
    vcl::TControl* MeterSection() const override { return Group; }

    void PrepareColumns() override;
    void ReplicateColumn() override;

private:
    void RenumberMeter(vcl::TControl*& copy);
    void RenumberLabel(vcl::TControl*& copy);

    const TAdatTwin& FTwin;
};
