/*
 * Sets up a throwaway emulated system for end-to-end runs of the built programs. The constructor
 * makes a fresh temporary folder, runs `vexlor-sim install` into its WINDOWS directory with the
 * given number of cards, and points the simulator's trace at a file there. Run writes a scenario
 * file and starts `vexl95` headless on it, handing back its exit code and what it printed. Every
 * child program is started by fork and execve with a filtered environment, the home folder as its
 * working directory and standard output sent to a file. The ini helpers all work on
 * `Vexlormix.ini` in the WINDOWS directory, and the destructor deletes the whole folder.
 */
#include "ManagerFixture.h"

#include "platform/win/profile.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process's own environment, walked by RunEnvironment to copy what the child may inherit.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string, so a
// run that wrote nothing reads as an empty transcript.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A VEXLOR_BIN_DIR variable in the environment takes precedence over the directory fixed at build
// time.
std::string BinDir() {
    const char* dir = std::getenv("VEXLOR_BIN_DIR");
    return dir != nullptr ? dir : VEXLOR_BIN_DIR;
}

// The test's environment without anything that names a Windows directory, a home, a display
// or a host, and then the run's own settings.
std::vector<std::string> RunEnvironment(const fs::path& windows, const fs::path& home,
                                        const std::vector<std::string>& settings) {
    // Copies each inherited entry unless its name starts with VEXLOR_ or XDG_, or is HOME, DISPLAY
    // or WAYLAND_DISPLAY. This keeps the child from reaching the real Windows directory, home or
    // display.
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // An entry without '=' is taken whole as its name.
        const std::string name = text.substr(0, text.find('='));
        // rfind(prefix, 0) == 0 tests only whether the name starts with the prefix.
        if (name.rfind("VEXLOR_", 0) != 0 && name.rfind("XDG_", 0) != 0 && name != "HOME" &&
            name != "DISPLAY" && name != "WAYLAND_DISPLAY")
            env.push_back(text);
    }
    // The fixture's own folders are added after the filter has removed any inherited values, so
    // the child sees only these.
    env.push_back("VEXLOR_WINDOWS=" + windows.string());
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_DATA_HOME=" + home.string());
    env.insert(env.end(), settings.begin(), settings.end());
    return env;
}

// Runs a program of the build with its standard output going to `output`; its exit code, or -1
// when it did not end within a minute.
int RunProgram(const std::string& name, const std::vector<std::string>& arguments,
               const std::vector<std::string>& env, const fs::path& directory,
               const fs::path& output) {
    const std::string program = BinDir() + "/" + name;
    // argv and envp point into strings that stay alive until execve, which copies them into the
    // new program.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    // In the child, standard output is redirected to `output` and the working directory is changed
    // before the program is replaced. Any failed step ends the child with 127, and the parent sees
    // that as the exit code. _exit skips the exit handlers and stdio buffers copied from the test
    // process.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::chdir(directory.c_str()) != 0)
            ::_exit(127);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // The parent polls every 5 ms without blocking. After 60 s the child is killed and then
    // reaped, so no zombie is left, and -1 is returned.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal also gives -1, the same as a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TManagerFixture::TManagerFixture(int cards) {
    // mkdtemp replaces the XXXXXX in place, so the writable buffer of `pattern` then holds the new
    // folder's name.
    std::string pattern = (fs::temp_directory_path() / "vexl95-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    FBase = pattern;
    FWindows = FBase / "WINDOWS";
    FHome = FBase / "home";
    fs::create_directories(FHome);
    // The installer's output goes to install.txt so that a failure can report it.
    const int code = RunProgram("vexlor-sim", {"install", "--cards", std::to_string(cards)},
                                RunEnvironment(FWindows, FHome, {}), FHome, FBase / "install.txt");
    if (code != 0)
        throw std::runtime_error("vexlor-sim install failed: " + ReadFile(FBase / "install.txt"));
    // The trace path is stored in the simulator's knob file, and Trace() reads the same path back.
    SetKnob("Trace", "File", (FWindows / "SYSTEM" / "trace.txt").string());
}

TManagerFixture::~TManagerFixture() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(FBase, ignored);
}

void TManagerFixture::SetKnob(const std::string& section, const std::string& key,
                              const std::string& value) {
    const std::string knobs = (FWindows / "SYSTEM" / "vexlsim.ini").string();
    // WritePrivateProfileStringA reports failure by returning false, and that is turned into an
    // exception.
    if (!win::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                         knobs.c_str()))
        throw std::runtime_error("cannot write the knob " + key);
}

std::string TManagerFixture::IniText() const {
    return ReadFile(FWindows / "Vexlormix.ini");
}

bool TManagerFixture::IniExists() const {
    return fs::exists(FWindows / "Vexlormix.ini");
}

void TManagerFixture::WriteIni(const std::string& text) {
    std::ofstream(FWindows / "Vexlormix.ini", std::ios::binary) << text;
}

std::string TManagerFixture::Trace() const {
    return ReadFile(FWindows / "SYSTEM" / "trace.txt");
}

// Each scenario step becomes one newline-terminated line.
TManagerFixture::TRunResult TManagerFixture::Run(const std::vector<std::string>& scenario) const {
    const fs::path scenarioFile = FBase / "scenario.txt";
    {
        // The inner block closes the stream, so the scenario file is complete on disk before
        // vexl95 reads it.
        std::ofstream out(scenarioFile);
        for (const auto& line : scenario)
            out << line << '\n';
    }
    const fs::path transcriptFile = FBase / "transcript.txt";
    TRunResult result;
    // The headless host and the scenario path are added to the filtered environment, and vexl95's
    // standard output becomes the transcript.
    result.ExitCode = RunProgram(
        "vexl95", {},
        RunEnvironment(FWindows, FHome,
                       {"VEXLOR_HOST=headless", "VEXLOR_SCENARIO=" + scenarioFile.string()}),
        FHome, transcriptFile);
    result.Transcript = ReadFile(transcriptFile);
    return result;
}
