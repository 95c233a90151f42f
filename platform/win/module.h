// A module loaded from the system directory: the wave API's drivers, and the modules whose entry
// points the rundll stand-in calls. A unit of its own, so that rundll links nothing else of the
// stand-in (a configuration command starts it each time).
#pragma once

#include <string>

namespace win {

// A module loaded from the system directory and locked in use for as long as this object lives.
class TDriverModule {
public:
    // Finds `fileName` in the system directory without regard to case.
    explicit TDriverModule(const std::string& fileName);
    ~TDriverModule();
    TDriverModule(const TDriverModule&) = delete;
    TDriverModule& operator=(const TDriverModule&) = delete;

    bool Found() const { return !FPath.empty(); }
    bool Loaded() const { return FLibrary != nullptr; }
    const std::string& Path() const { return FPath; }
    const std::string& Error() const { return FError; }
    // The exported symbol, or nullptr.
    void* Symbol(const char* name) const;

private:
    std::string FPath;
    std::string FError;
    int FLockFd = -1;
    void* FLibrary = nullptr;
};

} // namespace win
