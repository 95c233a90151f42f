#include "Ainp.h"

#include "SectionWindows.h"

#include "driverlink/ControlHandles.h"
#include "driverlink/DriverMessages.h"
#include "model/MixerRules.h"

#include <algorithm>

using controls::TSlider;
using namespace driverlink;

namespace {

// The faders among the children of a container, in child order.
template <class F> void ForEachFader(const vcl::TWinControl& parent, F&& f) {
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* fader = dynamic_cast<TSlider*>(parent.Controls(i)))
            f(*fader);
}

TSlider* FirstFader(const vcl::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* fader = dynamic_cast<TSlider*>(parent.Controls(i)))
            return fader;
    return nullptr;
}

// The mixer control window opens this window through its " Analog Inputs" box.
const TSectionWindowRegistrar registrar{TSectionKind::AnalogInput,
                                        SectionWindowClass<TfrmAnalogInp>()};

} // namespace

const TSectionClassInfo TfrmAnalogInp::ClassInfo = {
    .DesignHeight = 624,
    .ColumnWidth = 140,
    .DeviceKind = DeviceKindAnalog,
    .Output = false,
    .FirstChannel = 0,
    .LastChannel = 1,
    .WidestPerCard = 140,
    .WidestExtra = 24,
    .Narrowest = 155,
};

const vcl::TMetaClass& TfrmAnalogInp::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmAnalogInp>("TfrmAnalogInp", TSectionWindow::Meta())
            .Field("grpInput", &TfrmAnalogInp::grpInput)
            .Field("ScrollBox", &TfrmAnalogInp::ScrollBox)
            .Field("pnHeader", &TfrmAnalogInp::pnHeader)
            .Field("lbLabel", &TfrmAnalogInp::lbLabel)
            .Field("pnInpMon", &TfrmAnalogInp::pnInpMon)
            .Field("pnRouteParent", &TfrmAnalogInp::pnRouteParent)
            .Field("lbPunch", &TfrmAnalogInp::lbPunch)
            .Field("btnAnaMon", &TfrmAnalogInp::btnAnaMon)
            .Field("btnDigMon", &TfrmAnalogInp::btnDigMon)
            .Field("pnWhenToMonParent", &TfrmAnalogInp::pnWhenToMonParent)
            .Field("lbWhereToMon", &TfrmAnalogInp::lbWhereToMon)
            .Field("btnNever", &TfrmAnalogInp::btnNever)
            .Field("btnOnRec", &TfrmAnalogInp::btnOnRec)
            .Field("btnOnPunch", &TfrmAnalogInp::btnOnPunch)
            .Field("bvLine", &TfrmAnalogInp::bvLine)
            .Field("pnMeters", &TfrmAnalogInp::pnMeters)
            .Field("pnMeter12", &TfrmAnalogInp::pnMeter12)
            .Field("Meter1", &TfrmAnalogInp::Meter1)
            .Field("Meter2", &TfrmAnalogInp::Meter2)
            .Field("pnSliders", &TfrmAnalogInp::pnSliders)
            .Field("pnSlider12", &TfrmAnalogInp::pnSlider12)
            .Field("Slider0", &TfrmAnalogInp::Slider0)
            .Field("Slider1", &TfrmAnalogInp::Slider1)
            .Field("chkLink12", &TfrmAnalogInp::chkLink12)
            .Field("pnNumbers", &TfrmAnalogInp::pnNumbers)
            .Field("pnChecks", &TfrmAnalogInp::pnChecks)
            .Field("chkRouting", &TfrmAnalogInp::chkRouting)
            .Field("chkPeakMeter", &TfrmAnalogInp::chkPeakMeter)
            .Field("chkGainSlider", &TfrmAnalogInp::chkGainSlider)
            .Handler("chkPeakMeterClick", &TfrmAnalogInp::chkPeakMeterClick)
            .Handler("chkGainSliderClick", &TfrmAnalogInp::chkGainSliderClick)
            .Handler("chkRoutingClick", &TfrmAnalogInp::chkRoutingClick)
            .Handler("chkLinkClick", &TfrmAnalogInp::chkLinkClick)
            .Handler("Slider3Change", &TfrmAnalogInp::Slider3Change)
            .Handler("btnMonRouteClick", &TfrmAnalogInp::btnMonRouteClick)
            .Handler("btnWhenToMonClick", &TfrmAnalogInp::btnWhenToMonClick);
    return meta;
}

