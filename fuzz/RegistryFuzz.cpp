// The registry file: every key and value of any file can be listed and read; a readable file
// takes a change that reads back, and an unreadable one refuses it and stays as it was.
#include "FuzzSupport.h"

#include "platform/win/registry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Lists the subkeys below key and reads their default values, to a bounded depth and count.
void Walk(win::HKEY key, int depth, int& budget) {
    char name[256];
    // budget is shared across all recursion and both roots, so at most 200 subkeys are visited in
    // all; enumeration stops at the first nonzero result.
    for (win::DWORD i = 0; budget > 0 && win::RegEnumKeyA(key, i, name, sizeof name) == 0; ++i) {
        --budget;
        win::HKEY sub = nullptr;
        if (win::RegOpenKeyA(key, name, &sub) != win::ERROR_SUCCESS)
            continue;
        win::DWORD type = 0;
        // The first query passes no buffer to learn the default value's size; values of 64 KiB or
        // more are not read.
        win::DWORD size = 0;
        if (win::RegQueryValueExA(sub, nullptr, nullptr, &type, nullptr, &size) == 0 &&
            size < (1u << 16)) {
            std::string value(size, '\0');
            win::RegQueryValueExA(sub, nullptr, nullptr, &type,
                                  reinterpret_cast<win::BYTE*>(value.data()), &size);
        }
        // Depth 0 is a root's child, so the walk reaches five levels below each root.
        if (depth < 4)
            Walk(sub, depth + 1, budget);
        win::RegCloseKey(sub);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Sets VEXLOR_WINDOWS and creates the directory before the registry file name is used.
    fuzz::WindowsDir();
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(win::RegistryFileName(), text);
    int budget = 200;
    for (win::HKEY root : {win::HKEY_LOCAL_MACHINE, win::HKEY_CLASSES_ROOT})
        Walk(root, 0, budget);

    win::HKEY probe = nullptr;
    // Opening the root itself tells whether the written file could be read as a registry.
    const bool readable =
        win::RegOpenKeyA(win::HKEY_LOCAL_MACHINE, nullptr, &probe) == win::ERROR_SUCCESS;
    win::RegCloseKey(probe);
    win::HKEY key = nullptr;
    const win::LONG created = win::RegCreateKeyA(win::HKEY_LOCAL_MACHINE, "Fuzz\\Key", &key);
    if (!readable) {
        fuzz::Check(created != win::ERROR_SUCCESS, "an unreadable registry takes no change");
        // The file is compared byte for byte with the input, so a refused create must not have
        // rewritten it.
        fuzz::Check(fuzz::ReadFile(win::RegistryFileName()) == text,
                    "an unreadable registry stays as it was");
        return 0;
    }
    fuzz::Check(created == win::ERROR_SUCCESS, "a readable registry takes a new key");
    // Quotes and a backslash check that characters with meaning in a text file survive the round
    // trip.
    const char value[] = "fuzz \"value\" \\ end";
    // sizeof value counts the terminating null, so the value read back into the 64-byte buffer
    // ends in one and strcmp can compare it.
    fuzz::Check(win::RegSetValueExA(key, "Name", 0, win::REG_SZ,
                                    reinterpret_cast<const win::BYTE*>(value),
                                    sizeof value) == win::ERROR_SUCCESS,
                "a value is written");
    char back[64] = {};
    win::DWORD backSize = sizeof back;
    fuzz::Check(win::RegQueryValueExA(key, "Name", nullptr, nullptr,
                                      reinterpret_cast<win::BYTE*>(back), &backSize) == 0 &&
                    std::strcmp(back, value) == 0,
                "a written value reads back");
    win::RegCloseKey(key);
    // Removes the Fuzz key created above.
    win::RegDeleteKeyA(win::HKEY_LOCAL_MACHINE, "Fuzz");
    return 0;
}
