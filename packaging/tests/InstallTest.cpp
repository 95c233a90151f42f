// The installed programs: `cmake --install` into a temporary prefix, the simulated card set up
// and the manager run from that prefix with the source and build folders hidden; the .deb's
// file list and fields; --help and --version; the autostart entry and the first-start hint.
#include "ProgramRun.h"
#include "Tools.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using packagetest::Quote;
using packagetest::Shell;
using packagetest::TShellRun;
using testsupport::InOrder;

// A clean environment for an installed program: nothing of the build, a home of its own.
std::string Env(const fs::path& home, const std::string& settings) {
    return "env -i PATH=/usr/bin:/bin HOME=" + Quote(home.string()) +
           " XDG_CONFIG_HOME=" + Quote((home / "config").string()) + " " + settings + " ";
}

const std::vector<std::string> Scenario = {"tray dblclick", "click Vexlor/chkAnalogInputs",
                                           "wait 500", "close \"Analog Input\"", "close Vexlor"};

// One temporary prefix for the whole suite: installing takes a while.
class TInstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FBase = fs::temp_directory_path() / ("vexlor-install-" + std::to_string(::getpid()));
        fs::remove_all(FBase);
        fs::create_directories(FBase / "home");
        FInstall = Shell("cmake --install " + Quote(VEXLOR_BUILD_DIR) + " --prefix " +
                         Quote(Prefix().string()));
    }
    static void TearDownTestSuite() { fs::remove_all(FBase); }

    void SetUp() override { ASSERT_EQ(FInstall.ExitCode, 0) << FInstall.Output; }

    static fs::path Prefix() { return FBase / "prefix"; }
    static fs::path Home() { return FBase / "home"; }

    // Sets up the card in `windows` with the vexlor-sim of `bin` and runs that folder's vexl95
    // with the scenario, both with the source and build folders out of reach (covered by empty
    // folders in a mount namespace of their own).
    static TShellRun RunFromPrefixAlone(const fs::path& bin, const fs::path& windows) {
        const fs::path scenario = FBase / "scenario.scn";
        testsupport::WriteLines(scenario, Scenario);
        const std::string env = Env(Home(), "VEXLOR_WINDOWS=" + Quote(windows.string()));
        const std::string script =
            "mount -t tmpfs none " + Quote(VEXLOR_BUILD_DIR) + " && mount -t tmpfs none " +
            Quote(VEXLOR_SOURCE_DIR) + " && ! test -e " + Quote(VEXLOR_SOURCE_DIR "/README.md") +
            " && cd " + Quote(FBase.string()) + " && " + env +
            Quote((bin / "vexlor-sim").string()) + " install && " + env +
            "VEXLOR_HOST=headless VEXLOR_SCENARIO=" + Quote(scenario.string()) + " " +
            Quote((bin / "vexl95").string());
        return Shell(Unshare() + " sh -c " + Quote(script));
    }

    // The command that gives a shell a mount namespace of its own.
    static std::string Unshare() {
        return ::geteuid() == 0 ? "unshare --mount" : "unshare --mount --map-root-user";
    }

    static void ExpectManagerRan(const TShellRun& run, const fs::path& windows) {
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_TRUE(InOrder(run.Output, {"Simulated card installed", "tray add", "show \"Vexlor\"",
                                         "show \"Analog Input\"", "hide \"Analog Input\"",
                                         "hide \"Vexlor\"", "exit 0"}));
        EXPECT_NE(testsupport::ReadFile(windows / "Vexlormix.ini").find("[Analog Input]"),
                  std::string::npos);
    }

    static bool CanHideFolders() { return Shell(Unshare() + " true").ExitCode == 0; }

    static inline fs::path FBase;
    static inline TShellRun FInstall;
};

TEST_F(TInstallTest, TheManagerRunsFromTheInstallPrefixAlone) {
    if (!CanHideFolders())
        GTEST_SKIP() << "no mount namespace here to hide the source and build folders";
    const fs::path windows = FBase / "windows dir";
    ExpectManagerRan(RunFromPrefixAlone(Prefix() / "bin", windows), windows);
    // The driver the card runs on is the installed one.
    EXPECT_EQ(testsupport::ReadFile(windows / "SYSTEM/Vexlor.DRV"),
              testsupport::ReadFile(Prefix() / "libexec/vexlor/Vexlor.DRV"));
}

TEST_F(TInstallTest, EveryProgramAnswersHelpAndVersion) {
    std::vector<fs::path> programs = {Prefix() / "libexec/vexlor/rundll.exe"};
    for (const auto& entry : fs::directory_iterator(Prefix() / "bin"))
        programs.push_back(entry.path());
    ASSERT_GE(programs.size(), 4u); // rundll.exe, vexl95, vexlui, vexlor-sim and any newer one
    for (const fs::path& program : programs) {
        const std::string name = program.filename().string();
        const TShellRun version = Shell(Env(Home(), "") + Quote(program.string()) + " --version");
        EXPECT_EQ(version.ExitCode, 0) << name;
        EXPECT_EQ(version.Output, name + " (Vexlor) " VEXLOR_VERSION "\n");
        const TShellRun help = Shell(Env(Home(), "") + Quote(program.string()) + " --help");
        EXPECT_EQ(help.ExitCode, 0) << name;
        EXPECT_EQ(help.Output.rfind("usage: " + name, 0), 0u) << help.Output;
    }
}

