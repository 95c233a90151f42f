// Registry access over the stand-in's registry calls: one root, at most one open key.
//
// A key name is relative to the open key; a name that starts with a backslash, or any name while
// no key is open, is relative to the root.
#pragma once

#include "Class.h"
#include "SysUtils.h"
#include "platform/win/registry.h"

#include <string>
#include <vector>

namespace vcl {

// A value that cannot be read as asked ("Invalid data type for 'Name'") or a write that failed.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

class TRegistry : public TObject {
public:
    TRegistry() = default;
    ~TRegistry() override;

    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    win::HKEY RootKey() const { return FRootKey; }
    // Closes the open key.
    void SetRootKey(win::HKEY value);
    // The open key (nullptr: none) and its path from the root.
    win::HKEY CurrentKey() const { return FCurrentKey; }
    const std::string& CurrentPath() const { return FCurrentPath; }

    // Opens the key, creating it (and any key on the way) when `CanCreate` is set; the key
    // becomes the open key. False when it does not exist or cannot be created.
    bool OpenKey(const std::string& Key, bool CanCreate);
    void CloseKey();
    bool KeyExists(const std::string& Key) const;
    // Deletes the key with all its subkeys; false when that failed.
    bool DeleteKey(const std::string& Key);

    // The subkey names of the open key, in registry order.
    std::vector<std::string> GetKeyNames() const;
    bool ValueExists(const std::string& Name) const;
    bool DeleteValue(const std::string& Name);
    // A missing value gives "". A value of another kind than a string raises ERegistryException.
    std::string ReadString(const std::string& Name) const;
    void WriteString(const std::string& Name, const std::string& Value);

private:
    // The key a name is relative to, and the name without a leading or trailing backslash.
    win::HKEY BaseKey(const std::string& Key, std::string& relative) const;

    win::HKEY FRootKey = win::HKEY_CURRENT_USER;
    win::HKEY FCurrentKey = nullptr;
    std::string FCurrentPath;
};

} // namespace vcl
