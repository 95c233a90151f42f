#include "Mixctrl.h"

#include "FormState.h"
#include "Globals.h"

#include "driverlink/CardDiscovery.h"
#include "language/FormTexts.h"
#include "language/Language.h"
#include "platform/vcl/Application.h"
#include "platform/win/menus.h"
#include "platform/win/user.h"

#include <array>
#include <exception>

namespace {

// The window's fixed outer size: it cannot be resized.
constexpr int MixWidth = 176;
constexpr int MixHeight = 200;

// The card's interface whose section a window shows; the analog windows show none.
TWindowFamily FamilyOf(TSectionKind kind) {
    switch (kind) {
    case TSectionKind::DigitalInput:
    case TSectionKind::DigitalOutput:
        return TWindowFamily::Digital;
    case TSectionKind::AdatInput:
    case TSectionKind::AdatOutput:
        return TWindowFamily::Adat;
    default:
        return TWindowFamily::None;
    }
}

std::size_t Index(TSectionKind kind) {
    return static_cast<std::size_t>(kind);
}

} // namespace

void SetStayOnTop(vcl::TForm* window, bool on) {
    win::SetWindowPos(window->Handle(), on ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                      win::SWP_NOACTIVATE | win::SWP_NOMOVE | win::SWP_NOSIZE);
}

win::HWND MixControlHandle() {
    return MixControlWnd ? MixControlWnd->Handle() : nullptr;
}

void CloseAndFree(vcl::TForm*& reference) {
    if (!reference)
        return;
    vcl::TForm* window = reference;
    window->Close();
    reference = nullptr;
    vcl::Free(window);
}

const vcl::TMetaClass& TMixControlWnd::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TMixControlWnd>("TMixControlWnd", vcl::TForm::Meta())
            .Field("Panel1", &TMixControlWnd::Panel1)
            .Field("chkAnalogInputs", &TMixControlWnd::chkAnalogInputs)
            .Field("chkDigitalInputs", &TMixControlWnd::chkDigitalInputs)
            .Field("chkAdatInputs", &TMixControlWnd::chkAdatInputs)
            .Field("chkAnalogOutputs", &TMixControlWnd::chkAnalogOutputs)
            .Field("chkDigitalOutputs", &TMixControlWnd::chkDigitalOutputs)
            .Field("chkAdatOutputs", &TMixControlWnd::chkAdatOutputs)
            .Field("Panel3", &TMixControlWnd::Panel3)
            .Field("chkSettings", &TMixControlWnd::chkSettings)
            .Field("Panel2", &TMixControlWnd::Panel2)
            .Field("chkStayOnTop", &TMixControlWnd::chkStayOnTop)
            .Handler("FormCreate", &TMixControlWnd::FormCreate)
            .Handler("FormShow", &TMixControlWnd::FormShow)
            .Handler("FormClose", &TMixControlWnd::FormClose)
            .Handler("FormActiveChanged", &TMixControlWnd::FormActiveChanged)
            .Handler("chkAnalogInputsClick", &TMixControlWnd::chkAnalogInputsClick)
            .Handler("chkDigitalInputsClick", &TMixControlWnd::chkDigitalInputsClick)
            .Handler("chkAdatInputsClick", &TMixControlWnd::chkAdatInputsClick)
            .Handler("chkAnalogOutputsClick", &TMixControlWnd::chkAnalogOutputsClick)
            .Handler("chkDigitalOutputsClick", &TMixControlWnd::chkDigitalOutputsClick)
            .Handler("chkAdatOutputsClick", &TMixControlWnd::chkAdatOutputsClick)
            .Handler("chkStayOnTopClick", &TMixControlWnd::chkStayOnTopClick)
            .Handler("chkSettingsClick", &TMixControlWnd::chkSettingsClick);
    return meta;
}

TMixControlWnd::TMixControlWnd(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

// The application's events must not reach a window that is gone.
TMixControlWnd::~TMixControlWnd() {
    vcl::Application().OnActivate = nullptr;
    vcl::Application().OnDeactivate = nullptr;
}

// A discovery that raises leaves a device table that describes no card reliably: it is
// emptied, so the window stands as without a card (disabled, the ini file neither read nor
// written) and no section window opens devices the table does not hold. The failure is shown
// once, in the application's error box, instead of the box for a missing driver.
void TMixControlWnd::FormCreate(vcl::TObject* /*Sender*/) {
    bool reported = false;
    try {
        driverlink::DiscoverCards();
    } catch (const std::exception& e) {
        driverlink::Cards() = driverlink::CardDeviceTable();
        vcl::Application().HandleException(this); // drops the silent abort
        reported = dynamic_cast<const vcl::EAbort*>(&e) == nullptr;
    }
    SetCaption("Vexlor");
    SetIcon(MixerIcon);
    language::LocalizeForm(*this);
    if (!driverlink::Cards().DriverAvailable) {
        if (!reported)
            win::MessageBoxA(Handle(),
                             language::Text("Vexlor Treiber konnte nicht geöffnet werden."),
                             language::Text("Fehler"), win::MB_OK | win::MB_ICONERROR);
        DisableAllComponents();
    }
    const auto activeChanged = [this](vcl::TObject* Sender) { FormActiveChanged(Sender); };
    vcl::Application().OnActivate = activeChanged;
    vcl::Application().OnDeactivate = activeChanged;
}

void TMixControlWnd::DisableAllComponents() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* control = dynamic_cast<vcl::TControl*>(Components(i)))
            control->SetEnabled(false);
}

