// Private profile (ini) files with Windows semantics.
//
// A bare file name means the Windows directory. Section and key names compare without regard to
// case and have surrounding blanks trimmed; values come back trimmed, with one outer pair of
// matching quotes removed. Writing creates the file and the section; a null key erases a section,
// a null value deletes a key. Files are written with CR LF line ends.
#pragma once

#include "wintypes.h"

#include <memory>
#include <optional>
#include <string>

namespace win {

namespace detail {
class TProfileFile;
}

// A profile file read once, for many lookups by the same rules as GetPrivateProfileStringA.
class TProfileReader {
public:
    // A bare file name means the Windows directory; a missing file finds nothing.
    explicit TProfileReader(LPCSTR fileName);
    ~TProfileReader();
    TProfileReader(const TProfileReader&) = delete;
    TProfileReader& operator=(const TProfileReader&) = delete;

    // The value, or nothing when the file, the section or the key is missing.
    std::optional<std::string> Value(LPCSTR section, LPCSTR key) const;

private:
    std::unique_ptr<const detail::TProfileFile> FFile;
};

// Copies the value (or the default) into `buffer`, cut to size-1; returns the characters copied.
// A null section lists the section names, a null key the key names of the section, each
// NUL-terminated with a final extra NUL.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR fileName);
// The value's leading decimal digits (with an optional sign); the default when the key is
// missing, 0 when the value has no leading digits.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// The section names, NUL-separated with a final extra NUL.
DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName);

} // namespace win
