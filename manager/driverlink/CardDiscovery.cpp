#include "CardDiscovery.h"

#include "AbortException.h"
#include "ControlHandles.h"
#include "DriverMessages.h"
#include "SharedBuffer16.h"

#include "vcl/IniFiles.h"
#include "win/wave.h"

#include <cstring>
#include <string_view>

namespace driverlink {

const std::array<const char*, MaxCards> CardNumerals = {"I", "II", "III", "IV"};

namespace {

constexpr win::WORD VexlorManufacturer = 190;
// Product ids of the devices of a card.
constexpr win::WORD AnalogOut = 7;
constexpr win::WORD AnalogIn = 8;
constexpr win::WORD DigitalOut = 9;
constexpr win::WORD DigitalIn = 10;
constexpr win::WORD AdatOut = 11;
constexpr win::WORD AdatIn = 12;
constexpr int AdatChannelsPerCard = 8;

std::string DeviceName(const char (&name)[win::MAXPNAMELEN]) {
    return std::string(name, strnlen(name, win::MAXPNAMELEN));
}

// The table index of a card's device, or a negative or too large value for a device that is
// not one of the card's.
int DeviceIndex(win::WORD product, const std::string& name, win::WORD analog, win::WORD digital,
                win::WORD adat) {
    if (product == analog) {
        return SlotsPerCard * CardFromDeviceName(name);
    }
    if (product == digital) {
        return SlotsPerCard * CardFromDeviceName(name) + 1;
    }
    if (product == adat) {
        int pair = 0;
        const int card = DevNameChannelPairToCardId(name, AdatChannelsPerCard, pair);
        return SlotsPerCard * card + 2 + pair;
    }
    return -1;
}

void Record(std::array<win::UINT, DeviceTableSize>& devices, int& found, int index,
            win::UINT device) {
    if (index >= 0 && index < DeviceTableSize) {
        devices[index] = device;
        ++found;
    }
}

void FindInputDevices(CardDeviceTable& table) {
    const win::UINT count = win::waveInGetNumDevs();
    for (win::UINT id = 0; id < count; ++id) {
        win::WAVEINCAPSA caps{};
        if (win::waveInGetDevCapsA(id, &caps, sizeof caps) != win::MMSYSERR_NOERROR ||
            caps.wMid != VexlorManufacturer) {
            continue;
        }
        Record(table.InputDevices, table.InputsFound,
               DeviceIndex(caps.wPid, DeviceName(caps.szPname), AnalogIn, DigitalIn, AdatIn), id);
    }
}

void FindOutputDevices(CardDeviceTable& table) {
    const win::UINT count = win::waveOutGetNumDevs();
    for (win::UINT id = 0; id < count; ++id) {
        win::WAVEOUTCAPSA caps{};
        if (win::waveOutGetDevCapsA(id, &caps, sizeof caps) != win::MMSYSERR_NOERROR ||
            caps.wMid != VexlorManufacturer) {
            continue;
        }
        Record(table.OutputDevices, table.OutputsFound,
               DeviceIndex(caps.wPid, DeviceName(caps.szPname), AnalogOut, DigitalOut, AdatOut),
               id);
    }
}

// Asks the driver for every card's devnode on a control handle of the card's analog output.
// A failed open ends the step; the cards not read keep devnode 0.
void ReadDevnodes(CardDeviceTable& table) {
    SharedBuffer16 buffer = AllocShared16(RecordSize, true);
    if (buffer.Address16 == 0) {
        return;
    }
    try {
        for (int card = 0; card < table.CardCount; ++card) {
            win::HANDLE handle[1] = {nullptr};
            OpenControlHandles(nullptr, DeviceKindAnalog, true, handle, card, card, 0, 0);
            // A refused message must not hand on the previous card's devnode.
            PutU32(buffer.Bytes(), 0);
            SendOutMessage(handle[0], OUTMSG_GET_DEVNODE, buffer.Address16);
            table.CardDevnodes[card] = GetU32(buffer.Bytes());
            CloseControlHandles(true, handle);
        }
    } catch (const EAbort&) {
    }
    FreeShared16(buffer);
}

} // namespace

CardDeviceTable& Cards() {
    static CardDeviceTable table;
    return table;
}

void DiscoverCards() {
    CardDeviceTable& table = Cards();
    table = CardDeviceTable();
    table.DriverAvailable = true;
    FindInputDevices(table);
    FindOutputDevices(table);
    table.CardCount = (table.InputsFound + table.OutputsFound) / 12;
    if (table.CardCount == 0) {
        table.DriverAvailable = false;
        return;
    }
    ReadDevnodes(table);
}

int CardFromDeviceName(const std::string& name) {
    // The numeral follows the last blank; without one (a blank in front counts as none) it is
    // the text after the first character.
    const std::string_view text = name;
    const std::size_t blank = text.find_last_of(' ');
    std::string_view numeral = blank != std::string_view::npos ? text.substr(blank + 1)
                                                               : text.substr(text.empty() ? 0 : 1);
    numeral = numeral.substr(0, 3);
    if (numeral.empty()) {
        numeral = "I";
    }
    for (int card = 0; card < MaxCards; ++card) {
        if (numeral == CardNumerals[card]) {
            return card;
        }
    }
    return -1;
}

int DevNameChannelPairToCardId(const std::string& name, int channelsPerCard, int& pair) {
    const std::size_t separator = name.find_last_of('-');
    if (separator == std::string::npos) {
        throw EConvertError("DevNameChannelPairToCardId: Separator not found.");
    }
    const int channel = vcl::StrToInt(name.substr(separator + 1));
    pair = ((channel - 2) % channelsPerCard) / 2;
    return (channel - 2) / channelsPerCard;
}

} // namespace driverlink
