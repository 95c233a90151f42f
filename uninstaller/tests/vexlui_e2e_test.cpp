// The real vexlui, run headless with a scenario on a prepared Windows directory.
#include "ProgramRun.h"
#include "WindowsFixture.h"

#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace win;

using testsupport::InOrder;

namespace {

// vexlui shows a real CR LF in this text, so the transcript is expected to show it as an escaped
// backslash-r backslash-n.
const std::string Confirmation =
    "messagebox caption=\"Warning\" icon=error buttons=yesno text=\"This program will remove all "
    "Vexlor software components from your computer.\\r\\nDo you want to proceed?\"";
// InOrder compares literal text, so this must match vexlui's message word for word.
const std::string InUse = "messagebox caption=\"Error\" icon=error buttons=ok text=\"Vexlor "
                          "Drivers are still in use. First please first deactivate or remove all "
                          "Vexlor devices from the Device Manager or start Windows in SAFE MODE.\"";
const std::string RestartQuestion =
    "messagebox caption=\"Info\" icon=information buttons=yesno text=\"Vexlor components "
    "successfully removed.\\r\\nIt is necessary to restart windows. Do you want to do this now?\"";
const std::string DriverFilesInfo =
    "messagebox caption=\"Info\" icon=information buttons=ok text=\"Could not remove all driver "
    "files. This is not critical because this files will be overwritten by new driver files.\"";
// Builds a failed removal step's error box: the common first line, an escaped line break, then the
// step's own message.
std::string RemoveError(const std::string& text) {
    return "messagebox caption=\"Error\" icon=error buttons=ok text=\"Error while removing Vexlor "
           "components.\\r\\n" +
           text + "\"";
}

class VexluiTest : public ::testing::Test {
protected:
    // FSystem is a member, so it already exists here. Pointing VEXLOR_WINDOWS at its Windows
    // folder makes the test's own registry calls in KeyExists and ValueExists read the registry
    // file vexlui changed.
    void SetUp() override { ::setenv("VEXLOR_WINDOWS", FSystem.WindowsDir().c_str(), 1); }
    // Every test, including the failing runs, checks that vexlui wrote nothing into its home
    // folder.
    void TearDown() override { EXPECT_TRUE(FSystem.HomeIsEmpty()); }

