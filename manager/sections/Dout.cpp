#include "Dout.h"

#include "SectionWindows.h"

#include "driverlink/ControlHandles.h"
#include "driverlink/DriverMessages.h"

using namespace driverlink;

namespace {

constexpr std::size_t SourceByte = OutputSourceSettings::PlaybackSourceOffset;
namespace Sources = model::DigitalOutSource;

// Format buttons are told from the route buttons by their captions.
const char* const ConsumerCaption = " &S/PDIF";
const char* const ProfessionalCaption = " AES/&EBU";

// The mixer control window opens this window through its " Digital Outputs" box.
const TSectionWindowRegistrar registrar{TSectionKind::DigitalOutput,
                                        SectionWindowClass<TfrmDigOut>()};

} // namespace

const TSectionClassInfo TfrmDigOut::ClassInfo = {
    .DesignHeight = 475,
    .ColumnWidth = 143,
    .DeviceKind = DeviceKindDigital,
    .Output = true,
    .FirstChannel = 0,
    .LastChannel = 1,
    .WidestPerCard = 161,
    .WidestExtra = 20,
    .Narrowest = 161,
};

const vcl::TMetaClass& TfrmDigOut::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmDigOut>("TfrmDigOut", TSourceWindow::Meta())
            .Field("btnAnaOut", &TfrmDigOut::btnAnaOut)
            .Field("pnFormat", &TfrmDigOut::pnFormat)
            .Field("lbFormat", &TfrmDigOut::lbFormat)
            .Field("btnCons", &TfrmDigOut::btnCons)
            .Field("btnProf", &TfrmDigOut::btnProf)
            .Handler("btnFormatClick", &TfrmDigOut::btnFormatClick);
    return meta;
}

TfrmDigOut::TfrmDigOut(vcl::TComponent* AOwner) : TSourceWindow(AOwner) {}

// --- creation ---------------------------------------------------------------------------------

void TfrmDigOut::PrepareColumns() {
    btnProgram->SetTag(Sources::Application);
    btnAnaOut->SetTag(Sources::AnalogOutput);
    btnAnaInp->SetTag(Sources::AnalogInput);
    btnDigInp->SetTag(Sources::DigitalInput);
    pnRouteParent->SetTag(0);
}

bool TfrmDigOut::AllocWindowBuffers() {
    FormatBuffer = AllocShared16(RecordSize, true);
    return FormatBuffer.Address16 != 0;
}

void TfrmDigOut::FreeWindowBuffers() {
    FreeShared16(FormatBuffer);
    TSourceWindow::FreeWindowBuffers();
}

bool TfrmDigOut::IsRouteButton(const vcl::TControl& radio) const {
    return radio.Caption() != ConsumerCaption && radio.Caption() != ProfessionalCaption;
}

// --- show -------------------------------------------------------------------------------------

bool TfrmDigOut::ReadDriverState() {
    if (!ReadSourceBlocks())
        return false;
    ShowSources();
    ReadFormats();
    return true;
}

// A format button that becomes checked sends its card's flags back.
void TfrmDigOut::ReadFormats() {
    for (int card = 0; card < Cards().CardCount; ++card) {
        SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_GET_DIGITAL_FORMAT,
                       FormatBuffer.Address16);
        FFormatFlags[At(card)].Flags = ReadDword(FormatBuffer.Bytes());
        const bool professional = FFormatFlags[At(card)].IsProfessional();
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* radio = dynamic_cast<controls::TExtRadioButton*>(Components(i));
                radio && !IsRouteButton(*radio) && radio->Parent()->Tag() == card)
                radio->SetChecked((radio->Tag() == 1) == professional);
    }
}

// --- the source switch and the format ---------------------------------------------------------

// The driver hears of the new source first (unless it came from the driver); then the old
// source's metering and handles make way for the new one's. The driver's answer is not looked at.
void TfrmDigOut::Switch(int card, std::uint8_t source) {
    if (!FFollowing)
        SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_SET_MONITOR,
                       BlockWithSource(card, source));
    StopCardMetering(card);
    CloseRouteHandles(card);
    BlockByte(card, SourceByte) = source;
    OpenRouteHandles(card);
    StartCardMetering(card);
}

std::optional<TSourceWindow::TSourceDevice> TfrmDigOut::SourceDevice(std::uint8_t source) const {
    switch (source) {
    case Sources::AnalogOutput:
        return TSourceDevice{DeviceKindAnalog, true};
    case Sources::AnalogInput:
        return TSourceDevice{DeviceKindAnalog, false};
    case Sources::DigitalInput:
        return TSourceDevice{DeviceKindDigital, false};
    default:
        return std::nullopt;
    }
}

// Each card keeps its own flags; only bit 0x10 follows the button.
void TfrmDigOut::btnFormatClick(vcl::TObject* Sender) {
    const auto* radio = static_cast<controls::TExtRadioButton*>(Sender);
    if (!radio->Checked() || !radio->Parent())
        return;
    const int card = radio->Parent()->Tag();
    if (card < 0 || card >= Cards().CardCount)
        return;
    DigitalFormatFlags& flags = FFormatFlags[At(card)];
    flags.SetProfessional(radio->Tag() == 1);
    SendOutMessage(ControlHandles[At(2 * card)], OUTMSG_SET_DIGITAL_FORMAT, flags.Flags);
}
