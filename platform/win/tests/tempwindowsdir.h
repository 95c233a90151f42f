// A fresh emulated Windows directory (with its SYSTEM folder) for one test; VEXLOR_WINDOWS
// points to it while the object lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// The constructor saves the old VEXLOR_WINDOWS, then points it at the new directory; the
// destructor puts the old value back, or removes the variable if it had none, and then deletes the
// tree.
class TTempWindowsDir {
public:
    TTempWindowsDir() {
        // mkdtemp swaps the trailing XXXXXX for a unique suffix in place, so the pattern has to be
        // a writable array.
        char pattern[] = "/tmp/vexlor-win-XXXXXX";
        FRoot = ::mkdtemp(pattern);
        std::filesystem::create_directory(FRoot / "SYSTEM");
        const char* old = std::getenv("VEXLOR_WINDOWS");
        FOld = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("VEXLOR_WINDOWS", FRoot.c_str(), 1);
    }
    ~TTempWindowsDir() {
        if (FOld)
            ::setenv("VEXLOR_WINDOWS", FOld->c_str(), 1);
        else
            ::unsetenv("VEXLOR_WINDOWS");
        std::error_code ec;
        // Owner permissions are added back first, so entries a test made unreadable or unwritable
        // can still be listed and removed; errors go into ec, so the destructor never throws.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(FRoot, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(FRoot, ec);
    }
    // A copy would restore the variable and delete the directory a second time.
    TTempWindowsDir(const TTempWindowsDir&) = delete;
    TTempWindowsDir& operator=(const TTempWindowsDir&) = delete;

    const std::filesystem::path& Root() const { return FRoot; }

    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(FRoot / relative, std::ios::binary) << text;
    }
    // A file that is missing reads as an empty string.
    std::string Read(const std::string& relative) const {
        std::ifstream in(FRoot / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path FRoot;
    std::optional<std::string> FOld;
};
