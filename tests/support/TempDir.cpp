/*
 * Creates and removes per-test folders. TTempDir makes a unique folder with mkdtemp and deletes it
 * recursively when destroyed, first giving back owner rights so that read-only subfolders can be
 * emptied. TTempWindowsDir adds a SYSTEM folder and points VEXLOR_WINDOWS at the folder for its
 * lifetime, then puts back any earlier value.
 */
#include "TempDir.h"

#include "ProgramRun.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Gives the owner every right on the folders below `folder`, so that they can be emptied.
void MakeRemovable(const fs::path& folder) {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            MakeRemovable(entry.path());
}

} // namespace

TTempDir::TTempDir(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so afterwards the string holds the created folder's
    // name.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder " + pattern);
    FPath = pattern;
}

TTempDir::~TTempDir() {
    MakeRemovable(FPath);
    std::error_code ignored;
    // Errors are ignored so the destructor does not throw.
    fs::remove_all(FPath, ignored);
}

TTempWindowsDir::TTempWindowsDir(const std::string& prefix) : FDir(prefix) {
    fs::create_directory(Root() / "SYSTEM");
    if (const char* old = std::getenv("VEXLOR_WINDOWS"))
        FOld = old;
    ::setenv("VEXLOR_WINDOWS", Root().c_str(), 1);
}

TTempWindowsDir::~TTempWindowsDir() {
    if (FOld)
        ::setenv("VEXLOR_WINDOWS", FOld->c_str(), 1);
    else
        ::unsetenv("VEXLOR_WINDOWS");
}

void TTempWindowsDir::Write(const std::string& relative, const std::string& text) const {
    std::ofstream(Root() / relative, std::ios::binary) << text;
}

std::string TTempWindowsDir::Read(const std::string& relative) const {
    return ReadFile(Root() / relative);
}

void TTempWindowsDir::PlaceProgram(const std::string& program, const std::string& name) const {
    fs::copy_file(fs::path(BinDir()) / program, Root() / name,
                  fs::copy_options::overwrite_existing);
}

} // namespace testsupport
