/*
 * Per-card settings dialog of the driver. FWorking starts from the card's stored block; each
 * control handler writes its change into FWorking and enables Apply, and LoadControls fills the
 * controls from it at every show. Apply and OK validate both default rates, then hand FWorking to
 * the settings model. OK applies from FormClose, so a refusal can keep the dialog open. Next opens
 * the following card's dialog modally over this one, and a close that goes through posts
 * WM_SECTION_CLOSED to the mixer window when one is found.
 */
#include "frmCfg.h"

#include "Globals.h"
#include "SectionMessages.h"
#include "SectionWindows.h"
#include "about.h"

#include "driverlink/CardDiscovery.h"
#include "language/FormTexts.h"
#include "language/Language.h"

#include "platform/vcl/IniFiles.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace {

using model::TAdatStart;
using model::TStartDevice;
using settings::Flag;

// How far each ">>" dialog sits to the right of and below the dialog that opened it.
constexpr int ChainOffset = 24;

// The registrar's factory builds one dialog per call, for the given card out of cardCount cards,
// owned by owner.
const TSettingsDialogRegistrar registrar{
    [](vcl::TComponent* owner, model::TSettingsModel* settings, int card, int cardCount) {
        return vcl::CreateForm<TdlgCfg>(owner, settings, card, cardCount);
    }};

// Any nonzero stored flag counts as set, not only the value Flag writes.
bool IsSet(std::int32_t flag) {
    return flag != 0;
}

// The clock buttons' Tags are the stored clock values, the same ones LoadClockChoice matches on
// load. The reference dynamic_cast throws std::bad_cast when Sender is not a TComponent.
std::int32_t ClockValue(vcl::TObject* Sender) {
    return static_cast<std::int32_t>(dynamic_cast<vcl::TComponent&>(*Sender).Tag());
}

} // namespace

