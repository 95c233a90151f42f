// What the packaging tests share: shell scripts run with what they wrote and how they ended,
// and the .deb built from the build folder.
#pragma once

#include <filesystem>
#include <string>

namespace packagetest {

struct TShellRun {
    int ExitCode = -1;
    std::string Output; // standard output and standard error
};

// Runs a shell script; its exit code and everything it wrote.
TShellRun Shell(const std::string& script);

// `text` as one word of a shell script.
std::string Quote(const std::string& text);

// Builds the .deb of the build folder into `folder` with cpack. Its path, or an empty path with
// cpack's output in `log`.
std::filesystem::path BuildPackage(const std::filesystem::path& folder, std::string& log);

} // namespace packagetest
