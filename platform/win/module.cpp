#include "platform/win/module.h"

#include "platform/win/paths.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

TDriverModule::TDriverModule(const std::string& fileName) {
    std::string path = HostPath(SystemDir() + "\\" + fileName);
    struct stat info {};
    if (fileName.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        FError = "module not found: " + fileName;
        return;
    }
    FPath = path;
    // The lock marks the file in use; it is taken before loading so that no deletion can slip in
    // between. O_CLOEXEC keeps it out of programs this process starts.
    FLockFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (FLockFd < 0 || ::flock(FLockFd, LOCK_SH) != 0) {
        FError = "cannot lock " + path;
        return;
    }
    FLibrary = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (FLibrary == nullptr) {
        const char* reason = ::dlerror();
        FError = reason != nullptr ? reason : "cannot load " + path;
    }
}

TDriverModule::~TDriverModule() {
    if (FLibrary != nullptr)
        ::dlclose(FLibrary);
    if (FLockFd >= 0)
        ::close(FLockFd); // releases the lock
}

void* TDriverModule::Symbol(const char* name) const {
    return FLibrary != nullptr ? ::dlsym(FLibrary, name) : nullptr;
}

} // namespace win
