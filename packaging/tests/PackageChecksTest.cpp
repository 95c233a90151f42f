// Debian's checks on the .deb this build makes: lintian, the AppStream metadata, the desktop
// entry and the manual pages, each on the file the package carries.
#include "Tools.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using packagetest::Quote;
using packagetest::Shell;
using packagetest::TShellRun;

class TPackageChecks : public ::testing::Test {
protected:
    // One package for the checks of a test program's run, unpacked as dpkg would.
    static void SetUpTestSuite() {
        FBase = fs::temp_directory_path() / ("vexlor-package-" + std::to_string(::getpid()));
        fs::remove_all(FBase);
        FDeb = packagetest::BuildPackage(FBase / "deb", FLog);
        if (!FDeb.empty())
            FLog +=
                Shell("dpkg-deb -x " + Quote(FDeb.string()) + " " + Quote(Root().string())).Output;
    }
    static void TearDownTestSuite() { fs::remove_all(FBase); }

    void SetUp() override { ASSERT_FALSE(FDeb.empty()) << FLog; }

    static fs::path Root() { return FBase / "root"; }

    static inline fs::path FBase;
    static inline fs::path FDeb;
    static inline std::string FLog;
};

TEST_F(TPackageChecks, LintianFindsNoErrorOrWarning) {
    const TShellRun lintian =
        Shell("lintian --fail-on error,warning --tag-display-limit 0 " + Quote(FDeb.string()));
    EXPECT_EQ(lintian.ExitCode, 0) << lintian.Output;
    // Tags of either level fail the check; an override without a reason is reported too.
    EXPECT_EQ(lintian.Output.find("E: "), std::string::npos) << lintian.Output;
    EXPECT_EQ(lintian.Output.find("W: "), std::string::npos) << lintian.Output;
}

TEST_F(TPackageChecks, MetadataDesktopEntryAndManualPagesAreValid) {
    const fs::path share = Root() / "usr/share";
    const std::string man = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l ";
    // Each command writes only what it finds wrong (the manual pages go to /dev/null, their
    // warnings to standard error; AppStream's information lines are not complaints).
    const struct {
        std::string Command;
        fs::path File;
        std::string Rest;
    } checks[] = {
        {"appstreamcli validate --no-net ", share / "metainfo/invalid.vexlor.vexl95.metainfo.xml",
         " | grep -E '^[EW]: |[Ff]ail'"},
        {"desktop-file-validate ", share / "applications/vexl95.desktop", ""},
        {man, share / "man/man1/vexl95.1.gz", " 2>&1 >/dev/null"},
        {man, share / "man/man1/vexlui.1.gz", " 2>&1 >/dev/null"},
        {man, share / "man/man1/vexlctl.1.gz", " 2>&1 >/dev/null"},
        {man, share / "man/man1/vexlor-sim.1.gz", " 2>&1 >/dev/null"},
    };
    for (const auto& c : checks) {
        ASSERT_TRUE(fs::exists(c.File)) << c.File;
        const TShellRun run = Shell(c.Command + Quote(c.File.string()) + c.Rest);
        EXPECT_EQ(run.Output, "") << c.Command << c.File.filename().string();
    }
}

} // namespace
