// The registry, kept as one text file, `registry.reg` in the Windows directory, in the REGEDIT4
// format: a `[ROOT\key\subkey]` line per key followed by its `"name"=data` lines.
//
// Key and value names compare without regard to case and keep the spelling they were created
// with. Every call reads the file afresh; every change is written back at once through a temporary
// file and a rename, under a lock on the Windows directory, so other processes see either the old
// or the new registry. What the stand-in does not interpret (comments, value data of other types,
// keys under further roots) is written back unchanged. `[-key]` and `"name"=-` lines in the file
// delete, as when the file is imported.
//
// A registry file without write permission cannot be changed: every change then fails with
// ERROR_ACCESS_DENIED and leaves the file as it is (tests use this for keys that cannot be
// deleted). A file whose first line is not REGEDIT4 is never overwritten: every call fails with
// ERROR_REGISTRY_CORRUPT. A missing or empty file is an empty registry.
//
// The calls return their error code, as the registry calls of Windows do, and leave the last
// error alone.
#pragma once

#include "wintypes.h"

#include <string>

namespace win {

struct HKEY__;
using HKEY = HKEY__*;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003});
inline HKEY const HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(std::uintptr_t{0x80000005});
inline HKEY const HKEY_DYN_DATA = reinterpret_cast<HKEY>(std::uintptr_t{0x80000006});

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_BADKEY = 1010;
constexpr DWORD ERROR_REGISTRY_CORRUPT = 1015;
constexpr DWORD ERROR_REGISTRY_IO_FAILED = 1016;
constexpr DWORD ERROR_KEY_DELETED = 1018;

// The host path of the registry file.
std::string RegistryFileName();

// `subKey` is a path of key names separated by backslashes, relative to `key`; null or empty
// names `key` itself. An empty name within the path is ERROR_BADKEY.

// Opens an existing key (ERROR_FILE_NOT_FOUND when missing).
LONG RegOpenKeyA(HKEY key, LPCSTR subKey, HKEY* result);
// Opens a key, creating it and any missing key on the way.
LONG RegCreateKeyA(HKEY key, LPCSTR subKey, HKEY* result);
// Closes a handle from RegOpenKeyA or RegCreateKeyA; closing a root does nothing.
LONG RegCloseKey(HKEY key);
// Deletes the key with all its subkeys. A root cannot be deleted (ERROR_ACCESS_DENIED).
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);
// The name of subkey number `index` (in file order) into `name`; ERROR_NO_MORE_ITEMS past the
// last, ERROR_MORE_DATA when the name and its NUL do not fit `size`.
LONG RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD size);
// A value's type and data; a null or empty name is the key's default value. With a null `data`
// only the type and the size are returned; a too small buffer gives ERROR_MORE_DATA and the size
// needed. String data includes its terminating NUL.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
// ERROR_FILE_NOT_FOUND when the key has no such value.
LONG RegDeleteValueA(HKEY key, LPCSTR valueName);

} // namespace win
