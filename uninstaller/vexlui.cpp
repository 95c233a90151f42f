// vexlui: removes the Vexlor driver package from the system after the user confirmed it.
#include "glob.h"
#include "mainf.h"

#include "platform/cli/StandardOptions.h"
#include "platform/host/Program.h"
#include "platform/vcl/Application.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/user.h"

namespace {

const cli::TProgramInfo Info{
    "vexlui", "vexlui [--help | --version]",
    "The Vexlor uninstaller: asks for confirmation, then removes the Vexlor driver, its entries\n"
    "and the manager's files from the emulated Windows directory (VEXLOR_WINDOWS, default\n"
    "~/.local/share/vexlor/WINDOWS). It refuses while the driver is in use. Other arguments are\n"
    "ignored.\n"};

bool UserConfirms() {
    return win::MessageBoxA(nullptr,
                            "This program will remove all Vexlor software components from your "
                            "computer.\r\nDo you want to proceed?",
                            "Warning",
                            win::MB_YESNO | win::MB_ICONSTOP | win::MB_DEFBUTTON2) == win::IDYES;
}

void ShowError(const char* text) {
    win::MessageBoxA(nullptr, text, "Error", win::MB_OK | win::MB_ICONERROR);
}

// Most of what the removal deletes is found in the registry: one that cannot be read would make
// every key look absent and leave the autostart entries behind, pointing at deleted programs.
bool RegistryReadable() {
    win::HKEY root = nullptr;
    if (win::RegOpenKeyA(win::HKEY_LOCAL_MACHINE, nullptr, &root) == win::ERROR_SUCCESS) {
        win::RegCloseKey(root);
        return true;
    }
    ShowError("The registry cannot be read, so the Vexlor components cannot be found. Nothing "
              "has been removed.");
    return false;
}

// Deletes the driver file, the first removal step. Windows keeps a loaded driver open, so a
// driver that is in use refuses the deletion; false then, as when the file may not be changed.
bool DriverNotInUse() {
    const std::string driver = PathBuffer + "\\" + DriverFile;
    if (!win::FileExists(driver) || win::DeleteFileA(driver.c_str()))
        return true;
    if (win::GetLastError() == win::ERROR_SHARING_VIOLATION)
        ShowError("Vexlor Drivers are still in use. First please first deactivate or remove all "
                  "Vexlor devices from the Device Manager or start Windows in SAFE MODE.");
    else
        ShowError("The Vexlor driver files cannot be changed: access to the Windows folder is "
                  "denied. Nothing has been removed.");
    return false;
}

int ProgramMain() {
    vcl::Application().SetTitle("Vexlor Deinstallation");
    if (!UserConfirms())
        return 0;
    PathBuffer = win::SystemDir();
    if (!RegistryReadable() || !DriverNotInUse())
        return 0;
    vcl::Application().CreateForm<TfrmMain>()->Show();
    vcl::Application().Run();
    if (RestartRequested)
        win::ExitWindowsEx(win::EWX_REBOOT | win::EWX_FORCE, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (auto code = cli::AnswerStandardOption(argc, argv, Info))
        return *code;
    return host::RunProgram(ProgramMain);
}
