/*
 * Implements TFolderLock with an exclusive flock on an open descriptor of the folder. The
 * constructor takes the lock and blocks until it gets it; if it cannot, the descriptor is closed
 * and Held() reports false. Closing the descriptor in the destructor is what releases the lock,
 * and RemoveLeftTemporaries does its work only while the lock is held.
 */
#include "platform/win/internal.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace win::detail {

TFolderLock::TFolderLock(const std::string& hostFolder)
    : FFd(::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (FFd < 0)
        return;
    int result = 0;
    do {
        result = ::flock(FFd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(FFd);
        FFd = -1;
    }
}

TFolderLock::~TFolderLock() {
    if (FFd >= 0)
        ::close(FFd);
}

void TFolderLock::RemoveLeftTemporaries(const std::string& file) const {
    if (!Held())
        return;
    namespace fs = std::filesystem;
    const fs::path path(file);
    // For "/w/win.ini" the prefix is "win.ini.", so "win.ini.a1B2c3" is removed while
    // "win.ini.bak" (three characters) and "win.ini" itself are kept.
    const std::string prefix = path.filename().string() + ".";
    std::error_code error;
    // The error_code overloads end the loop quietly on a missing folder or a failed entry instead
    // of throwing.
    for (const auto& entry : fs::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        const bool temporary =
            name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                        [](unsigned char c) { return std::isalnum(c) != 0; });
        if (temporary && entry.is_regular_file(error))
            fs::remove(entry.path(), error);
    }
}

} // namespace win::detail
