/*
 * Emulates the Windows file calls on the host file system, with every name mapped through
 * HostPath. Attributes come from the mode bits and the name rather than from what the system calls
 * would allow. A search lists and sorts a folder's matching entries once, into a TFindState whose
 * address is the search handle. That address is recorded in a mutex-guarded set, so FindNextFileA
 * and FindClose turn away handles they did not make or that are already closed. Failures are
 * reported through SetLastError, and TTextFile reads a file through a FILE* one line at a time.
 */
#include "files.h"

#include "paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {
namespace {

// Permissions are judged from the mode bits, not left to the system calls: a privileged process
// may read, write and unlink anything, yet it must see read-only files as Windows does.
constexpr mode_t AnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t AnyReadBit = S_IRUSR | S_IRGRP | S_IROTH;

// Only ASCII letters are folded, so bytes outside A–Z, such as accented letters, must match
// exactly.
char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Classic wildcard match with backtracking to the last `*`.
bool MatchFrom(const std::string& name, const std::string& mask) {
    // For name "abc.txt" and mask "*.t?t", the star records starMask 0 and starName 0. The '.'
    // then fails against 'a', 'b' and 'c', and each failure backtracks the name by one until n is
    // 3, where ".t?t" matches the rest.
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || Fold(mask[m]) == Fold(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string::npos) {
            m = starMask + 1;
            // The last star swallows one more name character, and matching resumes just after that
            // star in the mask.
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left in the mask match nothing, so "abc" matches "abc*" and "abc**".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// The Windows error for an errno from a file operation.
DWORD ErrorFromErrno(int error) {
    // Only a missing entry and a missing folder are told apart; every other errno is reported as
    // access denied.
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives "." for the current folder.
std::string FolderOf(const std::string& hostPath) {
    const auto slash = hostPath.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

bool FolderExists(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Fill(WIN32_FIND_DATAA& data, const std::string& name, const struct stat& st) {
    data = WIN32_FIND_DATAA{};
    // At most MAX_PATH - 1 bytes are copied into storage that was just zeroed, so even a truncated
    // name keeps its terminating zero.
    std::strncpy(data.cFileName, name.c_str(), MAX_PATH - 1);
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else
        attributes |= FILE_ATTRIBUTE_ARCHIVE;
    if ((st.st_mode & AnyWriteBit) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    // The size check leaves "." out, and ".." is excluded by name, so only real dot-names count as
    // hidden.
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    data.dwFileAttributes = attributes;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // A 5 GiB file (0x140000000 bytes) gives a high part of 1 and a low part of 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
}

// An open search: the matching entries, taken when the search started, and the next one.
struct TFindState {
    std::vector<WIN32_FIND_DATAA> Entries;
    std::size_t Next = 0;
};

// Any access to Searches must hold this lock, since searches may be run from several threads.
std::mutex SearchesLock;
std::set<TFindState*> Searches;

TFindState* LookUp(HANDLE handle) {
    auto* state = static_cast<TFindState*>(handle);
    // The handle is only compared with the set and is never dereferenced first, so a closed or
    // foreign handle yields nullptr. Callers must hold SearchesLock.
    return Searches.count(state) != 0 ? state : nullptr;
}

std::vector<WIN32_FIND_DATAA> ListMatches(const std::string& folder, const std::string& mask) {
    std::vector<WIN32_FIND_DATAA> entries;
    // A folder that cannot be opened lists as empty, which FindFirstFileA reports as
    // ERROR_FILE_NOT_FOUND.
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st {};
        // lstat describes a link itself rather than its target. An entry whose lstat fails is left
        // out instead of failing the whole search.
        if (!MatchesWildcard(name, mask) || ::lstat((folder + "/" + name).c_str(), &st) != 0)
            continue;
        entries.emplace_back();
        Fill(entries.back(), name, st);
    }
    ::closedir(dir);
    // strcmp orders by byte value, so "B.txt" comes before "a.txt".
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::strcmp(a.cFileName, b.cFileName) < 0;
    });
    return entries;
}

} // namespace

bool MatchesWildcard(const std::string& name, const std::string& mask) {
    if (MatchFrom(name, mask))
        return true;
    // "name.*" also finds "name", as DOS did.
    const bool dotStar = mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0;
    return dotStar && name.find('.') == std::string::npos &&
           MatchFrom(name, mask.substr(0, mask.size() - 2));
}

bool FileExists(const std::string& fileName) {
    struct stat st {};
    return ::stat(HostPath(fileName).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsFileInUse(const std::string& hostPath) {
    // A lock belongs to an open file description, so a fresh open sees every holder's lock,
    // including one held elsewhere in this process.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool inUse = false;
    // A non-blocking exclusive lock is refused with EWOULDBLOCK when any holder has a shared or
    // exclusive lock. Other flock errors count as not in use, and a lock that was granted is
    // released at once.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        inUse = errno == EWOULDBLOCK;
    else
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return inUse;
}

BOOL DeleteFileA(LPCSTR fileName) {
    const std::string path = HostPath(fileName != nullptr ? fileName : "");
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // The parent folder decides which error is reported, so "x/missing.txt" in an existing
        // folder x gives FILE_NOT_FOUND.
        SetLastError(FolderExists(FolderOf(path)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // Read-only files and folders are judged by their write bits, also for a user (root) whom
    // the system would let through.
    struct stat folder {};
    // If the parent folder cannot be stat'ed, only the file's own bits decide.
    if (S_ISDIR(st.st_mode) || (st.st_mode & AnyWriteBit) == 0 ||
        (::stat(FolderOf(path).c_str(), &folder) == 0 && (folder.st_mode & AnyWriteBit) == 0)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (IsFileInUse(path)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (::unlink(path.c_str()) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

HANDLE FindFirstFileA(LPCSTR fileName, WIN32_FIND_DATAA* findData) {
    // A null name is treated as an empty one, which maps to whatever HostPath makes of "".
    const std::string path = HostPath(fileName != nullptr ? fileName : "");
    const auto slash = path.find_last_of('/');
    const std::string folder = FolderOf(path);
    // A pattern without any slash is matched in the current folder, because FolderOf returns "."
    // for it.
    const std::string mask = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!FolderExists(folder)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto state = std::make_unique<TFindState>();
    state->Entries = ListMatches(folder, mask);
    if (state->Entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *findData = state->Entries[state->Next++];
    // The state is registered only once it can no longer fail. release() hands ownership to the
    // handle, and only FindClose deletes it.
    std::lock_guard lock(SearchesLock);
    Searches.insert(state.get());
    return state.release();
}

BOOL FindNextFileA(HANDLE findFile, WIN32_FIND_DATAA* findData) {
    std::lock_guard lock(SearchesLock);
    TFindState* state = LookUp(findFile);
    if (state == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Next stays at the end, so further calls keep returning ERROR_NO_MORE_FILES.
    if (state->Next >= state->Entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *findData = state->Entries[state->Next++];
    return TRUE;
}

BOOL FindClose(HANDLE findFile) {
    std::lock_guard lock(SearchesLock);
    TFindState* state = LookUp(findFile);
    if (state == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The state leaves the set before it is freed, so a second FindClose on the same handle fails
    // with ERROR_INVALID_HANDLE.
    Searches.erase(state);
    delete state;
    return TRUE;
}

TTextFile::~TTextFile() {
    Close();
}

BOOL TTextFile::Open(const std::string& fileName) {
    // Reopening closes any earlier file and clears the failure flag.
    Close();
    FFailed = false;
    const std::string path = HostPath(fileName);
    struct stat st {};
    // Access is judged from the read bits and not left to fopen, so a privileged process still
    // sees an unreadable file as denied. Folders are refused here too. If stat fails, fopen is
    // left to report the error.
    if (::stat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || (st.st_mode & AnyReadBit) == 0)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    FFile = std::fopen(path.c_str(), "rb");
    if (FFile == nullptr) {
        SetLastError(ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

bool TTextFile::ReadLine(std::string& line) {
    line.clear();
    if (FFile == nullptr)
        return false;
    int c = std::fgetc(FFile);
    for (; c != EOF && c != '\n' && c != '\r'; c = std::fgetc(FFile))
        line.push_back(static_cast<char>(c));
    // After a CR, an LF is taken as part of the same line end and anything else is pushed back, so
    // "a\rb" reads as "a" and "b", and "a\r\nb" as "a" and "b".
    if (c == '\r') {
        const int next = std::fgetc(FFile);
        if (next != '\n' && next != EOF)
            std::ungetc(next, FFile);
    }
    if (std::ferror(FFile) != 0) {
        FFailed = true;
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // An unterminated last line still counts. At the end of the file an empty line means there is
    // nothing left, so "x\n" yields "x" and then false.
    return c != EOF || !line.empty();
}

void TTextFile::Close() {
    if (FFile != nullptr)
        std::fclose(FFile);
    // The pointer is cleared so that a second Close, or the destructor after Close, does nothing.
    FFile = nullptr;
}

} // namespace win
