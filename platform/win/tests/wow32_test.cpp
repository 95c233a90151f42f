/*
 * Tests shared 16:16 memory blocks. Each allocation gives an address with offset 0 and the handle
 * as its selector, backed by an owner-only /dev/shm object that WOWGetVDMPointer maps with range
 * checks. The fixture gives each test a fresh Windows directory, and blocks are counted per
 * directory. The last tests start a second process, either the helper through ShellExecuteExA or a
 * forked child, to check that a block is seen across processes and is freed or reclaimed when a
 * process ends.
 */
#include "TempDir.h"
#include "platform/win/shell.h"
#include "platform/win/wow32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace win;
using testsupport::TTempWindowsDir;

namespace {

class Wow32Test : public ::testing::Test {
protected:
    // Built before each test and destroyed after it, so each test starts with an empty directory.
    TTempWindowsDir FWindows;
};

// The /dev/shm entry of a block (the name ends in the selector).
std::filesystem::path ObjectOf(DWORD vp) {
    // A dash, four hex digits and the NUL fit in eight bytes; selector 0x0012 gives "-0012".
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "-%04X", static_cast<unsigned>(vp >> 16));
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("vexlor16-") && name.ends_with(suffix))
            return entry.path();
    }
    // If no object is found, the empty path makes stat fail and the test stops there.
    return {};
}

