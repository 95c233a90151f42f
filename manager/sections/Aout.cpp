#include "Aout.h"

#include "Mixctrl.h"
#include "SectionWindows.h"

#include "driverlink/AbortException.h"
#include "driverlink/ControlHandles.h"
#include "driverlink/DriverMessages.h"
#include "win/user.h"

using namespace driverlink;

namespace {

constexpr std::size_t SourceByte = OutputSourceSettings::PlaybackSourceOffset;
constexpr std::size_t AdatLeftByte = OutputSourceSettings::AdatLeftOffset;
constexpr int AdatChannels = 8;
constexpr int PlaybackSectionHeight = 156;
constexpr int LevelSectionHeight = 217;

// The mixer control window opens this window through its " Analog Outputs" box.
const TSectionWindowRegistrar registrar{
    TSectionKind::AnalogOutput,
    {[](vcl::TComponent* owner) -> vcl::TForm* {
         // The channel buttons are no members: their class is made known by name.
         controls::RegisterClassBClasses();
         return vcl::CreateForm<TfrmAnalogOut>(owner);
     },
     [](const vcl::TForm& window) { return static_cast<const TSectionWindow&>(window).Ready; }}};

std::size_t At(int card) {
    return static_cast<std::size_t>(card);
}

// Bits 16 to 23 of a channel button's Tag: 0 the left row (byte 1), 1 the right row (byte 2).
int RowOf(const vcl::TControl& button) {
    return (button.Tag() >> 16) & 0xFF;
}

} // namespace

const TSectionClassInfo TfrmAnalogOut::ClassInfo = {
    .DesignHeight = 486,
    .ColumnWidth = 187,
    .DeviceKind = DeviceKindAnalog,
    .Output = true,
    .FirstChannel = 0,
    .LastChannel = 1,
    .WidestPerCard = 192,
    .WidestExtra = 8,
    .Narrowest = 205,
};

const vcl::TMetaClass& TfrmAnalogOut::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmAnalogOut>("TfrmAnalogOut", TSectionWindow::Meta())
            .Field("pnGround", &TfrmAnalogOut::pnGround)
            .Field("ScrollBox", &TfrmAnalogOut::ScrollBox)
            .Field("pnHeader", &TfrmAnalogOut::pnHeader)
            .Field("lbLabel", &TfrmAnalogOut::lbLabel)
            .Field("pnPlaybackSel", &TfrmAnalogOut::pnPlaybackSel)
            .Field("pnRouteParent", &TfrmAnalogOut::pnRouteParent)
            .Field("lbPlayback", &TfrmAnalogOut::lbPlayback)
            .Field("btnProgram", &TfrmAnalogOut::btnProgram)
            .Field("btnDigOut", &TfrmAnalogOut::btnDigOut)
            .Field("btnAnaInp", &TfrmAnalogOut::btnAnaInp)
            .Field("btnDigInp", &TfrmAnalogOut::btnDigInp)
            .Field("ExtGroupBox1", &TfrmAnalogOut::ExtGroupBox1)
            .Field("btnAdatInp", &TfrmAnalogOut::btnAdatInp)
            .Field("bvLine", &TfrmAnalogOut::bvLine)
            .Field("pnLevel", &TfrmAnalogOut::pnLevel)
            .Field("Panel10", &TfrmAnalogOut::Panel10)
            .Field("PlayLvMeter1", &TfrmAnalogOut::PlayLvMeter1)
            .Field("PlayLvMeter2", &TfrmAnalogOut::PlayLvMeter2)
            .Field("pnChecks", &TfrmAnalogOut::pnChecks)
            .Field("chkPlaybackSel", &TfrmAnalogOut::chkPlaybackSel)
            .Field("chkPeakMeter", &TfrmAnalogOut::chkPeakMeter)
            .Field("SecTimer", &TfrmAnalogOut::SecTimer)
            .Handler("FormClose", &TfrmAnalogOut::FormClose)
            .Handler("FormDestroy", &TfrmAnalogOut::FormDestroy)
            .Handler("chkPeakMeterClick", &TfrmAnalogOut::chkPeakMeterClick)
            .Handler("chkPlaybackSelClick", &TfrmAnalogOut::chkPlaybackSelClick)
            .Handler("btnRouteClick", &TfrmAnalogOut::btnRouteClick)
            .Handler("btnRouteExit", &TfrmAnalogOut::btnRouteExit)
            .Handler("btnAdatChnDown", &TfrmAnalogOut::btnAdatChnDown)
            .Handler("SecTimerTimer", &TfrmAnalogOut::SecTimerTimer);
    return meta;
}

