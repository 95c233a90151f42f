// The class library's fonts, colours and alignments in the painter's terms. Header only: the
// controls' own paint code, the form painter and the hosts use it.
#pragma once

#include "Graphics.h"
#include "Types.h"

#include "platform/paint/canvas.h"
#include "platform/paint/style.h"

namespace vcl {

// A negative height is the character height in pixels; a positive one the cell height, of
// which the character takes about 87 % (13 cell pixels for 11 character pixels).
inline int CharacterHeight(int libraryHeight) {
    return libraryHeight < 0 ? -libraryHeight : (libraryHeight * 87 + 50) / 100;
}

inline paint::TFontSpec ToPaint(const TFont& font) {
    paint::TFontSpec face;
    face.Name = font.Name();
    face.Height = CharacterHeight(font.Height());
    face.Style =
        std::uint8_t(font.Style() & 0x0F); // the bits agree: bold, italic, underline, strike
    return face;
}

inline paint::TColor32 ToPaint(TColor color) {
    return paint::TClassicStyle::Instance().Color(static_cast<std::uint32_t>(color));
}

inline paint::TAlign ToPaint(TAlignment a) {
    switch (a) {
    case TAlignment::taRightJustify:
        return paint::TAlign::Right;
    case TAlignment::taCenter:
        return paint::TAlign::Center;
    case TAlignment::taLeftJustify:
        break;
    }
    return paint::TAlign::Left;
}

} // namespace vcl
