/*
 * The sample's main window. Meta names each control field and event handler in the class's
 * metadata. FormCreate adds a tray icon without a picture, whose callback messages WndProc routes
 * to TrayCallback, and FormClose deletes it. The second window is created the first time the box
 * is checked and only hidden afterwards. Its closing arrives as a posted message that unchecks the
 * box.
 */
#include "SampleForm.h"

#include "SampleWindows.h"

#include "platform/vcl/Application.h"

#include <cstring>
#include <memory>

const vcl::TMetaClass& TfrmSample::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmSample>("TfrmSample", vcl::TForm::Meta())
            .Field("btnMessage", &TfrmSample::btnMessage)
            .Field("chkSecond", &TfrmSample::chkSecond)
            .Field("btnName", &TfrmSample::btnName)
            .Field("lbResult", &TfrmSample::lbResult)
            .Field("lbTicks", &TfrmSample::lbTicks)
            .Field("TickTimer", &TfrmSample::TickTimer)
            .Handler("FormCreate", &TfrmSample::FormCreate)
            .Handler("FormClose", &TfrmSample::FormClose)
            .Handler("btnMessageClick", &TfrmSample::btnMessageClick)
            .Handler("chkSecondClick", &TfrmSample::chkSecondClick)
            .Handler("btnNameClick", &TfrmSample::btnNameClick)
            .Handler("TickTimerTimer", &TfrmSample::TickTimerTimer);
    return meta;
}

void TfrmSample::FormCreate(vcl::TObject* /*Sender*/) {
    // The icon is keyed by this window handle together with uID, so the handle must exist when
    // FormCreate runs.
    FTrayIcon.hWnd = Handle();
    // No NIF_ICON is set: the icon has only a callback message and a tip.
    FTrayIcon.uFlags = win::NIF_MESSAGE | win::NIF_TIP;
    FTrayIcon.uCallbackMessage = WM_SAMPLE_TRAY;
    std::strncpy(FTrayIcon.szTip, "Vexlor Beispiel", sizeof FTrayIcon.szTip - 1);
    win::Shell_NotifyIconA(win::NIM_ADD, &FTrayIcon);
}

// Closing the main window ends the program; the tray icon goes with it.
void TfrmSample::FormClose(vcl::TObject* /*Sender*/, vcl::TCloseAction& /*Action*/) {
    // The same struct as the add, so hWnd and uID name the icon to remove.
    win::Shell_NotifyIconA(win::NIM_DELETE, &FTrayIcon);
}

void TfrmSample::btnMessageClick(vcl::TObject* /*Sender*/) {
    int answer = win::MessageBoxA(Handle(), "Hallo!\r\nWeiter?", "Vexlor Info",
                                  win::MB_YESNO | win::MB_ICONQUESTION);
    // Any answer other than IDYES shows the "no" text.
    lbResult->SetCaption(answer == win::IDYES ? "Ja" : "Nein");
}

void TfrmSample::chkSecondClick(vcl::TObject* /*Sender*/) {
    if (!chkSecond->Checked()) {
        // Unchecking before the window was ever created leaves nothing to hide.
        if (FSecond) {
            FSecond->Hide();
        }
        return;
    }
    if (!FSecond) {
        // Created once, owned by this form and reused; later unchecks only hide it.
        FSecond = vcl::CreateForm<TfrmSampleSecond>(this);
    }
    FSecond->Show();
}

void TfrmSample::btnNameClick(vcl::TObject* /*Sender*/) {
    // unique_ptr deletes the dialog when this handler returns, whatever the result.
    std::unique_ptr<TdlgSampleName> dialog(vcl::CreateForm<TdlgSampleName>(this));
    if (dialog->ShowModal() == vcl::mrOk) {
        // The name is read before the dialog is destroyed.
        lbResult->SetCaption(dialog->edName->Text());
    }
}

void TfrmSample::TickTimerTimer(vcl::TObject* /*Sender*/) {
    // The count is incremented first, so the first tick shows 1.
    lbTicks->SetCaption(std::to_string(++FTicks));
}

void TfrmSample::WndProc(vcl::TMessage& Message) {
    switch (Message.Msg) {
    case WM_SAMPLE_TRAY:
        // The tray callback's LParam carries the mouse message, for example WM_LBUTTONDBLCLK.
        TrayCallback(Message.LParam);
        break;
    case WM_SAMPLE_SECOND_CLOSED:
        // Keeps the check box in step when the second window is closed by itself rather than
        // through the box.
        chkSecond->SetChecked(false);
        break;
    default:
        // All other messages keep the form's default handling.
        vcl::TForm::WndProc(Message);
    }
}

// A double click opens the window; a right click offers to end the program.
void TfrmSample::TrayCallback(win::LPARAM mouseMessage) {
    if (mouseMessage == win::WM_LBUTTONDBLCLK) {
        Show();
        BringToFront();
    } else if (mouseMessage == win::WM_RBUTTONUP &&
               win::MessageBoxA(Handle(), "Beispiel beenden?", "Vexlor Beispiel",
                                win::MB_YESNO | win::MB_ICONQUESTION | win::MB_DEFBUTTON2) ==
                   win::IDYES) {
        Close();
    }
}