TfrmAnalogOut::TfrmAnalogOut(vcl::TComponent* AOwner) : TSectionWindow(AOwner) {}

// --- creation ---------------------------------------------------------------------------------

void TfrmAnalogOut::PrepareColumns() {
    btnProgram->SetTag(SourceProgram);
    btnAnaInp->SetTag(SourceAnalogInput);
    btnDigInp->SetTag(SourceDigitalInput);
    btnDigOut->SetTag(SourceDigitalOutput);
    btnAdatInp->SetTag(SourceAdatInput);
    pnRouteParent->SetTag(0);
}

void TfrmAnalogOut::ReplicateColumn() {
    const TCloneEvent tagColumn = [this](vcl::TControl*& copy) { TagColumnControl(copy); };
    ReplicateSection(pnLevel, tagColumn);
    ReplicateSection(pnPlaybackSel, tagColumn);
    ReplicateSection(pnHeader, [this](vcl::TControl*& copy) { NumberCardCaption(copy); });
}

// Card c's channel rows use the groups 2c + 1 and 2c + 2 and its meters the Tags 2c and 2c + 1;
// a column's panels and group box carry its card, so its buttons find their card through their
// parent; the playback section's separator stays one line across the widened panel.
void TfrmAnalogOut::TagColumnControl(vcl::TControl*& copy) {
    if (auto* button = dynamic_cast<vcl::TSpeedButton*>(copy)) {
        button->SetGroupIndex(button->GroupIndex() + 2 * CloneCard);
    } else if (auto* meter = dynamic_cast<controls::TLevelMeter*>(copy)) {
        meter->SetTag(meter->Tag() + 2 * CloneCard);
    } else if (dynamic_cast<vcl::TPanel*>(copy) || dynamic_cast<vcl::TGroupBox*>(copy)) {
        copy->SetTag(CloneCard);
    } else if (dynamic_cast<vcl::TBevel*>(copy)) {
        delete copy;
        copy = nullptr;
    }
}

void TfrmAnalogOut::CollectMeters() {
    Meters.assign(ControlHandles.size(), nullptr);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* meter = dynamic_cast<controls::TLevelMeter*>(Components(i));
            meter && meter->Tag() >= 0 && At(meter->Tag()) < Meters.size())
            Meters[At(meter->Tag())] = meter;
}

// --- show -------------------------------------------------------------------------------------

bool TfrmAnalogOut::ReadDriverState() {
    return ReadPlaybackState();
}

// Checking the radio button of a card's current source runs the whole switch once more with the
// driver's own source: it opens the source's handles and sends the source back.
bool TfrmAnalogOut::ReadPlaybackState() {
    for (int card = 0; card < Cards().CardCount; ++card) {
        SharedBuffer16& block = MonitorBlock[At(card)];
        FreeShared16(block);
        block = AllocShared16(RecordSize, true);
        if (block.Address16 == 0)
            return false;
        SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_GET_MONITOR, block.Address16);
    }
    FReadingState = true;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* button = dynamic_cast<vcl::TSpeedButton*>(Components(i));
        if (!button || !button->Parent() || !HasBlock(button->Parent()->Tag()))
            continue;
        const int card = button->Parent()->Tag();
        const std::uint8_t channel = BlockByte(card, AdatLeftByte + At(RowOf(*button)));
        if (channel == (button->Tag() & 0xFFFF))
            button->SetDown(true);
    }
    FReadingState = false;
    for (int card = 0; card < Cards().CardCount; ++card)
        ShowSource(card, Source(card));
    SecTimer->SetEnabled(true);
    return true;
}

void TfrmAnalogOut::ShowSource(int card, std::uint8_t source) {
    ForEachSourceButton(card, [&](controls::TExtRadioButton& radio) {
        radio.SetChecked(radio.Tag() == source);
        if (radio.Checked())
            FallbackRouteButton[At(card)] = &radio;
    });
}

controls::TExtRadioButton* TfrmAnalogOut::CheckedSource(int card) const {
    controls::TExtRadioButton* checked = nullptr;
    ForEachSourceButton(card, [&](controls::TExtRadioButton& radio) {
        if (radio.Checked())
            checked = &radio;
    });
    return checked;
}

template <class F> void TfrmAnalogOut::ForEachSourceButton(int card, F&& f) const {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* radio = dynamic_cast<controls::TExtRadioButton*>(Components(i));
            radio && radio->Parent() && radio->Parent()->Tag() == card)
            f(*radio);
}