    // True only when opening succeeds. The key is closed again, so no handle stays open between
    // checks.
    static bool KeyExists(HKEY root, const std::string& path) {
        HKEY key = nullptr;
        if (RegOpenKeyA(root, path.c_str(), &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    // Always looks under HKEY_LOCAL_MACHINE. Null type, data and size pointers ask only whether
    // the value exists.
    static bool ValueExists(const std::string& path, const char* value) {
        HKEY key = nullptr;
        if (RegOpenKeyA(HKEY_LOCAL_MACHINE, path.c_str(), &key) != ERROR_SUCCESS)
            return false;
        const bool exists =
            RegQueryValueExA(key, value, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
        RegCloseKey(key);
        return exists;
    }

    TWindowsFixture FSystem;
};

const std::string MediaKey = "System\\CurrentControlSet\\Control\\MediaResources\\Wave";
const std::string MediaClass = "System\\CurrentControlSet\\Services\\Class\\MEDIA";
const std::string RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

TEST_F(VexluiTest, RemovesEveryComponentAndLeavesTheirNeighbours) {
    FSystem.InstallDriverPackage();
    // Answers are used in order: Yes to the confirmation, then No to the restart question.
    const auto run = FSystem.Run({"answer Yes", "answer No"});
    EXPECT_EQ(run.ExitCode, 0);

    EXPECT_TRUE(InOrder(run.Transcript, {Confirmation + " -> Yes", "show \"VexlorRemover\"",
                                         RestartQuestion + " -> No", "exit 0"}));
    // After No, the transcript must not contain the restart request.
    EXPECT_EQ(run.Transcript.find("restart requested"), std::string::npos);

    for (const char* gone :
         {"SYSTEM/Vexlor.DRV", "SYSTEM/Vexlor.VXD", "SYSTEM/vexlcfg.dll", "SYSTEM/vexldlg.dll",
          "SYSTEM/vexl95.exe", "SYSTEM/vexld.rbt", "SYSTEM/vexla.rbt", "Vexlormix.ini",
          "INF/oem1.inf", "INF/OEM3.INF", "INF/OTHER/VexlorPCI.inf"})
        EXPECT_FALSE(FSystem.Exists(gone)) << gone;
    for (const char* kept : {"SYSTEM/mmsystem.dll", "win.ini", "INF/oem2.inf", "INF/vexlor.inf",
                             "INF/OTHER/sound.inf"})
        EXPECT_TRUE(FSystem.Exists(kept)) << kept;

    // The file spells this Enum but the checks use ENUM, so they also rely on lookups ignoring
    // case. The device key counts as gone only when its whole subtree is gone.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "ENUM\\PCI\\VEN_7A3E&DEV_4C51"));
    EXPECT_FALSE(
        KeyExists(HKEY_LOCAL_MACHINE, "ENUM\\PCI\\VEN_7A3E&DEV_4C51&SUBSYS_4C517A3E&REV_01"));
    EXPECT_FALSE(
        KeyExists(HKEY_LOCAL_MACHINE, "ENUM\\PCI\\VEN_7A3E&DEV_4C51&SUBSYS_4C517A3E&REV_02"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Enum\\PCI\\VEN_8086&DEV_7110"));
    // Only the two entries that run vexl95.exe go. SystemTray in the same key stays.
    EXPECT_FALSE(ValueExists(RunKey, "vexlManager"));
    EXPECT_FALSE(ValueExists(RunKey, "RunvexlManager"));
    EXPECT_TRUE(ValueExists(RunKey, "SystemTray"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\ASIO\\ASIO Vexlor"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\ASIO\\ASIO Other"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "{5C02B9D4-3A18-4E6F-9B27-61D0E4A3F85C}"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "CLSID"));
    // Media-resource entries naming the driver go, with the software key they name.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, MediaKey + "\\Vexlor.DRV<0000>"));
    // The lower-case entry with an empty SoftwareKey goes as well. MEDIA\0001 is the key that the
    // <0000> entry names, while msacm.imaadpcm and the MEDIA\0000 key it names stay.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, MediaKey + "\\vexlor.drv<0001>"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, MediaClass + "\\0001"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, MediaKey + "\\msacm.imaadpcm"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, MediaClass + "\\0000"));

    // Both Vexlor sections disappear, while VexlorX with its Keep=1 and the unrelated sections
    // remain.
    const std::string systemIni = FSystem.Read("system.ini");
    EXPECT_EQ(systemIni.find("[Vexlor]"), std::string::npos);
    EXPECT_EQ(systemIni.find("[vexlor 2]"), std::string::npos);
    for (const char* kept : {"[VexlorX]", "Keep=1", "[drivers]", "[386Enh]"})
        EXPECT_NE(systemIni.find(kept), std::string::npos) << kept;
    // Only the applet line goes from MMCPL, and the Sound line stays.
    const std::string controlIni = FSystem.Read("control.ini");
    EXPECT_EQ(controlIni.find("VexlorApplet"), std::string::npos);
    EXPECT_NE(controlIni.find("Sound=mmsys.cpl"), std::string::npos);
}

TEST_F(VexluiTest, ASystemWithoutTheCardStillEndsWithTheRestartQuestion) {
    // Without InstallDriverPackage, the Windows folder holds only empty folders and no registry
    // file. The run is still expected to confirm, show the form and ask about restarting.
    const auto run = FSystem.Run({"answer Yes", "answer No"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(InOrder(run.Transcript, {Confirmation + " -> Yes", "show \"VexlorRemover\"",
                                         RestartQuestion + " -> No", "exit 0"}));
}

TEST_F(VexluiTest, RemovesTheDesktopAutostartEntriesOfTheManagerOnly) {
    FSystem.InstallDriverPackage();
    // The autostart folder lies under the XDG_CONFIG_HOME given in settings, not under the home
    // folder, so the TearDown check still holds.
    const std::filesystem::path folder = FSystem.ConfigHome() / "autostart";
    std::filesystem::create_directories(folder);
    const auto entry = [](const std::string& exec) {
        return "[Desktop Entry]\nType=Application\nName=Some program\nExec=" + exec + "\n";
    };
    // The entries that must go are those whose Exec runs vexl95, either through env with this very
    // Windows folder or plainly.
    const std::map<std::string, std::string> ours = {
        // As vexlor-sim install --autostart writes it, and a copy of the menu entry.
        {"vexl95.desktop",
         entry("env \"VEXLOR_WINDOWS=" + FSystem.WindowsDir().string() + "\" /usr/bin/vexl95")},
        {"mixer.desktop", entry("vexl95")},
    };
    // These must stay: an entry for another Windows folder, another program, a file without the
    // .desktop suffix, and a file that names vexl95 only in an action group, not in the Desktop
    // Entry group.
    const std::map<std::string, std::string> others = {
        {"other-card.desktop", entry("env VEXLOR_WINDOWS=/elsewhere/WINDOWS vexl95")},
        {"tray.desktop", entry("trayer --edge bottom")},
        {"notes.txt", entry("vexl95")},
        {"group.desktop", "[Desktop Action Mixer]\nExec=vexl95\n[Desktop Entry]\nExec=true\n"},
    };
    for (const auto* files : {&ours, &others})
        for (const auto& [name, text] : *files)
            testsupport::WriteLines(folder / name, {text});
    const std::vector<std::string> settings = {"XDG_CONFIG_HOME=" + FSystem.ConfigHome().string()};

    // The first run refuses at the confirmation, so the entries must survive it.
    FSystem.Run({"answer No"}, settings);
    for (const auto& [name, text] : ours)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << "refused, yet gone: " << name;

    const auto run = FSystem.Run({"answer Yes", "answer No"}, settings);
    EXPECT_TRUE(InOrder(run.Transcript, {RestartQuestion + " -> No", "exit 0"}));
    for (const auto& [name, text] : ours)
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const auto& [name, text] : others)
        EXPECT_EQ(testsupport::ReadFile(folder / name), text + "\n") << name;
}

TEST_F(VexluiTest, RefusingOrADriverInUseChangesNothing) {
    FSystem.InstallDriverPackage();
    // Each later picture is compared with this one, so any change of content or permission bits
    // fails the test.
    const auto before = FSystem.Picture();

    const auto refused = FSystem.Run({"answer No"});
    EXPECT_EQ(refused.ExitCode, 0);
    EXPECT_TRUE(InOrder(refused.Transcript, {Confirmation + " -> No", "exit 0"}));
    EXPECT_EQ(FSystem.Picture(), before);

    {
        // While this object lives, a child holds a shared lock on the driver file. vexlui is
        // expected to report the driver as in use, and the block's end kills the child again.
        TFileUser driverLoaded(FSystem.Path("SYSTEM/Vexlor.DRV"));
        const auto inUse = FSystem.Run({"answer Yes"});
        EXPECT_EQ(inUse.ExitCode, 0);
        EXPECT_TRUE(InOrder(inUse.Transcript, {Confirmation + " -> Yes", InUse, "exit 0"}));
        // No "show " line means the main form never appeared.
        EXPECT_EQ(inUse.Transcript.find("show "), std::string::npos);
    }
    EXPECT_EQ(FSystem.Picture(), before);
}

// A start that finds it cannot do the removal says why and changes nothing.
TEST_F(VexluiTest, AnUnreadableRegistryOrUnchangeableFilesChangeNothing) {
    const std::string unreadable =
        "messagebox caption=\"Error\" icon=error buttons=ok text=\"The registry cannot be read, "
        "so the Vexlor components cannot be found. Nothing has been removed.\"";
    const std::string unchangeable =
        "messagebox caption=\"Error\" icon=error buttons=ok text=\"The Vexlor driver files "
        "cannot be changed: access to the Windows folder is denied. Nothing has been removed.\"";
    // Each case builds its own fixture in the loop, because Prepare damages it. Message refers to
    // the local strings above, which outlive the array.
    const struct {
        const char* What;
        void (*Prepare)(TWindowsFixture&);
        const std::string& Message;
    } cases[] = {
        {"registry with a byte-order mark",
         [](TWindowsFixture& system) {
             // Puts a byte-order mark in front of an otherwise valid registry file. vexlui is
             // expected to treat that as unreadable.
             system.Put("registry.reg", "\xEF\xBB\xBF" + system.Read("registry.reg"));
         },
         unreadable},
        {"registry that is no registry file",
         [](TWindowsFixture& system) { system.Put("registry.reg", "\x01\x02garbage\r\n"); },
         unreadable},
        {"read-only driver file",
         [](TWindowsFixture& system) { system.MakeReadOnly("SYSTEM/Vexlor.DRV"); }, unchangeable},
        {"read-only system folder", [](TWindowsFixture& system) { system.MakeReadOnly("SYSTEM"); },
         unchangeable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TWindowsFixture system;
        system.InstallDriverPackage();
        c.Prepare(system);
        const auto before = system.Picture();
        // The answers are Yes to the confirmation and OK to the error box.
        const auto run = system.Run({"answer Yes", "answer OK"});
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(
            InOrder(run.Transcript, {Confirmation + " -> Yes", c.Message + " -> OK", "exit 0"}))
            << run.Transcript;
        EXPECT_EQ(run.Transcript.find("show "), std::string::npos);
        // Nothing may change, including the permission bits that Prepare set.
        EXPECT_EQ(system.Picture(), before);
        EXPECT_TRUE(system.HomeIsEmpty());
    }
}

TEST_F(VexluiTest, YesToTheRestartQuestionRequestsTheRestart) {
    FSystem.InstallDriverPackage();
    // The second Yes answers the restart question.
    const auto run = FSystem.Run({"answer Yes", "answer Yes"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(InOrder(run.Transcript, {RestartQuestion + " -> Yes", "restart requested"}));
}

TEST_F(VexluiTest, APrivateDriverFileThatStaysIsOnlyReported) {
    FSystem.InstallDriverPackage();
    // With the private driver file read-only, vexlui is expected to report it in an info box and
    // carry on with the later steps.
    FSystem.MakeReadOnly("SYSTEM/vexld.rbt");
    // The answers, in order: confirm, OK to the info box, No to restart.
    const auto run = FSystem.Run({"answer Yes", "answer OK", "answer No"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(InOrder(run.Transcript, {DriverFilesInfo + " -> OK", RestartQuestion + " -> No"}));
    EXPECT_TRUE(FSystem.Exists("SYSTEM/vexld.rbt"));
    EXPECT_FALSE(FSystem.Exists("SYSTEM/vexla.rbt"));
    EXPECT_FALSE(FSystem.Exists("Vexlormix.ini"));
    EXPECT_FALSE(FSystem.Exists("INF/oem1.inf")); // the .inf step ran
}

// A failing step ends the removal with its error; the steps after it are not done.
TEST_F(VexluiTest, ARemovalErrorEndsTheRunWithoutTheRestartQuestion) {
    const struct {
        const char* What;
        void (*Prepare)(TWindowsFixture&);
        std::string Error;
        const char* StillThere; // what a later step would have removed
    } cases[] = {
        {"registry key", [](TWindowsFixture& system) { system.MakeReadOnly("registry.reg"); },
         RemoveError("Could not remove registry entry ENUM\\PCI\\VEN_7A3E&DEV_4C51."),
         "SYSTEM/Vexlor.VXD"},
        {"software key of a media resource",
         [](TWindowsFixture& system) {
             // The registry holds only a media entry whose SoftwareKey names Missing\Key, a key
             // that does exist. The read-only file then makes the removal of that named key fail,
             // and the error names it.
             system.PutLines("registry.reg",
                             {"REGEDIT4", "", "[HKEY_LOCAL_MACHINE\\" + MediaKey + "\\Vexlor.DRV]",
                              "\"SoftwareKey\"=\"Missing\\\\Key\"", "",
                              "[HKEY_LOCAL_MACHINE\\Missing\\Key]"});
             system.MakeReadOnly("registry.reg");
         },
         RemoveError("Could not remove registry entry Missing\\Key."), "SYSTEM/Vexlor.VXD"},
        {"unreadable .inf file",
         [](TWindowsFixture& system) { system.MakeUnreadable("INF/oem2.inf"); },
         RemoveError("Could not delete .inf file(s)."), "INF/OTHER/VexlorPCI.inf"},
        {"undeletable .inf file",
         [](TWindowsFixture& system) { system.MakeReadOnly("INF/OTHER/VexlorPCI.inf"); },
         RemoveError("Could not delete .inf file(s)."), "INF/OTHER/VexlorPCI.inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TWindowsFixture system;
        system.InstallDriverPackage();
        c.Prepare(system);
        // Yes to the confirmation and OK to the error box.
        const auto run = system.Run({"answer Yes", "answer OK"});
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(
            InOrder(run.Transcript, {"show \"VexlorRemover\"", c.Error + " -> OK", "exit 0"}));
        EXPECT_EQ(run.Transcript.find(RestartQuestion), std::string::npos);
        EXPECT_TRUE(system.HomeIsEmpty());
        // StillThere belongs to a later step, so its presence shows that the run stopped at the
        // failing step.
        EXPECT_TRUE(system.Exists(c.StillThere));
    }
}

TEST_F(VexluiTest, ASystemIniThatCannotBeWrittenGoesToTheErrorBox) {
    FSystem.InstallDriverPackage();
    FSystem.MakeReadOnly("system.ini");
    const auto run = FSystem.Run({"answer Yes"});
    EXPECT_EQ(run.ExitCode, 0);
    // This failure is expected to appear as an error line naming system.ini rather than as a
    // message box answered from the scenario.
    EXPECT_TRUE(InOrder(run.Transcript, {"error \"", "system.ini", "exit"}));
    EXPECT_EQ(run.Transcript.find(RestartQuestion), std::string::npos);
    EXPECT_TRUE(FSystem.Exists("SYSTEM/Vexlor.VXD")); // later steps not done
}

} // namespace
