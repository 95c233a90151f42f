#include "driverlink/DriverConfig.h"
#include "SimulatedCard.h"
#include "TempDir.h"

#include "platform/win/timers.h"
#include "platform/win/wow32.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace driverlink {
namespace {

using testsupport::TSimulatedCard;
using testsupport::TTempWindowsDir;
namespace fs = std::filesystem;

// The processes whose parent is this test, zombies included.
int CountChildProcesses() {
    const std::string parent = std::to_string(::getpid());
    int children = 0;
    DIR* proc = ::opendir("/proc");
    while (const dirent* entry = ::readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string text;
        std::getline(stat, text);
        const std::size_t end = text.rfind(')');
        if (end == std::string::npos) {
            continue;
        }
        std::istringstream fields(text.substr(end + 2));
        std::string state, ppid;
        fields >> state >> ppid;
        children += ppid == parent ? 1 : 0;
    }
    ::closedir(proc);
    return children;
}

// Every command, whichever way it ends, leaves no shared block and no process behind. A process
// that set its flag may still be ending when the command returns, so the check waits for it.
class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FBlocksBefore = win::CountShared16Blocks();
        FChildrenBefore = CountChildProcesses();
    }
    void TearDown() override {
        SetDriverCommandTimeout(DefaultDriverCommandTimeoutMs);
        win::UseRealClock();
        EXPECT_EQ(win::CountShared16Blocks(), FBlocksBefore) << "shared blocks left behind";
        bool childrenGone = false;
        // A liveness limit: an ending process may take long on a loaded machine.
        for (int attempt = 0; attempt < 3000 && !childrenGone; ++attempt) {
            childrenGone = CountChildProcesses() == FChildrenBefore;
            std::this_thread::sleep_for(std::chrono::milliseconds(childrenGone ? 0 : 10));
        }
        EXPECT_TRUE(childrenGone) << "configuration process left behind";
    }

private:
    int FBlocksBefore = 0;
    int FChildrenBefore = 0;
};

// The channel against a fake "rundll.exe" that logs its parameter text and acts as
// FAKE_RUNDLL_MODE says.
class DriverConfigTest : public ChannelTest {
protected:
    void SetUp() override {
        FWindows.PlaceProgram("driverlink_fake_rundll", "rundll.exe");
        ChannelTest::SetUp();
    }
    void TearDown() override {
        ::unsetenv("FAKE_RUNDLL_MODE");
        ChannelTest::TearDown();
    }

    static void Mode(const char* mode) { ::setenv("FAKE_RUNDLL_MODE", mode, 1); }

    // The parameter texts the fake was started with.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::istringstream text(FWindows.Read("fake-rundll.log"));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    TTempWindowsDir FWindows;
};

TEST_F(DriverConfigTest, TheDriversAnswerComesBackThroughTheDataBlock) {
    DriverStatusRecord record{1, {1, 0, 0, 0}};
    ASSERT_TRUE(GetDriverStates(record));
    // The fake answers with every byte inverted.
    EXPECT_EQ(record.OverallStatus, ~1);
    EXPECT_EQ(record.CardStatus, (std::array<std::int32_t, 4>{~1, -1, -1, -1}));

    const std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 1u);
    // The process got the whole text as built from the two blocks' addresses.
    const std::size_t data = log[0].find('$');
    const std::size_t flag = log[0].find('#');
    ASSERT_TRUE(data != std::string::npos && flag != std::string::npos) << log[0];
    EXPECT_EQ(log[0], DriverCommandParameters(
                          "getstates", std::strtoul(log[0].c_str() + data + 1, nullptr, 16),
                          std::strtoul(log[0].c_str() + flag + 1, nullptr, 16)));
}

TEST_F(DriverConfigTest, EveryCommandStartsItsOwnProcessWithItsWord) {
    std::uint8_t settings[DriverSettingsRecordSize] = {};
    std::uint8_t word[ReconfigurableSize] = {};
    EXPECT_TRUE(RunDriverCommand(DRVCONFIG_GETCONFIG, settings, sizeof settings));
    EXPECT_TRUE(RunDriverCommand(DRVCONFIG_SETCONFIG, settings, sizeof settings));
    EXPECT_TRUE(RunDriverCommand(DRVCONFIG_RECONFIGURABLE, word, sizeof word));
    EXPECT_EQ(settings[799], 0x00); // inverted twice
    EXPECT_EQ(word[0], 0xFF);

    const std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find(" getconfig $"), std::string::npos);
    EXPECT_NE(log[1].find(" setconfig $"), std::string::npos);
    EXPECT_NE(log[2].find(" reconfigurable $"), std::string::npos);
}

