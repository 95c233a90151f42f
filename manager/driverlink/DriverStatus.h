// The driver's status codes and the message boxes that report them.
//
// The driver reports its state as signed 32-bit codes: 1 ready, 0 no report, negative values
// for failures. Each failure code has a German text, a caption and an icon; the text is shaped
// by the code's form (plain, naming a card, naming a device, or filled with a device and two
// sample rates). Texts and captions are shown in the interface language (language/Language.h).
#pragma once

#include "DriverConfig.h"

#include <cstdint>
#include <optional>
#include <string>

namespace driverlink {

// The device-open details that a status report may name. Nothing in the manager has them, so
// every report is made without; they serve the device-open failures of the same code set.
struct DeviceOpenInfo {
    std::string DeviceName;
    std::uint32_t RequestedRate = 0; // Hz
    std::uint32_t ClockRate = 0;     // Hz, the rate of the connected clock generator
};

// Text, caption and icon style (MB_ICONERROR or MB_ICONINFORMATION) of one message box.
struct ShowMessageRequest {
    std::string Text;
    std::string Caption;
    win::UINT Icon = 0;
};

// The message for a status code; none for 1, 0 and -50, which show nothing. `card` is the card
// number that card messages print: 1 to 4 for a card, 0 for the driver as a whole.
std::optional<ShowMessageRequest>
StatusMessage(int card, std::int32_t status,
              const std::optional<DeviceOpenInfo>& info = std::nullopt);

// Shows the status code's message in a modal box with the single OK button and no owner.
// Returns whether a box was shown.
bool ReportDriverStatus(int card, std::int32_t status,
                        const std::optional<DeviceOpenInfo>& info = std::nullopt);

// The startup report of a `getstates` answer: the overall code, then every card's code up to the
// first card without a report; a failure reported both overall and for card 1 is shown once.
void ReportStartupState(const DriverStatusRecord& record);

} // namespace driverlink
