/*
 * Drives a virtual X display for desktop tests. StartXvfb launches Xvfb, learns its display number
 * through a pipe and exports DISPLAY. Shell runs xwininfo and xdotool and returns their output,
 * which WindowGeometry parses. WaitUntil is the polling loop under WaitFor, WaitGone and ActUntil,
 * repeating a check every 100 ms until it holds or the time limit passes.
 */
#include "XDesktop.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

bool Have(const char* tool) {
    // command -v prints the tool's path only when it finds the tool, so empty output means it is
    // missing.
    return !Shell(std::string("command -v ") + tool).empty();
}

pid_t Spawn(const std::vector<std::string>& argv, int fd3, const fs::path& log) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Places the descriptor at 3, the number Xvfb writes to under -displayfd 3.
        if (fd3 >= 0)
            dup2(fd3, 3);
        // Standard output is truncated and standard error appends, unbuffered, to the same log.
        if (!log.empty() && freopen(log.c_str(), "w", stdout) && freopen(log.c_str(), "a", stderr))
            setvbuf(stderr, nullptr, _IONBF, 0);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

pid_t StartXvfb(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    // It does not reset when its last client leaves (a probe, or the connection SDL opens and
    // closes at its start): a program connecting during a reset would lose its connection.
    const pid_t xvfb =
        Spawn({"Xvfb", "-displayfd", "3", "-noreset", "-screen", "0", screen, "-nolisten", "tcp"},
              fds[1]);
    // Closing the write end here leaves Xvfb the only writer, so the read below ends at EOF if
    // Xvfb exits without printing a display number.
    close(fds[1]);
    std::string display;
    // Xvfb writes the number and a line feed, so "99\n" becomes DISPLAY=:99.
    for (char ch; read(fds[0], &ch, 1) == 1 && ch != '\n';)
        display += ch;
    close(fds[0]);
    if (display.empty()) {
        Stop(xvfb);
        return -1;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    // The server answers before a program connects.
    WaitUntil([] { return !Shell("xwininfo -root 2>/dev/null").empty(); });
    return xvfb;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms))
        if (done())
            return true;
    // One last check after the limit catches a condition that became true during the final sleep.
    return done();
}

std::optional<TGeometry> WindowGeometry(const std::string& name) {
    const std::string tree = Shell("xwininfo -root -tree 2>/dev/null");
    // Matches the quoted name, then WIDTHxHEIGHT+X+Y. "Mixer" 400x300+10+-5 gives 400, 300, 10, -5
    // in that order.
    const std::regex line("\"" + name + "\".*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s");
    std::smatch m;
    if (!std::regex_search(tree, m, line))
        return std::nullopt;
    return TGeometry{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

std::optional<TGeometry> WaitFor(const std::string& name, TCondition ok,
                                 std::chrono::milliseconds limit) {
    std::optional<TGeometry> found;
    WaitUntil(
        [&] {
            found = WindowGeometry(name);
            return found && ok(*found);
        },
        limit);
    // A window that was found but never met `ok` gives nullopt.
    return found && ok(*found) ? found : std::nullopt;
}

std::optional<TGeometry> ActUntil(const std::string& action, const std::string& name,
                                  TCondition ok) {
    for (auto end = std::chrono::steady_clock::now() + Liveness;
         std::chrono::steady_clock::now() < end;) {
        // The action is sent again each round, in case the window did not react within 5 seconds.
        Shell("xdotool " + action);
        if (auto g = WaitFor(name, ok, 5s))
            return g;
    }
    return std::nullopt;
}

bool Viewable(const std::string& name) {
    return Shell("xwininfo -name '" + name + "' 2>/dev/null").find("IsViewable") !=
           std::string::npos;
}

bool WaitGone(const std::string& name) {
    return WaitUntil([&] { return !Viewable(name); });
}

} // namespace testsupport