TfrmAnalogInp::TfrmAnalogInp(vcl::TComponent* AOwner) : TSectionWindow(AOwner) {}

// --- creation ---------------------------------------------------------------------------------

void TfrmAnalogInp::PrepareColumns() {
    btnAnaMon->SetTag(model::MonitorRoute::AnalogOutput);
    btnDigMon->SetTag(model::MonitorRoute::DigitalOutput);
    btnNever->SetTag(model::MonitorWhen::Never);
    btnOnRec->SetTag(model::MonitorWhen::Recording);
    btnOnPunch->SetTag(model::MonitorWhen::PunchRecording);
    MeterCounter = 2;
    FaderCounter = 2;
    LinkCounter = 1;
}

void TfrmAnalogInp::ReplicateColumn() {
    const TCloneEvent renumber = [this](vcl::TControl*& copy) { RenumberColumnControl(copy); };
    ReplicateSection(pnInpMon, renumber);
    ReplicateSection(pnMeters, renumber);
    ReplicateSection(pnSliders, renumber);
    ReplicateSection(pnNumbers, nullptr);
    // The header is aligned and spans every column already.
    ReplicateSection(
        pnHeader, [this](vcl::TControl*& copy) { NumberCardCaption(copy); }, false);
}

// Meters and faders count on across the columns; a column's panels carry its card, so its
// radio buttons find their card through their parent; link boxes are named by their faders'
// numbers; the monitoring section's separator stays one line across the widened panel.
void TfrmAnalogInp::RenumberColumnControl(vcl::TControl*& copy) {
    if (auto* meter = dynamic_cast<controls::TLevelMeter*>(copy)) {
        meter->SetTag(MeterCounter++);
    } else if (auto* fader = dynamic_cast<TSlider*>(copy)) {
        fader->SetNumber(FaderCounter++);
        fader->SetName("Slider" + std::to_string(fader->Number()));
    } else if (dynamic_cast<vcl::TPanel*>(copy)) {
        copy->SetTag(CloneCard);
    } else if (dynamic_cast<vcl::TCheckBox*>(copy)) {
        const int k = ++LinkCounter;
        copy->SetName("chkLink" + std::to_string(2 * k - 1) + std::to_string(2 * k));
    } else if (dynamic_cast<vcl::TBevel*>(copy)) {
        delete copy;
        copy = nullptr;
    }
}

void TfrmAnalogInp::AfterReplication() {
    AttachLinkCheck();
    PlaceReplicatedKnobs();
}

// A replicated fader gets the link box of its column.
void TfrmAnalogInp::AttachLinkCheck() {
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* fader = dynamic_cast<TSlider*>(Components(i));
        if (!fader || fader->LinkCheck())
            continue;
        const vcl::TWinControl* column = fader->Parent();
        for (int j = 0; j < column->ControlCount() && !fader->LinkCheck(); ++j)
            fader->SetLinkCheck(dynamic_cast<vcl::TCheckBox*>(column->Controls(j)));
    }
}

// A replicated fader gets its knob now, while ChangeGuard is off, as the faders of the form file
// get theirs when loading ends: nothing reaches the driver when its column is first painted, and
// the knob can be grabbed on every host, also one that paints only on demand.
void TfrmAnalogInp::PlaceReplicatedKnobs() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* fader = dynamic_cast<TSlider*>(Components(i)); fader && !fader->Placed())
            fader->Loaded();
}

bool TfrmAnalogInp::AllocWindowBuffers() {
    GainBuffer = AllocShared16(RecordSize, true);
    return GainBuffer.Address16 != 0;
}

void TfrmAnalogInp::FreeWindowBuffers() {
    FreeShared16(GainBuffer);
    FreeMonitorBlocks(MonitorBlock);
}

// --- show -------------------------------------------------------------------------------------

// The guard goes on before the ini section is restored: a restored link box aligns its faders
// and sends their gains.
bool TfrmAnalogInp::ReadDriverState() {
    if (!ReadMonitorState())
        return false;
    ChangeGuard = true;
    return true;
}

void TfrmAnalogInp::ReadWindowState() {
    if (Cards().DriverAvailable)
        ReadGains();
}

bool TfrmAnalogInp::ReadMonitorState() {
    if (!ReadMonitorBlocks(MonitorBlock, ControlHandles, Cards().CardCount))
        return false;
    ShowMonitorBlocks(MonitorBlock, *this, pnInpMon,
                      {{pnRouteParent, InputMonitorSettings::MonitorRouteOffset},
                       {pnWhenToMonParent, InputMonitorSettings::MonitorWhenOffset}});
    return true;
}

