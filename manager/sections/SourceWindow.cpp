#include "SourceWindow.h"

#include "driverlink/AbortException.h"
#include "driverlink/ControlHandles.h"
#include "driverlink/DriverMessages.h"

using namespace driverlink;

namespace {

constexpr std::size_t SourceByte = OutputSourceSettings::PlaybackSourceOffset;

} // namespace

const vcl::TMetaClass& TSourceWindow::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass("TSourceWindow", &TSectionWindow::Meta())
            .Field("pnGround", &TSourceWindow::pnGround)
            .Field("ScrollBox", &TSourceWindow::ScrollBox)
            .Field("pnHeader", &TSourceWindow::pnHeader)
            .Field("lbLabel", &TSourceWindow::lbLabel)
            .Field("pnPlaybackSel", &TSourceWindow::pnPlaybackSel)
            .Field("pnRouteParent", &TSourceWindow::pnRouteParent)
            .Field("lbPlayback", &TSourceWindow::lbPlayback)
            .Field("btnProgram", &TSourceWindow::btnProgram)
            .Field("btnAnaInp", &TSourceWindow::btnAnaInp)
            .Field("btnDigInp", &TSourceWindow::btnDigInp)
            .Field("bvLine", &TSourceWindow::bvLine)
            .Field("pnLevel", &TSourceWindow::pnLevel)
            .Field("Panel10", &TSourceWindow::Panel10)
            .Field("PlayLvMeter1", &TSourceWindow::PlayLvMeter1)
            .Field("PlayLvMeter2", &TSourceWindow::PlayLvMeter2)
            .Field("pnChecks", &TSourceWindow::pnChecks)
            .Field("chkPlaybackSel", &TSourceWindow::chkPlaybackSel)
            .Field("chkPeakMeter", &TSourceWindow::chkPeakMeter)
            .Field("SecTimer", &TSourceWindow::SecTimer)
            .Handler("FormClose", &TSourceWindow::FormClose)
            .Handler("FormDestroy", &TSourceWindow::FormDestroy)
            .Handler("chkPeakMeterClick", &TSourceWindow::chkPeakMeterClick)
            .Handler("chkPlaybackSelClick", &TSourceWindow::chkPlaybackSelClick)
            .Handler("btnRouteClick", &TSourceWindow::btnRouteClick)
            .Handler("btnRouteExit", &TSourceWindow::btnRouteExit)
            .Handler("SecTimerTimer", &TSourceWindow::SecTimerTimer);
    return meta;
}

TSourceWindow::TSourceWindow(vcl::TComponent* AOwner) : TSectionWindow(AOwner) {}

void TSourceWindow::ReplicateColumn() {
    const TCloneEvent tagColumn = [this](vcl::TControl*& copy) { TagColumnControl(copy); };
    ReplicateSection(pnLevel, tagColumn);
    ReplicateSection(pnPlaybackSel, tagColumn);
    ReplicateSection(pnHeader, [this](vcl::TControl*& copy) { NumberCardCaption(copy); });
}

void TSourceWindow::TagColumnControl(vcl::TControl*& copy) {
    if (auto* meter = dynamic_cast<controls::TLevelMeter*>(copy)) {
        meter->SetTag(meter->Tag() + 2 * CloneCard);
    } else if (dynamic_cast<vcl::TPanel*>(copy)) {
        copy->SetTag(CloneCard);
    } else if (dynamic_cast<vcl::TBevel*>(copy)) {
        delete copy;
        copy = nullptr;
    }
}

void TSourceWindow::CollectMeters() {
    Meters.assign(ControlHandles.size(), nullptr);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* meter = dynamic_cast<controls::TLevelMeter*>(Components(i));
            meter && meter->Tag() >= 0 && At(meter->Tag()) < Meters.size())
            Meters[At(meter->Tag())] = meter;
}

// --- show -------------------------------------------------------------------------------------

bool TSourceWindow::ReadSourceBlocks() {
    for (int card = 0; card < Cards().CardCount; ++card) {
        SharedBuffer16& block = MonitorBlock[At(card)];
        FreeShared16(block);
        block = AllocShared16(RecordSize, true);
        if (block.Address16 == 0)
            return false;
        SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_GET_MONITOR, block.Address16);
    }
    return true;
}

// Checking the radio button of a card's current source runs the whole switch once more with the
// driver's own source: it opens the source's handles and sends the source back.
void TSourceWindow::ShowSources() {
    for (int card = 0; card < Cards().CardCount; ++card)
        ShowSource(card, Source(card));
    SecTimer->SetEnabled(true);
}

void TSourceWindow::ShowNoSource(int card) {
    ForEachSourceButton(card, [](controls::TExtRadioButton& radio) { radio.SetChecked(false); });
}

void TSourceWindow::ShowSource(int card, std::uint8_t source) {
    ForEachSourceButton(card, [&](controls::TExtRadioButton& radio) {
        radio.SetChecked(radio.Tag() == source);
        if (radio.Checked())
            FallbackRouteButton[At(card)] = &radio;
    });
}

