// vexlor-sim: sets up the simulated card.
//
//   vexlor-sim install [--cards N]
//
// installs into the Windows directory named by VEXLOR_WINDOWS (or the default) with N cards
// (1 to 4, default 2).
#include "Installer.h"

#include "platform/win/paths.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

int Usage() {
    std::fprintf(stderr, "usage: vexlor-sim install [--cards N]   (N from 1 to 4)\n");
    return ExitUsage;
}

std::string OwnFolder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "install")
        return Usage();
    int cards = 2;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg != "--cards" || i + 1 >= argc)
            return Usage();
        char* end = nullptr;
        long value = std::strtol(argv[++i], &end, 10);
        if (*end != '\0' || value < 1 || value > 4)
            return Usage();
        cards = static_cast<int>(value);
    }
    std::string error = simcard::Install(OwnFolder(), cards);
    if (!error.empty()) {
        std::fprintf(stderr, "vexlor-sim: %s\n", error.c_str());
        return ExitFailed;
    }
    std::printf("Simulated card installed in %s (%d card%s)\n", win::WindowsDir().c_str(), cards,
                cards == 1 ? "" : "s");
    return ExitOk;
}