const vcl::TMetaClass& TdlgCfg::Meta() {
    // Built once, on the first call, as a function-local static, and shared by every dialog. The
    // strings pair each name with its member field or handler.
    static const vcl::TMetaClass meta =
        vcl::TMetaClass("TdlgCfg", &vcl::TForm::Meta())
            .Field("pgMain", &TdlgCfg::pgMain)
            .Field("tabClockSrc", &TdlgCfg::tabClockSrc)
            .Field("tabDevices", &TdlgCfg::tabDevices)
            .Field("tabDsnd", &TdlgCfg::tabDsnd)
            .Field("tabMisc", &TdlgCfg::tabMisc)
            .Field("btnNext", &TdlgCfg::btnNext)
            .Field("btnCancel", &TdlgCfg::btnCancel)
            .Field("btnApply", &TdlgCfg::btnApply)
            .Field("btnOk", &TdlgCfg::btnOk)
            .Field("grpClockSrc", &TdlgCfg::grpClockSrc)
            .Field("pnSyncBus", &TdlgCfg::pnSyncBus)
            .Field("chkMaster", &TdlgCfg::chkMaster)
            .Field("chkSyncBusClock_Clock1", &TdlgCfg::chkSyncBusClock_Clock1)
            .Field("chkSyncBusClock_Clock2", &TdlgCfg::chkSyncBusClock_Clock2)
            .Field("chkSyncBusClock_DINP", &TdlgCfg::chkSyncBusClock_DINP)
            .Field("pnClock1", &TdlgCfg::pnClock1)
            .Field("chkSyncToWc", &TdlgCfg::chkSyncToWc)
            .Field("edDefaultRate1", &TdlgCfg::edDefaultRate1)
            .Field("pnClock2", &TdlgCfg::pnClock2)
            .Field("chkSyncToAdat", &TdlgCfg::chkSyncToAdat)
            .Field("edDefaultRate2", &TdlgCfg::edDefaultRate2)
            .Field("lbPreNote", &TdlgCfg::lbPreNote)
            .Field("lbNote", &TdlgCfg::lbNote)
            .Field("grpDevices", &TdlgCfg::grpDevices)
            .Field("pnAnaPlay", &TdlgCfg::pnAnaPlay)
            .Field("pnDigPlay", &TdlgCfg::pnDigPlay)
            .Field("pnAdatPlay", &TdlgCfg::pnAdatPlay)
            .Field("pnAnaRec", &TdlgCfg::pnAnaRec)
            .Field("pnDigRec", &TdlgCfg::pnDigRec)
            .Field("pnAdatRec", &TdlgCfg::pnAdatRec)
            .Field("btnAnaOutClock1", &TdlgCfg::btnAnaOutClock1)
            .Field("btnAnaOutClock2", &TdlgCfg::btnAnaOutClock2)
            .Field("btnAnaOutDREC", &TdlgCfg::btnAnaOutDREC)
            .Field("btnAnaOutSyncBus", &TdlgCfg::btnAnaOutSyncBus)
            .Field("btnAnaInpClock1", &TdlgCfg::btnAnaInpClock1)
            .Field("btnAnaInpClock2", &TdlgCfg::btnAnaInpClock2)
            .Field("btnAnaInpDREC", &TdlgCfg::btnAnaInpDREC)
            .Field("btnAnaInpSyncBus", &TdlgCfg::btnAnaInpSyncBus)
            .Field("btnDigOutClock1", &TdlgCfg::btnDigOutClock1)
            .Field("btnDigOutClock2", &TdlgCfg::btnDigOutClock2)
            .Field("btnDigOutDRec", &TdlgCfg::btnDigOutDRec)
            .Field("btnDigOutSyncBus", &TdlgCfg::btnDigOutSyncBus)
            .Field("btnAdatOutClock1", &TdlgCfg::btnAdatOutClock1)
            .Field("btnAdatOutClock2", &TdlgCfg::btnAdatOutClock2)
            .Field("btnAdatOutSyncBus", &TdlgCfg::btnAdatOutSyncBus)
            .Field("chkAnaOut_Autonom", &TdlgCfg::chkAnaOut_Autonom)
            .Field("chkAnaOut_SyncBus", &TdlgCfg::chkAnaOut_SyncBus)
            .Field("chkAnaInp_Autonom", &TdlgCfg::chkAnaInp_Autonom)
            .Field("chkAnaInp_SyncBus", &TdlgCfg::chkAnaInp_SyncBus)
            .Field("chkDigOut_Autonom", &TdlgCfg::chkDigOut_Autonom)
            .Field("chkDigOut_SyncBus", &TdlgCfg::chkDigOut_SyncBus)
            .Field("chkDigInp_Autonom", &TdlgCfg::chkDigInp_Autonom)
            .Field("chkDigInp_SyncBus", &TdlgCfg::chkDigInp_SyncBus)
            .Field("chkAdatOut_AllAutonom", &TdlgCfg::chkAdatOut_AllAutonom)
            .Field("chkAdatOut_AllSynchron", &TdlgCfg::chkAdatOut_AllSynchron)
            .Field("chkAdatOut_SyncBus", &TdlgCfg::chkAdatOut_SyncBus)
            .Field("chkAdatInp_AllAutonom", &TdlgCfg::chkAdatInp_AllAutonom)
            .Field("chkAdatInp_AllSynchron", &TdlgCfg::chkAdatInp_AllSynchron)
            .Field("chkAdatInp_SyncBus", &TdlgCfg::chkAdatInp_SyncBus)
            .Field("grpDsnd", &TdlgCfg::grpDsnd)
            .Field("btnAutoLatency", &TdlgCfg::btnAutoLatency)
            .Field("btnManLatency", &TdlgCfg::btnManLatency)
            .Field("lbMs", &TdlgCfg::lbMs)
            .Field("lbMsLabel", &TdlgCfg::lbMsLabel)
            .Field("barLatency", &TdlgCfg::barLatency)
            .Field("lb1ms", &TdlgCfg::lb1ms)
            .Field("lb10ms", &TdlgCfg::lb10ms)
            .Field("lb20ms", &TdlgCfg::lb20ms)
            .Field("lb30ms", &TdlgCfg::lb30ms)
            .Field("lb40ms", &TdlgCfg::lb40ms)
            .Field("lb50ms", &TdlgCfg::lb50ms)
            .Field("lb60ms", &TdlgCfg::lb60ms)
            .Field("lb70ms", &TdlgCfg::lb70ms)
            .Field("lb80ms", &TdlgCfg::lb80ms)
            .Field("lb90ms", &TdlgCfg::lb90ms)
            .Field("lb100ms", &TdlgCfg::lb100ms)
            .Field("chkWriteIsPlayCursor", &TdlgCfg::chkWriteIsPlayCursor)
            .Field("chkRestricted", &TdlgCfg::chkRestricted)
            .Field("lbstereo", &TdlgCfg::lbstereo)
            .Field("boxRestrictedRes", &TdlgCfg::boxRestrictedRes)
            .Field("boxRestrictedRate", &TdlgCfg::boxRestrictedRate)
            .Field("chkRestrictedDev", &TdlgCfg::chkRestrictedDev)
            .Field("boxDevices", &TdlgCfg::boxDevices)
            .Field("grpMisc", &TdlgCfg::grpMisc)
            .Field("chkNoMsgRate", &TdlgCfg::chkNoMsgRate)
            .Field("chkNoMsgDevConflict", &TdlgCfg::chkNoMsgDevConflict)
            .Field("btnInfo", &TdlgCfg::btnInfo)
            .Handler("FormCreate", &TdlgCfg::FormCreate)
            .Handler("FormShow", &TdlgCfg::FormShow)
            .Handler("FormClose", &TdlgCfg::FormClose)
            .Handler("btnNextClick", &TdlgCfg::btnNextClick)
            .Handler("btnCancelClick", &TdlgCfg::btnCancelClick)
            .Handler("btnApplyClick", &TdlgCfg::btnApplyClick)
            .Handler("btnOkClick", &TdlgCfg::btnOkClick)
            .Handler("chkMasterClick", &TdlgCfg::chkMasterClick)
            .Handler("chkSyncBusClock_Clock1Click", &TdlgCfg::chkSyncBusClock_Clock1Click)
            .Handler("chkSyncBusClock_Clock2Click", &TdlgCfg::chkSyncBusClock_Clock2Click)
            .Handler("chkSyncBusClock_DINPClick", &TdlgCfg::chkSyncBusClock_DINPClick)
            .Handler("chkSyncToWcClick", &TdlgCfg::chkSyncToWcClick)
            .Handler("chkSyncToAdatClick", &TdlgCfg::chkSyncToAdatClick)
            .Handler("edDefaultRate1Change", &TdlgCfg::edDefaultRate1Change)
            .Handler("edDefaultRate2Change", &TdlgCfg::edDefaultRate2Change)
            .Handler("edDefaultRate1Exit", &TdlgCfg::edDefaultRate1Exit)
            .Handler("edDefaultRate2Exit", &TdlgCfg::edDefaultRate2Exit)
            .Handler("btnAnaOutClockClick", &TdlgCfg::btnAnaOutClockClick)
            .Handler("btnAnaInpClockClick", &TdlgCfg::btnAnaInpClockClick)
            .Handler("btnDigOutClockClick", &TdlgCfg::btnDigOutClockClick)
            .Handler("btnAdatOutClockClick", &TdlgCfg::btnAdatOutClockClick)
            .Handler("chkAnaOut_AutonomClick", &TdlgCfg::chkAnaOut_AutonomClick)
            .Handler("chkAnaOut_SyncBusClick", &TdlgCfg::chkAnaOut_SyncBusClick)
            .Handler("chkAnaInp_AutonomClick", &TdlgCfg::chkAnaInp_AutonomClick)
            .Handler("chkAnaInp_SyncBusClick", &TdlgCfg::chkAnaInp_SyncBusClick)
            .Handler("chkDigOut_AutonomClick", &TdlgCfg::chkDigOut_AutonomClick)
            .Handler("chkDigOut_SyncBusClick", &TdlgCfg::chkDigOut_SyncBusClick)
            .Handler("chkDigInp_AutonomClick", &TdlgCfg::chkDigInp_AutonomClick)
            .Handler("chkDigInp_SyncBusClick", &TdlgCfg::chkDigInp_SyncBusClick)
            .Handler("chkAdatOut_AllAutonomClick", &TdlgCfg::chkAdatOut_AllAutonomClick)
            .Handler("chkAdatOut_AllSynchronClick", &TdlgCfg::chkAdatOut_AllSynchronClick)
            .Handler("chkAdatOut_SyncBusClick", &TdlgCfg::chkAdatOut_SyncBusClick)
            .Handler("chkAdatInp_AllAutonomClick", &TdlgCfg::chkAdatInp_AllAutonomClick)
            .Handler("chkAdatInp_AllSynchronClick", &TdlgCfg::chkAdatInp_AllSynchronClick)
            .Handler("chkAdatInp_SyncBusClick", &TdlgCfg::chkAdatInp_SyncBusClick)
            .Handler("btnAutoLatencyClick", &TdlgCfg::btnAutoLatencyClick)
            .Handler("btnManLatencyClick", &TdlgCfg::btnManLatencyClick)
            .Handler("barLatencyChange", &TdlgCfg::barLatencyChange)
            .Handler("chkWriteIsPlayCursorClick", &TdlgCfg::chkWriteIsPlayCursorClick)
            .Handler("chkRestrictedClick", &TdlgCfg::chkRestrictedClick)
            .Handler("boxRestrictedRateChange", &TdlgCfg::boxRestrictedRateChange)
            .Handler("boxRestrictedResChange", &TdlgCfg::boxRestrictedResChange)
            .Handler("chkRestrictedDevClick", &TdlgCfg::chkRestrictedDevClick)
            .Handler("boxDevicesChange", &TdlgCfg::boxDevicesChange)
            .Handler("chkNoMsgRateClick", &TdlgCfg::chkNoMsgRateClick)
            .Handler("chkNoMsgDevConflictClick", &TdlgCfg::chkNoMsgDevConflictClick)
            .Handler("btnInfoClick", &TdlgCfg::btnInfoClick);
    return meta;
}

