#include "platform/win/internal.h"

#include <cerrno>
#include <fcntl.h>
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

} // namespace win::detail