TEST_F(Wow32Test, ABlockIsZeroFilledPrivateAndBounded) {
    const int before = CountShared16Blocks();
    WORD handle = 0;
    const DWORD vp = WOWGlobalAllocLock16(GMEM_ZEROINIT, 100, &handle);
    ASSERT_NE(vp, 0u);
    EXPECT_EQ(vp & 0xFFFF, 0u);
    EXPECT_EQ(handle, vp >> 16);
    EXPECT_EQ(CountShared16Blocks(), before + 1);

    struct stat st {};
    ASSERT_EQ(stat(ObjectOf(vp).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    auto* block = static_cast<unsigned char*>(WOWGetVDMPointer(vp, 100, TRUE));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(std::all_of(block, block + 100, [](unsigned char c) { return c == 0; }));
    EXPECT_EQ(WOWGetVDMPointerFix(vp, 100, TRUE), block);
    WOWGetVDMPointerUnfix(vp);
    // The range is checked against the block: offset 40 leaves 60 of the 100 bytes, so 61 is
    // refused, and offset 100 is refused even with length 0.
    EXPECT_EQ(WOWGetVDMPointer(vp + 40, 60, TRUE), block + 40);
    EXPECT_EQ(WOWGetVDMPointer(vp + 40, 61, TRUE), nullptr);
    EXPECT_EQ(WOWGetVDMPointer(vp + 100, 0, TRUE), nullptr);

    // 0 means freed; a block that is not live gives its handle back.
    EXPECT_EQ(WOWGlobalUnlockFree16(vp), 0);
    EXPECT_EQ(CountShared16Blocks(), before);
    EXPECT_EQ(WOWGetVDMPointer(vp, 1, TRUE), nullptr);
    EXPECT_EQ(WOWGlobalUnlockFree16(vp), handle); // freed already
}

TEST_F(Wow32Test, SizesOutsideASegmentAreRefused) {
    // A block must fit in one 64 KiB segment: 0 and 0x10001 are refused, while 0x10000 is accepted
    // with its last byte at offset 0xFFFF.
    EXPECT_EQ(WOWGlobalAllocLock16(GMEM_ZEROINIT, 0, nullptr), 0u);
    EXPECT_EQ(WOWGlobalAllocLock16(GMEM_ZEROINIT, 0x10001, nullptr), 0u);
    const DWORD vp = WOWGlobalAllocLock16(GMEM_ZEROINIT, 0x10000, nullptr);
    EXPECT_NE(WOWGetVDMPointer(vp + 0xFFFF, 1, TRUE), nullptr);
    EXPECT_EQ(WOWGlobalUnlockFree16(vp), 0);
}

TEST_F(Wow32Test, EveryLiveBlockHasItsOwnSelector) {
    std::set<DWORD> addresses;
    for (int i = 0; i < 50; ++i)
        addresses.insert(WOWGlobalAllocLock16(GMEM_ZEROINIT, 4, nullptr));
    EXPECT_EQ(addresses.size(), 50u);
    EXPECT_FALSE(addresses.contains(0));
    for (DWORD vp : addresses)
        EXPECT_EQ(WOWGlobalUnlockFree16(vp), 0);
}

TEST_F(Wow32Test, BlocksBelongToTheirWindowsDirectory) {
    const DWORD vp = WOWGlobalAllocLock16(GMEM_ZEROINIT, 4, nullptr);
    {
        // This object points VEXLOR_WINDOWS elsewhere until the scope ends, which hides the outer
        // block; afterwards the block can be reached again and freed.
        TTempWindowsDir other;
        EXPECT_EQ(CountShared16Blocks(), 0);
        EXPECT_EQ(WOWGetVDMPointer(vp, 4, TRUE), nullptr);
    }
    EXPECT_EQ(WOWGlobalUnlockFree16(vp), 0);
}

TEST_F(Wow32Test, ASecondProcessMapsABlockByItsAddress) {
    // The link is named helper.exe and sits in the Windows directory, and the launch below uses
    // only that name.
    std::filesystem::create_symlink(VEXLOR_BIN_DIR "/win_test_helper",
                                    FWindows.Root() / "helper.exe");
    const DWORD vp = WOWGlobalAllocLock16(GMEM_ZEROINIT, 4, nullptr);
    auto* block = static_cast<char*>(WOWGetVDMPointer(vp, 4, TRUE));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "ping", 4);

    char parameters[32];
    // Gives "$" and eight hex digits, the nine characters the helper checks for.
    std::snprintf(parameters, sizeof parameters, "wow32 $%08X", static_cast<unsigned>(vp));
    SHELLEXECUTEINFOA info;
    // Asks for hProcess to be filled in, so the test can wait for the process and read its exit
    // code; the handle is closed afterwards.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = "helper.exe";
    info.lpParameters = parameters;
    ASSERT_TRUE(ShellExecuteExA(&info));
    ASSERT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    // If GetExitCodeProcess fails, STILL_ACTIVE stays and the check below fails.
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(info.hProcess, &exitCode);
    CloseHandle(info.hProcess);

    EXPECT_EQ(exitCode, 0u); // the helper found "ping"
    // The helper wrote through its own mapping into the same shared memory.
    EXPECT_EQ(std::string(block, 4), "pong");
    EXPECT_EQ(WOWGlobalUnlockFree16(vp), 0);
}

TEST_F(Wow32Test, AProcessEndedByASignalLeavesNoBlocksBehind) {
    // Stopping a program with Ctrl+C or a termination request frees its blocks as an ordinary
    // end does; a block of the parent, inherited by the child, stays the parent's.
    const DWORD parents = WOWGlobalAllocLock16(GMEM_ZEROINIT, 4, nullptr);
    ASSERT_NE(parents, 0u);
    // Each forked child inherits the parent's block, makes three of its own and then raises the
    // signal. A count of 1 afterwards means the child's three were freed and the parent's block
    // was not.
    for (int signal : {SIGINT, SIGTERM}) {
        const pid_t child = fork();
        if (child == 0) {
            for (int i = 0; i < 3; ++i)
                WOWGlobalAllocLock16(GMEM_ZEROINIT, 8, nullptr);
            raise(signal);
            _exit(0); // not reached: the signal ends the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
        EXPECT_EQ(CountShared16Blocks(), 1) << "signal " << signal;
    }
    EXPECT_EQ(WOWGlobalUnlockFree16(parents), 0);
}

TEST_F(Wow32Test, TheNextStartReclaimsTheBlocksOfAProcessThatWasKilled) {
    // A killed process frees nothing itself. Its blocks are held by nobody, unlike the live
    // parent's, and go when another process of the Windows directory allocates its first block.
    const DWORD parents = WOWGlobalAllocLock16(GMEM_ZEROINIT, 4, nullptr);
    ASSERT_NE(parents, 0u);
    // Returns the raw wait status of a forked child that exits with body()'s result.
    const auto runChild = [](auto body) {
        const pid_t child = fork();
        if (child == 0)
            _exit(body());
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    };
    const int killed = runChild([] {
        for (int i = 0; i < 3; ++i)
            WOWGlobalAllocLock16(GMEM_ZEROINIT, 8, nullptr);
        raise(SIGKILL);
        return 0;
    });
    EXPECT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL);
    // One block of the parent plus the killed child's three, since SIGKILL cannot be caught.
    EXPECT_EQ(CountShared16Blocks(), 4);

    const int next = runChild([] {
        const DWORD own = WOWGlobalAllocLock16(GMEM_ZEROINIT, 8, nullptr);
        // The killed child's three blocks went when this child allocated its first block.
        const bool reclaimed = own != 0 && CountShared16Blocks() == 2; // the parent's and its own
        return reclaimed && WOWGlobalUnlockFree16(own) == 0 ? 0 : 1;
    });
    EXPECT_TRUE(WIFEXITED(next) && WEXITSTATUS(next) == 0);
    // Once the second child has freed its own block, only the parent's is left.
    EXPECT_EQ(CountShared16Blocks(), 1);
    EXPECT_EQ(WOWGlobalUnlockFree16(parents), 0);
}

} // namespace
