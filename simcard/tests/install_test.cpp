// vexlor-sim install: the layout of the Windows directory.
#include "SimFixture.h"

#include "platform/win/profile.h"

#include <filesystem>

namespace simcard::test {
namespace {

using namespace win;

// Reads one profile value, with an empty string when it is absent; the 260-byte buffer limits a
// value to 259 characters.
std::string Profile(const char* section, const char* key, const std::string& file) {
    char value[260] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    return value;
}

TEST_F(TSimCardTest, InstallLaysOutTheDriverFilesAndEntries) {
    Install(3);
    for (const char* name : {"Vexlor.DRV", "Vexlor.VXD", "vexld.rbt", "vexla.rbt"})
        EXPECT_TRUE(std::filesystem::is_regular_file(SystemFile(name))) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(WindowsDir() + "/rundll.exe"));
    EXPECT_EQ(Profile("drivers", "wave", "system.ini"), "Vexlor.DRV");
    EXPECT_EQ(Profile("Cards", "Count", SystemFile("vexlsim.ini")), "3");
    // Five cards are refused with exit code 2, as is the unknown command setup.
    EXPECT_EQ(RunProgram("vexlor-sim", {"install", "--cards", "5"}), 2);
    EXPECT_EQ(RunProgram("vexlor-sim", {"setup"}), 2);
}

TEST_F(TSimCardTest, InstallTakesTheFirstFreeWaveEntryOnce) {
    ASSERT_TRUE(WritePrivateProfileStringA("drivers", "wave", "other.drv", "system.ini"));
    // Passing a null value removes wave1, so wave1 is the first free entry.
    ASSERT_TRUE(WritePrivateProfileStringA("drivers", "wave1", nullptr, "system.ini"));
    ASSERT_EQ(RunProgram("vexlor-sim", {"install"}), 0);
    // The second install finds Vexlor.DRV already registered and adds no wave2 entry.
    ASSERT_EQ(RunProgram("vexlor-sim", {"install"}), 0);
    EXPECT_EQ(Profile("drivers", "wave", "system.ini"), "other.drv");
    EXPECT_EQ(Profile("drivers", "wave1", "system.ini"), "Vexlor.DRV");
    EXPECT_EQ(Profile("drivers", "wave2", "system.ini"), "");
    // other.drv does not exist as a file, so all twelve devices come from Vexlor.DRV.
    EXPECT_EQ(waveOutGetNumDevs(), 12u) << "a missing driver module offers no devices";
}

} // namespace
} // namespace simcard::test
