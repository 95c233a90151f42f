#include "Aout.h"

#include "SectionMessages.h"
#include "SectionWindows.h"

#include "driverlink/AbortException.h"
#include "driverlink/ControlHandles.h"
#include "driverlink/DriverMessages.h"
#include "language/Language.h"
#include "platform/win/user.h"

using namespace driverlink;

namespace {

constexpr std::size_t SourceByte = OutputSourceSettings::PlaybackSourceOffset;
constexpr std::size_t AdatLeftByte = OutputSourceSettings::AdatLeftOffset;
using model::AdatChannels;
namespace Sources = model::AnalogOutSource;

// The mixer control window opens this window through its " Analog Outputs" box.
// The channel buttons are no members: their class is made known by name before each creation.
const TSectionWindowRegistrar registrar{
    TSectionKind::AnalogOutput, SectionWindowClass<TfrmAnalogOut>(controls::RegisterClassBClasses)};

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
        vcl::TMetaClass::Of<TfrmAnalogOut>("TfrmAnalogOut", TSourceWindow::Meta())
            .Field("btnDigOut", &TfrmAnalogOut::btnDigOut)
            .Field("ExtGroupBox1", &TfrmAnalogOut::ExtGroupBox1)
            .Field("btnAdatInp", &TfrmAnalogOut::btnAdatInp)
            .Handler("btnAdatChnDown", &TfrmAnalogOut::btnAdatChnDown);
    return meta;
}

TfrmAnalogOut::TfrmAnalogOut(vcl::TComponent* AOwner) : TSourceWindow(AOwner) {}

// --- creation ---------------------------------------------------------------------------------

void TfrmAnalogOut::PrepareColumns() {
    btnProgram->SetTag(Sources::Application);
    btnAnaInp->SetTag(Sources::AnalogInput);
    btnDigInp->SetTag(Sources::DigitalInput);
    btnDigOut->SetTag(Sources::DigitalOutput);
    btnAdatInp->SetTag(Sources::AdatInput);
    pnRouteParent->SetTag(0);
}

// Card c's channel rows use the groups 2c + 1 and 2c + 2; its group box carries its card like
// its panels, so its channel buttons find their card through their parent.
void TfrmAnalogOut::TagColumnControl(vcl::TControl*& copy) {
    if (auto* button = dynamic_cast<vcl::TSpeedButton*>(copy))
        button->SetGroupIndex(button->GroupIndex() + 2 * CloneCard);
    else if (dynamic_cast<vcl::TGroupBox*>(copy))
        copy->SetTag(CloneCard);
    else
        TSourceWindow::TagColumnControl(copy);
}

// --- show -------------------------------------------------------------------------------------

bool TfrmAnalogOut::ReadDriverState() {
    if (!ReadSourceBlocks())
        return false;
    ShowAdatChannels();
    ShowSources();
    return true;
}

void TfrmAnalogOut::ShowAdatChannels() {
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
}

// --- the source switch ------------------------------------------------------------------------

