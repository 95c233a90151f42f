// Keyboard and text from SDL to the class library's terms.
#pragma once

#include "platform/win/wintypes.h"

#include <optional>

namespace host {

// The virtual key the library reacts to for an SDL key (Enter, Esc, Tab, Space, arrows), or
// nothing for keys that arrive as text.
std::optional<win::WORD> VirtualKey(int sdlKey);
// The library's shift state for SDL's modifier bits.
unsigned ShiftState(unsigned sdlMod);

} // namespace host
