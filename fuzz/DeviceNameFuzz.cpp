// Device-name parsing: a name gives a card in range (or none), and an ADAT name a card and a pair
// of the table or a conversion error.
#include "FuzzSupport.h"

#include "driverlink/AbortException.h"
#include "driverlink/CardDiscovery.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const int card = driverlink::CardFromDeviceName(name);
    fuzz::Check(card >= -1 && card < driverlink::MaxCards, "a card numeral names a card or none");
    try {
        int pair = -1;
        const int adatCard = driverlink::DevNameChannelPairToCardId(name, 8, pair);
        fuzz::Check(adatCard >= 0 && pair >= 0 && pair < 4, "an ADAT name names a card's pair");
    } catch (const driverlink::EConvertError&) {
    }
    return 0;
}
