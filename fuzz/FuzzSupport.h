// What the fuzz targets share: a Windows directory of their own for the file readers, and a
// check that ends the run on a broken promise.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// A fresh Windows directory for this process, used by every input; removed at exit.
inline const std::filesystem::path& WindowsDir() {
    static const std::filesystem::path dir = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("vexlor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        ::setenv("VEXLOR_WINDOWS", path.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(WindowsDir()); });
        return path;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view data) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Ends the run (a finding) when a promise of the code under test is broken.
inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