// card and cardCount are narrowed to uint8_t. FWorking starts from the card's stored block and
// takes every edit until Apply.
TdlgCfg::TdlgCfg(vcl::TComponent* AOwner, model::TSettingsModel* settings, int card, int cardCount)
    : vcl::TForm(AOwner), FSettings(settings), FCard(static_cast<std::uint8_t>(card)),
      FCardCount(static_cast<std::uint8_t>(cardCount)), FWorking(settings->Block(card)) {}

void TdlgCfg::FormCreate(vcl::TObject* /*Sender*/) {
    // Cleared here and in FormClose, so only an OK press applies on close.
    FOkPressed = false;
    language::LocalizeForm(*this);
    SetCaption(language::Text("Vexlor Einstellungen Karte #") + std::to_string(FCard + 1));
    // Next is enabled below the last card only: with two cards, card 0 gets it (1 != 2) and card 1
    // does not (2 == 2).
    btnNext->SetEnabled(FCard + 1 != FCardCount);
    // The list is filled once, before the first show, because LoadDirectSound picks an item from
    // it by index.
    FillDeviceList();
}

// Item i stands for RestrictedDevice i - 1: no device, then the card's playback devices, named
// as the driver names them (card 0 without a numeral; the ADAT pairs counted on across cards).
void TdlgCfg::FillDeviceList() {
    // CardNumerals.at throws for a card past its table. For card 1 the four pairs are 9-10, 11-12,
    // 13-14 and 15-16 (8 * 1 + 2 * pair + 1); card 0's run from 1-2 to 7-8.
    const std::string numeral = FCard == 0 ? "" : driverlink::CardNumerals.at(FCard);
    boxDevices->ClearItems();
    boxDevices->AddItem(language::Text("Kein Gerät verfügbar"));
    boxDevices->AddItem("Analog Playback " + numeral);
    boxDevices->AddItem("Digital Playback " + numeral);
    for (int pair = 0; pair < 4; ++pair) {
        const int first = 8 * FCard + 2 * pair + 1;
        boxDevices->AddItem("ADAT Playback " + std::to_string(first) + "-" +
                            std::to_string(first + 1));
    }
}

void TdlgCfg::FormShow(vcl::TObject* /*Sender*/) {
    // The controls are filled from FWorking, not from the stored block, at every show.
    LoadControls();
}

// --- loading ---------------------------------------------------------------------------------

