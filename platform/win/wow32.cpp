// WOW32 16-bit global memory as POSIX shared memory, one object per selector.
//
// An object's name holds a hash of the Windows directory and the selector, so every process of
// the same Windows directory finds a block by its 16:16 address. Selectors are handed out like
// LDT selectors (index << 3 | 7); a free one is claimed with O_EXCL, so two processes never
// share a selector however they race.
//
// The owner of a block holds a lock on it for as long as it lives. A process ended in a way that
// frees nothing (killed, crashed) thus leaves blocks that nobody holds, and the next process of
// the same Windows directory that allocates a block removes them.
#include "platform/win/wow32.h"
#include "platform/win/paths.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {
namespace {

constexpr DWORD MaxBlockSize = 0x10000;
constexpr unsigned SelectorCount = 0x2000; // 13-bit selector index
constexpr const char* NamePrefix = "vexlor16-";

// FNV-1a of a canonical Windows directory, as 16 hex digits.
std::string TagOf(const std::string& canonical) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : canonical) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char tag[17];
    std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(hash));
    return tag;
}

// The tag of the Windows directory, from its canonical path so that spellings of one folder
// agree. The tag of the last directory asked for is kept: every 16:16 lookup asks. (Never
// destroyed: other threads may still map blocks while the process ends.)
std::string DirectoryTag() {
    struct TLastDirectory {
        std::mutex Lock;
        std::string Dir, Tag;
    };
    static auto* last = new TLastDirectory;
    std::string dir = WindowsDir();
    std::lock_guard guard(last->Lock);
    if (dir == last->Dir && !last->Tag.empty())
        return last->Tag;
    char* real = realpath(dir.c_str(), nullptr);
    if (!real)
        return TagOf(dir); // not kept: the folder may yet appear, with another canonical path
    last->Dir = std::move(dir);
    last->Tag = TagOf(real);
    std::free(real);
    return last->Tag;
}

// "vexlor16-<tag>-", the start of the names of a Windows directory's blocks. (Built by appending:
// GCC 12 reports a false -Wrestrict for "text" + std::string at -O3.)
std::string NamePrefixOf(const std::string& tag) {
    std::string prefix = NamePrefix;
    prefix += tag;
    prefix += '-';
    return prefix;
}

std::string BlockName(const std::string& tag, WORD selector) {
    char name[64];
    std::snprintf(name, sizeof name, "/%s%s-%04X", NamePrefix, tag.c_str(), selector);
    return name;
}

// This process's id without a system call each time (every 16:16 lookup asks); a forked child
// notes its own.
std::atomic<pid_t> GProcessId{0};

void NoteProcessId() {
    GProcessId.store(getpid(), std::memory_order_relaxed);
}

pid_t ThisProcess() {
    [[maybe_unused]] static const bool noted = [] {
        NoteProcessId();
        return pthread_atfork(nullptr, nullptr, &NoteProcessId) == 0;
    }();
    return GProcessId.load(std::memory_order_relaxed);
}

// The names of this process's blocks, kept where a signal handler may read them: a program ended
// by an interrupt or a termination request (the manager is typically stopped with Ctrl+C) must
// not leave its blocks behind, just as one that ends normally does not.
class TSignalSafeNames {
public:
    void Add(const std::string& name) {
        for (TSlot& slot : FSlots) {
            if (slot.Owner.load(std::memory_order_relaxed) != 0)
                continue;
            std::snprintf(slot.Path, sizeof slot.Path, "/dev/shm%s", name.c_str());
            slot.Owner.store(getpid(), std::memory_order_release);
            return;
        }
    }
    void Remove(const std::string& name) {
        char path[sizeof(TSlot::Path)];
        std::snprintf(path, sizeof path, "/dev/shm%s", name.c_str());
        for (TSlot& slot : FSlots)
            if (slot.Owner.load(std::memory_order_acquire) != 0 &&
                std::string_view(slot.Path) == path)
                slot.Owner.store(0, std::memory_order_release);
    }
    // Async-signal-safe: only unlink, and only for blocks of this very process.
    void UnlinkOwn() {
        const pid_t self = getpid();
        for (TSlot& slot : FSlots)
            if (slot.Owner.load(std::memory_order_acquire) == self)
                unlink(slot.Path);
    }

private:
    struct TSlot {
        std::atomic<pid_t> Owner{0}; // 0: free
        char Path[64] = {};
    };
    std::array<TSlot, 256> FSlots;
};

