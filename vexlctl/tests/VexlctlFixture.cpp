/*
 * Runs the built vexlctl against the fixture's Windows directory and home, captures its streams
 * through files, and locates the card's trace and the default presets folder.
 */
#include "VexlctlFixture.h"

#include "ProgramRun.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;

void TVexlctlFixture::ClearTrace() const {
    fs::remove(WindowsDir() / "SYSTEM" / "trace.txt");
}

TVexlctlFixture::TResult
TVexlctlFixture::RunVexlctl(const std::vector<std::string>& arguments,
                            const std::vector<std::string>& settings) const {
    // Both streams go to files in the home's parent and are read back after the program has
    // returned, so a result holds them as whole text.
    const fs::path base = Home().parent_path();
    TResult result;
    result.ExitCode = testsupport::RunBuiltProgram(
        "vexlctl", arguments, testsupport::ProgramEnvironment(WindowsDir(), Home(), settings),
        Home(), base / "output.txt", base / "errors.txt");
    result.Output = ReadFile(base / "output.txt");
    result.Errors = ReadFile(base / "errors.txt");
    return result;
}

fs::path TVexlctlFixture::PresetFolder() const {
    return Home() / ".config" / "vexlor" / "presets";
}
