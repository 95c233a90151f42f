// Integer text as the programs of this platform read it from names, fields and ini files: an
// optional sign, then decimal digits, or hexadecimal ones after "$" or "0x" taken as a 32-bit
// pattern ("$FFFFFFFF" is -1). Leading blanks are skipped; anything else (trailing blanks
// included) makes the text no integer.
#pragma once

#include <string_view>

namespace win {

// False (value unchanged) when the text is no integer or out of the int range.
bool ParseInteger(std::string_view text, int& value);

} // namespace win
