// The rundll stand-in: runs one entry point of a module in the system directory.
//
//   rundll.exe "module,entry rest of the line"
//
// The parameter text arrives whole, as a Windows command line (several arguments are joined
// with blanks). The entry is called as entry(hwnd, hinstance, rest, show) and the program ends
// when it returns.
#include "platform/cli/StandardOptions.h"
#include "platform/win/module.h"
#include "platform/win/wintypes.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using TRunDllEntry = void (*)(win::HWND, win::HINSTANCE, char*, int);

// Exit codes.
constexpr int ExitOk = 0;
constexpr int ExitUsage = 1;
constexpr int ExitModuleNotFound = 2;   // as ERROR_FILE_NOT_FOUND
constexpr int ExitModuleNotLoaded = 11; // as ERROR_BAD_FORMAT
constexpr int ExitEntryNotFound = 127;  // as ERROR_PROC_NOT_FOUND

constexpr int ShowDefault = 10;

const cli::TProgramInfo Info{
    "rundll.exe", "rundll.exe \"module,entry [arguments]\"",
    "Calls an entry point of a module in the system directory of the emulated Windows\n"
    "directory (VEXLOR_WINDOWS), as entry(hwnd, hinstance, arguments, show), and ends when it\n"
    "returns. Exit codes: 0 the entry ran, 1 no \"module,entry\", 2 module not found, 11\n"
    "module cannot be loaded, 127 no such entry.\n"};

struct TCommandLine {
    std::string Module;
    std::string Entry;
    std::string Rest;
};

bool Parse(const std::string& text, TCommandLine& line) {
    std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    line.Module = text.substr(0, comma);
    std::size_t blank = text.find(' ', comma + 1);
    line.Entry = text.substr(comma + 1, blank == std::string::npos ? blank : blank - comma - 1);
    line.Rest = blank == std::string::npos ? "" : text.substr(blank + 1);
    return !line.Module.empty() && !line.Entry.empty();
}

} // namespace

int main(int argc, char** argv) {
    if (auto code = cli::AnswerStandardOption(argc, argv, Info))
        return *code;
    std::string text;
    for (int i = 1; i < argc; ++i)
        text += (i > 1 ? " " : "") + std::string(argv[i]);
    TCommandLine line;
    if (!Parse(text, line)) {
        std::fprintf(stderr, "rundll: expected \"module,entry [arguments]\"\n");
        return ExitUsage;
    }
    // The module stays loaded (and in use) until the process ends, right after the entry
    // returns: unloading it first would strand whatever the module keeps for its lifetime.
    static win::TDriverModule& module = *new win::TDriverModule(line.Module);
    if (!module.Found()) {
        std::fprintf(stderr, "rundll: %s not found in the system directory\n", line.Module.c_str());
        return ExitModuleNotFound;
    }
    if (!module.Loaded()) {
        std::fprintf(stderr, "rundll: cannot load %s: %s\n", line.Module.c_str(),
                     module.Error().c_str());
        return ExitModuleNotLoaded;
    }
    auto entry = reinterpret_cast<TRunDllEntry>(module.Symbol(line.Entry.c_str()));
    if (entry == nullptr) {
        std::fprintf(stderr, "rundll: %s has no entry %s\n", line.Module.c_str(),
                     line.Entry.c_str());
        return ExitEntryNotFound;
    }
    std::vector<char> rest(line.Rest.begin(), line.Rest.end());
    rest.push_back('\0');
    entry(nullptr, nullptr, rest.data(), ShowDefault);
    return ExitOk;
}
