// The subcommands of vexlctl. Each takes the arguments after its name and returns the exit code:
// 0 done, 1 the driver refused or failed (or a file could not be used), 2 bad usage.
#pragma once

#include "platform/cli/StandardOptions.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vexlctl {

class TCardMeter;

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
int ServeCommand(const TArguments& arguments);

// What the commands read and change, for the remote-control server: each raises EUsage for bad
// input and another exception (EDriverFailed, ...) when the driver refuses or fails.

// The document "show --json" prints: the settings of every card.
std::string StateDocument();
// Does what "set ARGUMENTS" does (all or nothing), without printing.
void ApplySettings(const TArguments& arguments);
// The number of installed cards; raises EDriverFailed when there is none.
int InstalledCards();
// The document "meter --once --json" prints for what the meters read last.
std::string MeterDocument(std::span<const std::unique_ptr<TCardMeter>> meters);

// The program's name, usage and help text, for --help and --version.
extern const cli::TProgramInfo ProgramInfo;

// The help text of a subcommand, or nullptr for an unknown one.
const char* HelpText(const std::string& command);

} // namespace vexlctl
