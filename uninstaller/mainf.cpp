/*
 * Runs the driver package's removal behind the uninstaller's window. The first activation posts
 * WM_START_REMOVAL. RemoveComponents then clears, in order, the registry (with the autostart
 * desktop entries), system.ini, control.ini, the driver files and the .inf files, moving the
 * progress bar after each stage. A step that cannot finish throws ERemoveError, which stops the
 * run and shows its text in an error box; otherwise the user is asked about a restart. PathBuffer
 * must hold the system directory when the run starts, and DeletePrivateDriverFiles switches it to
 * the Windows directory that DeleteInfFiles builds on.
 */
#include "mainf.h"

#include "autostart.h"
#include "glob.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/IniFiles.h"
#include "platform/vcl/Registry.h"
#include "platform/win/files.h"
#include "platform/win/messages.h"
#include "platform/win/paths.h"
#include "platform/win/user.h"

#include <algorithm>
#include <vector>

namespace {

// Lowers ASCII only, whatever the locale; bytes outside A-Z pass through unchanged.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

bool ContainsDriverFile(const std::string& text) {
    return Lower(text).find(Lower(DriverFile)) != std::string::npos;
}

// The name of a section up to its first blank (the whole name when it has none).
std::string FirstWord(const std::string& name) {
    // With no blank, find gives npos and substr keeps the whole name.
    return name.substr(0, name.find(' '));
}

// Deletes the key when it exists; a key that stays is error 1.
void DeleteExistingKey(vcl::TRegistry& Registry, const std::string& key) {
    // A missing key is not an error; only a key that exists and survives DeleteKey throws.
    if (Registry.KeyExists(key) && !Registry.DeleteKey(key))
        throw ERemoveError(1, key);
}

// The files of one folder that match the pattern, with every attribute but the folder one.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    win::WIN32_FIND_DATAA data;
    // The folder already ends in a separator, so the pattern is appended directly. No match or a
    // missing folder gives an empty list.
    const win::HANDLE search = win::FindFirstFileA((folder + pattern).c_str(), &data);
    if (search == win::INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(data.cFileName);
    } while (win::FindNextFileA(search, &data));
    // Reached only with a valid search handle, so the close is always on a real search.
    win::FindClose(search);
    return names;
}

// Whether a line of the .inf file names the driver file; a file that cannot be read is error 5.
bool InfMentionsDriver(const std::string& fileName) {
    win::TTextFile file;
    if (!file.Open(fileName))
        throw ERemoveError(5);
    for (std::string line; file.ReadLine(line);)
        if (ContainsDriverFile(line))
            return true;
    // ReadLine also stops on a read error, and Failed tells that apart from reaching the end.
    if (file.Failed())
        throw ERemoveError(5);
    return false;
}

// Deletes every file of the folder matching the pattern that names the driver.
void DeleteInfFilesIn(const std::string& folder, const std::string& pattern) {
    // An .inf file that does not name the driver stays. One that does and cannot be deleted stops
    // the removal.
    for (const auto& name : FindFiles(folder, pattern))
        if (InfMentionsDriver(folder + name) && !win::DeleteFileA((folder + name).c_str()))
            throw ERemoveError(5);
}

// The wave driver's media-resource entries, and the software key each one names.
void DeleteMediaResources(vcl::TRegistry& Registry) {
    std::vector<std::string> entries;
    // The subkey names are copied and the key is closed before any deletion. A wave key that
    // cannot be opened leaves nothing to do.
    if (Registry.OpenKey(WaveMediaResourcesKey, false)) {
        entries = Registry.GetKeyNames();
        Registry.CloseKey();
    }
    for (const auto& entry : entries) {
        if (!ContainsDriverFile(entry))
            continue;
        const std::string entryKey = std::string(WaveMediaResourcesKey) + "\\" + entry;
        std::string softwareKey;
        // The software key's name is read before its entry is deleted, since only that entry holds
        // it. An entry without the value is deleted on its own.
        if (Registry.OpenKey(entryKey, false)) {
            softwareKey = Registry.ReadString(SoftwareKeyValue);
            Registry.CloseKey();
        }
        if (!softwareKey.empty())
            DeleteExistingKey(Registry, softwareKey);
        if (!Registry.DeleteKey(entryKey))
            throw ERemoveError(1, entryKey);
    }
}

