// Ini files over the private profile functions. A bare file name means the Windows directory.
#pragma once

#include "SysUtils.h"

#include <string>
#include <vector>

namespace vcl {

// A write that the profile functions refused ("Unable to write to <FileName>").
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

class TIniFile {
public:
    explicit TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

    const std::string& FileName() const { return FFileName; }

    // Values are cut at 2047 characters.
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const;
    // Decimal with an optional sign, or hex written $1F or 0x1F; anything else gives the default.
    int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
    // An integer other than 0 is true; a value that is no integer gives the default.
    bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;
    void WriteString(const std::string& section, const std::string& ident,
                     const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);

    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const; // key names
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& ident);

private:
    void Write(const char* section, const char* ident, const char* value);
    std::vector<std::string> ReadList(const char* section) const;

    std::string FFileName;
};

// The library's integer conversion: optional sign, decimal or $hex / 0xhex, nothing else
// (trailing blanks included). False when the text is no integer or out of range.
bool TryStrToInt(const std::string& text, int& value);
int StrToIntDef(const std::string& text, int defaultValue);
// EConvertError "'abc' is not a valid integer value" for text that is no integer.
int StrToInt(const std::string& text);

} // namespace vcl
