/*
 * Checks how the Windows and system directories are derived from environment variables, how the
 * ANSI directory queries copy them into caller buffers, and how Windows-style paths are mapped to
 * host paths. TEnv changes one variable for the length of a scope, so each table case starts from
 * a known environment and leaves none of it behind. TTempWindowsDir supplies a temporary Windows
 * folder for the buffer and path tests.
 */
#include "TempDir.h"
#include "platform/win/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace win;
using testsupport::TTempWindowsDir;

namespace {

// Sets or unsets an environment variable for one scope.
class TEnv {
public:
    // The old value is saved before the change, so the destructor can put it back.
    TEnv(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name))
            FOld = old;
        // A null value removes the variable, which lets a case test a missing variable apart from
        // an empty one.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the saved value, or unsets the variable when it did not exist before. FName is not
    // copied, so the name string must outlive the object; string literals do here.
    ~TEnv() { FOld ? ::setenv(FName, FOld->c_str(), 1) : ::unsetenv(FName); }

private:
    const char* FName;
    std::optional<std::string> FOld;
};

TEST(PathsTest, TheWindowsDirectoryComesFromTheEnvironment) {
    struct TCase {
        const char* FWindows;
        const char* FDataHome;
        const char* FHome;
        std::string FExpected;
    };
    // A trailing slash on VEXLOR_WINDOWS is dropped. Without it, the result is XDG_DATA_HOME plus
    // "/vexlor/WINDOWS". Empty values count as unset, and so does a relative XDG_DATA_HOME, so
    // both fall back to HOME plus "/.local/share/vexlor/WINDOWS".
    for (const TCase& c :
         {TCase{"/w/WINDOWS/", "/data", "/home/u", "/w/WINDOWS"},
          TCase{nullptr, "/data", "/home/u", "/data/vexlor/WINDOWS"},
          TCase{"", "", "/home/u", "/home/u/.local/share/vexlor/WINDOWS"},
          TCase{nullptr, "relative", "/home/u", "/home/u/.local/share/vexlor/WINDOWS"}}) {
        // The three TEnv objects are destroyed at the end of each iteration in reverse order, so
        // the environment is back as it was before the next case.
        TEnv windows("VEXLOR_WINDOWS", c.FWindows);
        TEnv data("XDG_DATA_HOME", c.FDataHome);
        TEnv home("HOME", c.FHome);
        EXPECT_EQ(WindowsDir(), c.FExpected);
        EXPECT_EQ(SystemDir(), c.FExpected + "/SYSTEM");
    }
}

TEST(PathsTest, DirectoryNamesAreCopiedWithoutTrailingSeparator) {
    TTempWindowsDir windows;
    // With the folder renamed to mixed case, GetSystemDirectoryA must report the spelling on disk,
    // not a fixed "SYSTEM".
    std::filesystem::rename(windows.Root() / "SYSTEM", windows.Root() / "System");
    const std::string root = windows.Root().string();

    char buffer[512];
    // On success the return value is the length without the terminator.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), root.size());
    EXPECT_EQ(buffer, root);
    // 7 is the length of "/System".
    EXPECT_EQ(GetSystemDirectoryA(buffer, sizeof buffer), root.size() + 7);
    EXPECT_EQ(buffer, root + "/System"); // the folder's own spelling
    // Too small a buffer: the size needed, terminator included.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, static_cast<UINT>(root.size())), root.size() + 1);
}

TEST(PathsTest, WindowsPathsFindExistingNamesWithoutRegardToCase) {
    TTempWindowsDir windows;
    windows.Write("SYSTEM/Vexlor.DRV", "");
    const std::string root = windows.Root().string();
    struct TCase {
        std::string FWindowsPath;
        std::string FHostPath;
    };
    // Backslashes become slashes and doubled separators collapse. Each component that exists is
    // matched without regard to case and returned in its spelling on disk, such as SYSTEM and
    // Vexlor.DRV. Components that do not exist, like New\File.Txt, are kept as given.
    for (const TCase& c : {TCase{root + "\\system\\VEXLOR.drv", root + "/SYSTEM/Vexlor.DRV"},
                           TCase{root + "\\SYSTEM\\New\\File.Txt", root + "/SYSTEM/New/File.Txt"},
                           TCase{root + "/System//vexlor.drv", root + "/SYSTEM/Vexlor.DRV"}}) {
        EXPECT_EQ(HostPath(c.FWindowsPath), c.FHostPath);
    }
}

} // namespace
