// Private profile (ini) files with the lookup and editing rules of Windows.
#include "platform/win/profile.h"
#include "platform/win/internal.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {
namespace {

constexpr const char* ValueBlanks = " \t\v";

std::string Trim(const std::string& s, const char* blanks) {
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Section and key arguments lose surrounding spaces (but not tabs) before the lookup.
std::string TrimArgument(LPCSTR s) {
    return Trim(s, " ");
}

// One outer pair of matching quotes is removed; it is how a value keeps its blanks.
std::string Unquote(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

namespace detail {

// A file's lines (without their line ends) and what each of them means.
class TProfileFile {
public:
    // Read through stdio rather than a stream: the driver module carries its own copy of the
    // C++ runtime, and this keeps the runtime's locale machinery out of it.
    static std::optional<TProfileFile> Load(const std::string& path) {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (in == nullptr)
            return std::nullopt;
        std::string text;
        char buffer[8192];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            text.append(buffer, n);
        std::fclose(in);
        // Lines end at "\n" (a last line may have none); a "\r" before it is part of the end.
        TProfileFile file;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            file.FLines.push_back(std::move(line));
            start = end + 1;
        }
        return file;
    }

    // The section name of a header line: blanks before "[" and inside the brackets do not
    // count, the name ends at the first "]" (or the line's end).
    static std::optional<std::string> SectionName(const std::string& line) {
        const std::string text = Trim(line, ValueBlanks);
        if (text.empty() || text.front() != '[')
            return std::nullopt;
        const std::size_t close = text.find(']');
        return Trim(text.substr(1, close == std::string::npos ? close : close - 1), ValueBlanks);
    }

    static bool IsEntry(const std::string& line) {
        const std::string text = Trim(line, ValueBlanks);
        return !text.empty() && text.front() != ';' && !SectionName(line);
    }

    static std::string KeyOf(const std::string& line) {
        return Trim(line.substr(0, line.find('=')), ValueBlanks);
    }

    static std::string ValueOf(const std::string& line) {
        const std::size_t eq = line.find('=');
        return eq == std::string::npos ? std::string()
                                       : Unquote(Trim(line.substr(eq + 1), ValueBlanks));
    }

    // The line range [header, end) of the first section of that name.
    std::optional<std::pair<std::size_t, std::size_t>> FindSection(const std::string& name) const {
        for (std::size_t i = 0; i < FLines.size(); ++i) {
            auto header = SectionName(FLines[i]);
            if (header && detail::EqualsNoCase(*header, name)) {
                std::size_t end = i + 1;
                while (end < FLines.size() && !SectionName(FLines[end]))
                    ++end;
                return std::pair{i, end};
            }
        }
        return std::nullopt;
    }

    // The line of the first entry of that key in the first section of that name.
    std::optional<std::size_t> FindKey(const std::string& section, const std::string& key) const {
        auto range = FindSection(section);
        if (!range)
            return std::nullopt;
        for (std::size_t i = range->first + 1; i < range->second; ++i)
            if (IsEntry(FLines[i]) && detail::EqualsNoCase(KeyOf(FLines[i]), key))
                return i;
        return std::nullopt;
    }

    std::optional<std::string> Value(const std::string& section, const std::string& key) const {
        auto line = FindKey(section, key);
        return line ? std::optional(ValueOf(FLines[*line])) : std::nullopt;
    }

    std::vector<std::string> SectionNames() const {
        std::vector<std::string> names;
        for (const std::string& line : FLines)
            if (auto name = SectionName(line))
                names.push_back(*name);
        return names;
    }

    std::vector<std::string> KeyNames(const std::string& section) const {
        std::vector<std::string> names;
        if (auto range = FindSection(section))
            for (std::size_t i = range->first + 1; i < range->second; ++i)
                if (IsEntry(FLines[i]))
                    names.push_back(KeyOf(FLines[i]));
        return names;
    }

    void SetValue(const std::string& section, const std::string& key, const std::string& value) {
        if (auto line = FindKey(section, key)) {
            FLines[*line] = KeyOf(FLines[*line]) + "=" + value; // keeps its place and spelling
            return;
        }
        auto range = FindSection(section);
        if (!range) {
            if (!FLines.empty() && !Trim(FLines.back(), ValueBlanks).empty())
                FLines.emplace_back();
            FLines.push_back("[" + section + "]");
            FLines.push_back(key + "=" + value);
            return;
        }
        // A new key goes after the section's last non-blank line.
        std::size_t at = range->second;
        while (at > range->first + 1 && Trim(FLines[at - 1], ValueBlanks).empty())
            --at;
        FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + value);
    }

    bool DeleteKey(const std::string& section, const std::string& key) {
        auto line = FindKey(section, key);
        if (line)
            FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(*line));
        return line.has_value();
    }

    bool EraseSection(const std::string& section) {
        auto range = FindSection(section);
        if (range)
            FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(range->first),
                         FLines.begin() + static_cast<std::ptrdiff_t>(range->second));
        return range.has_value();
    }

