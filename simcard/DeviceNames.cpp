/*
 * Derives each wave device's product id and display name from its direction, card and slot.
 */
#include "DeviceNames.h"

namespace simcard {

std::uint16_t ProductId(bool output, int slot) {
    // Outputs 7, 9, 11 and inputs 8, 10, 12 for the analog, digital and ADAT devices.
    int kind = slot < 2 ? slot : 2;
    // For example, analog output (slot 0) gives 7, digital input (slot 1) gives 10, and every slot
    // from 2 up shares the ADAT ids 11 and 12.
    return static_cast<std::uint16_t>(7 + 2 * kind + (output ? 0 : 1));
}

std::string DeviceName(bool output, int card, int slot) {
    static const char* const Numerals[] = {"", "II", "III", "IV"};
    std::string direction = output ? "Out" : "In";
    if (slot == 0)
        return "Vexlor Analog " + direction + " " + Numerals[card];
    if (slot == 1)
        return "Vexlor Digital " + direction + " " + Numerals[card];
    // For example, card 1, slot 3 gives 8 + 2 + 1 = 11, so "Vexlor ADAT In 11-12".
    int first = 8 * card + 2 * (slot - 2) + 1;
    return "Vexlor ADAT " + direction + " " + std::to_string(first) + "-" +
           std::to_string(first + 1);
}

} // namespace simcard