int MessageBox(const std::string& text, const std::string& caption, win::UINT type) {
    return win::MessageBoxA(nullptr, text.c_str(), caption.c_str(), type);
}

} // namespace

// Code 2 is used only as an information text. An unknown code shows its number; for example, 7
// gives "Code: 7".
std::string RemoveErrorText(std::int32_t code, const std::string& name) {
    switch (code) {
    case 1:
        return "Could not remove registry entry " + name + ".";
    case 2:
        return "Could not remove all driver files. This is not critical because this files will "
               "be overwritten by new driver files.";
    case 3:
        return "Could not update \"system.ini\".";
    case 4:
        return "Could not update \"control.ini\".";
    case 5:
        return "Could not delete .inf file(s).";
    default:
        return "Code: " + std::to_string(code);
    }
}

// The message is the fixed heading line followed by the code's text.
ERemoveError::ERemoveError(std::int32_t code, const std::string& name)
    : vcl::Exception("Error while removing Vexlor components.\r\n" + RemoveErrorText(code, name)),
      ErrorCode(code) {}

TfrmMain::TfrmMain(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

// Built once, on the first call; it names the form's controls and event handlers.
const vcl::TMetaClass& TfrmMain::Meta() {
    static const vcl::TMetaClass meta = [] {
        auto m = vcl::TMetaClass::Of<TfrmMain>("TfrmMain", vcl::TForm::Meta());
        m.Field("Panel1", &TfrmMain::Panel1)
            .Field("Label1", &TfrmMain::Label1)
            .Field("ProgressBar", &TfrmMain::ProgressBar)
            .Field("lbAction", &TfrmMain::lbAction)
            .Handler("FormCreate", &TfrmMain::FormCreate)
            .Handler("FormActivate", &TfrmMain::FormActivate);
        return m;
    }();
    return meta;
}

void TfrmMain::FormCreate(vcl::TObject*) {
    SetCaption("VexlorRemover");
}

void TfrmMain::FormActivate(vcl::TObject*) {
    // The window becomes active again after every message box; the removal runs only once.
    if (FRemovalPosted)
        return;
    FRemovalPosted = true;
    // Posting defers the removal until activation returns, so the flag is already set when later
    // activations arrive during the work.
    win::PostMessageA(Handle(), WM_START_REMOVAL, 0, 0);
}

void TfrmMain::WndProc(vcl::TMessage& Message) {
    if (Message.Msg == WM_START_REMOVAL)
        RemoveComponents(Message);
    else
        vcl::TForm::WndProc(Message);
}

// ProcessMessages lets the label repaint while the removal holds the thread. It can also deliver a
// new activation, which FRemovalPosted ignores.
void TfrmMain::ShowAction(const std::string& text) {
    lbAction->SetCaption(text);
    vcl::Application().ProcessMessages();
}

void TfrmMain::ShowProgress(int position) {
    ProgressBar->SetPosition(position);
    vcl::Application().ProcessMessages();
}

// An ERemoveError leaves the progress bar where the failed stage left it (0 for a registry key, 80
// for an .inf file), and the error box comes up over it. The window closes after success and after
// such an error.
void TfrmMain::RemoveComponents(vcl::TMessage&) {
    try {
        UpdateRegistry();
        ShowProgress(20);
        UpdateSystemIni();
        ShowProgress(40);
        UpdateControlIni();
        ShowProgress(60);
        DeleteCommonDriverFiles();
        DeletePrivateDriverFiles();
        ShowProgress(80);
        DeleteInfFiles();
        ShowProgress(100);
        ShowAction("Ready.");
        AskForRestart();
    } catch (const ERemoveError& E) {
        ShowAction("Error.");
        MessageBox(E.what(), "Error", win::MB_OK | win::MB_ICONERROR);
    } catch (...) {
        // Any other failure (an ini file that cannot be written) goes to the application's
        // error box once the window is closed.
        Close();
        throw;
    }
    Close();
}

void TfrmMain::UpdateRegistry() {
    ShowAction("Updating registry ... ");
    vcl::TRegistry Registry;
    Registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    DeleteExistingKey(Registry, CardEnumKey);
    for (const char* n : {"1", "2"})
        DeleteExistingKey(Registry, std::string(CardInstanceKeyPrefix) + n);
    // The Run key is opened with create set. A failed deletion of a missing value is ignored.
    if (Registry.OpenKey(AutostartKey, true)) {
        for (const char* value : AutostartValueNames)
            Registry.DeleteValue(value);
        Registry.CloseKey();
    }
    // The desktop's autostart entries of the manager would start it at every login only for it
    // to fail; they go with the autostart values.
    DeleteManagerAutostartEntries(win::WindowsDir());
    DeleteExistingKey(Registry, AsioKey);

    // The class key lives under the classes root; the root goes back to the local machine for the
    // media resources.
    Registry.SetRootKey(win::HKEY_CLASSES_ROOT);
    DeleteExistingKey(Registry, ClassKey);

    Registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    DeleteMediaResources(Registry);
}

void TfrmMain::UpdateSystemIni() {
    ShowAction("Updating system.ini ... ");
    vcl::TIniFile Ini(SystemIni);
    // A section matches when its first word equals the driver's word in any case: "vexlor mixer"
    // matches, "VexlorMix" does not.
    for (const auto& section : Ini.ReadSections())
        if (Lower(FirstWord(section)) == Lower(SystemIniSectionWord))
            Ini.EraseSection(section);
}

void TfrmMain::UpdateControlIni() {
    ShowAction("Updating control.ini ... ");
    // Whether the key was there or was deleted is not checked.
    vcl::TIniFile(ControlIni).DeleteKey(ControlIniSection, ControlIniKey);
}

void TfrmMain::DeleteCommonDriverFiles() {
    ShowAction("Deleting common driver files ... ");
    for (const char* name : CommonDriverFiles) {
        const std::string fileName = PathBuffer + "\\" + name;
        // A file that stays is overwritten by the next driver's installation.
        if (win::FileExists(fileName))
            win::DeleteFileA(fileName.c_str());
    }
}

// Failures here only count toward one information box and never stop the removal.
void TfrmMain::DeletePrivateDriverFiles() {
    ShowAction("Deleting private driver files ... ");
    int failures = 0;
    const auto deleteFile = [&failures](const std::string& fileName) {
        if (win::FileExists(fileName) && !win::DeleteFileA(fileName.c_str()))
            ++failures;
    };
    for (const char* name : PrivateDriverFiles)
        deleteFile(PathBuffer + "\\" + name);
    // From here on PathBuffer holds the Windows directory, which DeleteInfFiles relies on.
    PathBuffer = win::WindowsDir();
    deleteFile(PathBuffer + "\\" + MixerIniFile);
    if (failures > 0)
        MessageBox(RemoveErrorText(2), "Info", win::MB_OK | win::MB_ICONINFORMATION);
}

void TfrmMain::DeleteInfFiles() {
    ShowAction("Updating windows driver database ... ");
    // InfFolder starts and ends with a separator, giving <Windows>\inf\oem*.inf and then
    // <Windows>\inf\other\*.inf.
    const std::string folder = PathBuffer + InfFolder;
    DeleteInfFilesIn(folder, InfPattern);
    DeleteInfFilesIn(folder + OtherInfFolder, OtherInfPattern);
}

void TfrmMain::AskForRestart() {
    const int answer = MessageBox("Vexlor components successfully removed.\r\nIt is necessary to "
                                  "restart windows. Do you want to do this now?",
                                  "Info", win::MB_YESNO | win::MB_ICONINFORMATION);
    // Only a Yes sets the flag; No leaves RestartRequested as it was.
    if (answer == win::IDYES)
        RestartRequested = true;
}
