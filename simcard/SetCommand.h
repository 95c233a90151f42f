// vexlor-sim set: changes a card's state from outside while programs use the card, as another
// program (or the world at the card's digital input) would.
#pragma once

#include "CardState.h"

#include <string>
#include <vector>

namespace simcard {

// Applies the "key=value" settings to `card` (a CardIndex); an empty string on success, else
// what is wrong with the first bad setting (and `card` is left as it was).
std::string ApplySettings(TCardState& card, const std::vector<std::string>& settings);

// The keys `ApplySettings` knows, for the usage text.
std::string SettingKeys();

} // namespace simcard