void TdlgCfg::LoadControls() {
    // The two misc switches are shown inverted: a set message flag leaves its switch unchecked.
    chkNoMsgRate->SetChecked(!IsSet(FWorking.RateConflictMessages));
    chkNoMsgDevConflict->SetChecked(!IsSet(FWorking.DeviceConflictMessages));
    chkSyncToWc->SetChecked(IsSet(FWorking.Clock1SyncToWordClock));
    chkSyncToAdat->SetChecked(IsSet(FWorking.Clock2SyncToAdat));
    edDefaultRate1->SetText(std::to_string(FWorking.Clock1DefaultRate));
    edDefaultRate2->SetText(std::to_string(FWorking.Clock2DefaultRate));
    chkMaster->SetChecked(IsSet(FWorking.SyncBusMaster));
    // LoadClockChoice only checks buttons, never unchecks them. A stored value with no matching
    // Tag leaves whatever the form was designed with.
    LoadClockChoice(FWorking.SyncBusClockSource,
                    {chkSyncBusClock_Clock1, chkSyncBusClock_Clock2, chkSyncBusClock_DINP});
    LoadClockChoice(FWorking.AnalogPlayClockSource,
                    {btnAnaOutClock1, btnAnaOutClock2, btnAnaOutDREC, btnAnaOutSyncBus});
    LoadClockChoice(FWorking.DigitalPlayClockSource,
                    {btnDigOutClock1, btnDigOutClock2, btnDigOutDRec, btnDigOutSyncBus});
    LoadClockChoice(FWorking.AdatPlayClockSource,
                    {btnAdatOutClock1, btnAdatOutClock2, btnAdatOutSyncBus});
    LoadClockChoice(FWorking.AnalogRecClockSource,
                    {btnAnaInpClock1, btnAnaInpClock2, btnAnaInpDREC, btnAnaInpSyncBus});
    // The SyncBus start boxes are only ever checked here; a clear flag keeps their designed state.
    if (IsSet(FWorking.AnalogPlaySyncBusStart))
        chkAnaOut_SyncBus->SetChecked(true);
    if (IsSet(FWorking.AnalogRecSyncBusStart))
        chkAnaInp_SyncBus->SetChecked(true);
    if (IsSet(FWorking.DigitalPlaySyncBusStart))
        chkDigOut_SyncBus->SetChecked(true);
    if (IsSet(FWorking.DigitalRecSyncBusStart))
        chkDigInp_SyncBus->SetChecked(true);
    // Read both directions before a handler rewrites them. A direction that is only synchronous
    // keeps the choice it shows (designed: all synchronous).
    const auto play = model::AdatStartOf(FWorking, TStartDevice::AdatPlay);
    const auto rec = model::AdatStartOf(FWorking, TStartDevice::AdatRec);
    if (play == TAdatStart::SyncBus)
        chkAdatOut_SyncBus->SetChecked(true);
    if (rec == TAdatStart::SyncBus)
        chkAdatInp_SyncBus->SetChecked(true);
    if (play == TAdatStart::Autonomous)
        chkAdatOut_AllAutonom->SetChecked(true);
    if (rec == TAdatStart::Autonomous)
        chkAdatInp_AllAutonom->SetChecked(true);
    // The DirectSound page comes last, after FormCreate has filled the device list that its item
    // mapping needs.
    LoadDirectSound();
}

void TdlgCfg::LoadDirectSound() {
    chkWriteIsPlayCursor->SetChecked(IsSet(FWorking.WriteIsPlayCursor));
    // A stored latency of 0 means automatic; any other value selects manual and moves the bar.
    if (FWorking.DsLatency != 0) {
        // The bar keeps its range: a longer stored latency becomes 100 (and is stored so).
        barLatency->SetPosition(static_cast<int>(
            std::min<std::uint32_t>(FWorking.DsLatency, std::numeric_limits<int>::max())));
        btnManLatency->SetChecked(true);
    } else {
        btnAutoLatency->SetChecked(true);
    }
    // lbMs shows the bar's position in automatic mode too, where the bar stays where the form put
    // it.
    lbMs->SetCaption(std::to_string(barLatency->Position()));
    // Only RestrictedRate decides whether restriction is on; RestrictedSampleBytes plays no part
    // in this.
    const bool restricted = FWorking.RestrictedRate != 0;
    chkRestricted->SetChecked(restricted);
    boxRestrictedRate->SetEnabled(restricted);
    boxRestrictedRes->SetEnabled(restricted);
    lbstereo->SetEnabled(restricted);
    if (restricted) {
        // A negative ChoiceIndex (no matching entry) leaves the box on its designed item.
        const int rate = model::ChoiceIndex(model::RestrictedRates, FWorking.RestrictedRate);
        if (rate >= 0)
            boxRestrictedRate->SetItemIndex(rate);
        const int width =
            model::ChoiceIndex(model::RestrictedSampleWidths, FWorking.RestrictedSampleBytes);
        if (width >= 0)
            boxRestrictedRes->SetItemIndex(width);
    } else {
        // Unrestricted shows item 0 for the rate and item 1 for the width. UpdateRestrictedRate
        // and UpdateRestrictedWidth store these items if the box is later checked.
        boxRestrictedRate->SetItemIndex(0);
        boxRestrictedRes->SetItemIndex(1);
    }
    // Item i stands for RestrictedDevice i - 1; a value no item stands for chooses none.
    const std::int64_t item = std::int64_t{FWorking.RestrictedDevice} + 1;
    const auto items = static_cast<std::int64_t>(boxDevices->Items().size());
    boxDevices->SetItemIndex(item >= 0 && item < items ? static_cast<int>(item) : -1);
    // A clear flag disables the box but leaves chkRestrictedDev as the form had it.
    if (IsSet(FWorking.RestrictDevices)) {
        chkRestrictedDev->SetChecked(true);
        boxDevices->SetEnabled(true);
    } else {
        boxDevices->SetEnabled(false);
    }
}

