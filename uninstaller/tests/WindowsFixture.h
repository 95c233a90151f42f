// A prepared Windows directory for running the real vexlui: the driver package laid out as an
// installation leaves it, ways to change single parts of it, a picture of every file to compare
// before and after a run, and the run itself (headless, with a scenario).
#pragma once

#include "TempDir.h"

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

class TWindowsFixture {
public:
    // A fresh, empty Windows directory (with SYSTEM, INF and INF\OTHER) in a temporary folder,
    // beside an empty home folder.
    TWindowsFixture();
    TWindowsFixture(const TWindowsFixture&) = delete;
    TWindowsFixture& operator=(const TWindowsFixture&) = delete;

    // Lays out everything the uninstaller removes, together with neighbours it must leave.
    void InstallDriverPackage();

    // Paths relative to the Windows directory, with forward slashes.
    std::filesystem::path Path(const std::string& relative) const;
    void Put(const std::string& relative, const std::string& text);
    void PutLines(const std::string& relative, const std::vector<std::string>& lines);
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    void MakeReadOnly(const std::string& relative);
    void MakeUnreadable(const std::string& relative);

    // Every file and folder below the Windows directory with its content and permissions.
    std::map<std::string, std::string> Picture() const;
    // Whether the home folder (HOME and XDG_DATA_HOME of the run) is still empty.
    bool HomeIsEmpty() const;

    const std::filesystem::path& WindowsDir() const { return FWindows; }
    // An empty folder beside the home folder, for XDG_CONFIG_HOME.
    std::filesystem::path ConfigHome() const { return FBase / "config"; }
    const std::filesystem::path& Home() const { return FHome; }

    // Runs vexlui headless on this Windows directory with the scenario lines, with the home
    // folder as its home, data folder and working directory, and the further `settings`
    // (NAME=VALUE) in its environment.
    struct TRunResult {
        std::string Transcript;
        int ExitCode = -1;
    };
    TRunResult Run(const std::vector<std::string>& scenario,
                   const std::vector<std::string>& settings = {}) const;

private:
    testsupport::TTempDir FTemp{"vexlui-e2e"};
    std::filesystem::path FBase = FTemp.Path();
    std::filesystem::path FWindows;
    std::filesystem::path FHome;
};

// A process that holds a file in use (an advisory shared lock) until it is destroyed, as the
// wave stand-in holds a loaded driver module.
class TFileUser {
public:
    explicit TFileUser(const std::filesystem::path& path);
    ~TFileUser();
    TFileUser(const TFileUser&) = delete;
    TFileUser& operator=(const TFileUser&) = delete;

private:
    pid_t FPid = -1;
};