void TfrmAnalogInp::ReadGains() {
    ChangeGuard = false;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* fader = dynamic_cast<TSlider*>(Components(i));
        if (!fader)
            continue;
        SendInMessage(ControlHandles.at(static_cast<std::size_t>(fader->Number())), INMSG_GET_GAIN,
                      GainBuffer.Address16);
        const GainPair gains = GainPair::Read(GainBuffer.Bytes());
        // A word outside the fader's range shows as the nearest position; the guard is off, so
        // the driver keeps its word until the user moves the fader.
        const int position = GainToPosition(fader->Number() % 2 != 0 ? gains.Second : gains.First);
        fader->SetPosition(std::clamp(position, fader->Min(), fader->Max()));
    }
    ChangeGuard = true;
}

// --- faders -----------------------------------------------------------------------------------

// A linked fader takes its siblings along; the column's two gains go out in one message, the
// left fader's word in the low half.
void TfrmAnalogInp::Slider3Change(vcl::TObject* Sender) {
    if (!ChangeGuard)
        return;
    ChangeGuard = false;
    auto* moved = static_cast<TSlider*>(Sender);
    const vcl::TWinControl& column = *moved->Parent();
    if (moved->LinkCheck() && moved->LinkCheck()->Checked())
        ForEachFader(column, [&](TSlider& fader) { fader.SetPosition(moved->Position()); });
    GainPair gains;
    ForEachFader(column, [&](TSlider& fader) {
        gains = {gains.Second, PositionToGain(fader.Position())};
    });
    SendInMessage(ControlHandles.at(static_cast<std::size_t>(moved->Number())), INMSG_SET_GAIN,
                  gains.Pack());
    ChangeGuard = true;
}

// Checking a link box brings the column's faders to the first one's position; each write sends
// the pair's gains.
void TfrmAnalogInp::chkLinkClick(vcl::TObject* Sender) {
    auto* box = static_cast<vcl::TCheckBox*>(Sender);
    if (!box->Checked())
        return;
    const vcl::TWinControl& column = *box->Parent();
    const TSlider* first = FirstFader(column);
    if (!first)
        return;
    const int position = first->Position();
    ForEachFader(column, [&](TSlider& fader) { fader.SetPosition(position); });
}

// --- monitoring -------------------------------------------------------------------------------

void TfrmAnalogInp::btnMonRouteClick(vcl::TObject* Sender) {
    SendMonitorSetting(MonitorBlock, ControlHandles, *static_cast<vcl::TControl*>(Sender),
                       InputMonitorSettings::MonitorRouteOffset);
}

void TfrmAnalogInp::btnWhenToMonClick(vcl::TObject* Sender) {
    SendMonitorSetting(MonitorBlock, ControlHandles, *static_cast<vcl::TControl*>(Sender),
                       InputMonitorSettings::MonitorWhenOffset);
}

// --- sections ---------------------------------------------------------------------------------

void TfrmAnalogInp::ShowNumbersRow() {
    ShowSection(pnNumbers, pnNumbers->Height());
    bvLine->SetVisible(true);
}

// Without meters and faders the channel letters and the separator have nothing to label.
void TfrmAnalogInp::HideUnusedNumbersRow() {
    if (pnMeters->Visible() || pnSliders->Visible())
        return;
    bvLine->SetVisible(false);
    HideSection(pnNumbers, pnNumbers->Height());
}

void TfrmAnalogInp::chkRoutingClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    if (chkRouting->Checked())
        ShowSection(pnInpMon, pnInpMon->Height());
    else
        HideSection(pnInpMon, pnInpMon->Height());
}

// Metering stops before the meters hide and starts after they show.
void TfrmAnalogInp::chkPeakMeterClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    if (chkPeakMeter->Checked()) {
        ShowNumbersRow();
        ShowSection(pnMeters, pnMeter12->Height());
        StartMetering();
    } else {
        StopMetering();
        HideSection(pnMeters, pnMeter12->Height());
        HideUnusedNumbersRow();
    }
}

void TfrmAnalogInp::chkGainSliderClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    if (chkGainSlider->Checked()) {
        ShowNumbersRow();
        ShowSection(pnSliders, pnSlider12->Height());
    } else {
        HideSection(pnSliders, pnSlider12->Height());
        HideUnusedNumbersRow();
    }
}