// Checks the button whose Tag is the value; a value no button stands for checks none.
void TdlgCfg::LoadClockChoice(std::int32_t value,
                              std::initializer_list<vcl::TRadioButton*> buttons) {
    // Every button with a matching Tag is checked, in list order.
    for (vcl::TRadioButton* button : buttons)
        if (button->Tag() == value)
            button->SetChecked(true);
}

// --- applying --------------------------------------------------------------------------------

void TdlgCfg::EnableApply() {
    // Every edit handler enables Apply, and only a successful Apply disables it.
    btnApply->SetEnabled(true);
}

// The rates are validated in field order and the first invalid one is refused, whatever the
// other holds: one beep, one red field, the focus in it.
bool TdlgCfg::ApplySettings() {
    // ValidateRate stores a valid first rate in FWorking, even when the second rate is then
    // refused.
    if (!ValidateRate(edDefaultRate1, FWorking.Clock1DefaultRate) ||
        !ValidateRate(edDefaultRate2, FWorking.Clock2DefaultRate))
        return false;
    const settings::CardSettingsBlock& stored = FSettings->Block(FCard);
    // The edits are compared with the stored block. The restart note comes before Apply and shows
    // even if Apply then fails.
    if (IsSet(FWorking.RestrictDevices) != IsSet(stored.RestrictDevices) ||
        FWorking.RestrictedDevice != stored.RestrictedDevice)
        win::MessageBoxA(Handle(),
                         language::Text("Sie müssen Windows neu starten, damit die Änderungen zu "
                                        "den verfügbaren DirectSound-Geräten übernommen werden."),
                         language::Text("Vexlor Info"), win::MB_OK | win::MB_ICONINFORMATION);
    const settings::TApplyResult result = FSettings->Apply(FCard, FWorking);
    if (!settings::Succeeded(result)) {
        ShowDriverInUse();
        return false;
    }
    // Only Applied reloads the controls; another successful result keeps what the dialog shows.
    if (result == settings::TApplyResult::Applied)
        LoadControls();
    return true;
}

void TdlgCfg::ShowDriverInUse() {
    using language::Text;
    // The two sentences are translated separately and joined with CRLF.
    const std::string text =
        std::string(
            Text("Die Einstellungen des Vexlor Treibers können derzeit nicht geändert werden.")) +
        "\r\n" + Text("Beenden Sie erst alle Anwendungen, welche die Vexlor verwenden.");
    win::MessageBoxA(Handle(), text.c_str(), Text("Fehler"), win::MB_OK | win::MB_ICONERROR);
}

// --- buttons and closing ---------------------------------------------------------------------

void TdlgCfg::btnApplyClick(vcl::TObject* /*Sender*/) {
    // A refused apply leaves Apply enabled for another try.
    if (ApplySettings())
        btnApply->SetEnabled(false);
}

void TdlgCfg::btnOkClick(vcl::TObject* /*Sender*/) {
    // Applying waits for FormClose, which can still cancel the close.
    FOkPressed = true;
    Close();
}

void TdlgCfg::btnCancelClick(vcl::TObject* /*Sender*/) {
    Close();
}

// OK applies here, so that a failed apply can keep the window open with the user's entries.
void TdlgCfg::FormClose(vcl::TObject* /*Sender*/, vcl::TCloseAction& Action) {
    if (FOkPressed) {
        // Cleared before applying, so that after a refused OK, a later Cancel closes without
        // applying.
        FOkPressed = false;
        if (!ApplySettings()) {
            Action = vcl::TCloseAction::caNone;
            return;
        }
    }
    // Posted for Cancel and for an applied OK alike, with this form as a TForm pointer in LPARAM;
    // when MixControlHandle gives no window, nothing is sent.
    if (win::HWND mixer = MixControlHandle())
        win::PostMessageA(mixer, WM_SECTION_CLOSED, 0,
                          reinterpret_cast<win::LPARAM>(static_cast<vcl::TForm*>(this)));
}

void TdlgCfg::btnNextClick(vcl::TObject* /*Sender*/) {
    // The deleter frees the next dialog once ShowModal returns, or when it throws. Each Next nests
    // one more modal dialog: card 2's opens over card 1's, which is open over card 0's.
    std::unique_ptr<TdlgCfg, void (*)(TdlgCfg*)> next(
        vcl::CreateForm<TdlgCfg>(this, FSettings, FCard + 1, FCardCount),
        [](TdlgCfg* dialog) { vcl::Free(dialog); });
    next->SetPosition(vcl::TPosition::poDesigned);
    // The next dialog sits 24 pixels right of and below this one and keeps its own width and
    // height; poDesigned is set first so these bounds are used.
    next->SetBounds(Left() + ChainOffset, Top() + ChainOffset, next->Width(), next->Height());
    next->ShowModal();
}

// --- clock page ------------------------------------------------------------------------------

void TdlgCfg::chkMasterClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    const bool master = chkMaster->Checked();
    FWorking.SyncBusMaster = Flag(master);
    chkSyncBusClock_Clock1->SetEnabled(master);
    chkSyncBusClock_Clock2->SetEnabled(master);
    // The DINP choice also needs Clock 2 not following ADAT, the same rule chkSyncToAdatClick
    // applies from its side.
    chkSyncBusClock_DINP->SetEnabled(master && !chkSyncToAdat->Checked());
}

