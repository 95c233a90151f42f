/*
 * Opens, closes and messages wave handles that are opened with the "CTRL" format rather than used
 * for audio. OpenControlHandles walks a card and channel range and maps each pair to an index of
 * the card device table through DeviceAt. It opens the device found there with OpenControlHandle,
 * which turns any open error into EAbort. The handles go into a span the caller owns;
 * CloseControlHandles later walks that span to close and clear them, and SendInMessage and
 * SendOutMessage send driver messages on its entries.
 */
#include "ControlHandles.h"

#include "AbortException.h"
#include "CardDiscovery.h"

#include <stdexcept>

namespace driverlink {

// The average byte rate 176400 is 44100 samples times the block align of 4. The last field, cbSize
// 4, makes the driver read the four Extra bytes that follow the header.
const TControlFormat ControlFormat = {
    {win::WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 4},
    {'C', 'T', 'R', 'L'},
};

namespace {

win::HANDLE OpenControlHandle(win::HWND callbackWindow, bool output, win::UINT device) {
    const auto callback = reinterpret_cast<win::DWORD_PTR>(callbackWindow);
    // Without a window the callback value is the null pointer cast, and CALLBACK_NULL makes the
    // API ignore it.
    const win::DWORD flags = callbackWindow != nullptr ? win::CALLBACK_WINDOW : win::CALLBACK_NULL;
    const win::WAVEFORMATEX* format = &ControlFormat.Header;
    win::MMRESULT result;
    win::HANDLE handle = nullptr;
    if (output) {
        win::HWAVEOUT out = nullptr;
        result = win::waveOutOpen(&out, device, format, callback, 0, flags);
        handle = out;
    } else {
        win::HWAVEIN in = nullptr;
        result = win::waveInOpen(&in, device, format, callback, 0, flags);
        handle = in;
    }
    if (result != win::MMSYSERR_NOERROR) {
        throw EAbort();
    }
    return handle;
}

win::UINT DeviceAt(bool output, int index) {
    // An index outside the table gives NoDevice, so the caller treats it like an empty table
    // entry.
    if (index < 0 || index >= DeviceTableSize) {
        return NoDevice;
    }
    const CardDeviceTable& table = Cards();
    return output ? table.OutputDevices[index] : table.InputDevices[index];
}

} // namespace

void OpenControlHandles(win::HWND callbackWindow, int kind, bool output,
                        std::span<win::HANDLE> handles, int firstCard, int lastCard,
                        int firstChannel, int lastChannel) {
    if (kind < DeviceKindAnalog || kind > DeviceKindAdat) {
        throw EAbort();
    }
    std::size_t i = 0;
    for (int card = firstCard; card <= lastCard; ++card) {
        for (int channel = firstChannel; channel <= lastChannel; ++channel) {
            // Two channels share a device. For kind 1 with channels 0 to 3 on card 1, the indexes
            // are SlotsPerCard + 1 twice, then SlotsPerCard + 2 twice.
            const win::UINT device = DeviceAt(output, SlotsPerCard * card + kind + channel / 2);
            // The size check comes before the device check, so an array that is too small throws
            // length_error even where the slot is empty.
            if (i >= handles.size()) {
                throw std::length_error("OpenControlHandles: the handle array is too small");
            }
            if (device == NoDevice) {
                throw EAbort();
            }
            handles[i] = OpenControlHandle(callbackWindow, output, device);
            // i counts only successful opens, so after a throw the entries below i hold the open
            // handles.
            ++i;
        }
    }
}

void CloseControlHandles(bool output, std::span<win::HANDLE> handles) {
    for (win::HANDLE& handle : handles) {
        if (handle == nullptr) {
            continue;
        }
        const win::MMRESULT result = output ? win::waveOutClose(static_cast<win::HWAVEOUT>(handle))
                                            : win::waveInClose(static_cast<win::HWAVEIN>(handle));
        // A failed close leaves the handle in place, so a later call can try it again.
        if (result == win::MMSYSERR_NOERROR) {
            handle = nullptr;
        }
    }
}

win::MMRESULT SendInMessage(win::HANDLE handle, win::UINT msg, win::DWORD dw1) {
    return win::waveInMessage(static_cast<win::HWAVEIN>(handle), msg, dw1, 0);
}

win::MMRESULT SendOutMessage(win::HANDLE handle, win::UINT msg, win::DWORD dw1) {
    return win::waveOutMessage(static_cast<win::HWAVEOUT>(handle), msg, dw1, 0);
}

} // namespace driverlink