// The window lives as long as the program; a language chosen since its last opening applies now.
void TMixControlWnd::FormShow(vcl::TObject* /*Sender*/) {
    language::LocalizeForm(*this);
    if (!driverlink::Cards().DriverAvailable)
        return;
    FRestoring = true;
    try {
        LoadFormState(this, FormStateFile, "", true, -1);
    } catch (...) {
        FRestoring = false;
        throw;
    }
    FRestoring = false;
    FStateLoaded = true;
}

// The state is saved before the boxes are cleared, so the next show reopens the same windows.
// Only a close that ends a show saves: closing the window while it is hidden (never shown, or
// closed before, on a card removal) would write cleared boxes over the saved ones. A refused
// write does not keep the window open.
void TMixControlWnd::FormClose(vcl::TObject* /*Sender*/, vcl::TCloseAction& /*Action*/) {
    if (FStateLoaded)
        SaveFormStateOnClose(this, FormStateFile, "", true, -1);
    FStateLoaded = false;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* box = dynamic_cast<vcl::TCheckBox*>(Components(i)))
            box->SetChecked(false);
}

void TMixControlWnd::FormActiveChanged(vcl::TObject* Sender) {
    if (MixControlWnd)
        MixControlWnd->chkStayOnTopClick(Sender);
}

controls::TExtCheckBox* TMixControlWnd::SectionBox(TSectionKind kind) const {
    switch (kind) {
    case TSectionKind::AnalogInput:
        return chkAnalogInputs;
    case TSectionKind::AnalogOutput:
        return chkAnalogOutputs;
    case TSectionKind::DigitalInput:
        return chkDigitalInputs;
    case TSectionKind::DigitalOutput:
        return chkDigitalOutputs;
    case TSectionKind::AdatInput:
        return chkAdatInputs;
    case TSectionKind::AdatOutput:
        return chkAdatOutputs;
    }
    return nullptr;
}

void TMixControlWnd::chkAnalogInputsClick(vcl::TObject* /*Sender*/) {
    SectionBoxClick(TSectionKind::AnalogInput);
}
void TMixControlWnd::chkDigitalInputsClick(vcl::TObject* /*Sender*/) {
    SectionBoxClick(TSectionKind::DigitalInput);
}
void TMixControlWnd::chkAdatInputsClick(vcl::TObject* /*Sender*/) {
    SectionBoxClick(TSectionKind::AdatInput);
}
void TMixControlWnd::chkAnalogOutputsClick(vcl::TObject* /*Sender*/) {
    SectionBoxClick(TSectionKind::AnalogOutput);
}
void TMixControlWnd::chkDigitalOutputsClick(vcl::TObject* /*Sender*/) {
    SectionBoxClick(TSectionKind::DigitalOutput);
}
void TMixControlWnd::chkAdatOutputsClick(vcl::TObject* /*Sender*/) {
    SectionBoxClick(TSectionKind::AdatOutput);
}

// The restore of the saved boxes honours the exclusion a click does: a box that the analog
// output's source disabled meanwhile opens nothing and stays unchecked.
void TMixControlWnd::SectionBoxClick(TSectionKind kind) {
    controls::TExtCheckBox* box = SectionBox(kind);
    if (FRestoring && box->Checked() && !box->Enabled()) {
        box->SetChecked(false);
        return;
    }
    if (box->Checked()) {
        if (!SectionWindowRefs[Index(kind)])
            OpenSectionWindow(kind);
    } else {
        CloseAndFree(SectionWindowRefs[Index(kind)]);
    }
    vcl::Application().ProcessMessages();
}

// A window that cannot be made ready, or whose creation or show fails, is destroyed again by
// unchecking its box; a kind without a registered class opens nothing.
void TMixControlWnd::OpenSectionWindow(TSectionKind kind) {
    controls::TExtCheckBox* box = SectionBox(kind);
    try {
        CloseOtherFamily(kind);
        const TSectionWindowClass* windowClass = FindSectionWindow(kind);
        if (!windowClass)
            vcl::Abort();
        vcl::TForm*& reference = SectionWindowRefs[Index(kind)];
        reference = windowClass->Create(this);
        if (windowClass->Ready(*reference))
            reference->Show();
        else
            box->SetChecked(false);
    } catch (const vcl::EAbort&) {
        box->SetChecked(false);
    } catch (...) {
        box->SetChecked(false);
        throw;
    }
}