TEST_F(TInstallTest, FirstStartWithoutWindowsDirectoryTellsHowToSetUpTheCard) {
    const fs::path windows = FBase / "never set up";
    const TShellRun run =
        Shell(Env(Home(), "VEXLOR_HOST=headless VEXLOR_WINDOWS=" + Quote(windows.string())) +
              Quote((Prefix() / "bin/vexl95").string()) + " 2>&1 >/dev/null");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, "vexl95: no emulated Windows directory " + windows.string() +
                              "; set up the simulated card with \"" +
                              (Prefix() / "bin/vexlor-sim").string() + " install\"\n");
    EXPECT_FALSE(fs::exists(windows));
}

TEST_F(TInstallTest, AutostartEntryOnlyWhenAsked) {
    const fs::path windows = FBase / "autostart windows";
    const fs::path entry = Home() / "config/autostart/vexl95.desktop";
    const std::string env = Env(Home(), "VEXLOR_WINDOWS=" + Quote(windows.string()));
    const std::string sim = Quote((Prefix() / "bin/vexlor-sim").string());
    ASSERT_EQ(Shell(env + sim + " install").ExitCode, 0);
    EXPECT_FALSE(fs::exists(entry));
    const TShellRun run = Shell(env + sim + " install --autostart");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const std::string manager = (Prefix() / "bin/vexl95").string();
    const std::string text = testsupport::ReadFile(entry);
    EXPECT_NE(text.find("\nExec=env \"VEXLOR_WINDOWS=" + windows.string() + "\" " + manager + "\n"),
              std::string::npos)
        << text;
    // Once the manager is removed, the entry that stays behind starts nothing.
    EXPECT_NE(text.find("\nTryExec=" + manager + "\n"), std::string::npos) << text;
}

TEST_F(TInstallTest, ThePackageHoldsTheProgramsAndNamesItsDependencies) {
    std::string log;
    const fs::path deb = packagetest::BuildPackage(FBase / "package", log);
    ASSERT_FALSE(deb.empty()) << log;

    const TShellRun files = Shell("dpkg-deb -c " + Quote(deb.string()));
    for (const char* file :
         {"./usr/bin/vexl95", "./usr/bin/vexlui", "./usr/bin/vexlor-sim",
          "./usr/libexec/vexlor/rundll.exe", "./usr/libexec/vexlor/Vexlor.DRV",
          "./usr/share/applications/vexl95.desktop",
          "./usr/share/locale/en/LC_MESSAGES/vexl95.mo",
          "./usr/share/icons/hicolor/16x16/apps/vexl95.png",
          "./usr/share/icons/hicolor/48x48/apps/vexl95.png",
          "./usr/share/icons/hicolor/256x256/apps/vexl95.png",
          "./usr/share/metainfo/invalid.vexlor.vexl95.metainfo.xml",
          "./usr/share/man/man1/vexl95.1.gz", "./usr/share/man/man1/vexlui.1.gz",
          "./usr/share/man/man1/vexlctl.1.gz", "./usr/share/man/man1/vexlor-sim.1.gz",
          "./usr/share/doc/vexlor/copyright", "./usr/share/doc/vexlor/changelog.gz",
          "./usr/share/doc/vexlor/README.md"})
        EXPECT_NE(files.Output.find(std::string(file) + "\n"), std::string::npos) << file;
    EXPECT_EQ(files.Output.find("_tests"), std::string::npos) << files.Output;

    const TShellRun fields = Shell("dpkg-deb -f " + Quote(deb.string()) + " Package Depends");
    EXPECT_EQ(fields.Output.rfind("Package: vexlor\n", 0), 0u) << fields.Output;
    for (const char* dependency :
         {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libc6", "libstdc++6", "fonts-liberation",
          "fonts-wine", "fonts-dejavu-core", "hicolor-icon-theme"})
        EXPECT_NE(fields.Output.find(dependency), std::string::npos) << dependency;

    // Unpacked as dpkg would, it runs from /usr's place alone.
    if (!CanHideFolders())
        GTEST_SKIP() << "no mount namespace here to hide the source and build folders";
    const fs::path root = FBase / "root";
    ASSERT_EQ(Shell("dpkg-deb -x " + Quote(deb.string()) + " " + Quote(root.string())).ExitCode, 0);
    const fs::path windows = FBase / "package windows";
    ExpectManagerRan(RunFromPrefixAlone(root / "usr/bin", windows), windows);
}

} // namespace
