// The profile (ini) reader and writer: every section and key a file names can be read, and a
// value written into any file reads back as written.
#include "FuzzSupport.h"

#include "platform/win/profile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* File = "fuzz.ini";

std::vector<std::string> Names(const char* section) {
    std::vector<char> buffer(1 << 16);
    const win::DWORD length = win::GetPrivateProfileStringA(
        section, nullptr, "", buffer.data(), static_cast<win::DWORD>(buffer.size()), File);
    std::vector<std::string> names;
    for (std::size_t start = 0; start < length;) {
        const std::string name(buffer.data() + start);
        names.push_back(name);
        start += name.size() + 1;
    }
    return names;
}

std::string Read(const std::string& section, const std::string& key) {
    char buffer[512];
    const win::DWORD length = win::GetPrivateProfileStringA(section.c_str(), key.c_str(), "",
                                                            buffer, sizeof buffer, File);
    return std::string(buffer, length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(fuzz::WindowsDir() / File,
                    std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> sections = Names(nullptr);
    for (std::size_t s = 0; s < std::min<std::size_t>(sections.size(), 8); ++s)
        for (const std::string& key : Names(sections[s].c_str())) {
            Read(sections[s], key);
            win::GetPrivateProfileIntA(sections[s].c_str(), key.c_str(), 0, File);
        }

    // Tabs around a section argument are kept while a header's are not, as on Windows: a value
    // written under such a name cannot be found again, so the promise holds for other names.
    const bool tabbed =
        !sections.empty() && !sections.front().empty() &&
        (std::string_view("\t\v").find(sections.front().front()) != std::string_view::npos ||
         std::string_view("\t\v").find(sections.front().back()) != std::string_view::npos);
    const std::string section = sections.empty() || tabbed ? "Fuzz" : sections.front();
    fuzz::Check(win::WritePrivateProfileStringA(section.c_str(), "FuzzKey", "fuzz value", File),
                "a write succeeds");
    fuzz::Check(Read(section, "FuzzKey") == "fuzz value", "a written value reads back");
    win::WritePrivateProfileStringA(section.c_str(), "FuzzKey", nullptr, File);
    win::WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, File);
    return 0;
}