// --- the source switch ------------------------------------------------------------------------

// The poll stays off while a switch runs, and a failed switch returns to the card's fall-back.
void TfrmAnalogOut::btnRouteClick(vcl::TObject* Sender) {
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
        RestoreRoute(card);
    } catch (...) {
        RestoreRoute(card);
        SecTimer->SetEnabled(true);
        throw;
    }
    SecTimer->SetEnabled(true);
}

// For the ADAT input the new handles are open and metering before the source is sent; for the
// others the source is sent first.
void TfrmAnalogOut::Switch(int card, std::uint8_t source) {
    std::uint8_t copy[RecordSize];
    for (std::size_t i = 0; i < RecordSize; ++i)
        copy[i] = BlockByte(card, i);
    copy[SourceByte] = source;
    UpdateMixerBoxes(source);
    StopCardMetering(card);
    CloseRouteHandles(card);
    if (source == SourceAdatInput) {
        BlockByte(card, SourceByte) = source;
        OpenRouteHandles(card);
        StartCardMetering(card);
        SendSource(card, GetU32(copy));
    } else {
        SendSource(card, GetU32(copy));
        BlockByte(card, SourceByte) = source;
        OpenRouteHandles(card);
        StartCardMetering(card);
    }
}

// Returning to the fall-back after a refusal sends the source the driver kept: a second refusal
// then changes nothing and is not reported again.
void TfrmAnalogOut::SendSource(int card, win::DWORD block) {
    if (SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_SET_MONITOR, block) == 0 || FRestoring)
        return;
    win::MessageBoxA(Handle(),
                     "Kein Adat-Monitoring möglich.\r\n"
                     "Das Wiedergabegerät wird durch eine andere Anwendung benutzt.",
                     "Vexlor Fehler", win::MB_OK | win::MB_ICONERROR);
    throw vcl::EAbort();
}

