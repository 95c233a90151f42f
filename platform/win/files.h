// Files in the emulated Windows directory: existence, deletion, wildcard search and reading text
// files line by line.
//
// Every path goes through HostPath, so backslashes and any spelling of a name work. A file is
// read-only when it has no write permission bit, hidden when its name starts with a dot, and in
// use while some process holds an advisory lock (flock) on it: the wave stand-in holds a shared
// lock on every driver module it has loaded, as Windows keeps a loaded driver open.
#pragma once

#include "wintypes.h"

#include <cstdio>
#include <string>

namespace win {

constexpr std::size_t MAX_PATH = 260;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

constexpr DWORD ERROR_NO_MORE_FILES = 18;

// What a search returns for one directory entry. The short-name field stays empty: names are
// matched and reported in their one (long) spelling.
struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes = 0;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    char cFileName[MAX_PATH] = {};
    char cAlternateFileName[14] = {};
};

// The failure result of FindFirstFileA.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

// True when the path names an existing file (not a folder).
bool FileExists(const std::string& fileName);

// Deletes a file. Fails with ERROR_FILE_NOT_FOUND (missing file), ERROR_PATH_NOT_FOUND (missing
// folder), ERROR_ACCESS_DENIED (read-only file, a folder, or a file in a read-only folder) or
// ERROR_SHARING_VIOLATION (file in use); the error is left for GetLastError.
BOOL DeleteFileA(LPCSTR fileName);

// True while another open of the host file holds an advisory lock on it. A file that cannot be
// opened is not in use.
bool IsFileInUse(const std::string& hostPath);

// Lists the entries of one folder whose names match the pattern's last component: `*` matches
// any run of characters, `?` exactly one, without regard to case; a trailing ".*" also matches
// names without an extension. Read-only, hidden and system entries are included, and "." and ".."
// where the pattern matches them. Entries come in name order. Returns INVALID_HANDLE_VALUE with
// ERROR_FILE_NOT_FOUND when nothing matches and ERROR_PATH_NOT_FOUND when the folder is missing.
HANDLE FindFirstFileA(LPCSTR fileName, WIN32_FIND_DATAA* findData);
// The next entry; FALSE with ERROR_NO_MORE_FILES at the end.
BOOL FindNextFileA(HANDLE findFile, WIN32_FIND_DATAA* findData);
BOOL FindClose(HANDLE findFile);

// Whether `name` matches the wildcard `mask` (the rules of FindFirstFileA).
bool MatchesWildcard(const std::string& name, const std::string& mask);

// Reads a text file line by line; a line ends at LF, CR LF or a lone CR, and the end of the file
// ends the last line. Opening a file that is missing or cannot be read fails, as does a read
// error; both leave the Windows error for GetLastError.
class TTextFile {
public:
    TTextFile() = default;
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    BOOL Open(const std::string& fileName);
    // Reads the next line into `line`; false at the end of the file or on a read error.
    bool ReadLine(std::string& line);
    // True after ReadLine failed because reading failed rather than because the file ended.
    bool Failed() const { return FFailed; }
    void Close();

private:
    std::FILE* FFile = nullptr;
    bool FFailed = false;
};

} // namespace win
