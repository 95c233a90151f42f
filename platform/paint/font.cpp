#include "font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace paint {

namespace {

const char* const LiberationSans[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"};
const char* const LiberationSansBold[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"};
const char* const SansSerifBitmap[] = {"/usr/share/wine/fonts/sserife.fon",
                                       "/usr/share/fonts/wine/sserife.fon"};
const char* const DejaVuSans[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

template <std::size_t N> std::string FirstExisting(const char* const (&paths)[N]) {
    for (const char* p : paths)
        if (std::filesystem::exists(p))
            return p;
    return {};
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

bool IsBitmapFace(const std::string& file) {
    return file.ends_with(".fon");
}

// Bitmap faces hold one strike per face index; the cell of MS Sans Serif is 13/11 of the
// character height (8 pt: 11 pixels of character height, 13 of cell).
_TTF_Font* OpenBestStrike(const std::string& file, int height) {
    TTF_Font* first = TTF_OpenFontIndex(file.c_str(), height, 0);
    if (!first)
        return nullptr;
    const int want = (height * 13 + 5) / 11;
    TTF_Font* best = first;
    const long faces = TTF_FontFaces(first);
    for (long i = 1; i < faces; ++i) {
        TTF_Font* f = TTF_OpenFontIndex(file.c_str(), height, i);
        if (!f)
            continue;
        if (std::abs(TTF_FontHeight(f) - want) < std::abs(TTF_FontHeight(best) - want)) {
            TTF_CloseFont(best);
            best = f;
        } else {
            TTF_CloseFont(f);
        }
    }
    return best;
}

bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80         ? 0
                      : (c >> 5) == 6  ? 1
                      : (c >> 4) == 14 ? 2
                      : (c >> 3) == 30 ? 3
                                       : -1;
        if (n < 0 || (n > 0 && i + std::size_t(n) >= s.size()))
            return false;
        for (int k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + std::size_t(k)]) >> 6) != 2)
                return false;
        i += std::size_t(n) + 1;
    }
    return true;
}

} // namespace

std::string ToUtf8(std::string_view text) {
    if (ValidUtf8(text))
        return std::string(text);
    std::string out;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TFontCache::TFontCache() {
    FReady = TTF_WasInit() > 0 || TTF_Init() == 0;
}

TFontCache::~TFontCache() {
    for (auto& [key, font] : FFonts)
        if (font)
            TTF_CloseFont(font);
}

TFontCache& TFontCache::Instance() {
    static TFontCache cache;
    return cache;
}

std::string TFontCache::FaceFile(const TFontSpec& font) const {
    const bool bold = font.Has(TFontStyle::Bold);
    if (SameName(font.Name, "Symbol")) {
        if (auto f = FirstExisting(DejaVuSans); !f.empty())
            return f;
    }
    if (SameName(font.Name, "MS Sans Serif")) {
        if (auto f = FirstExisting(SansSerifBitmap); !f.empty())
            return f;
    }
    return bold ? FirstExisting(LiberationSansBold) : FirstExisting(LiberationSans);
}

_TTF_Font* TFontCache::Open(const TFontSpec& font) {
    const int height = std::max(font.Height, 1);
    const std::string file = FaceFile(font);
    const auto key = std::make_tuple(file, height, int(font.Style));
    if (auto it = FFonts.find(key); it != FFonts.end())
        return it->second;
    TTF_Font* f = nullptr;
    if (FReady && !file.empty())
        f = IsBitmapFace(file) ? OpenBestStrike(file, height) : TTF_OpenFont(file.c_str(), height);
    if (f) {
        int style = TTF_STYLE_NORMAL;
        // A bitmap face has no bold strike: the engine thickens it. The TrueType faces have
        // real bold files, chosen in FaceFile.
        if (font.Has(TFontStyle::Bold) && IsBitmapFace(file))
            style |= TTF_STYLE_BOLD;
        if (font.Has(TFontStyle::Italic))
            style |= TTF_STYLE_ITALIC;
        if (font.Has(TFontStyle::Underline))
            style |= TTF_STYLE_UNDERLINE;
        if (font.Has(TFontStyle::StrikeOut))
            style |= TTF_STYLE_STRIKETHROUGH;
        TTF_SetFontStyle(f, style);
        TTF_SetFontHinting(f, TTF_HINTING_MONO);
    }
    FFonts[key] = f;
    return f;
}

TPoint TFontCache::TextExtent(const TFontSpec& font, std::string_view text) {
    TTF_Font* f = Open(font);
    if (!f)
        return {0, 0};
    int w = 0;
    int h = TTF_FontHeight(f);
    if (!text.empty())
        TTF_SizeUTF8(f, ToUtf8(text).c_str(), &w, &h);
    return {w, h};
}

int TFontCache::LineHeight(const TFontSpec& font) {
    TTF_Font* f = Open(font);
    return f ? TTF_FontHeight(f) : 0;
}

int TFontCache::Ascent(const TFontSpec& font) {
    TTF_Font* f = Open(font);
    return f ? TTF_FontAscent(f) : 0;
}

void TFontCache::TextOut(TCanvas& canvas, int x, int y, const TFontSpec& font,
                         std::string_view text, TColor32 color) {
    TTF_Font* f = Open(font);
    if (!f || text.empty())
        return;
    // Solid rendering gives an 8-bit surface where index 0 is the background: pixel-exact,
    // unsmoothed glyphs as on the classic screen.
    SDL_Surface* s = TTF_RenderUTF8_Solid(f, ToUtf8(text).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s)
        return;
    canvas.DrawMask(x, y, static_cast<const std::uint8_t*>(s->pixels), s->w, s->h, s->pitch, color);
    SDL_FreeSurface(s);
}

} // namespace paint