controls::TExtRadioButton* TSourceWindow::CheckedSource(int card) const {
    controls::TExtRadioButton* checked = nullptr;
    ForEachSourceButton(card, [&](controls::TExtRadioButton& radio) {
        if (radio.Checked())
            checked = &radio;
    });
    return checked;
}

template <class F> void TSourceWindow::ForEachSourceButton(int card, F&& f) const {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* radio = dynamic_cast<controls::TExtRadioButton*>(Components(i));
            radio && radio->Parent() && radio->Parent()->Tag() == card && IsRouteButton(*radio))
            f(*radio);
}

// --- the source switch ------------------------------------------------------------------------

// The poll stays off while a switch runs. A failed switch the user chose returns to the card's
// fall-back; one that follows the driver stays with the driver's source and meters what could be
// opened of it.
void TSourceWindow::btnRouteClick(vcl::TObject* Sender) {
    auto* radio = static_cast<controls::TExtRadioButton*>(Sender);
    if (!radio->Checked())
        return;
    const int card = radio->Parent()->Tag();
    if (!HasBlock(card))
        return;
    SecTimer->SetEnabled(false);
    try {
        Switch(card, static_cast<std::uint8_t>(radio->Tag() & 0xFF));
    } catch (const vcl::EAbort&) {
        SwitchFailed(card);
    } catch (...) {
        SwitchFailed(card);
        SecTimer->SetEnabled(true);
        throw;
    }
    SecTimer->SetEnabled(true);
}

void TSourceWindow::SwitchFailed(int card) {
    if (FFollowing)
        StartCardMetering(card);
    else
        RestoreRoute(card);
}

// Moving the focus leaves the refused radio button; the fall-back stays what it was.
void TSourceWindow::RestoreRoute(int card) {
    controls::TExtRadioButton* fallback = FallbackRouteButton[At(card)];
    if (!fallback)
        return;
    FRestoring = true;
    try {
        fallback->SetChecked(true);
    } catch (...) {
        FRestoring = false;
        throw;
    }
    FRestoring = false;
    SetActiveControl(fallback);
    FallbackRouteButton[At(card)] = fallback;
}

// The focused radio button is left first when the user clicks another source: it becomes the
// fall-back.
void TSourceWindow::btnRouteExit(vcl::TObject* Sender) {
    auto* radio = static_cast<controls::TExtRadioButton*>(Sender);
    if (radio->Parent())
        FallbackRouteButton.at(At(radio->Parent()->Tag())) = radio;
}

// --- the source's handles ---------------------------------------------------------------------

// A refused open is the window's silent abort.
void TSourceWindow::OpenRouteHandles(int card) {
    const auto device = SourceDevice(Source(card));
    if (!device)
        return;
    try {
        OpenControlHandles(Handle(), device->Kind, device->Output,
                           std::span(&RouteHandles[At(2 * card)], 2), card, card, 0, 1);
    } catch (const driverlink::EAbort&) {
        vcl::Abort();
    }
}

void TSourceWindow::CloseRouteHandles(int card) {
    if (!HasBlock(card))
        return;
    if (const auto device = SourceDevice(Source(card)))
        CloseControlHandles(device->Output, std::span(&RouteHandles[At(2 * card)], 2));
}

// --- metering ---------------------------------------------------------------------------------

// The decay timer runs whatever the driver answers, so that meters without peaks fall dark.
void TSourceWindow::StartMetering() {
    if (Metering)
        return;
    Metering = true;
    for (int card = 0; card < Cards().CardCount && Metering; ++card)
        StartCardMetering(card);
    StartDecayTimer();
}

void TSourceWindow::StartCardMetering(int card) {
    if (!Metering || !HasBlock(card))
        return;
    const std::size_t first = At(2 * card);
    bool started = true;
    if (Source(card) == SourceProgram) {
        started = SendOutMessage(ControlHandles[first], OUTMSG_METER_START, 0) == 0;
    } else if (const auto device = SourceDevice(Source(card))) {
        // A handle that could not be opened leaves only its own meter without peaks.
        for (std::size_t k = 0; k < 2 && started; ++k)
            if (const win::HANDLE handle = RouteHandles[first + k])
                started = device->Output ? SendOutMessage(handle, OUTMSG_METER_START, 0) == 0
                                         : SendInMessage(handle, INMSG_METER_START, 0) == 0;
    }
    MeterStarted(started);
}

// A refused start ends the reading of the whole window; the decay timer runs on, so that the
// meters fall dark instead of keeping the last peaks.
void TSourceWindow::MeterStarted(bool started) {
    Metering = started;
    if (Metering)
        StartReadTimer();
    else
        KillReadTimer();
}

void TSourceWindow::StopCardMetering(int card) {
    if (!Metering || !HasBlock(card))
        return;
    KillReadTimer();
    const std::size_t first = At(2 * card);
    if (Source(card) == SourceProgram) {
        SendOutMessage(ControlHandles[first], OUTMSG_METER_STOP, 0);
    } else if (const auto device = SourceDevice(Source(card))) {
        for (std::size_t k = 0; k < 2; ++k) {
            const win::HANDLE handle = RouteHandles[first + k];
            if (!handle)
                continue;
            if (device->Output)
                SendOutMessage(handle, OUTMSG_METER_STOP, 0);
            else
                SendInMessage(handle, INMSG_METER_STOP, 0);
        }
    }
}

