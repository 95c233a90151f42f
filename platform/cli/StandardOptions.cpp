/*
 * Answers --help and --version before a program's own argument handling, and finds the running
 * program's folder through the /proc link to its executable.
 */
#include "StandardOptions.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace cli {

std::optional<int> AnswerStandardOption(int argc, const char* const* argv,
                                        const TProgramInfo& info) {
    if (argc < 2)
        return std::nullopt;
    const std::string_view option = argv[1];
    if (option == "--version") {
        std::printf("%s (Vexlor) %s\n", info.Name, VEXLOR_VERSION);
    } else if (option == "--help") {
        std::printf("usage: %s\n\n%s", info.Usage, info.Details);
    } else {
        return std::nullopt;
    }
    // A failed flush, such as a closed standard output, turns the answer into exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

std::string ProgramFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

} // namespace cli
