// vexlor-sim: sets up the simulated card and changes its state from outside.
//
//   vexlor-sim install [--cards N]
//
// installs into the Windows directory named by VEXLOR_WINDOWS (or the default) with N cards
// (1 to 4, default 2).
//
//   vexlor-sim set --card N KEY=VALUE...
//
// changes card N's (1 to the installed count) state in one step under the state file's lock,
// while programs may be using the card.
#include "CardState.h"
#include "Installer.h"
#include "Knobs.h"
#include "SetCommand.h"

#include "platform/win/paths.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

int Usage() {
    std::fprintf(stderr,
                 "usage: vexlor-sim install [--cards N]   (N from 1 to 4)\n"
                 "       vexlor-sim set --card N KEY=VALUE...   (N from 1 to the card count)\n"
                 "keys: %s\n",
                 simcard::SettingKeys().c_str());
    return ExitUsage;
}

// A card count or number from 1 to `highest`; 0 for anything else.
int CardNumber(const char* text, int highest) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= 1 && value <= highest ? static_cast<int>(value)
                                                                           : 0;
}

std::string OwnFolder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

int Set(int argc, char** argv) {
    if (argc < 5 || std::string(argv[2]) != "--card")
        return Usage();
    int installed = simcard::ReadKnobs().CardCount;
    int card = CardNumber(argv[3], installed);
    if (card == 0) {
        std::fprintf(stderr, "vexlor-sim: no card %s (%d installed)\n", argv[3], installed);
        return ExitUsage;
    }
    std::vector<std::string> settings(argv + 4, argv + argc);
    std::string error;
    bool stored = simcard::TStateFile(simcard::StateFilePath()).Update([&](simcard::TSimState& s) {
        error = simcard::ApplySettings(s.Cards[card - 1], settings);
    });
    if (!error.empty()) {
        std::fprintf(stderr, "vexlor-sim: %s\n", error.c_str());
        return ExitUsage;
    }
    if (!stored) {
        std::fprintf(stderr, "vexlor-sim: cannot write the card state %s\n",
                     simcard::StateFilePath().c_str());
        return ExitFailed;
    }
    return ExitOk;
}

int Install(int argc, char** argv) {
    int cards = 2;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) != "--cards" || i + 1 >= argc)
            return Usage();
        cards = CardNumber(argv[++i], simcard::MaxCards);
        if (cards == 0)
            return Usage();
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

} // namespace

int main(int argc, char** argv) {
    std::string command = argc >= 2 ? argv[1] : "";
    if (command == "install")
        return Install(argc, argv);
    if (command == "set")
        return Set(argc, argv);
    return Usage();
}
