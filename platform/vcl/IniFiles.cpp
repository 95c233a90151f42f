/*
 * Reads and writes an ini file through the Windows private profile calls, each naming FFileName,
 * so nothing is cached between calls. Typed reads go through ReadString and the integer conversion
 * below. Every write except DeleteKey goes through Write, which turns a refused write into
 * EIniFileException. Section and key listings go through ReadList, which grows its buffer until
 * the whole NUL-separated list fits and then hands it to SplitNulList.
 */
#include "IniFiles.h"

#include "platform/win/numbers.h"
#include "platform/win/profile.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vcl {

namespace {

// The value buffer counts the terminating NUL, so at most 2047 characters of a value arrive.
constexpr std::size_t ValueBufferSize = 2048;
constexpr std::size_t ListBufferSize = 32768;

// Splits the first length bytes at each NUL and drops empty entries; a last name with no NUL
// before length is still kept. For "a\0\0b" with length 4 the result is {"a", "b"}.
std::vector<std::string> SplitNulList(const std::vector<char>& buffer, std::size_t length) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t i = 0; i < length; ++i)
        if (buffer[i] == '\0') {
            if (i > start)
                names.emplace_back(buffer.data() + start, i - start);
            start = i + 1;
        }
    if (start < length)
        names.emplace_back(buffer.data() + start, length - start);
    return names;
}

} // namespace

// --- integer conversion ----------------------------------------------------------------------

bool TryStrToInt(const std::string& text, int& value) {
    return win::ParseInteger(text, value);
}

int StrToIntDef(const std::string& text, int defaultValue) {
    int value = 0;
    // On a failed parse the default is returned, whatever TryStrToInt left in value.
    return TryStrToInt(text, value) ? value : defaultValue;
}

int StrToInt(const std::string& text) {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

// --- TIniFile --------------------------------------------------------------------------------

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const {
    std::vector<char> buffer(ValueBufferSize);
    // A missing key copies defaultValue into the buffer; the returned count excludes the NUL, so
    // the string is built from it rather than by scanning for a terminator.
    win::DWORD length =
        win::GetPrivateProfileStringA(section.c_str(), ident.c_str(), defaultValue.c_str(),
                                      buffer.data(), ValueBufferSize, FFileName.c_str());
    return std::string(buffer.data(), length);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& ident,
                          int defaultValue) const {
    // The empty default lets a missing key and a malformed value both fall through StrToIntDef to
    // defaultValue.
    std::string text = ReadString(section, ident, "");
    return StrToIntDef(text, defaultValue);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident,
                        bool defaultValue) const {
    // The default travels as 1 or 0, so a missing key returns it unchanged; a stored 2 or -1 reads
    // as true.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::Write(const char* section, const char* ident, const char* value) {
    if (!win::WritePrivateProfileStringA(section, ident, value, FFileName.c_str()))
        throw EIniFileException("Unable to write to " + FFileName);
}

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
    Write(section.c_str(), ident.c_str(), value.c_str());
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

std::vector<std::string> TIniFile::ReadSections() const {
    return ReadList(nullptr);
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
    return ReadList(section.c_str());
}

// The section names (section null) or the key names of a section, whole: a list that the buffer
// cut (the profile call then returns the buffer's size less 2) is read again into a larger one.
std::vector<std::string> TIniFile::ReadList(const char* section) const {
    std::vector<char> buffer(ListBufferSize);
    while (true) {
        const auto size = static_cast<win::DWORD>(buffer.size());
        const win::DWORD length = win::GetPrivateProfileStringA(section, nullptr, "", buffer.data(),
                                                                size, FFileName.c_str());
        // With 32768 bytes, a return of 32766 means the list was cut, so the buffer doubles to
        // 65536 and the call is repeated.
        if (length + 2 < size)
            return SplitNulList(buffer, length);
        buffer.resize(buffer.size() * 2);
    }
}

bool TIniFile::SectionExists(const std::string& section) const {
    // A section that is in the file but holds no keys gives an empty list and so reports false.
    return !ReadSection(section).empty();
}

bool TIniFile::ValueExists(const std::string& section, const std::string& ident) const {
    // The lengths are compared first because std::equal reads from ident only as many bytes as key
    // has; each byte is then case-folded, so "Width" matches "WIDTH".
    for (const std::string& key : ReadSection(section))
        if (key.size() == ident.size() &&
            std::equal(key.begin(), key.end(), ident.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    return false;
}

void TIniFile::EraseSection(const std::string& section) {
    // A null key name makes the profile call remove the whole section with all its keys; a refusal
    // throws like any other write.
    Write(section.c_str(), nullptr, nullptr);
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    // A null value removes just this key from the section.
    win::WritePrivateProfileStringA(section.c_str(), ident.c_str(), nullptr, FFileName.c_str());
}

} // namespace vcl