// The decay timer goes also when a refused start left it running alone.
void TSourceWindow::StopMetering() {
    KillDecayTimer();
    if (!Metering)
        return;
    for (int card = 0; card < Cards().CardCount; ++card)
        StopCardMetering(card);
    Metering = false;
}

void TSourceWindow::ReadPeaks(vcl::TMessage& Message) {
    for (int card = 0; card < Cards().CardCount; ++card)
        if (HasBlock(card))
            ReadCardPeaks(card);
    Message.Result = 1;
}

void TSourceWindow::ReadCardPeaks(int card) {
    const std::size_t first = At(2 * card);
    const std::uint8_t source = Source(card);
    const auto device = SourceDevice(source);
    const win::HANDLE handle = source == SourceProgram ? ControlHandles[first]
                               : device                ? RouteHandles[first]
                                                       : nullptr;
    if (!handle)
        return;
    if (!device || device->Output)
        SendOutMessage(handle, OUTMSG_GET_PEAKS, PeakBuffer.Address16);
    else
        SendInMessage(handle, INMSG_GET_PEAKS, PeakBuffer.Address16);
    const PeakPair peaks = PeakPair::Read(PeakBuffer.Bytes());
    Meters[first]->SetLevel(peaks.First);
    Meters[first + 1]->SetLevel(peaks.Second);
}

// --- following outside changes ----------------------------------------------------------------

void TSourceWindow::SecTimerTimer(vcl::TObject* /*Sender*/) {
    PollPlaybackSource();
}

// A change made elsewhere is shown as the driver reports it and never sent back. The block
// keeps the source the window runs (the switch closes that source's handles); a source the
// window cannot show checks no radio button, leaves the handles and the driver alone and is
// seen again at every poll. A card showing no source takes a known source as a change, also the
// one it ran before.
void TSourceWindow::PollPlaybackSource() {
    for (int card = 0; card < Cards().CardCount; ++card) {
        if (!HasBlock(card))
            continue;
        const std::uint8_t before = Source(card);
        SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_GET_MONITOR,
                       MonitorBlock[At(card)].Address16);
        const std::uint8_t now = Source(card);
        const bool showable = CanShow(card);
        if (now == before && (CheckedSource(card) || !showable))
            continue;
        BlockByte(card, SourceByte) = before;
        if (!showable) {
            ShowNoSource(card);
            continue;
        }
        FFollowing = true;
        try {
            ShowSource(card, now);
        } catch (...) {
            FFollowing = false;
            throw;
        }
        FFollowing = false;
    }
}

bool TSourceWindow::CanShow(int card) const {
    return Source(card) <= LastSource();
}

// --- sections, close and destruction ----------------------------------------------------------

void TSourceWindow::chkPeakMeterClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    ShowMeterSection(chkPeakMeter->Checked(), pnLevel, bvLine);
}

void TSourceWindow::chkPlaybackSelClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    if (chkPlaybackSel->Checked())
        ShowSection(pnPlaybackSel, pnPlaybackSel->Height());
    else
        HideSection(pnPlaybackSel, pnPlaybackSel->Height());
}

// A closed window polls no more.
void TSourceWindow::FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action) {
    SecTimer->SetEnabled(false);
    TSectionWindow::FormClose(Sender, Action);
}

// Every source handle is closed with the window: none outlives it. A window whose form file
// could not be read has no timer.
void TSourceWindow::FormDestroy(vcl::TObject* Sender) {
    if (SecTimer)
        SecTimer->SetEnabled(false);
    StopMetering();
    for (int card = 0; card < Cards().CardCount; ++card)
        CloseRouteHandles(card);
    TSectionWindow::FormDestroy(Sender);
}

void TSourceWindow::FreeWindowBuffers() {
    for (SharedBuffer16& block : MonitorBlock)
        FreeShared16(block);
}

// --- helpers ----------------------------------------------------------------------------------

bool TSourceWindow::HasBlock(int card) const {
    return card >= 0 && card < Cards().CardCount && MonitorBlock[At(card)].Address16 != 0;
}

std::uint8_t TSourceWindow::Source(int card) const {
    return MonitorBlock[At(card)].Bytes()[SourceByte];
}

OutputSourceSettings TSourceWindow::Block(int card) const {
    OutputSourceSettings block;
    block.Read(MonitorBlock[At(card)].Bytes());
    return block;
}

win::DWORD TSourceWindow::BlockWithSource(int card, std::uint8_t source) const {
    OutputSourceSettings block = Block(card);
    block.PlaybackSource() = source;
    return block.Pack();
}

std::uint8_t& TSourceWindow::BlockByte(int card, std::size_t offset) {
    return MonitorBlock[At(card)].Bytes()[offset];
}
