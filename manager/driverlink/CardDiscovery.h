// Finding the cards' wave devices among all wave devices of the system.
//
// Every card offers six waveIn and six waveOut devices of manufacturer 190, told apart by product
// id; the device name tells the card (by its numeral "I" to "IV") or, for the ADAT pairs, the
// channel pair (channels counted across cards from 1).
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <string>

namespace driverlink {

constexpr int MaxCards = 4;
constexpr int SlotsPerCard = 6; // 0 analog, 1 digital, 2..5 the ADAT pairs 1-2 .. 7-8
constexpr int DeviceTableSize = MaxCards * SlotsPerCard;

// The device ids in the table start out as NoDevice: id 0 is a valid device.
constexpr win::UINT NoDevice = 0xFFFFFFFF;

extern const std::array<const char*, MaxCards> CardNumerals; // "I", "II", "III", "IV"

// The devices of every card and slot (card c, slot s at index 6c + s) and what was found.
struct CardDeviceTable {
    std::array<win::UINT, DeviceTableSize> InputDevices{};
    std::array<win::UINT, DeviceTableSize> OutputDevices{};
    int InputsFound = 0;
    int OutputsFound = 0;
    int CardCount = 0;
    std::array<win::DWORD, MaxCards> CardDevnodes{}; // 0 when not read
    bool DriverAvailable = false;

    CardDeviceTable() {
        InputDevices.fill(NoDevice);
        OutputDevices.fill(NoDevice);
    }
};

// The program's table, filled by DiscoverCards.
CardDeviceTable& Cards();

// Fills Cards() from the wave devices and reads each card's devnode from the driver. Raises
// EConvertError for an ADAT device whose name has no channel pair.
void DiscoverCards();

// The card a device name ends in (its numeral, "" counting as "I"), or -1.
int CardFromDeviceName(const std::string& name);

// The card and, in `pair`, the ADAT pair (0..3) of an ADAT device name ending in "N-M". Raises
// EConvertError when the name has no "-", no integer follows it or M is no pair's last channel
// (an even number from 2).
int DevNameChannelPairToCardId(const std::string& name, int channelsPerCard, int& pair);

} // namespace driverlink
