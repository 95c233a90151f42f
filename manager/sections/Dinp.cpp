#include "Dinp.h"

#include "SectionWindows.h"

#include "controls/LevelMeter.h"
#include "driverlink/ControlHandles.h"
#include "driverlink/DriverMessages.h"
#include "language/Language.h"
#include "model/MixerRules.h"

#include <string>

using namespace driverlink;

namespace {

// The mixer control window opens this window through its " Digital Inputs" box.
const TSectionWindowRegistrar registrar{TSectionKind::DigitalInput,
                                        SectionWindowClass<TfrmDigInp>()};

} // namespace

const TSectionClassInfo TfrmDigInp::ClassInfo = {
    .DesignHeight = 537,
    .ColumnWidth = 134,
    .DeviceKind = DeviceKindDigital,
    .Output = false,
    .FirstChannel = 0,
    .LastChannel = 1,
    .WidestPerCard = 134,
    .WidestExtra = 20,
    .Narrowest = 155,
};

const vcl::TMetaClass& TfrmDigInp::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmDigInp>("TfrmDigInp", TSectionWindow::Meta())
            .Field("pnGround", &TfrmDigInp::pnGround)
            .Field("ScrollBox", &TfrmDigInp::ScrollBox)
            .Field("pnHeader", &TfrmDigInp::pnHeader)
            .Field("lbLabel", &TfrmDigInp::lbLabel)
            .Field("pnInpStat", &TfrmDigInp::pnInpStat)
            .Field("pnInpSelParent", &TfrmDigInp::pnInpSelParent)
            .Field("btnOptical", &TfrmDigInp::btnOptical)
            .Field("btnElectrical", &TfrmDigInp::btnElectrical)
            .Field("btnCd", &TfrmDigInp::btnCd)
            .Field("lbRate", &TfrmDigInp::lbRate)
            .Field("pnRouteParent", &TfrmDigInp::pnRouteParent)
            .Field("btnAnaMon", &TfrmDigInp::btnAnaMon)
            .Field("btnDigMon", &TfrmDigInp::btnDigMon)
            .Field("pnWhenToMonParent", &TfrmDigInp::pnWhenToMonParent)
            .Field("btnNever", &TfrmDigInp::btnNever)
            .Field("btnOnRec", &TfrmDigInp::btnOnRec)
            .Field("btnOnPunch", &TfrmDigInp::btnOnPunch)
            .Field("bvLine", &TfrmDigInp::bvLine)
            .Field("pnLevel", &TfrmDigInp::pnLevel)
            .Field("pnChecks", &TfrmDigInp::pnChecks)
            .Field("chkInpSelRate", &TfrmDigInp::chkInpSelRate)
            .Field("chkPeakMeter", &TfrmDigInp::chkPeakMeter)
            .Field("RateTimer", &TfrmDigInp::RateTimer)
            .Handler("chkInpSelRateClick", &TfrmDigInp::chkInpSelRateClick)
            .Handler("chkPeakMeterClick", &TfrmDigInp::chkPeakMeterClick)
            .Handler("btnRouteClick", &TfrmDigInp::btnRouteClick)
            .Handler("btnMonRouteClick", &TfrmDigInp::btnMonRouteClick)
            .Handler("btnWhenToMonClick", &TfrmDigInp::btnWhenToMonClick)
            .Handler("RateTimerTimer", &TfrmDigInp::RateTimerTimer);
    // The meters are no members; the form file still needs their class.
    vcl::RegisterClass(controls::TLevelMeter::Meta());
    return meta;
}

TfrmDigInp::TfrmDigInp(vcl::TComponent* AOwner) : TSectionWindow(AOwner) {}

// --- creation ---------------------------------------------------------------------------------

void TfrmDigInp::PrepareColumns() {
    btnOptical->SetTag(model::DigitalConnector::Optical);
    btnElectrical->SetTag(model::DigitalConnector::Electrical);
    btnCd->SetTag(model::DigitalConnector::Cd);
    btnAnaMon->SetTag(model::MonitorRoute::AnalogOutput);
    btnDigMon->SetTag(model::MonitorRoute::DigitalOutput);
    btnNever->SetTag(model::MonitorWhen::Never);
    btnOnRec->SetTag(model::MonitorWhen::Recording);
    btnOnPunch->SetTag(model::MonitorWhen::PunchRecording);
    MeterCounter = 2;
}

