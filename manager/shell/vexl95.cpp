// vexl95: the manager. Asks the driver for its state, reports what is wrong, and when the driver
// is ready puts its icon into the notification area and runs until a card removal (or the
// hidden main window's ExitClick) ends it.
#include "Globals.h"
#include "LanguageChoice.h"
#include "Mixctrl.h"
#include "MixerIcon.h"
#include "about.h"
#include "tbmainf.h"

#include "driverlink/DriverConfig.h"
#include "driverlink/DriverStatus.h"
#include "host/Program.h"
#include "language/Language.h"
#include "platform/cli/StandardOptions.h"
#include "vcl/Application.h"
#include "win/icons.h"
#include "win/paths.h"
#include "win/user.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

const cli::TProgramInfo Info{
    "vexl95", "vexl95 [--language=en|de] | --help | --version",
    "The Vexlor manager: puts its icon into the notification area; a double click on the icon\n"
    "opens the mixer control window. It runs until a card is removed. Other arguments are\n"
    "ignored.\n"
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

std::optional<std::string> LanguageChoiceArgument;

int ProgramMain() {
    ChooseLanguage(LanguageChoiceArgument);
    RegisterMixerIcon();
    vcl::Application().SetTitle("Vexlor Manager");
    Startup();
    return 0;
}

// Without an emulated Windows directory the driver cannot be asked and the program would end
// without a word: one line tells how to set up the simulated card.
void HintAtMissingWindowsDirectory() {
    std::error_code error;
    if (std::filesystem::exists(win::WindowsDir(), error))
        return;
    const auto installer = std::filesystem::path(cli::ProgramFolder()) / "vexlor-sim";
    std::fprintf(
        stderr,
        "vexl95: no emulated Windows directory %s; set up the simulated card with \"%s install\"\n",
        win::WindowsDir().c_str(), installer.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (auto code = cli::AnswerStandardOption(argc, argv, Info))
        return *code;
    HintAtMissingWindowsDirectory();
    LanguageChoiceArgument = LanguageArgument(argc, argv);
    return host::RunProgram(ProgramMain);
}