// For the ADAT input the new handles are open and metering before the source is sent; for the
// others the source is sent first. A source that follows the driver is not sent.
void TfrmAnalogOut::Switch(int card, std::uint8_t source) {
    const win::DWORD block = BlockWithSource(card, source);
    UpdateMixerBoxes(source);
    StopCardMetering(card);
    CloseRouteHandles(card);
    if (source == Sources::AdatInput) {
        BlockByte(card, SourceByte) = source;
        OpenRouteHandles(card);
        StartCardMetering(card);
        if (!FFollowing)
            SendSource(card, block);
    } else {
        if (!FFollowing)
            SendSource(card, block);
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
    using language::Text;
    const std::string text = std::string(Text("Kein Adat-Monitoring möglich.")) + "\r\n" +
                             Text("Das Wiedergabegerät wird durch eine andere Anwendung benutzt.");
    win::MessageBoxA(Handle(), text.c_str(), Text("Vexlor Fehler"), win::MB_OK | win::MB_ICONERROR);
    throw vcl::EAbort();
}

// The windows of the interface the source excludes give way: the mixer control window unchecks
// their boxes, which closes them, before the switch goes on.
void TfrmAnalogOut::UpdateMixerBoxes(std::uint8_t source) const {
    TellExcludedFamily(OwnerWindow(), model::ExcludedBy(model::AnalogSourceInterface(source)));
}

// --- the source's handles ---------------------------------------------------------------------

std::optional<TSourceWindow::TSourceDevice> TfrmAnalogOut::SourceDevice(std::uint8_t source) const {
    switch (source) {
    case Sources::DigitalOutput:
        return TSourceDevice{DeviceKindDigital, true};
    case Sources::AnalogInput:
        return TSourceDevice{DeviceKindAnalog, false};
    case Sources::DigitalInput:
        return TSourceDevice{DeviceKindDigital, false};
    case Sources::AdatInput:
        return TSourceDevice{DeviceKindAdat, false};
    default:
        return std::nullopt;
    }
}

// The ADAT input opens one handle per row, on the pair that holds the row's channel. A row that
// cannot be opened does not keep the other from opening; the silent abort comes after both.
void TfrmAnalogOut::OpenRouteHandles(int card) {
    if (Source(card) != Sources::AdatInput) {
        TSourceWindow::OpenRouteHandles(card);
        return;
    }
    bool opened = true;
    for (std::size_t k = 0; k < 2; ++k)
        opened =
            OpenAdatHandle(card, At(2 * card) + k, BlockByte(card, AdatLeftByte + k)) && opened;
    if (!opened)
        throw vcl::EAbort();
}

// A channel beyond the card's eight has no pair to open: the open fails as a refused one does.
bool TfrmAnalogOut::OpenAdatHandle(int card, std::size_t index, std::uint8_t channel) {
    if (channel >= AdatChannels)
        return false;
    try {
        OpenControlHandles(Handle(), DeviceKindAdat, false, std::span(&RouteHandles[index], 1),
                           card, card, channel, channel);
    } catch (const driverlink::EAbort&) {
        return false;
    }
    return true;
}

// The ADAT input's channels must be the card's eight to be shown.
bool TfrmAnalogOut::CanShow(int card) const {
    if (!TSourceWindow::CanShow(card))
        return false;
    OutputSourceSettings block = Block(card);
    return block.PlaybackSource() != Sources::AdatInput ||
           (block.AdatLeft() < AdatChannels && block.AdatRight() < AdatChannels);
}

// --- metering ---------------------------------------------------------------------------------

// An ADAT pair's odd channel is its second value.
void TfrmAnalogOut::ReadCardPeaks(int card) {
    if (Source(card) != Sources::AdatInput) {
        TSourceWindow::ReadCardPeaks(card);
        return;
    }
    for (std::size_t k = 0; k < 2; ++k) {
        const std::size_t index = At(2 * card) + k;
        if (!RouteHandles[index])
            continue;
        SendInMessage(RouteHandles[index], INMSG_GET_PEAKS, PeakBuffer.Address16);
        const PeakPair peaks = PeakPair::Read(PeakBuffer.Bytes());
        const bool odd = BlockByte(card, AdatLeftByte + k) % 2 != 0;
        Meters[index]->SetLevel(odd ? peaks.Second : peaks.First);
    }
}

// --- ADAT channels ----------------------------------------------------------------------------

// The channel goes to the driver whatever the source; with the ADAT input the row's handle moves
// to the pair that holds the channel. A pair that cannot be opened leaves its meter without
// peaks; the other meters go on.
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
    SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_SET_MONITOR, Block(card).Pack());
    if (Source(card) != Sources::AdatInput)
        return;
    const std::size_t k = At(2 * card + row);
    if (Metering) {
        if (RouteHandles[k])
            SendInMessage(RouteHandles[k], INMSG_METER_STOP, 0);
        KillReadTimer();
    }
    CloseControlHandles(false, std::span(&RouteHandles[k], 1));
    const bool opened = OpenAdatHandle(card, k, channel);
    if (!Metering)
        return;
    if (opened)
        MeterStarted(SendInMessage(RouteHandles[k], INMSG_METER_START, 0) == 0);
    else
        StartReadTimer();
}
