/*
 * Tests ShellExecuteA, ShellExecuteExA and the process-handle calls by starting a helper program
 * linked into the temporary system folder as "Helper.EXE". Each test passes the helper a command
 * as its parameter text, then checks the exit code or the file the helper wrote into the Windows
 * folder. RunHelper requests a process handle, waits on it and closes it. ChildCount counts this
 * process's children in /proc to show that ended children get reaped.
 */
#include "TempDir.h"
#include "platform/win/paths.h"
#include "platform/win/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace win;
using testsupport::TTempWindowsDir;
namespace fs = std::filesystem;

namespace {

// The test helper lies in the system directory under a spelling of its own.
class ShellTest : public ::testing::Test {
protected:
    // The mixed-case link name means "helper.exe" and "HELPER" can only be found by a
    // case-insensitive lookup in the system folder.
    void SetUp() override {
        fs::create_symlink(VEXLOR_BIN_DIR "/win_test_helper",
                           FWindows.Root() / "SYSTEM" / "Helper.EXE");
    }

    // Starts the helper with a handle and waits for it to end; returns its exit code.
    static DWORD RunHelper(const char* parameters) {
        SHELLEXECUTEINFOA info;
        // This flag makes ShellExecuteExA return hProcess, which is then waited on and closed.
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpFile = "helper.exe";
        info.lpParameters = parameters;
        EXPECT_TRUE(ShellExecuteExA(&info));
        // Values above 32 mean success; 32 and below are error codes.
        EXPECT_GT(reinterpret_cast<std::uintptr_t>(info.hInstApp), 32u);
        EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
        // Starting at STILL_ACTIVE means a failed GetExitCodeProcess cannot pass for exit code 0.
        DWORD code = STILL_ACTIVE;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        EXPECT_TRUE(CloseHandle(info.hProcess));
        return code;
    }

    // ShellExecuteA reports its result code through the returned HINSTANCE.
    static std::uintptr_t Result(HINSTANCE instance) {
        return reinterpret_cast<std::uintptr_t>(instance);
    }

    TTempWindowsDir FWindows;
};

TEST_F(ShellTest, TheProgramGetsTheParameterTextWholeAndTheWindowsDirectory) {
    // The texts hold doubled blanks, quotes and shell characters. Each must come back unchanged,
    // so nothing splits, unquotes or expands the text on the way.
    for (const char* text : {"args plain", "args  two  blanks ", "args \"quoted text\" 'single'",
                             "args Vexlor.DRV,DriverConfig getconfig $1A2F0000 #1A370000",
                             "args a,b;c|d>e $(x) `y` * ?"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RunHelper(text), 0u);
        EXPECT_EQ(FWindows.Read("args.out"),
                  "1\n" + std::string(text) + "\n" + FWindows.Root().string() + "\n");
    }
}

TEST_F(ShellTest, TheProgramInheritsNoOpenFiles) {
    // The descriptor is opened without O_CLOEXEC, so the helper reports 0 only if the launch
    // itself closes inherited descriptors.
    const int fd = ::open((FWindows.Root() / "held").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(RunHelper("fds"), 0u);
    ::close(fd);
    EXPECT_EQ(FWindows.Read("fds.out"), "0\n");
}

TEST_F(ShellTest, FailuresGiveTheWindowsErrorCode) {
    FWindows.Write("plain.exe", "not a program");
    struct TCase {
        const char* FFile;
        const char* FVerb;
        const char* FDirectory;
        std::uintptr_t FResult;
    };
    // rundll.exe and SYSTEM\none.exe do not exist. plain.exe exists but is no program. The working
    // folder is missing for one case, and the "print" verb has no handler.
    for (const TCase& c : {TCase{"rundll.exe", nullptr, nullptr, SE_ERR_FNF},
                           TCase{"SYSTEM\\none.exe", nullptr, nullptr, SE_ERR_FNF},
                           TCase{"plain.exe", nullptr, nullptr, SE_ERR_ACCESSDENIED},
                           TCase{"helper.exe", nullptr, "/no/such/folder", SE_ERR_PNF},
                           TCase{"helper.exe", "print", nullptr, SE_ERR_NOASSOC}}) {
        SCOPED_TRACE(c.FFile);
        EXPECT_EQ(Result(ShellExecuteA(nullptr, c.FVerb, c.FFile, "exit 0", c.FDirectory,
                                       SW_SHOWDEFAULT)),
                  c.FResult);
    }
}

TEST_F(ShellTest, ProcessHandlesReportTheEnd) {
    EXPECT_EQ(RunHelper("exit 7"), 7u);

    SHELLEXECUTEINFOA info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = "HELPER"; // ".exe" is implied
    info.lpParameters = "sleep 60000";
    ASSERT_TRUE(ShellExecuteExA(&info));
    // After 20 ms the sleeping helper is still running, so the wait times out and the exit code is
    // STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 20), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // The code passed to TerminateProcess becomes the exit code.
    EXPECT_TRUE(TerminateProcess(info.hProcess, 3));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 3u);
    EXPECT_TRUE(CloseHandle(info.hProcess));

    // Once closed, the handle fails every further call.
    EXPECT_FALSE(CloseHandle(info.hProcess));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_FAILED);
}

// Children of this process that still exist, running or not yet reaped.
int ChildCount() {
    int count = 0;
    const std::string parent = std::to_string(getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        // Fields are read in the order pid, name, state, parent pid. Entries that are not
        // processes have no stat file and fail to parse.
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state, ppid;
        if (stat >> pid >> name >> state >> ppid && ppid == parent)
            ++count;
    }
    return count;
}

TEST_F(ShellTest, NoZombiesAreLeftBehind) {
    const int before = ChildCount();
    // No handle is requested here, and the empty directory string still allows the launch.
    EXPECT_GT(Result(ShellExecuteA(nullptr, "open", "helper.exe", "exit 0", "", SW_SHOWDEFAULT)),
              32u);
    SHELLEXECUTEINFOA info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = "helper.exe";
    info.lpParameters = "sleep 50";
    ASSERT_TRUE(ShellExecuteExA(&info));
    CloseHandle(info.hProcess); // closed while the process runs

    // Both end on their own; the stand-in must reap them. Waits at most ten seconds.
    for (int i = 0; i < 1000 && ChildCount() > before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The test never waits for either child, so only the library's own reaping can bring the count
    // back.
    EXPECT_EQ(ChildCount(), before);
}

} // namespace
