// The mixer control window: the small window the tray icon opens. One check box per section
// window, one for the settings dialog and one that keeps all of the manager's windows on top;
// a checked box is the single record that its window exists. It also receives the tray icon's
// callback messages and runs card discovery when it is created.
#pragma once

#include "SectionMessages.h"
#include "SectionWindows.h"

#include "controls/Class_b.h"
#include "model/CardModel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"

#include <array>
#include <cstdint>

// From the shell for the tray icon; lParam is the mouse message.
constexpr win::UINT WM_TRAY_CALLBACK = win::WM_USER + 102;

// SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST, neither moving, sizing nor activating.
void SetStayOnTop(vcl::TForm* window, bool on);
// Closes the window the reference holds (its close handling runs), frees it and clears the
// reference; nothing when it holds none.
void CloseAndFree(vcl::TForm*& reference);

class TMixControlWnd : public vcl::TForm {
public:
    explicit TMixControlWnd(vcl::TComponent* AOwner);
    ~TMixControlWnd() override;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    vcl::TPanel* Panel1 = nullptr;
    controls::TExtCheckBox* chkAnalogInputs = nullptr;
    controls::TExtCheckBox* chkDigitalInputs = nullptr;
    controls::TExtCheckBox* chkAdatInputs = nullptr;
    controls::TExtCheckBox* chkAnalogOutputs = nullptr;
    controls::TExtCheckBox* chkDigitalOutputs = nullptr;
    controls::TExtCheckBox* chkAdatOutputs = nullptr;
    vcl::TPanel* Panel3 = nullptr;
    controls::TExtCheckBox* chkSettings = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    controls::TExtCheckBox* chkStayOnTop = nullptr;

    // The open section windows, indexed by TSectionKind (nullptr while not open), and the
    // settings dialog of card 0.
    std::array<vcl::TForm*, SectionKindCount> SectionWindowRefs{};
    vcl::TForm* SettingsDialogRef = nullptr;
    // The driver settings record, read each time the settings dialog opens, and the card model
    // the dialogs write it through.
    settings::DriverSettingsRecord SettingsRecord;
    model::TSettingsModel Settings{SettingsRecord};

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    // Bound to the activate and deactivate events of this window, of every section window and
    // of the application: sets the topmost state of all the manager's windows again.
    void FormActiveChanged(vcl::TObject* Sender);
    void chkAnalogInputsClick(vcl::TObject* Sender);
    void chkDigitalInputsClick(vcl::TObject* Sender);
    void chkAdatInputsClick(vcl::TObject* Sender);
    void chkAnalogOutputsClick(vcl::TObject* Sender);
    void chkDigitalOutputsClick(vcl::TObject* Sender);
    void chkAdatOutputsClick(vcl::TObject* Sender);
    void chkStayOnTopClick(vcl::TObject* Sender);
    void chkSettingsClick(vcl::TObject* Sender);

    void WndProc(vcl::TMessage& Message) override;

    // The check box of a section kind.
    controls::TExtCheckBox* SectionBox(TSectionKind kind) const;

private:
    // The window's ini section was restored at its show and not saved since.
    bool FStateLoaded = false;
    // Set while the show restores the saved boxes.
    bool FRestoring = false;

    void WMSectionClosed(vcl::TMessage& Message);
    void WMSectionActiveChanged(vcl::TMessage& Message);
    void WMExcludeFamily(vcl::TMessage& Message);
    // Unchecks and disables the boxes of the excluded family and enables the other's.
    void ExcludeFamily(TWindowFamily excluded);
    void WMTrayCallback(vcl::TMessage& Message);
    void WMGetMinMaxInfo(vcl::TMessage& Message);
    // The click of a section box: opens or closes the window of `kind`.
    void SectionBoxClick(TSectionKind kind);
    void OpenSectionWindow(TSectionKind kind);
    // Checking a digital box closes the ADAT windows and the other way round.
    void CloseOtherFamily(TSectionKind kind);
    void DisableAllComponents();
};
