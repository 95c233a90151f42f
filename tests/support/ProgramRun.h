// Running the project's real programs from tests: each on its own emulated Windows directory and
// home folder, headless with a scenario, its transcript caught from standard output.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

std::string ReadFile(const std::filesystem::path& path);

// Writes the lines to a file, each ended by a line feed.
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The folder of the built programs.
std::string BinDir();

// The test's environment without anything that names a Windows directory, a home, a display or
// a host; then the Windows directory, the home (also the data folder) and `settings`.
std::vector<std::string> ProgramEnvironment(const std::filesystem::path& windows,
                                            const std::filesystem::path& home,
                                            const std::vector<std::string>& settings = {});

// Runs the built program `name` in `directory` with its standard output going to `output` (and
// its standard error to `errors` when given); its exit code, or -1 when it was killed or did not
// end within a minute.
int RunBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment,
                    const std::filesystem::path& directory, const std::filesystem::path& output,
                    const std::filesystem::path& errors = {});

// The same started in the background: the program's process id.
pid_t StartBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment,
                        const std::filesystem::path& directory, const std::filesystem::path& output,
                        const std::filesystem::path& errors = {});
// Waits for a started program: its exit code, or -1 when it was killed or did not end within a
// minute (it is killed then).
int WaitForProgram(pid_t pid);

// Whether the transcript holds the lines in this order (each line's start is compared).
::testing::AssertionResult InOrder(const std::string& transcript,
                                   const std::vector<std::string>& lines);

} // namespace testsupport