// Moving the focus leaves the refused radio button; the fall-back stays what it was.
void TfrmAnalogOut::RestoreRoute(int card) {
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
void TfrmAnalogOut::btnRouteExit(vcl::TObject* Sender) {
    auto* radio = static_cast<controls::TExtRadioButton*>(Sender);
    if (radio->Parent())
        FallbackRouteButton.at(At(radio->Parent()->Tag())) = radio;
}

// The ADAT input excludes the digital windows; the digital output or input excludes the ADAT
// windows. Unchecking a box closes its window.
void TfrmAnalogOut::UpdateMixerBoxes(std::uint8_t source) const {
    auto* mixer = dynamic_cast<TMixControlWnd*>(Owner());
    if (!mixer)
        return;
    if (source == SourceAdatInput) {
        for (auto* box : {mixer->chkDigitalInputs, mixer->chkDigitalOutputs}) {
            box->SetChecked(false);
            box->SetEnabled(false);
        }
        mixer->chkAdatInputs->SetEnabled(true);
        mixer->chkAdatOutputs->SetEnabled(true);
        return;
    }
    const bool digital = source == SourceDigitalOutput || source == SourceDigitalInput;
    for (auto* box : {mixer->chkAdatInputs, mixer->chkAdatOutputs}) {
        if (digital) {
            box->SetChecked(false);
            box->SetEnabled(false);
        } else if (source == SourceProgram || source == SourceAnalogInput) {
            box->SetEnabled(true);
        }
    }
    mixer->chkDigitalInputs->SetEnabled(true);
    mixer->chkDigitalOutputs->SetEnabled(true);
}

// --- the source's handles ---------------------------------------------------------------------

void TfrmAnalogOut::OpenRouteHandles(int card) {
    const std::span<win::HANDLE> pair(&RouteHandles[At(2 * card)], 2);
    switch (Source(card)) {
    case SourceDigitalOutput:
        OpenControlHandles(Handle(), DeviceKindDigital, true, pair, card, card, 0, 1);
        break;
    case SourceAnalogInput:
        OpenControlHandles(Handle(), DeviceKindAnalog, false, pair, card, card, 0, 1);
        break;
    case SourceDigitalInput:
        OpenControlHandles(Handle(), DeviceKindDigital, false, pair, card, card, 0, 1);
        break;
    case SourceAdatInput:
        for (std::size_t k = 0; k < 2; ++k)
            OpenAdatHandle(card, At(2 * card) + k, BlockByte(card, AdatLeftByte + k));
        break;
    default:
        break;
    }
}

// A channel beyond the card's eight has no pair to open: the open fails as a refused one does.
void TfrmAnalogOut::OpenAdatHandle(int card, std::size_t index, std::uint8_t channel) {
    if (channel >= AdatChannels)
        throw vcl::EAbort();
    OpenControlHandles(Handle(), DeviceKindAdat, false, std::span(&RouteHandles[index], 1), card,
                       card, channel, channel);
}

void TfrmAnalogOut::CloseRouteHandles(int card) {
    if (!HasBlock(card))
        return;
    const std::span<win::HANDLE> pair(&RouteHandles[At(2 * card)], 2);
    const std::uint8_t source = Source(card);
    if (source == SourceDigitalOutput)
        CloseControlHandles(true, pair);
    else if (source >= SourceAnalogInput && source <= SourceAdatInput)
        CloseControlHandles(false, pair);
}

// --- metering ---------------------------------------------------------------------------------

void TfrmAnalogOut::StartMetering() {
    if (Metering)
        return;
    Metering = true;
    for (int card = 0; card < Cards().CardCount && Metering; ++card)
        StartCardMetering(card);
    if (Metering)
        StartDecayTimer();
}

void TfrmAnalogOut::StartCardMetering(int card) {
    if (!Metering || !HasBlock(card))
        return;
    const std::uint8_t source = Source(card);
    const std::size_t first = At(2 * card);
    bool started = true;
    if (source == SourceProgram) {
        started = SendOutMessage(ControlHandles[first], OUTMSG_METER_START, 0) == 0;
    } else if (source == SourceDigitalOutput) {
        for (std::size_t k = 0; k < 2 && started; ++k)
            started = SendOutMessage(RouteHandles[first + k], OUTMSG_METER_START, 0) == 0;
    } else if (source <= SourceAdatInput) {
        for (std::size_t k = 0; k < 2 && started; ++k)
            started = SendInMessage(RouteHandles[first + k], INMSG_METER_START, 0) == 0;
    }
    MeterStarted(started);
}

// A refused start ends metering of the whole window: no timer runs while Metering is off.
void TfrmAnalogOut::MeterStarted(bool started) {
    Metering = started;
    if (Metering)
        StartReadTimer();
    else
        KillTimers();
}

void TfrmAnalogOut::StopCardMetering(int card) {
    if (!Metering || !HasBlock(card))
        return;
    KillReadTimer();
    const std::uint8_t source = Source(card);
    const std::size_t first = At(2 * card);
    if (source == SourceProgram) {
        SendOutMessage(ControlHandles[first], OUTMSG_METER_STOP, 0);
    } else if (source == SourceDigitalOutput) {
        for (std::size_t k = 0; k < 2; ++k)
            SendOutMessage(RouteHandles[first + k], OUTMSG_METER_STOP, 0);
    } else if (source <= SourceAdatInput) {
        for (std::size_t k = 0; k < 2; ++k)
            SendInMessage(RouteHandles[first + k], INMSG_METER_STOP, 0);
    }
}

void TfrmAnalogOut::StopMetering() {
    if (!Metering)
        return;
    KillDecayTimer();
    for (int card = 0; card < Cards().CardCount; ++card)
        StopCardMetering(card);
    Metering = false;
}

// An ADAT pair's odd channel is its second value.
void TfrmAnalogOut::ReadPeaks(vcl::TMessage& Message) {
    for (int card = 0; card < Cards().CardCount; ++card) {
        if (!HasBlock(card))
            continue;
        const std::uint8_t source = Source(card);
        const std::size_t first = At(2 * card);
        if (source <= SourceDigitalInput) {
            const win::HANDLE handle =
                source == SourceProgram ? ControlHandles[first] : RouteHandles[first];
            if (!handle)
                continue;
            if (source <= SourceDigitalOutput)
                SendOutMessage(handle, OUTMSG_GET_PEAKS, PeakBuffer.Address16);
            else
                SendInMessage(handle, INMSG_GET_PEAKS, PeakBuffer.Address16);
            const PeakPair peaks = PeakPair::Read(PeakBuffer.Bytes());
            Meters[first]->SetLevel(peaks.First);
            Meters[first + 1]->SetLevel(peaks.Second);
        } else if (source == SourceAdatInput) {
            for (std::size_t k = 0; k < 2; ++k) {
                if (!RouteHandles[first + k])
                    continue;
                SendInMessage(RouteHandles[first + k], INMSG_GET_PEAKS, PeakBuffer.Address16);
                const PeakPair peaks = PeakPair::Read(PeakBuffer.Bytes());
                const bool odd = BlockByte(card, AdatLeftByte + k) % 2 != 0;
                Meters[first + k]->SetLevel(odd ? peaks.Second : peaks.First);
            }
        }
    }
    Message.Result = 1;
}

// --- ADAT channels ----------------------------------------------------------------------------

// The channel goes to the driver whatever the source; with the ADAT input the row's handle moves
// to the pair that holds the channel. A pair that cannot be opened leaves its meter without peaks.
void TfrmAnalogOut::btnAdatChnDown(vcl::TObject* Sender) {
    if (!Visible() || FReadingState)
        return;
    const auto* button = static_cast<vcl::TControl*>(Sender);
    const int card = button->Parent()->Tag();
    if (!HasBlock(card))
        return;
    const int row = RowOf(*button);
    const auto channel = static_cast<std::uint8_t>(button->Tag() & 0xFF);
    BlockByte(card, AdatLeftByte + At(row)) = channel;
    SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_SET_MONITOR,
                   GetU32(MonitorBlock[At(card)].Bytes()));
    if (Source(card) != SourceAdatInput)
        return;
    const std::size_t k = At(2 * card + row);
    if (Metering) {
        SendInMessage(RouteHandles[k], INMSG_METER_STOP, 0);
        KillReadTimer();
    }
    CloseControlHandles(false, std::span(&RouteHandles[k], 1));
    try {
        OpenAdatHandle(card, k, channel);
    } catch (const vcl::EAbort&) {
        return;
    }
    if (Metering)
        MeterStarted(SendInMessage(RouteHandles[k], INMSG_METER_START, 0) == 0);
}

