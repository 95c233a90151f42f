// The simulated card installed in a fresh Windows directory (the manager's fixture), for running
// the real vexlctl: its exit code, standard output and standard error, and the presets folder.
#pragma once

#include "ManagerFixture.h"

#include <filesystem>
#include <string>
#include <vector>

class TVexlctlFixture : public TManagerFixture {
public:
    using TManagerFixture::TManagerFixture;

    // Removes the card's trace, so that Trace() holds what follows.
    void ClearTrace() const;

    struct TResult {
        int ExitCode = -1;
        std::string Output;
        std::string Errors;
    };
    // Runs vexlctl with the arguments and the fixture's home; `settings` are further environment
    // entries ("XDG_CONFIG_HOME=...").
    TResult RunVexlctl(const std::vector<std::string>& arguments,
                       const std::vector<std::string>& settings = {}) const;

    // The default presets folder of the fixture's home.
    std::filesystem::path PresetFolder() const;
};
