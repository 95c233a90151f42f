// The registry class the uninstaller removes its keys with.
#include "TempDir.h"
#include "platform/vcl/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Before each test, VEXLOR_WINDOWS points at a fresh temporary folder holding a small registry
// file, which the tests expect TRegistry to read.
class TRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("VEXLOR_WINDOWS", FRoot.c_str(), 1);
        // The file has CR LF line ends and doubled backslashes inside quoted values. "Number"
        // holds a dword rather than a string, for the type check in the test.
        std::ofstream(FRoot / "registry.reg", std::ios::binary)
            << "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Wave\\Vexlor.DRV<0000>]\r\n"
               "\"SoftwareKey\"=\"Services\\\\Class\\\\0001\"\r\n\"Number\"=dword:00000001\r\n\r\n"
               "[HKEY_LOCAL_MACHINE\\Wave\\Other]\r\n\r\n[HKEY_LOCAL_"
               "MACHINE\\Services\\Class\\0001]\r\n";
    }

    testsupport::TTempDir FTemp{"vexlor-tregistry"};
    // FRoot is declared after FTemp, so by member initialisation order the temporary folder exists
    // before its path is taken.
    const fs::path FRoot = FTemp.Path();
};

TEST_F(TRegistryTest, KeyNamesAreRelativeToTheOpenKeyUnlessTheyStartAtTheRoot) {
    vcl::TRegistry Registry;
    Registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    // Opening Wave makes it the current key, and the relative names below resolve against it.
    ASSERT_TRUE(Registry.OpenKey("Wave", false));
    EXPECT_EQ(Registry.GetKeyNames(), (std::vector<std::string>{"Vexlor.DRV<0000>", "Other"}));
    EXPECT_TRUE(Registry.KeyExists("Other"));
    EXPECT_FALSE(Registry.KeyExists("Services"));
    // A leading backslash resolves from the root key instead of Wave. The next check expects a
    // trailing backslash to change nothing.
    EXPECT_TRUE(Registry.KeyExists("\\Services\\Class\\0001"));
    EXPECT_TRUE(Registry.KeyExists("\\Services\\Class\\0001\\"));

    // The lower-case name opens the key anyway, and CurrentPath keeps the spelling that was passed
    // in.
    ASSERT_TRUE(Registry.OpenKey("vexlor.drv<0000>", false));
    EXPECT_EQ(Registry.CurrentPath(), "Wave\\vexlor.drv<0000>");
    EXPECT_EQ(Registry.ReadString("SoftwareKey"), "Services\\Class\\0001");
    EXPECT_EQ(Registry.ReadString("Missing"), "");
    // A value of another type read as a string throws, whereas a missing value reads as empty.
    EXPECT_THROW(Registry.ReadString("Number"), vcl::ERegistryException);
    EXPECT_TRUE(Registry.DeleteValue("Number"));
    EXPECT_FALSE(Registry.DeleteValue("Number"));

    // After CloseKey, relative names start from the root again, as the Wave path passed to
    // DeleteKey shows.
    Registry.CloseKey();
    EXPECT_FALSE(Registry.OpenKey("Missing", false));
    EXPECT_EQ(Registry.CurrentKey(), nullptr);
    EXPECT_TRUE(Registry.DeleteKey("Wave\\Vexlor.DRV<0000>"));
    EXPECT_FALSE(Registry.KeyExists("Wave\\Vexlor.DRV<0000>"));
    EXPECT_FALSE(Registry.DeleteKey("Wave\\Vexlor.DRV<0000>"));

    // With create set, the missing keys along the path are made. The surrounding backslashes make
    // the path rooted and cost nothing.
    ASSERT_TRUE(Registry.OpenKey("\\New\\Key\\", true));
    Registry.WriteString("Name", "Value");
    EXPECT_EQ(Registry.ReadString("name"), "Value");
    // Changing the root closes the current key. Keys made under HKEY_LOCAL_MACHINE are not seen
    // under HKEY_CLASSES_ROOT.
    Registry.SetRootKey(win::HKEY_CLASSES_ROOT);
    EXPECT_EQ(Registry.CurrentKey(), nullptr);
    EXPECT_FALSE(Registry.KeyExists("New"));
}

} // namespace
