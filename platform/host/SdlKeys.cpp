/*
 * Translates SDL key codes and modifier bits into the class library's virtual keys and shift
 * flags. VirtualKey covers only main and keypad Enter, Esc, Tab, Space and the four arrows, and
 * returns nothing for any other key.
 */
#include "SdlKeys.h"

#include "platform/vcl/Types.h"

#include <SDL2/SDL.h>

namespace host {

std::optional<win::WORD> VirtualKey(int sdlKey) {
    switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return vcl::VK_RETURN;
    case SDLK_ESCAPE:
        return vcl::VK_ESCAPE;
    case SDLK_TAB:
        return vcl::VK_TAB;
    case SDLK_SPACE:
        return vcl::VK_SPACE;
    case SDLK_LEFT:
        return vcl::VK_LEFT;
    case SDLK_RIGHT:
        return vcl::VK_RIGHT;
    case SDLK_UP:
        return vcl::VK_UP;
    case SDLK_DOWN:
        return vcl::VK_DOWN;
    default:
        return std::nullopt;
    }
}

unsigned ShiftState(unsigned sdlMod) {
    unsigned shift = 0;
    // Each SDL modifier group covers both its left and right key, so left Shift with right Ctrl
    // gives ssShift | ssCtrl.
    if (sdlMod & KMOD_SHIFT)
        shift |= vcl::ssShift;
    if (sdlMod & KMOD_CTRL)
        shift |= vcl::ssCtrl;
    if (sdlMod & KMOD_ALT)
        shift |= vcl::ssAlt;
    return shift;
}

} // namespace host
