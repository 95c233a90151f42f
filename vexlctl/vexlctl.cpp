// vexlctl: the card's mixer from the command line. Reads and sets each card's settings through
// the driver link, meters its devices and keeps named presets.
#include "Commands.h"

#include "platform/win/wave.h"

#include <cstdio>
#include <exception>
#include <map>

using namespace vexlctl;

namespace {

// Looks up the first argument in the table and passes the rest to that command's function, whose
// result becomes the exit code. A missing or unknown command throws EUsage.
int Run(const TArguments& arguments) {
    using TCommand = int (*)(const TArguments&);
    static const std::map<std::string, TCommand> commands{
        {"list", ListCommand},   {"show", ShowCommand},     {"set", SetCommand},
        {"meter", MeterCommand}, {"preset", PresetCommand}, {"serve", ServeCommand}};
    if (arguments.empty())
        throw EUsage("a command is missing");
    const auto command = commands.find(arguments[0]);
    if (command == commands.end())
        throw EUsage("unknown command \"" + arguments[0] + "\"");
    return command->second(TArguments(arguments.begin() + 1, arguments.end()));
}

} // namespace

int main(int argc, char** argv) {
    // When the standard option handling returns a code, the program ends at once, before any
    // command runs and before the wave drivers are unloaded.
    if (auto code = cli::AnswerStandardOption(argc, argv, ProgramInfo))
        return *code;
    int code = ExitFailed;
    try {
        code = Run(TArguments(argv + 1, argv + argc));
    } catch (const EUsage& usage) {
        // The hint names the command when EUsage carries one: an error from set suggests "vexlctl
        // set --help", and an error with no command suggests "vexlctl --help".
        const std::string help = usage.Command().empty() ? "" : " " + usage.Command();
        std::fprintf(stderr, "vexlctl: %s\nTry \"vexlctl%s --help\".\n", usage.what(),
                     help.c_str());
        code = ExitUsage;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vexlctl: %s\n", failure.what());
        code = ExitFailed;
    }
    // Reached after success and after either caught failure, so the wave drivers are unloaded on
    // each of those paths.
    win::UnloadWaveDrivers();
    return code;
}
