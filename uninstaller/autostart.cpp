/*
 * Finds and deletes the user's autostart desktop entries that run the manager.
 * DeleteManagerAutostartEntries walks the autostart folder, and ExecValue pulls the raw Exec value
 * from each .desktop file. ExecStartsManager splits that value with ExecArguments (string escapes
 * first, then the Exec quoting) and decides from the program name and any VEXLOR_WINDOWS setting
 * passed through env whether the entry belongs to this installation. Files are deleted only after
 * the folder has been read in full.
 */
#include "autostart.h"

#include "platform/win/paths.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Manager = "vexl95";
// Matched only as the prefix of an env argument; whatever follows the equals sign is taken as the
// Windows folder.
constexpr std::string_view WindowsVariable = "VEXLOR_WINDOWS=";

// The escapes of a desktop entry's string values: \s, \n, \t, \r and \\.
std::string Unescaped(const std::string& value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (const char c = value[++i]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        default:
            text += c;
            break;
        }
    }
    return text;
}

// The value of the Exec key in the [Desktop Entry] group; empty when there is none.
std::string ExecValue(const fs::path& entry) {
    std::ifstream in(entry);
    bool inEntryGroup = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '[') {
            inEntryGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inEntryGroup || equals == std::string::npos)
            continue;
        // The key ends at the last non-blank before '=', so "Exec = a" matches while "ExecPath=a"
        // or "Exec[de]=a" do not. The first Exec line of the group wins; its leading blanks are
        // dropped and its escapes are left for ExecArguments.
        const auto keyEnd = line.find_last_not_of(" \t", equals - 1);
        if (keyEnd == std::string::npos || line.compare(0, keyEnd + 1, "Exec") != 0)
            continue;
        const auto valueStart = line.find_first_not_of(" \t", equals + 1);
        return valueStart == std::string::npos ? std::string() : line.substr(valueStart);
    }
    return {};
}

// Also false when either path is missing or cannot be compared, because the error code is
// swallowed.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

} // namespace

// Blanks outside quotes separate arguments, and a run of them counts as one. A quote opens even in
// mid-argument, and inside quotes a backslash takes the next character. For example, a "b c"d
// gives a and b cd.
std::optional<std::vector<std::string>> ExecArguments(const std::string& value) {
    const std::string text = Unescaped(value);
    std::vector<std::string> arguments;
    std::string argument;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < text.size())
                argument += text[++i];
            else
                argument += c;
        } else if (c == ' ' || c == '\t') {
            // The flag, not the text's emptiness, decides whether to push, so "" yields one empty
            // argument.
            if (inArgument)
                arguments.push_back(argument);
            argument.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == '"')
                quoted = true;
            else
                argument += c;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments.push_back(argument);
    return arguments;
}

bool ExecStartsManager(const std::string& value, const fs::path& windowsDir) {
    const auto arguments = ExecArguments(value);
    if (!arguments || arguments->empty())
        return false;
    std::size_t program = 0;
    std::string windows;
    if (fs::path((*arguments)[0]).filename() == "env") {
        // env's settings (NAME=VALUE) and options come before the program it runs; -u NAME and
        // -C FOLDER take the next argument.
        for (program = 1; program < arguments->size(); ++program) {
            const std::string& argument = (*arguments)[program];
            if (argument.rfind(WindowsVariable, 0) == 0)
                windows = argument.substr(WindowsVariable.size());
            else if (argument == "-u" || argument == "-C")
                ++program;
            else if (argument.find('=') == std::string::npos && argument.rfind('-', 0) != 0)
                break;
        }
        // When -u or -C is the last argument, the skip steps past the end, so the index is clamped
        // before it is used.
        program = std::min(program, arguments->size());
    }
    // An env with only settings, such as env A=1, reaches the end and finds no program.
    if (program == arguments->size() || fs::path((*arguments)[program]).filename() != Manager)
        return false;
    // Without a VEXLOR_WINDOWS setting, any vexl95 entry counts as this installation's.
    return windows.empty() || SameFolder(windows, windowsDir);
}

void DeleteManagerAutostartEntries(const fs::path& windowsDir) {
    const fs::path folder = win::AutostartDir();
    if (folder.empty())
        return;
    std::error_code ec;
    std::vector<fs::path> entries;
    // An unreadable folder or an iteration error ends the walk with what was found so far. Nothing
    // is removed while the directory is still being read.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError; // an entry that cannot be looked at is not one of ours
        if (it->path().extension() == ".desktop" && it->is_regular_file(entryError) &&
            ExecStartsManager(ExecValue(it->path()), windowsDir))
            entries.push_back(it->path());
    }
    // Each failed removal is ignored; ec is simply overwritten.
    for (const auto& entry : entries)
        fs::remove(entry, ec);
}
