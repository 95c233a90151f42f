// A loaded driver module is in use: deleting it fails while a process has it loaded.
#include "SimFixture.h"

#include "DriverRecords.h"

#include "platform/win/files.h"
#include "platform/win/wintypes.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace simcard::test {
namespace {

using namespace win;

TEST_F(TSimCardTest, TheDriverCannotBeDeletedWhileThisProcessHasItLoaded) {
    const std::string driver = SystemFile("Vexlor.DRV");
    EXPECT_FALSE(IsFileInUse(driver));
    ASSERT_GT(waveOutGetNumDevs(), 0u);
    EXPECT_TRUE(IsFileInUse(driver));
    SetLastError(0);
    EXPECT_FALSE(DeleteFileA(driver.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    ReloadDriver();
    EXPECT_TRUE(DeleteFileA(driver.c_str()));
}

TEST_F(TSimCardTest, TheDriverCannotBeDeletedWhileAConfigurationProcessRuns) {
    EnableTrace();
    SetKnob("Config", "Hang", "getstates");
    // The process hangs until the test ends it (the limits are for liveness only).
    SetKnob("Config", "HangSeconds", "600");
    TConfigRun run;
    std::thread process([&] {
        run = RunConfig("getstates", std::vector<std::uint8_t>(StatusRecordSize, 0), 600000);
    });
    // The process has the module loaded once it reports its hang.
    for (int i = 0; i < 60000 && TraceLines().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(TraceLines(), std::vector<std::string>{"config getstates hang"});
    const std::string driver = SystemFile("Vexlor.DRV");
    EXPECT_FALSE(DeleteFileA(driver.c_str()));
    while (FConfigPid == -1)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(FConfigPid, SIGTERM);
    process.join();
    EXPECT_TRUE(run.Ended);
    EXPECT_TRUE(DeleteFileA(driver.c_str()));
}

} // namespace
} // namespace simcard::test
