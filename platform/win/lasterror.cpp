// The calling thread's last error code, as the Windows calls leave it.
#include "platform/win/wintypes.h"

namespace win {
namespace {
thread_local DWORD GLastError = ERROR_SUCCESS;
} // namespace

DWORD GetLastError() {
    return GLastError;
}

void SetLastError(DWORD code) {
    GLastError = code;
}

} // namespace win
