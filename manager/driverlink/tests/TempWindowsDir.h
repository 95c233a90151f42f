// A fresh emulated Windows directory for one test, named to the stand-in through VEXLOR_WINDOWS.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace driverlink::test {

namespace fs = std::filesystem;

// VEXLOR_BIN_DIR from the environment takes precedence over the compiled-in default.
inline fs::path BinDir() {
    const char* dir = std::getenv("VEXLOR_BIN_DIR");
    return dir != nullptr ? dir : VEXLOR_BIN_DIR;
}

class TTempWindowsDir {
public:
    // mkdtemp replaces the X characters with a unique suffix. setenv overwrites VEXLOR_WINDOWS, so
    // each instance points at its own folder.
    TTempWindowsDir() {
        char pattern[] = "/tmp/vexlor-link-XXXXXX";
        FRoot = ::mkdtemp(pattern);
        fs::create_directories(FRoot / "SYSTEM");
        ::setenv("VEXLOR_WINDOWS", FRoot.c_str(), 1);
    }
    ~TTempWindowsDir() {
        // Removal uses an error_code, so the destructor does not throw when removal fails.
        std::error_code ignored;
        fs::remove_all(FRoot, ignored);
    }
    // Two copies would remove the same folder twice.
    TTempWindowsDir(const TTempWindowsDir&) = delete;
    TTempWindowsDir& operator=(const TTempWindowsDir&) = delete;

    const fs::path& Root() const { return FRoot; }

    // Copies a built program into the Windows directory under `name`.
    void PlaceProgram(const std::string& program, const std::string& name) const {
        // overwrite_existing lets a test place the same name again.
        fs::copy_file(BinDir() / program, FRoot / name, fs::copy_options::overwrite_existing);
    }

    std::string ReadFile(const std::string& relative) const {
        // Binary mode keeps CRLF line ends as the file holds them.
        std::ifstream in(FRoot / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path FRoot;
};

} // namespace driverlink::test
