/*
 * Builds a throwaway Windows directory for end-to-end runs of vexlui and inspects it afterwards.
 * The constructor makes empty folders inside the temporary folder that FTemp owns.
 * InstallDriverPackage fills them with driver files, ini and INF files and a REGEDIT4 registry
 * file, mixing package entries with unrelated neighbours. Every file goes through Path, so names
 * are relative to the Windows folder. Run writes a scenario beside that folder, starts the built
 * vexlui headless and reads back its transcript, while TFileUser forks a child that keeps a shared
 * flock on a file until the object is destroyed.
 */
#include "WindowsFixture.h"

#include "ProgramRun.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ReadFile;

namespace {

// The registry as the driver package's installation leaves it, with keys the uninstaller must
// leave alone beside every key it removes.
const std::vector<std::string> PackageRegistry = {
    "REGEDIT4",
    "",
    "[HKEY_LOCAL_MACHINE\\Enum\\PCI\\VEN_7A3E&DEV_4C51\\BUS_00&DEV_0D&FUNC_00]",
    "\"Driver\"=\"MEDIA\\\\0001\"",
    "",
    "[HKEY_LOCAL_MACHINE\\Enum\\PCI\\VEN_7A3E&DEV_4C51&SUBSYS_4C517A3E&REV_01\\BUS_00&DEV_0D]",
    "\"DeviceDesc\"=\"Vexlor PCI\"",
    "",
    "[HKEY_LOCAL_MACHINE\\Enum\\PCI\\VEN_7A3E&DEV_4C51&SUBSYS_4C517A3E&REV_02\\BUS_00&DEV_0E]",
    "",
    "[HKEY_LOCAL_MACHINE\\Enum\\PCI\\VEN_8086&DEV_7110]",
    "",
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]",
    "\"vexlManager\"=\"C:\\\\WINDOWS\\\\SYSTEM\\\\vexl95.exe\"",
    "\"SystemTray\"=\"SysTray.Exe\"",
    "\"RunvexlManager\"=\"C:\\\\WINDOWS\\\\SYSTEM\\\\vexl95.exe\"",
    "",
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ASIO\\ASIO Vexlor]",
    "\"Description\"=\"ASIO Vexlor\"",
    "",
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ASIO\\ASIO Other]",
    "",
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Wave\\msacm."
    "imaadpcm]",
    "\"SoftwareKey\"=\"System\\\\CurrentControlSet\\\\Services\\\\Class\\\\MEDIA\\\\0000\"",
    "",
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Wave\\"
    "Vexlor.DRV<0000>]",
    "\"SoftwareKey\"=\"System\\\\CurrentControlSet\\\\Services\\\\Class\\\\MEDIA\\\\0001\"",
    "",
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Wave\\"
    "vexlor.drv<0001>]",
    "\"SoftwareKey\"=\"\"",
    "",
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\MEDIA\\0000]",
    "",
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\MEDIA\\0001\\Drivers]",
    "\"Driver\"=\"Vexlor.DRV\"",
    "",
    "[HKEY_CLASSES_ROOT\\{5C02B9D4-3A18-4E6F-9B27-61D0E4A3F85C}\\InprocServer32]",
    "@=\"vexlasio.dll\"",
    "",
    "[HKEY_CLASSES_ROOT\\CLSID]",
};

} // namespace

// FBase is already set here: FTemp and FBase are declared before the body runs and are initialised
// in declaration order. INF/OTHER is created together with its parent INF.
TWindowsFixture::TWindowsFixture() {
    FWindows = FBase / "WINDOWS";
    FHome = FBase / "home";
    fs::create_directories(FWindows / "SYSTEM");
    fs::create_directories(FWindows / "INF" / "OTHER");
    fs::create_directories(FHome);
}

// Each SYSTEM file's content is its own name. mmsystem.dll sits among the package files as a
// neighbour that the end-to-end tests expect to survive.
void TWindowsFixture::InstallDriverPackage() {
    for (const char* name : {"Vexlor.DRV", "Vexlor.VXD", "vexlcfg.dll", "vexldlg.dll", "vexl95.exe",
                             "vexld.rbt", "vexla.rbt", "mmsystem.dll"})
        Put(std::string("SYSTEM/") + name, name);
    PutLines("Vexlormix.ini", {"[MixControl]", "Left=10"});
    PutLines("win.ini", {"[windows]", "load="});
    // The Vexlor and "vexlor 2" sections sit beside VexlorX, whose name only starts like them and
    // whose Keep=1 the tests expect to stay, along with the unrelated boot, drivers and 386Enh
    // sections.
    PutLines("system.ini",
             {"[boot]", "drivers=mmsystem.dll", "[drivers]", "wave=Vexlor.DRV", "[Vexlor]",
              "Cards=1", "[vexlor 2]", "Card=2", "[VexlorX]", "Keep=1", "[386Enh]", "device=*vmm"});
    PutLines("control.ini",
             {"[MMCPL]", "VexlorApplet=C:\\WINDOWS\\SYSTEM\\vexlcfg.dll", "Sound=mmsys.cpl"});
    PutLines("registry.reg", PackageRegistry);
    // The driver is named in different cases and places: a copy-list line, an upper-case file
    // list, a Driver= line in a subfolder. oem2.inf and sound.inf name only other drivers.
    PutLines("INF/oem1.inf", {"[Version]", "Signature=\"$CHICAGO$\"", "[Vexlor.CopyList]",
                              "vexlor.drv", "Vexlor.VXD"});
    PutLines("INF/OEM3.INF", {"[Version]", "[Files]", "VEXLOR.DRV"});
    PutLines("INF/oem2.inf", {"[Version]", "[Files]", "sb16.drv", "msadpcm.acm"});
    PutLines("INF/vexlor.inf", {"[Version]", "[Files]", "Vexlor.DRV"});
    PutLines("INF/OTHER/VexlorPCI.inf", {"[Version]", "[Files]", "Driver=Vexlor.DRV,1"});
    PutLines("INF/OTHER/sound.inf", {"[Version]", "[Files]", "sb16.drv"});
}

