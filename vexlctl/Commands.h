// The subcommands of vexlctl. Each takes the arguments after its name and returns the exit code:
// 0 done, 1 the driver refused or failed (or a file could not be used), 2 bad usage.
#pragma once

#include "platform/cli/StandardOptions.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vexlctl {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Bad usage: the message says what is wrong; the command names the help to point to.
class EUsage : public std::runtime_error {
public:
    explicit EUsage(const std::string& message, std::string command = "")
        : std::runtime_error(message), FCommand(std::move(command)) {}
    const std::string& Command() const { return FCommand; }

private:
    std::string FCommand;
};

using TArguments = std::vector<std::string>;

int ListCommand(const TArguments& arguments);
int ShowCommand(const TArguments& arguments);
int SetCommand(const TArguments& arguments);
int MeterCommand(const TArguments& arguments);
int PresetCommand(const TArguments& arguments);

// The program's name, usage and help text, for --help and --version.
extern const cli::TProgramInfo ProgramInfo;

// The help text of a subcommand, or nullptr for an unknown one.
const char* HelpText(const std::string& command);

} // namespace vexlctl