void TfrmDigInp::ReplicateColumn() {
    const TCloneEvent renumber = [this](vcl::TControl*& copy) { RenumberColumnControl(copy); };
    ReplicateSection(pnLevel, renumber);
    ReplicateSection(pnInpStat, renumber);
    // The header is aligned and spans every column already.
    ReplicateSection(
        pnHeader, [this](vcl::TControl*& copy) { NumberCardCaption(copy); }, false);
}

// Meters count on across the columns; a column's settings panels carry its card and its rate
// label the card's number; the separator stays one line across the widened panel.
void TfrmDigInp::RenumberColumnControl(vcl::TControl*& copy) {
    if (auto* meter = dynamic_cast<controls::TLevelMeter*>(copy)) {
        meter->SetTag(MeterCounter++);
    } else if (dynamic_cast<vcl::TPanel*>(copy)) {
        copy->SetTag(CloneCard);
    } else if (dynamic_cast<vcl::TLabel*>(copy) && copy->Tag() > 0) {
        copy->SetTag(CloneCard + 1);
    } else if (dynamic_cast<vcl::TBevel*>(copy)) {
        delete copy;
        copy = nullptr;
    }
}

// Besides the meters, each card's rate label: the label whose Tag is the card's number.
void TfrmDigInp::CollectMeters() {
    TSectionWindow::CollectMeters();
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* label = dynamic_cast<vcl::TLabel*>(Components(i));
        if (label && label->Tag() > 0 && label->Tag() <= MaxCards)
            RateLabels[static_cast<std::size_t>(label->Tag() - 1)] = label;
    }
}

bool TfrmDigInp::AllocWindowBuffers() {
    RateBuffer = AllocShared16(RecordSize, true);
    return RateBuffer.Address16 != 0;
}

void TfrmDigInp::FreeWindowBuffers() {
    FreeShared16(RateBuffer);
    FreeMonitorBlocks(MonitorBlock);
}

// --- show -------------------------------------------------------------------------------------

bool TfrmDigInp::ReadDriverState() {
    if (!ReadMonitorBlocks(MonitorBlock, ControlHandles, Cards().CardCount))
        return false;
    ShowMonitorBlocks(MonitorBlock, *this, pnInpStat,
                      {{pnInpSelParent, InputMonitorSettings::InputSelectOffset},
                       {pnRouteParent, InputMonitorSettings::MonitorRouteOffset},
                       {pnWhenToMonParent, InputMonitorSettings::MonitorWhenOffset}});
    return true;
}

// The rate is polled from now on until the window is freed, also while its section is hidden;
// the first tick comes a second after the show.
void TfrmDigInp::ReadWindowState() {
    RateTimer->SetEnabled(true);
}

// --- settings and rate ------------------------------------------------------------------------

void TfrmDigInp::btnRouteClick(vcl::TObject* Sender) {
    SendMonitorSetting(MonitorBlock, ControlHandles, *static_cast<vcl::TControl*>(Sender),
                       InputMonitorSettings::InputSelectOffset);
}

void TfrmDigInp::btnMonRouteClick(vcl::TObject* Sender) {
    SendMonitorSetting(MonitorBlock, ControlHandles, *static_cast<vcl::TControl*>(Sender),
                       InputMonitorSettings::MonitorRouteOffset);
}

void TfrmDigInp::btnWhenToMonClick(vcl::TObject* Sender) {
    SendMonitorSetting(MonitorBlock, ControlHandles, *static_cast<vcl::TControl*>(Sender),
                       InputMonitorSettings::MonitorWhenOffset);
}

// The rate in Hz as an unsigned number, or "No Lock" for 0.
void TfrmDigInp::RateTimerTimer(vcl::TObject* /*Sender*/) {
    for (int card = 0; card < Cards().CardCount; ++card) {
        SendInMessage(ControlHandles.at(static_cast<std::size_t>(2 * card)), INMSG_GET_RATE,
                      RateBuffer.Address16);
        const std::uint32_t rate = ReadDword(RateBuffer.Bytes());
        if (vcl::TLabel* label = RateLabels[static_cast<std::size_t>(card)])
            label->SetCaption(rate != 0 ? std::to_string(rate) + " Hz" : language::Text("No Lock"));
    }
}

// --- sections ---------------------------------------------------------------------------------

void TfrmDigInp::chkInpSelRateClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    if (chkInpSelRate->Checked())
        ShowSection(pnInpStat, pnInpStat->Height());
    else
        HideSection(pnInpStat, pnInpStat->Height());
}

// The separator goes with the meters. Metering stops before they hide and starts after they show.
void TfrmDigInp::chkPeakMeterClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    ShowMeterSection(chkPeakMeter->Checked(), pnLevel, bvLine);
}
