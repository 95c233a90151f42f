// The emulated Windows directory and the case-insensitive mapping of Windows paths.
#include "platform/win/paths.h"
#include "platform/win/internal.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace win {
namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both give an empty string.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A lone "/" is kept so the root does not become empty; "/a//" becomes "/a".
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The entry of `dir` named `name` without regard to case: the exact spelling when it exists,
// otherwise the first matching entry in name order (so the choice is stable), otherwise empty.
std::string FindEntryNoCase(const std::string& dir, const std::string& name) {
    std::error_code ec;
    // An empty dir stands for the current directory, which is what HostPath passes while building
    // a relative path; a missing or unreadable folder yields no matches and so an empty result.
    const fs::path base = dir.empty() ? fs::path(".") : fs::path(dir);
    if (fs::exists(base / name, ec))
        return name;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (detail::EqualsNoCase(entry, name))
            matches.push_back(std::move(entry));
    }
    if (matches.empty())
        return {};
    // Byte order puts uppercase first: of "Readme" and "readme", "Readme" is chosen.
    return *std::min_element(matches.begin(), matches.end());
}

UINT CopyDirectoryName(const std::string& dir, LPSTR buffer, UINT size) {
    // Windows returns the length without the terminator, or the size needed with it.
    if (buffer == nullptr || size <= dir.size())
        return static_cast<UINT>(dir.size() + 1);
    // Example: a 20-character directory with size 21 copies 21 bytes and returns 20; with size 20
    // nothing is written and 21 is returned.
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return static_cast<UINT>(dir.size());
}

} // namespace

namespace detail {

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string HostPathInWindowsDir(const std::string& name) {
    // Only a bare name is placed in the Windows directory; a path with any separator is mapped as
    // given, a relative one from the current directory.
    if (name.find_first_of("\\/") == std::string::npos)
        return HostPath(WindowsDir() + "/" + name);
    return HostPath(name);
}

} // namespace detail

std::string WindowsDir() {
    std::string dir = EnvOrEmpty("VEXLOR_WINDOWS");
    if (dir.empty()) {
        std::string data = EnvOrEmpty("XDG_DATA_HOME");
        // A relative XDG_DATA_HOME is ignored; with HOME unset too, the result is
        // "/.local/share/vexlor/WINDOWS".
        if (data.empty() || data.front() != '/')
            data = EnvOrEmpty("HOME") + "/.local/share";
        dir = data + "/vexlor/WINDOWS";
    }
    return WithoutTrailingSeparators(dir);
}

std::string AutostartDir() {
    const std::string config = EnvOrEmpty("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == '/')
        return config + "/autostart";
    const std::string home = EnvOrEmpty("HOME");
    // Unlike WindowsDir, a missing or relative HOME gives an empty result rather than a path under
    // the root.
    if (home.empty() || home.front() != '/')
        return {};
    return home + "/.config/autostart";
}

std::string SystemDir() {
    const std::string windows = WindowsDir();
    // Takes the folder's own spelling when it exists (such as "System"), otherwise "SYSTEM", so
    // the path can be named before the folder is made.
    std::string name = FindEntryNoCase(windows, "SYSTEM");
    return windows + "/" + (name.empty() ? "SYSTEM" : name);
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
    return CopyDirectoryName(WindowsDir(), buffer, size);
}

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
    return CopyDirectoryName(SystemDir(), buffer, size);
}

std::string HostPath(const std::string& windowsPath) {
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    const bool absolute = !path.empty() && path.front() == '/';
    std::string result = absolute ? "/" : "";
    bool exists = true; // once a component is missing, the rest keep their spelling
    std::size_t start = 0;
    // The "<=" lets the text after the last separator be read; start then passes the end and the
    // loop stops.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string component = path.substr(start, end - start);
        start = end + 1;
        // Empty components from doubled or trailing separators are dropped: "a\\\\b\\" maps to
        // "a/b".
        if (component.empty())
            continue;
        // "." and ".." are copied without lookup, and lookup of later components goes on through
        // them.
        if (exists && component != "." && component != "..") {
            std::string found = FindEntryNoCase(result, component);
            exists = !found.empty();
            if (exists)
                component = found;
        }
        if (!result.empty() && result.back() != '/')
            result += '/';
        result += component;
    }
    return result;
}

} // namespace win
