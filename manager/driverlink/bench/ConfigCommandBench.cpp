// config-command-bench [TIMES]: the wall time of one configuration command (`getstates`, run as
// the manager runs it) beside the wall time of starting and reaping /bin/true, each the mean of
// TIMES runs (default 20), in milliseconds on one line:
//   "config command: X ms; /bin/true: Y ms"
// Needs an installed simulated card (VEXLOR_WINDOWS).
#include "driverlink/DriverConfig.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

bool RunTrue() {
    char path[] = "/bin/true";
    char* argv[] = {path, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const int times = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    driverlink::DriverStatusRecord record;
    if (!driverlink::GetDriverStates(record) || record.OverallStatus != 1) {
        std::fprintf(stderr, "config-command-bench: getstates failed (is a card installed?)\n");
        return 1;
    }
    auto start = TClock::now();
    for (int i = 0; i < times; ++i)
        if (!driverlink::GetDriverStates(record))
            return 1;
    const double command = Milliseconds(TClock::now() - start) / times;
    start = TClock::now();
    for (int i = 0; i < times; ++i)
        if (!RunTrue())
            return 1;
    const double bare = Milliseconds(TClock::now() - start) / times;
    std::printf("config command: %.3f ms; /bin/true: %.3f ms\n", command, bare);
    return 0;
}
