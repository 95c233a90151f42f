/*
 * Builds one test's world in a temporary folder: a WINDOWS directory where vexlor-sim installs the
 * simulated cards, a home folder, and the files the tests read back. Runs of vexl95 go through the
 * process helpers, with an environment that points at these folders, a scenario file and the
 * headless host. Knobs and the manager's ini file are plain files under WINDOWS, so tests can read
 * or change them between runs.
 */
#include "ManagerFixture.h"

#include "ProgramRun.h"

#include "platform/win/profile.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ProgramEnvironment;
using testsupport::ReadFile;
using testsupport::RunBuiltProgram;

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Searching again from one past each match counts overlapping matches, so "aa" in "aaa" counts
    // 2.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// FBase can be set from FTemp because FTemp is declared first in the class.
TManagerFixture::TManagerFixture(int cards) : FTemp("vexl95-e2e"), FBase(FTemp.Path()) {
    FWindows = FBase / "WINDOWS";
    FHome = FBase / "home";
    fs::create_directories(FHome);
    const int code =
        RunBuiltProgram("vexlor-sim", {"install", "--cards", std::to_string(cards)},
                        ProgramEnvironment(FWindows, FHome), FHome, FBase / "install.txt");
    // The install's output file goes into the message, so a failing install shows why.
    if (code != 0)
        throw std::runtime_error("vexlor-sim install failed: " + ReadFile(FBase / "install.txt"));
    // A full path, so Trace() reads the same file the card writes.
    SetKnob("Trace", "File", (FWindows / "SYSTEM" / "trace.txt").string());
}

void TManagerFixture::SetKnob(const std::string& section, const std::string& key,
                              const std::string& value) {
    const std::string knobs = (FWindows / "SYSTEM" / "vexlsim.ini").string();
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

TManagerFixture::TRunResult TManagerFixture::Run(const std::vector<std::string>& scenario,
                                                 const std::vector<std::string>& arguments) const {
    // Each run overwrites the previous run's scenario, transcript and errors files, so a result
    // must be read before the next Run.
    const fs::path scenarioFile = FBase / "scenario.txt";
    testsupport::WriteLines(scenarioFile, scenario);
    const fs::path transcriptFile = FBase / "transcript.txt";
    const fs::path errorsFile = FBase / "errors.txt";
    TRunResult result;
    result.ExitCode = RunBuiltProgram(
        "vexl95", arguments,
        ProgramEnvironment(FWindows, FHome,
                           {"VEXLOR_HOST=headless", "VEXLOR_SCENARIO=" + scenarioFile.string()}),
        FHome, transcriptFile, errorsFile);
    result.Transcript = ReadFile(transcriptFile);
    result.Errors = ReadFile(errorsFile);
    return result;
}
