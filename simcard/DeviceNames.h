// The wave devices one card offers: six on each side, told apart by product id, named the way
// the driver names them (analog and digital devices end in the card's numeral, card 0's in a
// blank; ADAT pairs end in their channel numbers counted across cards).
#pragma once

#include <cstdint>
#include <string>

namespace simcard {

constexpr std::uint16_t ManufacturerId = 190;

std::uint16_t ProductId(bool output, int slot);
std::string DeviceName(bool output, int card, int slot);

} // namespace simcard
