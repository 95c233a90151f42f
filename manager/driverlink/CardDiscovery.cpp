#include "CardDiscovery.h"

#include "AbortException.h"
#include "ControlHandles.h"
#include "DriverMessages.h"
#include "SharedBuffer16.h"

#include "platform/win/numbers.h"
#include "platform/win/wave.h"

#include <cstring>
#include <string>
#include <string_view>

namespace driverlink {

const std::array<const char*, MaxCards> CardNumerals = {"I", "II", "III", "IV"};

namespace {

// The integer of `text`; EConvertError "'abc' is not a valid integer value" for text that is
// no integer.
int StrToInt(const std::string& text) {
    int value = 0;
    if (!win::ParseInteger(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

constexpr win::WORD VexlorManufacturer = 190;
constexpr int DevicesPerCard = 2 * SlotsPerCard;
constexpr int AdatChannelsPerCard = 8;

// The product ids of a card's analog, digital and ADAT devices on one side.
struct TProducts {
    win::WORD Analog;
    win::WORD Digital;
    win::WORD Adat;
};
constexpr TProducts InputProducts = {8, 10, 12};
constexpr TProducts OutputProducts = {7, 9, 11};

std::string DeviceName(const char (&name)[win::MAXPNAMELEN]) {
    return std::string(name, strnlen(name, win::MAXPNAMELEN));
}

// The table index of a card's device, or a negative or too large value for a device that is
// not one of the card's.
int DeviceIndex(win::WORD product, const std::string& name, const TProducts& products) {
    if (product == products.Analog) {
        return SlotsPerCard * CardFromDeviceName(name);
    }
    if (product == products.Digital) {
        return SlotsPerCard * CardFromDeviceName(name) + 1;
    }
    if (product == products.Adat) {
        int pair = 0;
        const int card = DevNameChannelPairToCardId(name, AdatChannelsPerCard, pair);
        return SlotsPerCard * card + 2 + pair;
    }
    return -1;
}

// Records the card's devices of one side, in device id order; a later device with the same index
// replaces the earlier one and is counted again. Devices whose capabilities cannot be read are
// skipped.
template <typename TCaps>
void FindDevices(win::UINT count, win::MMRESULT (*getCaps)(win::UINT_PTR, TCaps*, win::UINT),
                 const TProducts& products, std::array<win::UINT, DeviceTableSize>& devices,
                 int& found) {
    for (win::UINT id = 0; id < count; ++id) {
        TCaps caps{};
        if (getCaps(id, &caps, sizeof caps) != win::MMSYSERR_NOERROR ||
            caps.wMid != VexlorManufacturer) {
            continue;
        }
        const int index = DeviceIndex(caps.wPid, DeviceName(caps.szPname), products);
        if (index >= 0 && index < DeviceTableSize) {
            devices[index] = id;
            ++found;
        }
    }
}

// Asks the driver for every card's devnode on a control handle of the card's analog output.
// A failed open ends the step; the cards not read keep devnode 0.
void ReadDevnodes(CardDeviceTable& table) {
    const TScopedShared16 block(RecordSize, true);
    if (!block.Valid()) {
        return;
    }
    std::uint8_t* devnode = block.Buffer().Bytes();
    try {
        for (int card = 0; card < table.CardCount; ++card) {
            win::HANDLE handle[1] = {nullptr};
            OpenControlHandles(nullptr, DeviceKindAnalog, true, handle, card, card, 0, 0);
            // A refused message must not hand on the previous card's devnode.
            PutU32(devnode, 0);
            SendOutMessage(handle[0], OUTMSG_GET_DEVNODE, block.Buffer().Address16);
            table.CardDevnodes[card] = GetU32(devnode);
            CloseControlHandles(true, handle);
        }
    } catch (const EAbort&) {
    }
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
    FindDevices(win::waveInGetNumDevs(), win::waveInGetDevCapsA, InputProducts, table.InputDevices,
                table.InputsFound);
    FindDevices(win::waveOutGetNumDevs(), win::waveOutGetDevCapsA, OutputProducts,
                table.OutputDevices, table.OutputsFound);
    table.CardCount = (table.InputsFound + table.OutputsFound) / DevicesPerCard;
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
    const int channel = StrToInt(name.substr(separator + 1));
    // A pair ends on its even channel, counted from 1: anything else would land on another
    // slot of the card (0 on the digital one) or outside the number range.
    if (channel < 2 || channel % 2 != 0) {
        throw EConvertError("DevNameChannelPairToCardId: " + std::to_string(channel) +
                            " ends no channel pair.");
    }
    pair = ((channel - 2) % channelsPerCard) / 2;
    return (channel - 2) / channelsPerCard;
}

} // namespace driverlink