TEST_F(DriverConfigTest, AFlagWithoutAnAnswerIsSuccessWithTheBufferAsSent) {
    Mode("flag-only");
    std::uint8_t word[ReconfigurableSize] = {};
    EXPECT_TRUE(RunDriverCommand(DRVCONFIG_RECONFIGURABLE, word, sizeof word));
    EXPECT_EQ(std::count(std::begin(word), std::end(word), 0), 4);
}

TEST_F(DriverConfigTest, NoProcessForAMissingProgramOrAnUnknownCommand) {
    const DriverStatusRecord filled{7, {6, 5, 4, 3}};
    auto bytes = filled.ToBytes();
    const auto sent = bytes;
    EXPECT_FALSE(RunDriverCommand(0x4005, bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, sent);

    fs::remove(FWindows.Root() / "rundll.exe");
    DriverStatusRecord record = filled;
    EXPECT_FALSE(GetDriverStates(record));
    EXPECT_EQ(record.ToBytes(), sent);
    EXPECT_TRUE(Log().empty());
}

// A configuration process that never answers ends the wait as a failure: at once when it dies,
// after the time limit when it hangs (real time, also under the virtual clock). It leaves no
// process and no shared block behind, and the buffer as it went in.
TEST_F(DriverConfigTest, AProcessThatHangsOrDiesFailsTheCommand) {
    struct Case {
        const char* Mode;
        bool VirtualClock;
    };
    // Only the hanging process waits for the limit; the others keep the default, which a loaded
    // machine starting a process never reaches.
    SetDriverCommandTimeout(500);
    for (const Case c : {Case{"die", false}, Case{"hang", false}, Case{"hang", true}}) {
        Mode(c.Mode);
        if (c.VirtualClock) {
            win::UseVirtualClock();
        }
        const DriverStatusRecord filled{1, {2, 3, 4, 5}};
        DriverStatusRecord record = filled;
        EXPECT_FALSE(GetDriverStates(record)) << c.Mode;
        EXPECT_EQ(record.ToBytes(), filled.ToBytes()) << c.Mode;
        win::UseRealClock();
    }
}

// The channel against the simulated card's configuration entry, run by the rundll stand-in.
class SimulatedCardConfigTest : public ChannelTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(FSim.Installed());
        ChannelTest::SetUp();
    }

    TSimulatedCard FSim{2};
};

TEST_F(SimulatedCardConfigTest, StatesAndReconfigurableComeFromTheDriver) {
    FSim.Knob("Status", "Overall", "-3");
    FSim.Knob("Status", "Card2", "-30");
    FSim.Knob("Config", "Reconfigurable", "0");
    DriverStatusRecord record;
    ASSERT_TRUE(GetDriverStates(record));
    EXPECT_EQ(record.OverallStatus, -3);
    EXPECT_EQ(record.CardStatus, (std::array<std::int32_t, 4>{1, -30, 0, 0}));

    std::uint8_t word[ReconfigurableSize] = {};
    EXPECT_TRUE(RunDriverCommand(DRVCONFIG_RECONFIGURABLE, word, sizeof word));
    EXPECT_EQ(std::count(std::begin(word), std::end(word), 0), 4); // a refusal
}

TEST_F(SimulatedCardConfigTest, SettingsWrittenAreReadBack) {
    std::array<std::uint8_t, DriverSettingsRecordSize> written{};
    for (std::size_t i = 0; i < written.size(); ++i) {
        written[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    auto sent = written;
    ASSERT_TRUE(RunDriverCommand(DRVCONFIG_SETCONFIG, sent.data(), sent.size()));
    std::array<std::uint8_t, DriverSettingsRecordSize> read{};
    ASSERT_TRUE(RunDriverCommand(DRVCONFIG_GETCONFIG, read.data(), read.size()));
    EXPECT_EQ(read, written);
}

TEST_F(SimulatedCardConfigTest, AHangingOrDyingDriverFailsWithinTheLimit) {
    SetDriverCommandTimeout(300);
    for (const char* knob : {"Die", "Hang"}) {
        FSim.Knob("Config", "Die", "");
        FSim.Knob("Config", "Hang", "");
        FSim.Knob("Config", knob, "getconfig");
        std::array<std::uint8_t, DriverSettingsRecordSize> settings{};
        settings.fill(0x5A);
        EXPECT_FALSE(RunDriverCommand(DRVCONFIG_GETCONFIG, settings.data(), settings.size()));
        EXPECT_TRUE(std::all_of(settings.begin(), settings.end(),
                                [](std::uint8_t b) { return b == 0x5A; }));
    }
}

} // namespace
} // namespace driverlink
