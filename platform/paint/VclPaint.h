// Conversions between the class library's values and the painter's: rectangles, fonts,
// colours and alignments. Header only, so the library's own paint code can use it as well as
// the form painter.
#pragma once

#include "paint/canvas.h"
#include "paint/style.h"
#include "vcl/Graphics.h"
#include "vcl/Types.h"

namespace paint {

inline TRect ToPaint(const vcl::TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}
inline vcl::TRect ToVcl(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// A negative height is the character height in pixels; a positive one the cell height, of
// which the character takes about 87 % (13 cell pixels for 11 character pixels).
inline int CharacterHeight(int libraryHeight) {
    return libraryHeight < 0 ? -libraryHeight : (libraryHeight * 87 + 50) / 100;
}

inline TFontSpec ToPaint(const vcl::TFont& font) {
    TFontSpec face;
    face.Name = font.Name();
    face.Height = CharacterHeight(font.Height());
    face.Style =
        std::uint8_t(font.Style() & 0x0F); // the bits agree: bold, italic, underline, strike
    return face;
}

inline TColor32 ToPaint(vcl::TColor color) {
    return TClassicStyle::Instance().Color(static_cast<std::uint32_t>(color));
}

inline TAlign ToPaint(vcl::TAlignment a) {
    switch (a) {
    case vcl::TAlignment::taRightJustify:
        return TAlign::Right;
    case vcl::TAlignment::taCenter:
        return TAlign::Center;
    case vcl::TAlignment::taLeftJustify:
        break;
    }
    return TAlign::Left;
}

} // namespace paint
