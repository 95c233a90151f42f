// Fresh folders for one test: a plain temporary folder, and an emulated Windows directory that
// the Windows stand-in uses (VEXLOR_WINDOWS) while the object lives.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// A new, empty folder below the system's temporary folder, named `prefix` and a random tail.
// It goes with everything in it when the object goes, also what the test made read-only.
class TTempDir {
public:
    explicit TTempDir(const std::string& prefix = "vexlor");
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

// A temporary Windows directory with its SYSTEM folder; VEXLOR_WINDOWS names it until the object
// goes, then has its earlier value again.
class TTempWindowsDir {
public:
    explicit TTempWindowsDir(const std::string& prefix = "vexlor-win");
    ~TTempWindowsDir();
    TTempWindowsDir(const TTempWindowsDir&) = delete;
    TTempWindowsDir& operator=(const TTempWindowsDir&) = delete;

    const std::filesystem::path& Root() const { return FDir.Path(); }

    // Writes or reads a file given by its path inside the Windows directory.
    void Write(const std::string& relative, const std::string& text) const;
    std::string Read(const std::string& relative) const;
    // Copies a built program into the Windows directory under `name`.
    void PlaceProgram(const std::string& program, const std::string& name) const;

private:
    TTempDir FDir;
    std::optional<std::string> FOld;
};

} // namespace testsupport
