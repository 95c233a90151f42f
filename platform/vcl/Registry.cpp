/*
 * Wraps the registry calls around one root key and at most one open handle, FCurrentKey, whose
 * path from the root is kept in FCurrentPath. BaseKey resolves each key name against the open key
 * or the root. OpenKey swaps the open handle, while KeyExists and DeleteKey leave it alone. Value
 * calls act only on the open key: with none open they return false or "", or throw on a write.
 */
#include "Registry.h"

namespace vcl {

const TMetaClass& TRegistry::Meta() {
    // Built once, on the first call, with TObject's metaclass as its parent.
    static const TMetaClass meta("TRegistry", &TObject::Meta());
    return meta;
}

TRegistry::~TRegistry() {
    CloseKey();
}

void TRegistry::SetRootKey(win::HKEY value) {
    // The open handle lies under the old root, so it is closed and the path cleared before the
    // root changes.
    CloseKey();
    FRootKey = value;
}

win::HKEY TRegistry::BaseKey(const std::string& Key, std::string& relative) const {
    // "\Software\App\" gives the root with relative "Software\App"; "Sub" with a key open gives
    // the open key with "Sub".
    const bool absolute = !Key.empty() && Key.front() == '\\';
    relative = Key.substr(absolute ? 1 : 0);
    if (!relative.empty() && relative.back() == '\\')
        relative.pop_back();
    return (absolute || FCurrentKey == nullptr) ? FRootKey : FCurrentKey;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
    std::string relative;
    const win::HKEY base = BaseKey(Key, relative);
    win::HKEY opened = nullptr;
    const win::LONG error = CanCreate ? win::RegCreateKeyA(base, relative.c_str(), &opened)
                                      : win::RegOpenKeyA(base, relative.c_str(), &opened);
    if (error != win::ERROR_SUCCESS)
        return false;
    const std::string path =
        (base == FCurrentKey && !relative.empty()) ? FCurrentPath + "\\" + relative : relative;
    // The old handle is closed only now because it served as the base for the open call above; a
    // failed open leaves the old key and path as they were.
    CloseKey();
    FCurrentKey = opened;
    FCurrentPath = path;
    return true;
}

void TRegistry::CloseKey() {
    if (FCurrentKey != nullptr)
        win::RegCloseKey(FCurrentKey);
    FCurrentKey = nullptr;
    FCurrentPath.clear();
}

bool TRegistry::KeyExists(const std::string& Key) const {
    std::string relative;
    const win::HKEY base = BaseKey(Key, relative);
    win::HKEY opened = nullptr;
    // The handle is opened only for the test and closed at once, so the open key is untouched.
    if (win::RegOpenKeyA(base, relative.c_str(), &opened) != win::ERROR_SUCCESS)
        return false;
    win::RegCloseKey(opened);
    return true;
}

bool TRegistry::DeleteKey(const std::string& Key) {
    std::string relative;
    const win::HKEY base = BaseKey(Key, relative);
    return win::RegDeleteKeyA(base, relative.c_str()) == win::ERROR_SUCCESS;
}

std::vector<std::string> TRegistry::GetKeyNames() const {
    std::vector<std::string> names;
    if (FCurrentKey == nullptr)
        return names;
    // 256 bytes hold a key name of up to 255 characters plus its NUL.
    char name[256];
    // Enumerates by index until the call reports anything but success, which ends the list.
    for (win::DWORD i = 0;
         win::RegEnumKeyA(FCurrentKey, i, name, sizeof name) == win::ERROR_SUCCESS; ++i)
        names.emplace_back(name);
    return names;
}

bool TRegistry::ValueExists(const std::string& Name) const {
    return FCurrentKey != nullptr &&
           win::RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
               win::ERROR_SUCCESS;
}

bool TRegistry::DeleteValue(const std::string& Name) {
    return FCurrentKey != nullptr &&
           win::RegDeleteValueA(FCurrentKey, Name.c_str()) == win::ERROR_SUCCESS;
}

std::string TRegistry::ReadString(const std::string& Name) const {
    win::DWORD type = win::REG_NONE;
    win::DWORD size = 0;
    // The first query fetches only the type and byte size; a missing value, or no open key, gives
    // "".
    if (FCurrentKey == nullptr || win::RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type,
                                                        nullptr, &size) != win::ERROR_SUCCESS)
        return "";
    if (type != win::REG_SZ && type != win::REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + Name + "'");
    std::string data(size, '\0');
    if (win::RegQueryValueExA(FCurrentKey, Name.c_str(), nullptr, &type,
                              reinterpret_cast<win::BYTE*>(data.data()),
                              &size) != win::ERROR_SUCCESS)
        return "";
    // The stored size counts the terminating NUL, so "abc" arrives as 4 bytes and is cut to 3 at
    // the first NUL.
    data.resize(data.find('\0') == std::string::npos ? size : data.find('\0'));
    return data;
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
    // The size passed includes the terminating NUL, so "abc" is stored as 4 bytes.
    const auto size = static_cast<win::DWORD>(Value.size() + 1);
    if (FCurrentKey == nullptr ||
        win::RegSetValueExA(FCurrentKey, Name.c_str(), 0, win::REG_SZ,
                            reinterpret_cast<const win::BYTE*>(Value.c_str()),
                            size) != win::ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for '" + Name + "'");
}

} // namespace vcl