TSignalSafeNames& SignalSafeNames() {
    static TSignalSafeNames* names = new TSignalSafeNames;
    return *names;
}

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void UnlinkAndEnd(int signal) {
    SignalSafeNames().UnlinkOwn();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Takes over only signals that would end the process anyway (left at their default action).
void CatchEndingSignals() {
    for (int signal : EndingSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO)) {
            struct sigaction action {};
            action.sa_handler = UnlinkAndEnd;
            sigemptyset(&action.sa_mask);
            sigaction(signal, &action, nullptr);
        }
    }
}

struct TBlock {
    std::string FName;
    void* FBase = nullptr;
    std::size_t FSize = 0;
    pid_t FOwner = 0; // the process that allocated it and alone may free it; 0: mapped
    ino_t FInode = 0; // tells a block from a later one that reuses the selector
    int FLockFd = -1; // an owned block's object, locked while the owner lives

    bool Owned() const { return FOwner == ThisProcess(); } // a forked child owns nothing
};

class TWowMemory {
public:
    DWORD Alloc(DWORD cb, WORD* phMem) {
        if (cb == 0 || cb > MaxBlockSize)
            return 0;
        const std::string tag = DirectoryTag();
        std::lock_guard lock(FLock);
        RegisterCleanupLocked();
        if (FReclaimedBy != getpid()) {
            ReclaimOrphansLocked(tag);
            FReclaimedBy = getpid();
        }
        for (unsigned tries = 0; tries < SelectorCount; ++tries) {
            const WORD selector = NextSelectorLocked();
            const std::string name = BlockName(tag, selector);
            const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return 0;
            }
            // Another process may have taken the new object for an orphan before the lock was
            // held and removed it; the selector is then tried again.
            if (!LockOwned(fd, name)) {
                close(fd);
                continue;
            }
            // A new object is zero-filled, which is what GMEM_ZEROINIT asks for.
            TBlock block{name, nullptr, cb, getpid(), 0, dup(fd)};
            if (block.FLockFd < 0 || !MapLocked(fd, block)) {
                shm_unlink(name.c_str());
                if (block.FLockFd >= 0)
                    close(block.FLockFd);
                return 0;
            }
            InsertLocked(block);
            SignalSafeNames().Add(name);
            if (phMem)
                *phMem = selector;
            return static_cast<DWORD>(selector) << 16;
        }
        return 0;
    }

    bool Free(DWORD vp) {
        const std::string name = BlockName(DirectoryTag(), static_cast<WORD>(vp >> 16));
        std::lock_guard lock(FLock);
        auto it = FBlocks.find(name);
        if ((vp & 0xFFFF) != 0 || it == FBlocks.end() || !it->second.Owned())
            return false;
        shm_unlink(it->second.FName.c_str());
        SignalSafeNames().Remove(it->second.FName);
        DropLocked(name);
        return true;
    }

    void* Map(DWORD vp, DWORD cb) {
        const std::string name = BlockName(DirectoryTag(), static_cast<WORD>(vp >> 16));
        const DWORD offset = vp & 0xFFFF;
        std::lock_guard lock(FLock);
        auto it = FBlocks.find(name);
        const TBlock* block = it != FBlocks.end() && it->second.Owned() ? &it->second : nullptr;
        if (!block)
            block = MapForeignLocked(name);
        if (!block || offset >= block->FSize || cb > block->FSize - offset)
            return nullptr;
        return static_cast<char*>(block->FBase) + offset;
    }

    int Count() {
        const std::string prefix = NamePrefixOf(DirectoryTag());
        int count = 0;
        if (DIR* dir = opendir("/dev/shm")) {
            while (const dirent* entry = readdir(dir))
                if (std::string(entry->d_name).starts_with(prefix))
                    ++count;
            closedir(dir);
        }
        return count;
    }

    // Windows frees a task's global memory when it ends; so does the stand-in, for blocks
    // this process allocated (not in a forked child that inherited the table).
    void FreeOwnedAtExit() {
        std::lock_guard lock(FLock);
        for (const auto& [name, block] : FBlocks)
            if (block.Owned())
                shm_unlink(block.FName.c_str());
    }