    // Writes the file with CR LF line ends through a temporary file and a rename, so that a
    // reader (or a crash) never sees half a file. Sets the Windows error on failure.
    bool Save(const std::string& path) const {
        struct stat st {};
        const bool exists = stat(path.c_str(), &st) == 0;
        // A read-only file is refused by its write bit, also for a user who could override it.
        if (exists && (st.st_mode & S_IWUSR) == 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        std::string temp = path + ".XXXXXX";
        const int fd = mkstemp(temp.data());
        if (fd < 0) {
            SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                             : ERROR_ACCESS_DENIED);
            return false;
        }
        std::string text;
        for (const std::string& line : FLines)
            text += line + "\r\n";
        const bool written =
            fchmod(fd, exists ? st.st_mode & 07777 : 0644) == 0 &&
            write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        const bool closed = close(fd) == 0;
        const bool ok = written && closed && rename(temp.c_str(), path.c_str()) == 0;
        if (!ok) {
            unlink(temp.c_str());
            SetLastError(ERROR_ACCESS_DENIED);
        }
        return ok;
    }

private:
    std::vector<std::string> FLines;
};

} // namespace detail

namespace {

using detail::TProfileFile;

// Copies text into the caller's buffer, cut to size-1; returns the characters copied.
DWORD CopyString(const std::string& text, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Copies names as NUL-separated strings with a final extra NUL. Too small a buffer cuts the
// list and still ends it with two NULs; the result is then size-2.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0)
        return 0;
    std::string list;
    for (const std::string& name : names)
        list.append(name).push_back('\0');
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        if (list.empty())
            buffer[1] = '\0';
        return static_cast<DWORD>(list.size());
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::optional<TProfileFile> LoadProfile(LPCSTR fileName) {
    if (fileName == nullptr)
        return std::nullopt;
    return TProfileFile::Load(detail::HostPathInWindowsDir(fileName));
}

// The raw value of a key, or nothing when file, section or key is missing.
std::optional<std::string> ReadValue(LPCSTR section, LPCSTR key, LPCSTR fileName) {
    return TProfileReader(fileName).Value(section, key);
}

// The digit's value in the base (10 or 16), or -1.
int DigitValue(char c, unsigned base) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isdigit(u))
        return c - '0';
    if (base == 16 && std::isxdigit(u))
        return std::tolower(u) - 'a' + 10;
    return -1;
}

// Leading digits of a value as the integer functions read them: an optional sign, decimal or
// C-style hex; the value wraps to 32 bits like the UINT it is returned as.
UINT LeadingNumber(const std::string& value) {
    std::size_t i = 0;
    const bool negative = i < value.size() && value[i] == '-';
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        ++i;
    unsigned base = 10;
    if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    UINT result = 0;
    for (; i < value.size(); ++i) {
        const int digit = DigitValue(value[i], base);
        if (digit < 0)
            break;
        result = result * base + static_cast<UINT>(digit);
    }
    return negative ? 0u - result : result;
}

} // namespace

TProfileReader::TProfileReader(LPCSTR fileName) {
    if (auto file = LoadProfile(fileName))
        FFile = std::make_unique<const TProfileFile>(std::move(*file));
}

TProfileReader::~TProfileReader() = default;

std::optional<std::string> TProfileReader::Value(LPCSTR section, LPCSTR key) const {
    if (!FFile)
        return std::nullopt;
    return FFile->Value(TrimArgument(section), TrimArgument(key));
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR fileName) {
    if (section == nullptr || key == nullptr) {
        auto file = LoadProfile(fileName);
        if (!file)
            return CopyList({}, buffer, size);
        return CopyList(section == nullptr ? file->SectionNames()
                                           : file->KeyNames(TrimArgument(section)),
                        buffer, size);
    }
    if (auto value = ReadValue(section, key, fileName))
        return CopyString(*value, buffer, size);
    // The default loses trailing spaces (only spaces).
    std::string fallback = defaultValue ? defaultValue : "";
    fallback.erase(fallback.find_last_not_of(' ') + 1);
    return CopyString(fallback, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
    if (section == nullptr || key == nullptr)
        return static_cast<UINT>(defaultValue);
    auto value = ReadValue(section, key, fileName);
    // An empty value reads like a missing one.
    if (!value || value->empty())
        return static_cast<UINT>(defaultValue);
    return LeadingNumber(*value);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    // Without a section (all arguments null: "flush the cache") there is nothing to write.
    if (section == nullptr || fileName == nullptr)
        return FALSE;
    const std::string path = detail::HostPathInWindowsDir(fileName);
    // Another process's change between this load and the save would be lost; a folder that
    // cannot be opened fails the save below with its own error.
    const detail::TFolderLock lock(path.substr(0, path.find_last_of('/') + 1));
    lock.RemoveLeftTemporaries(path);
    auto file = TProfileFile::Load(path);
    const std::string sectionName = TrimArgument(section);
    if (key == nullptr || value == nullptr) {
        // Erasing what is not there leaves the file (or its absence) as it is.
        if (!file)
            return TRUE;
        const bool changed = key == nullptr ? file->EraseSection(sectionName)
                                            : file->DeleteKey(sectionName, TrimArgument(key));
        return !changed || file->Save(path) ? TRUE : FALSE;
    }
    if (!file)
        file.emplace();
    file->SetValue(sectionName, TrimArgument(key), value);
    return file->Save(path) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName) {
    return GetPrivateProfileStringA(nullptr, nullptr, nullptr, buffer, size, fileName);
}

} // namespace win
