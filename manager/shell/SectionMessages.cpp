#include "SectionMessages.h"

#include <exception>

// Sent, not posted: the windows are closed before the switch goes on, and a failure reaches the
// switch as if it had closed them itself.
void TellExcludedFamily(win::HWND mixer, TWindowFamily excluded) {
    if (!mixer)
        return;
    std::exception_ptr failure;
    win::SendMessageA(mixer, WM_EXCLUDE_FAMILY, static_cast<win::WPARAM>(excluded),
                      reinterpret_cast<win::LPARAM>(&failure));
    if (failure)
        std::rethrow_exception(failure);
}
