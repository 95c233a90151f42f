// vexlor-sim: sets up the simulated card and changes its state from outside.
//
//   vexlor-sim install [--cards N] [--autostart]
//
// installs into the Windows directory named by VEXLOR_WINDOWS (or the default) with N cards
// (1 to 4, default 2); --autostart also writes the XDG autostart entry that starts the manager
// at login.
//
//   vexlor-sim set --card N KEY=VALUE...
//
// changes card N's (1 to the installed count) state in one step under the state file's lock,
// while programs may be using the card.
//
//   vexlor-sim engine
//
// runs the installed cards' signal paths as the JACK client Vexlor until it is interrupted or
// the server goes away.
#include "Autostart.h"
#include "CardState.h"
#include "Engine.h"
#include "Installer.h"
#include "Knobs.h"
#include "SetCommand.h"

#include "platform/cli/StandardOptions.h"
#include "platform/win/paths.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

const cli::TProgramInfo Info{
    "vexlor-sim",
    "vexlor-sim install [--cards N] [--autostart]\n"
    "       vexlor-sim set --card N KEY=VALUE...\n"
    "       vexlor-sim engine",
    "install: sets up the simulated Vexlor card: lays out the emulated Windows directory\n"
    "(VEXLOR_WINDOWS, default ~/.local/share/vexlor/WINDOWS) with the driver of N simulated\n"
    "cards (1 to 4, default 2), fresh knobs and a fresh card state.\n"
    "\n"
    "  --cards N    the number of cards\n"
    "  --autostart  also start the manager vexl95 at login (an XDG autostart entry in\n"
    "               ~/.config/autostart)\n"
    "\n"
    "set: changes card N's state while programs use the card (see docs/simcard.md for the "
    "keys).\n"
    "\n"
    "engine: runs the simulated cards on the JACK server as the client Vexlor: their inputs,\n"
    "outputs, recording and playback as ports, routed as the cards' state says, metered for\n"
    "the manager. Ends on an interrupt or when the server goes away.\n"};

struct TRequest {
    int Cards = 2;
    bool Autostart = false;
};

bool ParseCards(const char* text, int& cards) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > 4)
        return false;
    cards = static_cast<int>(value);
    return true;
}

bool Parse(int argc, char** argv, TRequest& request) {
    if (argc < 2 || std::string(argv[1]) != "install")
        return false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--autostart")
            request.Autostart = true;
        else if (arg != "--cards" || i + 1 >= argc || !ParseCards(argv[++i], request.Cards))
            return false;
    }
    return true;
}

// The driver module and rundll.exe lie beside vexlor-sim in the build folder, and in the helper
// folder of an installation (VEXLOR_HELPER_DIR, relative to the programs' folder).
std::string HelperFolder() {
    const fs::path own = cli::ProgramFolder();
    if (fs::exists(own / "Vexlor.DRV"))
        return own.string();
    return (own / VEXLOR_HELPER_DIR).lexically_normal().string();
}

// The manager the autostart entry starts: the one beside vexlor-sim.
fs::path Manager() {
    return fs::path(cli::ProgramFolder()) / "vexl95";
}

// The autostart entry names the Windows directory when it is not the default one.
std::string AddAutostart() {
    const char* windows = std::getenv("VEXLOR_WINDOWS");
    const bool ownWindows = windows != nullptr && windows[0] != '\0';
    return simcard::WriteAutostartEntry(
        Manager().string(), ownWindows ? fs::absolute(win::WindowsDir()).string() : std::string());
}

int Install(const TRequest& request) {
    if (request.Autostart && !fs::exists(Manager())) {
        std::fprintf(stderr, "vexlor-sim: vexl95 is not beside vexlor-sim; no autostart entry\n");
        return ExitFailed;
    }
    const std::string error = simcard::Install(HelperFolder(), request.Cards);
    if (!error.empty()) {
        std::fprintf(stderr, "vexlor-sim: %s\n", error.c_str());
        return ExitFailed;
    }
    std::printf("Simulated card installed in %s (%d card%s)\n", win::WindowsDir().c_str(),
                request.Cards, request.Cards == 1 ? "" : "s");
    if (!request.Autostart)
        return ExitOk;
    try {
        std::printf("The manager starts at login: %s\n", AddAutostart().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexlor-sim: %s\n", e.what());
        return ExitFailed;
    }
    return ExitOk;
}

int Usage() {
    std::fprintf(stderr, "usage: %s\nkeys of set: %s\n", Info.Usage,
                 simcard::SettingKeys().c_str());
    return ExitUsage;
}

// A card number from 1 to `highest`; 0 for anything else.
int CardNumber(const char* text, int highest) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= 1 && value <= highest ? static_cast<int>(value)
                                                                           : 0;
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
    // Bad settings are told as such, whatever the state file's condition.
    simcard::TCardState trial;
    std::string error = simcard::ApplySettings(trial, settings);
    if (!error.empty()) {
        std::fprintf(stderr, "vexlor-sim: %s\n", error.c_str());
        return ExitUsage;
    }
    bool stored = simcard::TStateFile(simcard::StateFilePath()).Update([&](simcard::TSimState& s) {
        simcard::ApplySettings(s.Cards[card - 1], settings);
    });
    if (!stored) {
        std::fprintf(stderr, "vexlor-sim: cannot write the card state %s\n",
                     simcard::StateFilePath().c_str());
        return ExitFailed;
    }
    return ExitOk;
}

std::atomic<bool> Interrupted{false};

int Engine() {
    std::string error;
    std::unique_ptr<simcard::TEngine> engine = simcard::TEngine::Open(error);
    if (engine == nullptr || !engine->Activate(error)) {
        std::fprintf(stderr, "vexlor-sim: %s\n", error.c_str());
        return ExitFailed;
    }
    struct sigaction action {};
    action.sa_handler = [](int) { Interrupted.store(true); };
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    std::printf("Vexlor engine running: %d card%s at %u Hz as JACK client %s\n", engine->Cards(),
                engine->Cards() == 1 ? "" : "s", jack_get_sample_rate(engine->Client()),
                jack_get_client_name(engine->Client()));
    std::fflush(stdout);
    // Changes of the state file and of the connections reach the signal path within a few
    // hundredths of a second.
    while (!Interrupted.load() && !engine->ServerGone()) {
        engine->Follow();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (engine->ServerGone()) {
        std::fprintf(stderr, "vexlor-sim: the JACK server has gone away\n");
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace

int main(int argc, char** argv) {
    if (auto code = cli::AnswerStandardOption(argc, argv, Info))
        return *code;
    if (argc >= 2 && std::string(argv[1]) == "set")
        return Set(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "engine")
        return argc == 2 ? Engine() : Usage();
    TRequest request;
    if (!Parse(argc, argv, request))
        return Usage();
    return Install(request);
}