fs::path TWindowsFixture::Path(const std::string& relative) const {
    return FWindows / relative;
}

void TWindowsFixture::Put(const std::string& relative, const std::string& text) {
    fs::create_directories(Path(relative).parent_path());
    std::ofstream(Path(relative), std::ios::binary) << text;
}

// Every line, the last one included, ends in CR LF. An empty vector gives an empty file.
void TWindowsFixture::PutLines(const std::string& relative, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    Put(relative, text);
}

std::string TWindowsFixture::Read(const std::string& relative) const {
    return ReadFile(Path(relative));
}

bool TWindowsFixture::Exists(const std::string& relative) const {
    return fs::exists(Path(relative));
}

// Only the write bits are cleared, so the file stays readable. On a folder this stops entries from
// being created or deleted in it.
void TWindowsFixture::MakeReadOnly(const std::string& relative) {
    fs::permissions(Path(relative),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

void TWindowsFixture::MakeUnreadable(const std::string& relative) {
    // Clears every permission bit, including the owner's read bit.
    fs::permissions(Path(relative), fs::perms::none);
}

// Keys are paths relative to the Windows folder. std::map sorts them, so the order of the
// directory walk does not matter. Two pictures are equal only when names, permission bits, kinds
// and file contents all match.
std::map<std::string, std::string> TWindowsFixture::Picture() const {
    std::map<std::string, std::string> picture;
    for (const auto& entry : fs::recursive_directory_iterator(FWindows)) {
        const auto mode = static_cast<unsigned>(entry.status().permissions());
        std::string& item = picture[fs::relative(entry.path(), FWindows).string()];
        // The value is the permission bits as a decimal number, then " folder" or " file "
        // followed by the file's whole content.
        item = "mode " + std::to_string(mode) + (entry.is_directory() ? " folder" : " file ");
        if (entry.is_regular_file())
            item += ReadFile(entry.path());
    }
    return picture;
}

bool TWindowsFixture::HomeIsEmpty() const {
    return fs::is_empty(FHome);
}

// The scenario and transcript files lie in FBase beside the Windows folder, so they never show up
// in Picture. Each run overwrites the files of the previous one.
TWindowsFixture::TRunResult TWindowsFixture::Run(const std::vector<std::string>& scenario,
                                                 const std::vector<std::string>& settings) const {
    const fs::path scenarioFile = FBase / "scenario.txt";
    const fs::path transcriptFile = FBase / "transcript.txt";
    testsupport::WriteLines(scenarioFile, scenario);
    std::vector<std::string> environment = {"VEXLOR_HOST=headless",
                                            "VEXLOR_SCENARIO=" + scenarioFile.string()};
    // The caller's NAME=VALUE settings follow the two fixed entries.
    environment.insert(environment.end(), settings.begin(), settings.end());
    TRunResult result;
    // The home folder also serves as the working directory. The exit code is whatever
    // RunBuiltProgram returns for the program.
    result.ExitCode = testsupport::RunBuiltProgram(
        "vexlui", {}, testsupport::ProgramEnvironment(FWindows, FHome, environment), FHome,
        transcriptFile);
    result.Transcript = ReadFile(transcriptFile);
    return result;
}

// The pipe makes the constructor wait until the child really holds the lock. Otherwise a test
// could start vexlui before the file is in use.
TFileUser::TFileUser(const fs::path& path) {
    int ready[2];
    if (::pipe(ready) != 0)
        throw std::runtime_error("cannot create a pipe");
    FPid = ::fork();
    // The child writes '1' only when both open and the shared lock succeeded, and otherwise exits.
    // After that it pauses forever, keeping the descriptor and therefore the lock.
    if (FPid == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        const char ok = (fd >= 0 && ::flock(fd, LOCK_SH) == 0) ? '1' : '0';
        if (::write(ready[1], &ok, 1) != 1 || ok != '1')
            ::_exit(1);
        while (true)
            ::pause();
    }
    ::close(ready[1]);
    // The parent closes its own write end first, so a child that exits without writing makes read
    // return 0 instead of blocking forever.
    char ok = '0';
    const bool started = ::read(ready[0], &ok, 1) == 1 && ok == '1';
    ::close(ready[0]);
    if (!started)
        throw std::runtime_error("the process could not take the file into use");
}

// SIGKILL ends the child's pause loop, and its lock goes away with it. waitpid reaps the child so
// no zombie remains after the test.
TFileUser::~TFileUser() {
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
}