private:
    static std::string ObjectPath(const std::string& name) {
        return std::string("/dev/shm").append(name);
    }

    // Whether the object open on fd is still the one of that name, once locked for its owner.
    static bool LockOwned(int fd, const std::string& name) {
        int result = 0;
        do {
            result = flock(fd, LOCK_SH);
        } while (result != 0 && errno == EINTR);
        struct stat opened {};
        struct stat named {};
        return result == 0 && fstat(fd, &opened) == 0 &&
               stat(ObjectPath(name).c_str(), &named) == 0 && opened.st_ino == named.st_ino;
    }

    // Removes the blocks of this Windows directory that no living process holds.
    void ReclaimOrphansLocked(const std::string& tag) {
        const std::string prefix = NamePrefixOf(tag);
        std::vector<std::string> names;
        if (DIR* dir = opendir("/dev/shm")) {
            while (const dirent* entry = readdir(dir))
                if (std::string_view(entry->d_name).starts_with(prefix))
                    names.push_back(std::string(1, '/').append(entry->d_name));
            closedir(dir);
        }
        for (const std::string& name : names) {
            const int fd = shm_open(name.c_str(), O_RDONLY, 0);
            if (fd < 0)
                continue;
            struct stat opened {};
            struct stat named {};
            if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
                stat(ObjectPath(name).c_str(), &named) == 0 && opened.st_ino == named.st_ino)
                shm_unlink(name.c_str());
            close(fd);
        }
    }

    WORD NextSelectorLocked() {
        if (FNextIndex == 0) {
            // Start somewhere random, so that concurrent processes rarely meet at all.
            std::random_device seed;
            FNextIndex = 1 + seed() % (SelectorCount - 1);
        }
        const WORD selector = static_cast<WORD>(FNextIndex << 3 | 7);
        FNextIndex = FNextIndex + 1 < SelectorCount ? FNextIndex + 1 : 1;
        return selector;
    }

    static bool MapLocked(int fd, TBlock& block) {
        struct stat st {};
        bool ok = (!block.Owned() || ftruncate(fd, static_cast<off_t>(block.FSize)) == 0) &&
                  fstat(fd, &st) == 0 && st.st_size > 0;
        if (ok) {
            block.FSize = static_cast<std::size_t>(st.st_size);
            block.FInode = st.st_ino;
            block.FBase = mmap(nullptr, block.FSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            ok = block.FBase != MAP_FAILED;
        }
        close(fd);
        return ok;
    }

    // A block of another process: opened by name each time, so that a mapping of a block that
    // its owner has freed since is never handed out again.
    const TBlock* MapForeignLocked(const std::string& name) {
        const int fd = shm_open(name.c_str(), O_RDWR, 0);
        auto it = FBlocks.find(name);
        if (fd < 0) {
            DropLocked(name);
            return nullptr;
        }
        struct stat st {};
        if (it != FBlocks.end() && fstat(fd, &st) == 0 && st.st_ino == it->second.FInode) {
            close(fd);
            return &it->second;
        }
        TBlock block{name, nullptr, 0, 0, 0, -1};
        if (!MapLocked(fd, block))
            return nullptr;
        return &InsertLocked(block);
    }

    // Forgets the mapping of a block whose name is gone (or is about to be replaced).
    void DropLocked(const std::string& name) {
        auto it = FBlocks.find(name);
        if (it != FBlocks.end()) {
            munmap(it->second.FBase, it->second.FSize);
            if (it->second.FLockFd >= 0)
                close(it->second.FLockFd);
            FBlocks.erase(it);
        }
    }

    TBlock& InsertLocked(const TBlock& block) {
        DropLocked(block.FName);
        return FBlocks.emplace(block.FName, block).first->second;
    }

    void RegisterCleanupLocked();

    std::mutex FLock;
    std::map<std::string, TBlock> FBlocks; // by object name
    unsigned FNextIndex = 0;
    bool FCleanupRegistered = false;
    pid_t FReclaimedBy = 0; // the process that has looked for orphans (a forked child has not)
};

TWowMemory& Memory() {
    static TWowMemory* memory = new TWowMemory;
    return *memory;
}

void TWowMemory::RegisterCleanupLocked() {
    if (FCleanupRegistered)
        return;
    std::atexit([] { Memory().FreeOwnedAtExit(); });
    CatchEndingSignals();
    FCleanupRegistered = true;
}

} // namespace

DWORD WOWGlobalAllocLock16(WORD /*flags*/, DWORD cb, WORD* phMem) {
    return Memory().Alloc(cb, phMem);
}

WORD WOWGlobalUnlockFree16(DWORD vpMem) {
    return Memory().Free(vpMem) ? 0 : static_cast<WORD>(vpMem >> 16);
}

LPVOID WOWGetVDMPointer(DWORD vp, DWORD cb, BOOL protectedMode) {
    // Only protected-mode selector:offset addresses exist in the stand-in.
    return protectedMode ? Memory().Map(vp, cb) : nullptr;
}

LPVOID WOWGetVDMPointerFix(DWORD vp, DWORD cb, BOOL protectedMode) {
    return WOWGetVDMPointer(vp, cb, protectedMode);
}

void WOWGetVDMPointerUnfix(DWORD /*vp*/) {
    // Blocks never move, so there is nothing to unfix.
}

int CountShared16Blocks() {
    return Memory().Count();
}

} // namespace win
