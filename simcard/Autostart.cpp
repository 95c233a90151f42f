#include "Autostart.h"

#include "platform/win/paths.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace simcard {

namespace fs = std::filesystem;

namespace {

// Characters that make an Exec argument need quotes, and those that need a backslash inside.
constexpr const char* Reserved = " \t\"'\\><~|&;$*?#()`";
constexpr const char* EscapedInQuotes = "\"`$\\";

fs::path AutostartFolder() {
    const std::string folder = win::AutostartDir();
    if (folder.empty())
        throw std::runtime_error("neither XDG_CONFIG_HOME nor HOME names a folder");
    return folder;
}

std::string Checked(const std::string& argument) {
    std::string exec = ExecArgument(argument);
    if (exec.empty())
        throw std::runtime_error("cannot name \"" + argument + "\" in an autostart entry");
    return exec;
}

} // namespace

std::string ExecArgument(const std::string& argument) {
    std::string quoted;
    for (char c : argument) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return {};
        if (std::string_view(EscapedInQuotes).find(c) != std::string_view::npos)
            quoted += '\\';
        quoted += c;
    }
    if (argument.empty() || argument.find_first_of(Reserved) != std::string::npos)
        quoted = '"' + quoted + '"';
    // The entry's string escape (a backslash is written twice) comes on top of the quoting; a
    // percent sign would start a field code.
    std::string value;
    for (char c : quoted)
        value += c == '\\' ? "\\\\" : c == '%' ? "%%" : std::string(1, c);
    return value;
}

std::string WriteAutostartEntry(const std::string& manager, const std::string& windowsDir) {
    std::string exec = Checked(manager);
    if (!windowsDir.empty())
        exec = "env " + Checked("VEXLOR_WINDOWS=" + windowsDir) + " " + exec;
    const fs::path folder = AutostartFolder();
    fs::create_directories(folder);
    const fs::path entry = folder / "vexl95.desktop";
    // TryExec: once the manager is gone (its package removed), the entry starts nothing.
    std::string tryExec;
    for (char c : manager)
        tryExec += c == '\\' ? std::string("\\\\") : std::string(1, c);
    std::ofstream out(entry, std::ios::trunc);
    out << "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Vexlor Manager\n"
           "Comment=Einstellungen für Vexlor\n"
           "TryExec="
        << tryExec
        << "\n"
           "Exec="
        << exec
        << "\n"
           "Icon=vexl95\n"
           "Terminal=false\n"
           "StartupNotify=false\n"
           "X-GNOME-Autostart-enabled=true\n";
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + entry.string());
    return entry.string();
}

} // namespace simcard
