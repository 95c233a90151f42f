// Text: turns a TFontSpec into a face and draws crisp, unsmoothed text onto a canvas.
//
// "Arial" is Liberation Sans (same metrics), "MS Sans Serif" is the bitmap face sserife.fon
// when it is installed (else Liberation Sans), "Symbol" is DejaVu Sans; other names fall back
// to Liberation Sans. Heights are pixels of the character height, as the class library's
// negative font heights are.
#pragma once

#include "canvas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace paint {

class TFontCache {
public:
    TFontCache();
    ~TFontCache();
    TFontCache(const TFontCache&) = delete;
    TFontCache& operator=(const TFontCache&) = delete;

    // The one cache of the process (UI thread only).
    static TFontCache& Instance();

    // Size of the text's box: width of the advance, height of the font's line.
    TPoint TextExtent(const TFontSpec& font, std::string_view text);
    // Draws text with its box's top-left corner at (x, y).
    void TextOut(TCanvas& canvas, int x, int y, const TFontSpec& font, std::string_view text,
                 TColor32 color);
    int LineHeight(const TFontSpec& font);
    int Ascent(const TFontSpec& font);

    // Where the faces come from; tests use it to know which face they got.
    std::string FaceFile(const TFontSpec& font) const;

private:
    _TTF_Font* Open(const TFontSpec& font);

    std::map<std::tuple<std::string, int, int>, _TTF_Font*> FFonts;
    bool FReady = false;
};

// The class library stores text as the programs' 8-bit code page (Windows-1252 / Latin-1) or as
// UTF-8; the font engine wants UTF-8. Valid UTF-8 passes unchanged.
std::string ToUtf8(std::string_view text);

} // namespace paint
