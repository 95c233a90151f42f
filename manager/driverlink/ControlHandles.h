// Control handles: wave handles opened with the "CTRL" format, on which the manager only sends
// private driver messages, never records or plays.
#pragma once

#include "platform/win/wave.h"

#include <cstddef>
#include <span>

namespace driverlink {

// The kinds of device a window opens; each is the slot of the kind's first device.
constexpr int DeviceKindAnalog = 0;
constexpr int DeviceKindDigital = 1;
constexpr int DeviceKindAdat = 2;

// PCM, 2 channels, 44100 Hz, 16 bits, followed by the four extra bytes "CTRL".
struct TControlFormat {
    win::WAVEFORMATEX Header;
    char Extra[4];
};
static_assert(sizeof(TControlFormat) == 22);
static_assert(offsetof(TControlFormat, Extra) == sizeof(win::WAVEFORMATEX));
extern const TControlFormat ControlFormat;

// Opens one handle per card and channel into `handles`, card after card: channel ch of card c
// opens the device of slot kind + ch / 2, so a stereo device gets two handles and an ADAT card
// eight. `callbackWindow` receives the driver's notifications (none when nullptr). Raises EAbort
// for a kind other than 0, 1 or 2 and when an open fails or finds no device; the handles opened
// before stay open and recorded. An array too small for the range is a std::length_error.
void OpenControlHandles(win::HWND callbackWindow, int kind, bool output,
                        std::span<win::HANDLE> handles, int firstCard, int lastCard,
                        int firstChannel, int lastChannel);

// Closes every handle of the array that is not nullptr; a closed entry becomes nullptr, an entry
// whose close fails keeps its value.
void CloseControlHandles(bool output, std::span<win::HANDLE> handles);

// Sends a private message (dw2 = 0) on a waveIn or waveOut control handle.
win::MMRESULT SendInMessage(win::HANDLE handle, win::UINT msg, win::DWORD dw1);
win::MMRESULT SendOutMessage(win::HANDLE handle, win::UINT msg, win::DWORD dw1);

} // namespace driverlink
