// vexl95: the manager. Asks the driver for its state, reports what is wrong, and when the driver
// is ready puts its icon into the notification area and runs until a card removal (or the
// hidden main window's ExitClick) ends it.
#include "Globals.h"
#include "Mixctrl.h"
#include "MixerIcon.h"
#include "about.h"
#include "tbmainf.h"

#include "driverlink/DriverConfig.h"
#include "driverlink/DriverStatus.h"
#include "host/Program.h"
#include "vcl/Application.h"
#include "win/icons.h"
#include "win/user.h"

#include <cstring>

namespace {

// Filled once; the icon is deleted with the same record.
win::NOTIFYICONDATAA TrayIconRecord() {
    win::NOTIFYICONDATAA record{};
    record.cbSize = 88;
    record.hWnd = MixControlWnd->Handle();
    record.uID = 0;
    record.uFlags = win::NIF_MESSAGE | win::NIF_ICON | win::NIF_TIP;
    record.uCallbackMessage = WM_TRAY_CALLBACK;
    record.hIcon = MixerIcon;
    std::strncpy(record.szTip, "Einstellungen für Vexlor", sizeof record.szTip);
    return record;
}

void CreateWindows() {
    vcl::TApplication& application = vcl::Application();
    frmMain = application.CreateForm<TfrmMain>();
    MixControlWnd = application.CreateForm<TMixControlWnd>();
    AboutBox = application.CreateForm<TAboutBox>();
}

// Only QuitRequested ends the loop; a WM_QUIT or the application's Terminate does not.
void RunMessageLoop() {
    while (!QuitRequested)
        vcl::Application().HandleMessage();
}

void Startup() {
    // All zeros when the driver cannot be asked: an overall status of 0 ends the program quietly.
    driverlink::DriverStatusRecord states{};
    driverlink::GetDriverStates(states);
    driverlink::ReportStartupState(states);
    if (states.OverallStatus != 1)
        return;
    MixerIcon = win::LoadIconA(nullptr, MixerIconResource);
    CreateWindows();
    win::NOTIFYICONDATAA trayIcon = TrayIconRecord();
    if (win::Shell_NotifyIconA(win::NIM_ADD, &trayIcon)) {
        RunMessageLoop();
        win::Shell_NotifyIconA(win::NIM_DELETE, &trayIcon);
    }
    win::DestroyIcon(MixerIcon);
}

int ProgramMain() {
    RegisterMixerIcon();
    vcl::Application().SetTitle("Vexlor Manager");
    Startup();
    return 0;
}

} // namespace

int main() {
    return host::RunProgram(ProgramMain);
}
