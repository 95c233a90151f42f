// Which desktop autostart entries the uninstaller takes for the manager's, and where it looks.
#include "uninstaller/autostart.h"

#include "platform/win/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The temporary folder serves as the Windows directory because it exists, which SameFolder needs.
// The same folder with a trailing '/' still counts as a match.
TEST(Autostart, ExecValuesThatStartTheManager) {
    const fs::path windows = fs::temp_directory_path();
    const std::string windowsArg = "VEXLOR_WINDOWS=" + windows.string();
    const struct {
        std::string Exec;
        bool StartsManager;
    } cases[] = {
        {"vexl95", true},
        {"/usr/bin/vexl95", true},
        {"vexl95 %U", true},
        {"env \"" + windowsArg + "\" /usr/local/bin/vexl95", true},
        {"env " + windowsArg + "/ LANG=C vexl95", true},
        {"env -u DISPLAY vexl95", true},
        // Quoted, with the Exec key's escapes and the string escapes on top.
        {"\"/opt/my apps/vexl95\"", true},
        {"\"/opt/a \\\\\"b\\\\\"/vexl95\"", true},
        {"/opt/my\\sapps/vexl95", false}, // \s is a space: two arguments
        {"env VEXLOR_WINDOWS=/elsewhere/WINDOWS vexl95", false},
        {"vexl95-helper", false},
        {"/usr/bin/vexl95/other", false},
        {"xterm -e vexl95", false},
        {"env " + windowsArg, false},
        {"\"vexl95", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecStartsManager(c.Exec, windows), c.StartsManager) << c.Exec;
}

TEST(Autostart, ExecArgumentsAreUnquoted) {
    EXPECT_EQ(ExecArguments(R"(env "A=x y" "q\\"uote" b\\c   last)"),
              (std::vector<std::string>{"env", "A=x y", "q\"uote", "b\\c", "last"}));
    EXPECT_EQ(ExecArguments("\"open"), std::nullopt);
}

TEST(Autostart, TheFolderIsTheConfigHomesOrTheHomesConfig) {
    // A pointer from getenv may not survive a later setenv, so the values are copied before the
    // cases change them and restored at the end.
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string config = savedConfig ? savedConfig : "";
    const std::string home = savedHome ? savedHome : "";
    const struct {
        const char* ConfigHome; // nullptr: not set
        const char* Home;
        const char* Folder;
    } cases[] = {
        {"/c", "/h", "/c/autostart"},
        {nullptr, "/h", "/h/.config/autostart"},
        {"relative", "/h", "/h/.config/autostart"},
        {nullptr, nullptr, ""},
    };
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config. With neither variable set,
    // the folder is empty, and DeleteManagerAutostartEntries then returns without doing anything.
    for (const auto& c : cases) {
        c.ConfigHome ? ::setenv("XDG_CONFIG_HOME", c.ConfigHome, 1) : ::unsetenv("XDG_CONFIG_HOME");
        c.Home ? ::setenv("HOME", c.Home, 1) : ::unsetenv("HOME");
        EXPECT_EQ(fs::path(win::AutostartDir()), fs::path(c.Folder))
            << (c.ConfigHome ? c.ConfigHome : "-");
    }
    savedConfig ? ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
