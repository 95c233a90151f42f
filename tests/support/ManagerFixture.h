// A fresh Windows directory with the simulated card installed, for running the real vexl95
// headless with a scenario: knobs to change what the card answers, the card's trace, and the
// manager's ini file.
#pragma once

#include "TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

// How often `part` occurs in `text` (a transcript's lines of one kind).
std::size_t Occurrences(const std::string& text, const std::string& part);

class TManagerFixture {
public:
    // Installs the simulated card with `cards` cards (vexlor-sim install) in a temporary folder,
    // beside an empty home folder; the card traces every message into SYSTEM\trace.txt.
    explicit TManagerFixture(int cards = 2);
    TManagerFixture(const TManagerFixture&) = delete;
    TManagerFixture& operator=(const TManagerFixture&) = delete;

    // Sets a knob of SYSTEM\vexlsim.ini.
    void SetKnob(const std::string& section, const std::string& key, const std::string& value);

    // The manager's ini file ("" when there is none).
    std::string IniText() const;
    bool IniExists() const;
    void WriteIni(const std::string& text);
    // The card's trace so far.
    std::string Trace() const;

    struct TRunResult {
        std::string Transcript;
        std::string Errors; // what it wrote to standard error (a file: no terminal)
        int ExitCode = -1;
    };
    // Runs vexl95 headless with the scenario lines (and the arguments), with the home folder as
    // its home, data folder and working directory.
    TRunResult Run(const std::vector<std::string>& scenario,
                   const std::vector<std::string>& arguments = {}) const;

    const std::filesystem::path& WindowsDir() const { return FWindows; }
    const std::filesystem::path& Home() const { return FHome; }

private:
    testsupport::TTempDir FTemp;
    std::filesystem::path FBase;
    std::filesystem::path FWindows;
    std::filesystem::path FHome;
};