void TdlgCfg::chkSyncBusClock_Clock1Click(vcl::TObject* /*Sender*/) {
    EnableApply();
    // 0, 1 and 2 must equal the Tags of the three SyncBus clock boxes, since LoadControls checks
    // those boxes by Tag.
    FWorking.SyncBusClockSource = 0;
    // The SyncBus clock can put the digital input in or out of use, so ADAT sync availability is
    // recomputed.
    UpdateAdatAvailability();
}

void TdlgCfg::chkSyncBusClock_Clock2Click(vcl::TObject* /*Sender*/) {
    EnableApply();
    FWorking.SyncBusClockSource = 1;
    UpdateAdatAvailability();
}

void TdlgCfg::chkSyncBusClock_DINPClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    FWorking.SyncBusClockSource = 2;
    UpdateAdatAvailability();
}

void TdlgCfg::chkSyncToWcClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    FWorking.Clock1SyncToWordClock = Flag(chkSyncToWc->Checked());
}

// Clock 2 following the ADAT input takes the digital input out of use as a clock.
void TdlgCfg::chkSyncToAdatClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    const bool adat = chkSyncToAdat->Checked();
    FWorking.Clock2SyncToAdat = Flag(adat);
    EnablePanelControls(pnDigPlay, !adat);
    EnablePanelControls(pnDigRec, !adat);
    chkSyncBusClock_DINP->SetEnabled(!adat && chkMaster->Checked());
    // A SyncBus clock left on the now disabled digital input moves to Clock 1.
    if (chkSyncBusClock_DINP->Checked() && adat)
        chkSyncBusClock_Clock1->SetChecked(true);
    // The DREC buttons are disabled here, but a checked one is not unchecked.
    btnAnaOutDREC->SetEnabled(!adat);
    btnAnaInpDREC->SetEnabled(!adat);
}

void TdlgCfg::UpdateAdatAvailability() {
    // Any use of the digital input as a clock disables ADAT sync. The ADAT panels follow
    // chkSyncToAdat's enabled state, not whether it is checked.
    const bool digitalInputInUse = btnAnaInpDREC->Checked() || btnAnaOutDREC->Checked() ||
                                   btnDigOutDRec->Checked() || chkSyncBusClock_DINP->Checked();
    chkSyncToAdat->SetEnabled(!digitalInputInUse);
    EnablePanelControls(pnAdatPlay, chkSyncToAdat->Enabled());
    EnablePanelControls(pnAdatRec, chkSyncToAdat->Enabled());
}

void TdlgCfg::EnablePanelControls(vcl::TWinControl* panel, bool enable) {
    // Only TPanel children are walked recursively; other containers are disabled themselves, but
    // their children are not visited.
    for (int i = 0; i < panel->ControlCount(); ++i) {
        vcl::TControl* child = panel->Controls(i);
        child->SetEnabled(enable);
        if (auto* inner = dynamic_cast<vcl::TPanel*>(child))
            EnablePanelControls(inner, enable);
    }
}

// --- default rates ---------------------------------------------------------------------------

// A rate outside the default rate bounds (29000..105000 Hz), or no number at all, is refused:
// beep, red field, focus back (on its page). Leaving the other field on the way there is not
// judged, so a refusal shows once even when both fields are invalid.
bool TdlgCfg::ValidateRate(vcl::TEdit* field, std::uint32_t& rate) {
    int value = 0;
    const bool number = vcl::TryStrToInt(field->Text(), value);
    // The entry is parsed as int, so a negative entry wraps in the cast: "-1" becomes 4294967295,
    // far above the 105000 Hz bound, and needs no test of its own.
    const auto unsignedValue = static_cast<std::uint32_t>(value);
    if (number && model::IsDefaultRate(unsignedValue)) {
        rate = unsignedValue;
        // A valid rate enables Apply even when it is unchanged.
        EnableApply();
        return true;
    }
    win::MessageBeep(1);
    // FRateInvalid stays set until the field's text changes and RateChanged clears it.
    FRateInvalid = true;
    field->SetColor(vcl::clRed);
    // Moving the page and the focus fires the Exit handlers, which skip validation while
    // FRefusingRate is set. The previous value is restored afterwards, also when an exception
    // passes, so the guard cannot stay on.
    const bool refusing = std::exchange(FRefusingRate, true);
    try {
        pgMain->SetActivePage(tabClockSrc);
        SetActiveControl(field);
    } catch (...) {
        FRefusingRate = refusing;
        throw;
    }
    FRefusingRate = refusing;
    return false;
}

void TdlgCfg::RateChanged(vcl::TEdit* field) {
    // Any edit removes the red before the next validation.
    field->SetColor(vcl::clWindow);
    FRateInvalid = false;
}

void TdlgCfg::edDefaultRate1Exit(vcl::TObject* /*Sender*/) {
    // Skipped while a refusal is moving the focus, so one bad entry beeps only once.
    if (!FRefusingRate)
        ValidateRate(edDefaultRate1, FWorking.Clock1DefaultRate);
}

void TdlgCfg::edDefaultRate2Exit(vcl::TObject* /*Sender*/) {
    if (!FRefusingRate)
        ValidateRate(edDefaultRate2, FWorking.Clock2DefaultRate);
}

void TdlgCfg::edDefaultRate1Change(vcl::TObject* /*Sender*/) {
    RateChanged(edDefaultRate1);
}

