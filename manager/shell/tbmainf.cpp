#include "tbmainf.h"

#include "Globals.h"
#include "LanguageChoice.h"
#include "Mixctrl.h"

#include "driverlink/CardDiscovery.h"
#include "driverlink/LittleEndian.h"
#include "model/SettingsRecord.h"
#include "platform/vcl/Application.h"
#include "platform/win/messages.h"

#include <array>
#include <cstdint>

namespace {

// WM_COMMAND, from the tray icon's menu: wParam is the item's id.
constexpr win::UINT WM_COMMAND = 0x0111;

// "Beenden" stays last, where a user looks for it.
constexpr std::array<TTrayMenuEntry, 4> TrayMenuEntries{{
    {TrayOpenText, &TfrmMain::OpenClick},
    {TrayEnglishText, &TfrmMain::EnglishClick},
    {TrayGermanText, &TfrmMain::GermanClick},
    {TrayQuitText, &TfrmMain::ExitClick},
}};

// The devnode broadcast record of a WM_DEVICECHANGE: size, device type, reserved, devnode.
constexpr std::size_t DevTypeOffset = 4;
constexpr std::size_t DevnodeOffset = 12;

// The card whose devnode the record names, or -1 (also for records of other device types).
int CardOfDevnodeRecord(const std::uint8_t* record) {
    if (!record || driverlink::GetU32(record + DevTypeOffset) != win::DBT_DEVTYP_DEVNODE)
        return -1;
    const std::uint32_t devnode = driverlink::GetU32(record + DevnodeOffset);
    const driverlink::CardDeviceTable& cards = driverlink::Cards();
    for (int card = 0; card < cards.CardCount; ++card)
        if (cards.CardDevnodes[static_cast<std::size_t>(card)] == devnode)
            return card;
    return -1;
}

// Clears the program-wide reference first, so the application's activate and deactivate events
// no longer reach the window while it closes.
void CloseAndFreeMixControlWnd() {
    vcl::TForm* window = MixControlWnd;
    MixControlWnd = nullptr;
    CloseAndFree(window);
}

} // namespace

const vcl::TMetaClass& TfrmMain::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmMain>("TfrmMain", vcl::TForm::Meta())
            .Handler("FormCreate", &TfrmMain::FormCreate)
            .Handler("OpenClick", &TfrmMain::OpenClick)
            .Handler("ExitClick", &TfrmMain::ExitClick)
            .Handler("EnglishClick", &TfrmMain::EnglishClick)
            .Handler("GermanClick", &TfrmMain::GermanClick);
    return meta;
}

TfrmMain::TfrmMain(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

void TfrmMain::FormCreate(vcl::TObject* /*Sender*/) {}

void TfrmMain::OpenClick(vcl::TObject* /*Sender*/) {
    if (!MixControlWnd)
        MixControlWnd = vcl::Application().CreateForm<TMixControlWnd>();
    MixControlWnd->Show();
}

void TfrmMain::ExitClick(vcl::TObject* /*Sender*/) {
    if (MixControlWnd)
        MixControlWnd->Close();
    QuitRequested = true;
}

void TfrmMain::EnglishClick(vcl::TObject* /*Sender*/) {
    if (SwitchLanguage(TrayEnglishText) && OnTrayMenuChanged)
        OnTrayMenuChanged();
}

void TfrmMain::GermanClick(vcl::TObject* /*Sender*/) {
    if (SwitchLanguage(TrayGermanText) && OnTrayMenuChanged)
        OnTrayMenuChanged();
}

std::span<const TTrayMenuEntry> TfrmMain::TrayMenu() {
    return TrayMenuEntries;
}

void TfrmMain::WndProc(vcl::TMessage& Message) {
    switch (Message.Msg) {
    case win::WM_DEVICECHANGE:
        WMDeviceChange(Message);
        break;
    case WM_REMOVAL_PENDING:
        EndForRemoval();
        break;
    case WM_COMMAND:
        WMCommand(Message);
        break;
    case WM_EXIT_REQUEST:
        if (CancelModalLoops())
            win::PostMessageA(Handle(), WM_EXIT_REQUEST, 0, 0);
        else
            ExitClick(this);
        break;
    case WM_OPEN_REQUEST:
        if (MixControlWnd)
            win::SendMessageA(MixControlWnd->Handle(), WM_TRAY_CALLBACK, 0, win::WM_LBUTTONDBLCLK);
        else
            OpenClick(this);
        break;
    default:
        vcl::TForm::WndProc(Message);
    }
}

// A tray menu item runs its handler once no modal loop is open: the windows it opens or closes
// may be the ones such a loop runs in.
void TfrmMain::WMCommand(vcl::TMessage& Message) {
    const std::size_t index = Message.WParam - 1;
    if (Message.WParam == 0 || index >= TrayMenuEntries.size())
        return;
    if (CancelModalLoops()) {
        win::PostMessageA(Handle(), WM_COMMAND, Message.WParam, 0);
        return;
    }
    (this->*TrayMenuEntries[index].Click)(this);
}

bool TfrmMain::CancelModalLoops() {
    bool modal = false;
    for (vcl::TForm* form : vcl::Screen().FormList())
        if (form->Modal()) {
            form->SetModalResult(vcl::mrCancel);
            modal = true;
        }
    return modal;
}

// The manager never vetoes a removal: it marks it for the driver and quits.
void TfrmMain::WMDeviceChange(vcl::TMessage& Message) {
    Message.Result = 1;
    if (Message.WParam != win::DBT_DEVICEQUERYREMOVE ||
        CardOfDevnodeRecord(reinterpret_cast<const std::uint8_t*>(Message.LParam)) < 0)
        return;
    settings::MarkRemoval(); // the driver learns of the removal through the record
    EndForRemoval();
}

// A modal dialog (a settings dialog of the ">>" chain, the about box) runs its loop inside the
// windows the mixer control window owns, so these cannot be freed under it: the modal loops are
// ended first, and the windows go once they have returned.
void TfrmMain::EndForRemoval() {
    if (CancelModalLoops()) {
        win::PostMessageA(Handle(), WM_REMOVAL_PENDING, 0, 0);
        return;
    }
    CloseAndFreeMixControlWnd();
    QuitRequested = true;
}