// --- following outside changes ----------------------------------------------------------------

void TfrmAnalogOut::SecTimerTimer(vcl::TObject* /*Sender*/) {
    PollPlaybackSource();
}

// The block keeps the source the window runs (the switch closes that source's handles); a
// source outside the known ones checks no radio button and is seen again at every poll. A card
// showing no source takes a known source as a change, also the one it ran before.
void TfrmAnalogOut::PollPlaybackSource() {
    for (int card = 0; card < Cards().CardCount; ++card) {
        if (!HasBlock(card))
            continue;
        const std::uint8_t before = Source(card);
        SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_GET_MONITOR,
                       MonitorBlock[At(card)].Address16);
        const std::uint8_t now = Source(card);
        if (now == before && (CheckedSource(card) || now > SourceAdatInput))
            continue;
        BlockByte(card, SourceByte) = before;
        ShowSource(card, now);
    }
}

// --- sections, close and destruction ----------------------------------------------------------

void TfrmAnalogOut::chkPeakMeterClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    if (chkPeakMeter->Checked()) {
        ShowSection(pnLevel, LevelSectionHeight);
        bvLine->SetVisible(true);
        StartMetering();
    } else {
        StopMetering();
        bvLine->SetVisible(false);
        HideSection(pnLevel, LevelSectionHeight);
    }
}

void TfrmAnalogOut::chkPlaybackSelClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    if (chkPlaybackSel->Checked())
        ShowSection(pnPlaybackSel, PlaybackSectionHeight);
    else
        HideSection(pnPlaybackSel, PlaybackSectionHeight);
}

// A closed window polls no more.
void TfrmAnalogOut::FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action) {
    SecTimer->SetEnabled(false);
    TSectionWindow::FormClose(Sender, Action);
}

// Every source handle is closed with the window: none outlives it. A window whose form file
// could not be read has no timer.
void TfrmAnalogOut::FormDestroy(vcl::TObject* Sender) {
    if (SecTimer)
        SecTimer->SetEnabled(false);
    StopMetering();
    for (int card = 0; card < Cards().CardCount; ++card)
        CloseRouteHandles(card);
    TSectionWindow::FormDestroy(Sender);
}

void TfrmAnalogOut::FreeWindowBuffers() {
    for (SharedBuffer16& block : MonitorBlock)
        FreeShared16(block);
}

// --- helpers ----------------------------------------------------------------------------------

bool TfrmAnalogOut::HasBlock(int card) const {
    return card >= 0 && card < Cards().CardCount && MonitorBlock[At(card)].Address16 != 0;
}

std::uint8_t TfrmAnalogOut::Source(int card) const {
    return MonitorBlock[At(card)].Bytes()[SourceByte];
}

std::uint8_t& TfrmAnalogOut::BlockByte(int card, std::size_t offset) {
    return MonitorBlock[At(card)].Bytes()[offset];
}
