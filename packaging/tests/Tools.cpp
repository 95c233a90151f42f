/*
 * Runs shell scripts through popen with their standard error merged into the captured output,
 * quotes words for such scripts, and builds the project's .deb with cpack. BuildPackage uses Shell
 * and Quote for both cpack and dpkg, then accepts the package only if cpack succeeded and the
 * expected file name exists.
 */
#include "Tools.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace packagetest {

TShellRun Shell(const std::string& script) {
    TShellRun run;
    // The leading exec 2>&1 sends the shell's standard error into the pipe for the whole script,
    // so Output holds both streams in the order they were written.
    FILE* pipe = ::popen(("exec 2>&1\n" + script).c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.Output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // A script ended by a signal gives -1, the same value a failed popen leaves.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::filesystem::path BuildPackage(const std::filesystem::path& folder, std::string& log) {
    const TShellRun pack = Shell("cpack -G DEB -B " + Quote(folder.string()) + " --config " +
                                 Quote(VEXLOR_BUILD_DIR "/CPackConfig.cmake"));
    log = pack.Output;
    std::string arch = Shell("dpkg --print-architecture").Output;
    // Keeps only the first line: "amd64\n" becomes "amd64", the form used in the file name.
    arch = arch.substr(0, arch.find('\n'));
    const auto deb = folder / ("vexlor_" VEXLOR_VERSION "_" + arch + ".deb");
    return pack.ExitCode == 0 && std::filesystem::exists(deb) ? deb : std::filesystem::path();
}

} // namespace packagetest
