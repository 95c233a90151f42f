// The uninstaller's window and the removal it runs once it is on screen.
#pragma once

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"

#include <cstdint>
#include <string>

// Posted by the window to itself when it first becomes active.
constexpr win::UINT WM_START_REMOVAL = win::WM_USER + 1;

// The text of a removal error code; `name` is the registry key for code 1.
std::string RemoveErrorText(std::int32_t code, const std::string& name = "");

// A step of the removal that failed; ends the removal.
class ERemoveError : public vcl::Exception {
public:
    explicit ERemoveError(std::int32_t code, const std::string& name = "");
    std::int32_t ErrorCode;
};

class TfrmMain : public vcl::TForm {
public:
    explicit TfrmMain(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    vcl::TPanel* Panel1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TProgressBar* ProgressBar = nullptr;
    vcl::TLabel* lbAction = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    // WM_START_REMOVAL: removes every component, asks about the restart and closes the window.
    void RemoveComponents(vcl::TMessage& Message);

    void WndProc(vcl::TMessage& Message) override;

private:
    // Shows the step's text and the progress and lets the window repaint.
    void ShowAction(const std::string& text);
    void ShowProgress(int position);

    void UpdateRegistry();
    void UpdateSystemIni();
    void UpdateControlIni();
    void DeleteCommonDriverFiles();
    void DeletePrivateDriverFiles();
    void DeleteInfFiles();
    void AskForRestart();

    bool FRemovalPosted = false;
};
