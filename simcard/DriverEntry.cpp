// The exported entry points of Vexlor.DRV.
#include "ConfigCommand.h"
#include "SimDriver.h"

#include "platform/win/wave.h"

#define VEXLOR_EXPORT extern "C" __attribute__((visibility("default")))

VEXLOR_EXPORT win::DWORD widMessage(win::UINT deviceId, win::UINT msg, win::DWORD_PTR user,
                                    win::DWORD_PTR p1, win::DWORD_PTR p2) {
    return simcard::TSimDriver::Instance().Message(false, deviceId, msg, user, p1, p2);
}

VEXLOR_EXPORT win::DWORD wodMessage(win::UINT deviceId, win::UINT msg, win::DWORD_PTR user,
                                    win::DWORD_PTR p1, win::DWORD_PTR p2) {
    return simcard::TSimDriver::Instance().Message(true, deviceId, msg, user, p1, p2);
}

// Run as "rundll.exe Vexlor.DRV,DriverConfig <command> $<data> #<flag>".
VEXLOR_EXPORT void DriverConfig(win::HWND, win::HINSTANCE, char* commandLine, int) {
    simcard::RunConfigCommand(commandLine != nullptr ? commandLine : "");
}

#include <type_traits>
static_assert(std::is_same_v<decltype(&widMessage), win::DRIVERMESSAGEPROC>);
static_assert(std::is_same_v<decltype(&wodMessage), win::DRIVERMESSAGEPROC>);
