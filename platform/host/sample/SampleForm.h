// The sample program's main window: hidden at start and opened from its tray icon, like the
// manager's mixer window. A button shows a message box, a check box shows and hides a second
// window, another button asks for a name in a modal dialog, and a timer counts seconds.
#pragma once

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"
#include "platform/win/user.h"

class TfrmSampleSecond;

// The tray icon's callback message, and the second window's report that it was closed.
constexpr win::UINT WM_SAMPLE_TRAY = win::WM_USER + 102;
constexpr win::UINT WM_SAMPLE_SECOND_CLOSED = win::WM_USER + 100;

class TfrmSample : public vcl::TForm {
public:
    explicit TfrmSample(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    vcl::TButton* btnMessage = nullptr;
    vcl::TCheckBox* chkSecond = nullptr;
    vcl::TButton* btnName = nullptr;
    vcl::TLabel* lbResult = nullptr;
    vcl::TLabel* lbTicks = nullptr;
    vcl::TTimer* TickTimer = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void btnMessageClick(vcl::TObject* Sender);
    void chkSecondClick(vcl::TObject* Sender);
    void btnNameClick(vcl::TObject* Sender);
    void TickTimerTimer(vcl::TObject* Sender);

    void WndProc(vcl::TMessage& Message) override;

private:
    void TrayCallback(win::LPARAM mouseMessage);

    TfrmSampleSecond* FSecond = nullptr;
    win::NOTIFYICONDATAA FTrayIcon;
    int FTicks = 0;
};