void TdlgCfg::edDefaultRate2Change(vcl::TObject* /*Sender*/) {
    RateChanged(edDefaultRate2);
}

// --- devices page: clocks --------------------------------------------------------------------

void TdlgCfg::btnAnaOutClockClick(vcl::TObject* Sender) {
    EnableApply();
    // The Tag gives the clock value. Availability is recomputed because a DREC choice uses the
    // digital input.
    FWorking.AnalogPlayClockSource = ClockValue(Sender);
    UpdateAdatAvailability();
}

void TdlgCfg::btnAnaInpClockClick(vcl::TObject* Sender) {
    EnableApply();
    FWorking.AnalogRecClockSource = ClockValue(Sender);
    UpdateAdatAvailability();
}

void TdlgCfg::btnDigOutClockClick(vcl::TObject* Sender) {
    EnableApply();
    FWorking.DigitalPlayClockSource = ClockValue(Sender);
    UpdateAdatAvailability();
}

void TdlgCfg::btnAdatOutClockClick(vcl::TObject* Sender) {
    EnableApply();
    FWorking.AdatPlayClockSource = ClockValue(Sender);
    // UpdateAdatAvailability reads no ADAT button, so here it only repeats the common
    // recomputation.
    UpdateAdatAvailability();
}

// --- devices page: starts --------------------------------------------------------------------
// The record follows the card's rules (model/SettingsRules.h); a start with the SyncBus checks the
// device's SyncBus clock and locks its Clock 1 and Clock 2 buttons.

std::optional<TdlgCfg::TClockButtons> TdlgCfg::ClockButtons(TStartDevice device) const {
    // DigitalRec and AdatRec have no clock buttons on this page, so for them ShowStart only
    // enables Apply.
    switch (device) {
    case TStartDevice::AnalogPlay:
        return TClockButtons{btnAnaOutSyncBus, btnAnaOutClock1, btnAnaOutClock2};
    case TStartDevice::AnalogRec:
        return TClockButtons{btnAnaInpSyncBus, btnAnaInpClock1, btnAnaInpClock2};
    case TStartDevice::DigitalPlay:
        return TClockButtons{btnDigOutSyncBus, btnDigOutClock1, btnDigOutClock2};
    case TStartDevice::AdatPlay:
        return TClockButtons{btnAdatOutSyncBus, btnAdatOutClock1, btnAdatOutClock2};
    case TStartDevice::DigitalRec:
    case TStartDevice::AdatRec:
        break;
    }
    return std::nullopt;
}

void TdlgCfg::ShowStart(TStartDevice device, bool withSyncBus) {
    EnableApply();
    if (const auto buttons = ClockButtons(device)) {
        // The SyncBus clock is checked only for a start with the SyncBus. Going back to an
        // autonomous start re-enables Clock 1 and Clock 2 but leaves the clock choice as it is.
        if (withSyncBus)
            buttons->SyncBus->SetChecked(true);
        buttons->Clock1->SetEnabled(!withSyncBus);
        buttons->Clock2->SetEnabled(!withSyncBus);
    }
}

void TdlgCfg::StartClicked(TStartDevice device, bool withSyncBus) {
    // The buttons are updated first, then model::SetSyncBusStart applies the card's rules to
    // FWorking.
    ShowStart(device, withSyncBus);
    model::SetSyncBusStart(FWorking, device, withSyncBus);
}

void TdlgCfg::AdatStartClicked(TStartDevice device, TAdatStart start) {
    // Only a SyncBus start locks the clock buttons; Autonomous and Synchronous both unlock them.
    ShowStart(device, start == TAdatStart::SyncBus);
    model::SetAdatStart(FWorking, device, start);
}

void TdlgCfg::chkAnaOut_AutonomClick(vcl::TObject* /*Sender*/) {
    StartClicked(TStartDevice::AnalogPlay, false);
}

void TdlgCfg::chkAnaOut_SyncBusClick(vcl::TObject* /*Sender*/) {
    StartClicked(TStartDevice::AnalogPlay, true);
}

void TdlgCfg::chkAnaInp_AutonomClick(vcl::TObject* /*Sender*/) {
    StartClicked(TStartDevice::AnalogRec, false);
}

void TdlgCfg::chkAnaInp_SyncBusClick(vcl::TObject* /*Sender*/) {
    StartClicked(TStartDevice::AnalogRec, true);
}

void TdlgCfg::chkDigOut_AutonomClick(vcl::TObject* /*Sender*/) {
    StartClicked(TStartDevice::DigitalPlay, false);
}

void TdlgCfg::chkDigOut_SyncBusClick(vcl::TObject* /*Sender*/) {
    StartClicked(TStartDevice::DigitalPlay, true);
}

void TdlgCfg::chkDigInp_AutonomClick(vcl::TObject* /*Sender*/) {
    StartClicked(TStartDevice::DigitalRec, false);
}

void TdlgCfg::chkDigInp_SyncBusClick(vcl::TObject* /*Sender*/) {
    StartClicked(TStartDevice::DigitalRec, true);
}

void TdlgCfg::chkAdatOut_AllAutonomClick(vcl::TObject* /*Sender*/) {
    AdatStartClicked(TStartDevice::AdatPlay, TAdatStart::Autonomous);
}

void TdlgCfg::chkAdatOut_AllSynchronClick(vcl::TObject* /*Sender*/) {
    AdatStartClicked(TStartDevice::AdatPlay, TAdatStart::Synchronous);
}

