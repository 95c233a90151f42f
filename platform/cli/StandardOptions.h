// The two options every program of the project understands, as Linux programs do: `--help` and
// `--version` as the first argument print their text to standard output and end the program
// with exit code 0. They stand beside what the program does otherwise, which they leave alone.
#pragma once

#include <optional>
#include <string>

namespace cli {

struct TProgramInfo {
    const char* Name;    // the program's file name
    const char* Usage;   // the arguments it takes, as in "usage: vexlor-sim install [--cards N]"
    const char* Details; // what it does, its options and settings; lines ended by line feeds
};

// The exit code when the first argument is --help or --version (the text is printed then);
// nothing otherwise.
std::optional<int> AnswerStandardOption(int argc, const char* const* argv,
                                        const TProgramInfo& info);

// The folder that holds the running program, or "." when it cannot be told.
std::string ProgramFolder();

} // namespace cli
