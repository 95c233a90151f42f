/*
 * Starts the project's built programs as child processes and collects what they leave behind.
 * Environments are the test's own with the program-specific variables replaced. StartBuiltProgram
 * forks and execs with standard output, and optionally standard error, sent to files, and
 * WaitForProgram polls until the child ends or kills it after a minute. RunBuiltProgram is these
 * two in a row, while ReadFile, WriteLines and InOrder handle the files and transcripts around a
 * run.
 */
#include "ProgramRun.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that did not open streams nothing, so a missing file reads as an empty string.
    text << in.rdbuf();
    return text.str();
}

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& line : lines)
        out << line << '\n';
}

std::string BinDir() {
    const char* dir = std::getenv("VEXLOR_BIN_DIR");
    return dir != nullptr ? dir : VEXLOR_BIN_DIR;
}

std::vector<std::string> ProgramEnvironment(const fs::path& windows, const fs::path& home,
                                            const std::vector<std::string>& settings) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // Every name starting with VEXLOR_ or XDG_ is dropped, so the fixed variables below and
        // `settings` are the only ones of these the program sees.
        if (name.rfind("VEXLOR_", 0) != 0 && name.rfind("XDG_", 0) != 0 && name != "HOME" &&
            name != "DISPLAY" && name != "WAYLAND_DISPLAY")
            env.push_back(text);
    }
    env.push_back("VEXLOR_WINDOWS=" + windows.string());
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_DATA_HOME=" + home.string());
    env.insert(env.end(), settings.begin(), settings.end());
    return env;
}

pid_t StartBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment, const fs::path& directory,
                        const fs::path& output, const fs::path& errors) {
    const std::string program = BinDir() + "/" + name;
    // argv and envp are built before the fork, so the child only makes system calls. They point
    // into strings that outlive the execve.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // The output file is opened before chdir, so a relative output path is taken from the
        // test's working directory.
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::chdir(directory.c_str()) != 0)
            ::_exit(127);
        if (!errors.empty()) {
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err < 0 || ::dup2(err, STDERR_FILENO) < 0)
                ::_exit(127);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

int WaitForProgram(pid_t pid) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // WNOHANG returns 0 while the child still runs, and polling every 5 ms lets the deadline be
    // checked.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal gives -1, the same as a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment, const fs::path& directory,
                    const fs::path& output, const fs::path& errors) {
    return WaitForProgram(
        StartBuiltProgram(name, arguments, environment, directory, output, errors));
}

::testing::AssertionResult InOrder(const std::string& transcript,
                                   const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const auto& line : lines) {
        const auto at = transcript.find(line, from);
        if (at == std::string::npos)
            return ::testing::AssertionFailure()
                   << "missing or out of order: " << line << "\n--- transcript:\n"
                   << transcript;
        // The next line is searched only after the end of this match, so the lines must appear in
        // order and cannot overlap.
        from = at + line.size();
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