// The ADAT boxes inputs first, the digital boxes outputs first.
void TMixControlWnd::CloseOtherFamily(TSectionKind kind) {
    switch (model::ExcludedBy(FamilyOf(kind))) {
    case TWindowFamily::Adat:
        chkAdatInputs->SetChecked(false);
        chkAdatOutputs->SetChecked(false);
        break;
    case TWindowFamily::Digital:
        chkDigitalOutputs->SetChecked(false);
        chkDigitalInputs->SetChecked(false);
        break;
    case TWindowFamily::None:
        break;
    }
}

void TMixControlWnd::chkStayOnTopClick(vcl::TObject* /*Sender*/) {
    const bool on = chkStayOnTop->Checked();
    SetStayOnTop(this, on);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* window = dynamic_cast<vcl::TForm*>(Components(i)))
            SetStayOnTop(window, on);
}

// Opens the settings dialog of card 0 on a fresh copy of the driver's settings; when the driver
// does not hand them out, nothing opens and the box stays checked.
void TMixControlWnd::chkSettingsClick(vcl::TObject* /*Sender*/) {
    if (chkSettings->Checked()) {
        if (SettingsDialogRef)
            return;
        const TSettingsDialogFactory* create = FindSettingsDialog();
        if (!create) {
            chkSettings->SetChecked(false); // no settings dialog in this program
            return;
        }
        if (!Settings.Load())
            return;
        SettingsDialogRef = (*create)(this, &Settings, 0, driverlink::Cards().CardCount);
        SettingsDialogRef->Show();
    } else {
        CloseAndFree(SettingsDialogRef);
    }
}

void TMixControlWnd::WndProc(vcl::TMessage& Message) {
    switch (Message.Msg) {
    case WM_SECTION_CLOSED:
        WMSectionClosed(Message);
        break;
    case WM_SECTION_ACTIVE_CHANGED:
        WMSectionActiveChanged(Message);
        break;
    case WM_EXCLUDE_FAMILY:
        WMExcludeFamily(Message);
        break;
    case WM_TRAY_CALLBACK:
        WMTrayCallback(Message);
        break;
    case win::WM_GETMINMAXINFO:
        WMGetMinMaxInfo(Message);
        break;
    default:
        vcl::TForm::WndProc(Message);
    }
}

// The references are compared in the order analog, digital, ADAT, inputs before outputs of
// each; the first match's box is unchecked, and its click handler frees the window.
void TMixControlWnd::WMSectionClosed(vcl::TMessage& Message) {
    static constexpr TSectionKind Order[] = {
        TSectionKind::AnalogInput,   TSectionKind::AnalogOutput, TSectionKind::DigitalInput,
        TSectionKind::DigitalOutput, TSectionKind::AdatInput,    TSectionKind::AdatOutput};
    const auto* closing = reinterpret_cast<const vcl::TForm*>(Message.LParam);
    if (!closing)
        return;
    for (TSectionKind kind : Order) {
        if (SectionWindowRefs[Index(kind)] == closing) {
            SectionBox(kind)->SetChecked(false);
            return;
        }
    }
    if (SettingsDialogRef == closing)
        chkSettings->SetChecked(false);
}

void TMixControlWnd::WMSectionActiveChanged(vcl::TMessage& Message) {
    FormActiveChanged(reinterpret_cast<vcl::TForm*>(Message.LParam));
}

// What closing a window raises goes back to the sender, whose switch then falls back.
void TMixControlWnd::WMExcludeFamily(vcl::TMessage& Message) {
    auto* failure = reinterpret_cast<std::exception_ptr*>(Message.LParam);
    try {
        ExcludeFamily(static_cast<TWindowFamily>(Message.WParam));
    } catch (...) {
        if (!failure)
            throw;
        *failure = std::current_exception();
    }
}

// The excluded family's boxes first, inputs before outputs; None enables the ADAT boxes before
// the digital ones.
void TMixControlWnd::ExcludeFamily(TWindowFamily excluded) {
    const std::array digital{chkDigitalInputs, chkDigitalOutputs};
    const std::array adat{chkAdatInputs, chkAdatOutputs};
    if (excluded == TWindowFamily::None) {
        for (auto* box : {adat[0], adat[1], digital[0], digital[1]})
            box->SetEnabled(true);
        return;
    }
    const bool digitalExcluded = excluded == TWindowFamily::Digital;
    for (auto* box : digitalExcluded ? digital : adat) {
        box->SetChecked(false);
        box->SetEnabled(false);
    }
    for (auto* box : digitalExcluded ? adat : digital)
        box->SetEnabled(true);
}

void TMixControlWnd::WMTrayCallback(vcl::TMessage& Message) {
    if (Message.LParam != win::WM_LBUTTONDBLCLK)
        return;
    SetWindowState(vcl::TWindowState::wsNormal);
    Show();
    BringToFront();
}

void TMixControlWnd::WMGetMinMaxInfo(vcl::TMessage& Message) {
    auto* info = reinterpret_cast<vcl::TMinMaxInfo*>(Message.LParam);
    info->ptMaxSize = {MixWidth, MixHeight};
    info->ptMaxPosition = {0, 0};
    info->ptMinTrackSize = {MixWidth, MixHeight};
    info->ptMaxTrackSize = {MixWidth, MixHeight};
    Message.Result = 0;
}
