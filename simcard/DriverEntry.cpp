// The exported entry points of Vexlor.DRV.
//
// Only C crosses the module's boundary: the module carries its own copy of the C++ runtime
// (simcard/CMakeLists.txt), whose exceptions the loading program's runtime cannot catch. A
// message that fails with an exception is answered as a failed message; a configuration command
// that does ends its process, as an uncaught exception does.
#include "ConfigCommand.h"
#include "SimDriver.h"

#include "platform/win/wave.h"

#include <new>
#include <type_traits>

#define VEXLOR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

win::DWORD Message(bool output, win::UINT deviceId, win::UINT msg, win::DWORD_PTR user,
                   win::DWORD_PTR p1, win::DWORD_PTR p2) noexcept {
    try {
        return simcard::TSimDriver::Instance().Message(output, deviceId, msg, user, p1, p2);
    } catch (const std::bad_alloc&) {
        return win::MMSYSERR_NOMEM;
    } catch (...) {
        return win::MMSYSERR_ERROR;
    }
}

} // namespace

VEXLOR_EXPORT win::DWORD widMessage(win::UINT deviceId, win::UINT msg, win::DWORD_PTR user,
                                    win::DWORD_PTR p1, win::DWORD_PTR p2) noexcept {
    return Message(false, deviceId, msg, user, p1, p2);
}

VEXLOR_EXPORT win::DWORD wodMessage(win::UINT deviceId, win::UINT msg, win::DWORD_PTR user,
                                    win::DWORD_PTR p1, win::DWORD_PTR p2) noexcept {
    return Message(true, deviceId, msg, user, p1, p2);
}

// Run as "rundll.exe Vexlor.DRV,DriverConfig <command> $<data> #<flag>".
VEXLOR_EXPORT void DriverConfig(win::HWND, win::HINSTANCE, char* commandLine, int) noexcept {
    simcard::RunConfigCommand(commandLine != nullptr ? commandLine : "");
}

static_assert(std::is_convertible_v<decltype(&widMessage), win::DRIVERMESSAGEPROC>);
static_assert(std::is_convertible_v<decltype(&wodMessage), win::DRIVERMESSAGEPROC>);