void TdlgCfg::chkAdatOut_SyncBusClick(vcl::TObject* /*Sender*/) {
    AdatStartClicked(TStartDevice::AdatPlay, TAdatStart::SyncBus);
}

void TdlgCfg::chkAdatInp_AllAutonomClick(vcl::TObject* /*Sender*/) {
    AdatStartClicked(TStartDevice::AdatRec, TAdatStart::Autonomous);
}

void TdlgCfg::chkAdatInp_AllSynchronClick(vcl::TObject* /*Sender*/) {
    AdatStartClicked(TStartDevice::AdatRec, TAdatStart::Synchronous);
}

void TdlgCfg::chkAdatInp_SyncBusClick(vcl::TObject* /*Sender*/) {
    AdatStartClicked(TStartDevice::AdatRec, TAdatStart::SyncBus);
}

// --- Direct Sound page -----------------------------------------------------------------------

void TdlgCfg::EnableLatencyControls(bool enable) {
    for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{
             lbMs, lbMsLabel, barLatency, lb1ms, lb10ms, lb20ms, lb30ms, lb40ms, lb50ms, lb60ms,
             lb70ms, lb80ms, lb90ms, lb100ms})
        control->SetEnabled(enable);
}

void TdlgCfg::btnAutoLatencyClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    // Only the button that became checked acts. A latency of 0 is the automatic mode that
    // LoadDirectSound tests for.
    if (!btnAutoLatency->Checked())
        return;
    FWorking.DsLatency = 0;
    EnableLatencyControls(false);
}

void TdlgCfg::btnManLatencyClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    if (!btnManLatency->Checked())
        return;
    EnableLatencyControls(true);
    // Manual takes the bar's current position at once, so switching mode without moving the bar
    // still stores a latency.
    FWorking.DsLatency = static_cast<std::uint32_t>(barLatency->Position());
}

void TdlgCfg::barLatencyChange(vcl::TObject* /*Sender*/) {
    EnableApply();
    // Each move stores the position and updates the label together.
    FWorking.DsLatency = static_cast<std::uint32_t>(barLatency->Position());
    lbMs->SetCaption(std::to_string(barLatency->Position()));
}

void TdlgCfg::chkWriteIsPlayCursorClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    FWorking.WriteIsPlayCursor = Flag(chkWriteIsPlayCursor->Checked());
}

void TdlgCfg::chkRestrictedClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    const bool restricted = chkRestricted->Checked();
    boxRestrictedRate->SetEnabled(restricted);
    boxRestrictedRes->SetEnabled(restricted);
    lbstereo->SetEnabled(restricted);
    // Unchecking zeroes both stored values; checking stores the items the boxes currently show.
    UpdateRestrictedRate();
    UpdateRestrictedWidth();
}

void TdlgCfg::boxRestrictedRateChange(vcl::TObject* /*Sender*/) {
    EnableApply();
    UpdateRestrictedRate();
}

void TdlgCfg::boxRestrictedResChange(vcl::TObject* /*Sender*/) {
    EnableApply();
    UpdateRestrictedWidth();
}

void TdlgCfg::UpdateRestrictedRate() {
    // RestrictedRate 0 is the unrestricted state LoadDirectSound tests for. Item 0 stores
    // RestrictedRates[0] and any higher item stores RestrictedRates[1]; no selection (-1) keeps
    // the stored rate.
    if (!chkRestricted->Checked())
        FWorking.RestrictedRate = 0;
    else if (boxRestrictedRate->ItemIndex() >= 0)
        FWorking.RestrictedRate =
            model::RestrictedRates[boxRestrictedRate->ItemIndex() == 0 ? 0 : 1];
}

void TdlgCfg::UpdateRestrictedWidth() {
    // The width uses the same mapping: item 0 gives RestrictedSampleWidths[0], item 1 or above
    // gives [1], and unchecking stores 0.
    if (!chkRestricted->Checked())
        FWorking.RestrictedSampleBytes = 0;
    else if (boxRestrictedRes->ItemIndex() >= 0)
        FWorking.RestrictedSampleBytes =
            model::RestrictedSampleWidths[boxRestrictedRes->ItemIndex() == 0 ? 0 : 1];
}

void TdlgCfg::chkRestrictedDevClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    // Only the flag and the box's enabling change; the chosen device is kept.
    boxDevices->SetEnabled(chkRestrictedDev->Checked());
    FWorking.RestrictDevices = Flag(chkRestrictedDev->Checked());
}

void TdlgCfg::boxDevicesChange(vcl::TObject* /*Sender*/) {
    EnableApply();
    // Item 0 stores -1 (no device) and item 3 stores 2. With nothing selected, ItemIndex -1 stores
    // -2, which LoadDirectSound shows as no item.
    FWorking.RestrictedDevice = boxDevices->ItemIndex() - 1;
}

// --- misc page -------------------------------------------------------------------------------
// The switches say "disable"; the record says whether the messages are enabled.

void TdlgCfg::chkNoMsgRateClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    // A checked "no message" switch stores the flag cleared.
    FWorking.RateConflictMessages = Flag(!chkNoMsgRate->Checked());
}

void TdlgCfg::chkNoMsgDevConflictClick(vcl::TObject* /*Sender*/) {
    EnableApply();
    FWorking.DeviceConflictMessages = Flag(!chkNoMsgDevConflict->Checked());
}

// Shows the about box; no setting changes, so Apply is left as it is.
void TdlgCfg::btnInfoClick(vcl::TObject* /*Sender*/) {
    // When AboutBox is null, the click does nothing.
    if (AboutBox)
        AboutBox->ShowModal();
}
