// vexl95: the manager. Asks the driver for its state, reports what is wrong, and when the driver
// is ready puts its icon into the notification area and runs until a card removal, the tray
// menu's "Beenden" or SIGTERM/SIGINT ends it. One manager runs per Windows directory: a second
// start shows the first one's mixer control window and ends.
#include "Globals.h"
#include "LanguageChoice.h"
#include "Mixctrl.h"
#include "MixerIcon.h"
#include "StartFailure.h"
#include "about.h"
#include "tbmainf.h"

#include "driverlink/DriverConfig.h"
#include "driverlink/DriverStatus.h"
#include "language/Language.h"
#include "platform/cli/StandardOptions.h"
#include "platform/host/Program.h"
#include "platform/host/SingleInstance.h"
#include "platform/host/TerminationSignals.h"
#include "platform/host/TrayArea.h"
#include "platform/vcl/Application.h"
#include "platform/win/icons.h"
#include "platform/win/paths.h"
#include "platform/win/user.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

const cli::TProgramInfo Info{
    "vexl95", "vexl95 [--language=en|de] | --help | --version",
    "The Vexlor manager: puts its icon into the notification area; a double click on the icon\n"
    "opens the mixer control window, a right click offers \"Öffnen\" and \"Beenden\". It runs\n"
    "until a card is removed, \"Beenden\" is chosen or SIGTERM/SIGINT arrives. A second start\n"
    "for the same Windows directory shows the first one's mixer control window and ends.\n"
    "Other arguments are ignored.\n"
    "\n"
    "  --language=en|de  English or German (the default) for this run; without it the key\n"
    "                    Language (English or Deutsch) of the section [Vexlor] in\n"
    "                    Vexlormix.ini chooses\n"
    "\n"
    "  VEXLOR_WINDOWS   the emulated Windows directory (default ~/.local/share/vexlor/WINDOWS),\n"
    "                   set up by \"vexlor-sim install\"\n"
    "  VEXLOR_HOST      sdl (windows on the display) or headless (events to standard output)\n"
    "  VEXLOR_SCENARIO  a scenario file that drives the program headless\n"};

// Filled once; the icon is deleted with the same record.
win::NOTIFYICONDATAA TrayIconRecord() {
    win::NOTIFYICONDATAA record{};
    record.cbSize = 88;
    record.hWnd = MixControlWnd->Handle();
    record.uID = 0;
    record.uFlags = win::NIF_MESSAGE | win::NIF_ICON | win::NIF_TIP;
    record.uCallbackMessage = WM_TRAY_CALLBACK;
    record.hIcon = MixerIcon;
    std::strncpy(record.szTip, language::Text("Einstellungen für Vexlor"), sizeof record.szTip - 1);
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

// The items of TfrmMain's tray menu, each sending its position + 1 as the command.
std::vector<host::TTrayMenuItem> TrayMenuItems() {
    std::vector<host::TTrayMenuItem> items;
    for (const TTrayMenuEntry& entry : TfrmMain::TrayMenu())
        items.push_back({language::Text(entry.Text), win::UINT(items.size() + 1)});
    return items;
}

std::string InstallerPath() {
    return (std::filesystem::path(cli::ProgramFolder()) / "vexlor-sim").string();
}

// When the driver could not be asked at all, the reason goes to standard error and, for a user
// without a terminal (started from a menu or at login), into a message box as well.
void ReportStartFailure() {
    const TStartFailure failure = FindStartFailure(InstallerPath());
    if (failure.Text.empty())
        return;
    std::fprintf(stderr, "%s\n", failure.Line.c_str());
    if (!isatty(STDERR_FILENO))
        win::MessageBoxA(nullptr, failure.Text.c_str(), language::Text("Vexlor Fehler"),
                         win::MB_OK | win::MB_ICONERROR);
}

void Startup(host::TSingleInstance& instance) {
    // All zeros when the driver cannot be asked: an overall status of 0 ends the program quietly.
    driverlink::DriverStatusRecord states{};
    if (!driverlink::GetDriverStates(states))
        ReportStartFailure();
    driverlink::ReportStartupState(states);
    if (states.OverallStatus != 1)
        return;
    MixerIcon = win::LoadIconA(nullptr, MixerIconResource);
    CreateWindows();
    win::NOTIFYICONDATAA trayIcon = TrayIconRecord();
    if (win::Shell_NotifyIconA(win::NIM_ADD, &trayIcon)) {
        const auto offerTrayMenu = [&trayIcon] {
            host::SetTrayMenu(trayIcon.hWnd, trayIcon.uID, TrayMenuItems(), frmMain->Handle());
        };
        offerTrayMenu();
        frmMain->OnTrayMenuChanged = offerTrayMenu;
        instance.Serve(frmMain->Handle(), TfrmMain::WM_OPEN_REQUEST);
        {
            const host::TTerminationSignals signals(frmMain->Handle(), TfrmMain::WM_EXIT_REQUEST);
            RunMessageLoop();
        }
        frmMain->OnTrayMenuChanged = nullptr;
        win::Shell_NotifyIconA(win::NIM_DELETE, &trayIcon);
    }
    win::DestroyIcon(MixerIcon);
}

// One manager per Windows directory, named by its full path.
std::string InstanceKey() {
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(win::WindowsDir(), error);
    return error ? win::WindowsDir() : canonical.string();
}

std::optional<std::string> LanguageChoiceArgument;

int ProgramMain() {
    ChooseLanguage(LanguageChoiceArgument);
    host::TSingleInstance instance(InstanceKey());
    if (!instance.First())
        return 0; // the first manager shows its mixer control window
    RegisterMixerIcon();
    vcl::Application().SetTitle("Vexlor Manager");
    Startup(instance);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (auto code = cli::AnswerStandardOption(argc, argv, Info))
        return *code;
    LanguageChoiceArgument = LanguageArgument(argc, argv);
    return host::RunProgram(ProgramMain);
}
