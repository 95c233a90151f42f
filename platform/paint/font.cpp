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

// Which face files this machine has, looked up once: the paint path asks for a face on every
// text it draws.
struct TFaceFiles {
    std::string Symbol = FirstExisting(DejaVuSans);
    std::string SansSerif = FirstExisting(SansSerifBitmap);
    std::string Regular = FirstExisting(LiberationSans);
    std::string Bold = FirstExisting(LiberationSansBold);
};

const TFaceFiles& FaceFiles() {
    static const TFaceFiles files;
    return files;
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

// The Symbol face's 8-bit code page, from 0x20 on, as Unicode (0 where the code is unused).
// Programs write Symbol text as single characters of that code page ("\xEB" is the lower
// left corner of a bracket); DejaVu Sans has the glyphs under their Unicode numbers.
constexpr char32_t SymbolCodePage[224] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A,
    0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA,
    0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284,
    0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3,
    0x23A7, 0x23A8, 0x23A9, 0x23AA, 0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Symbol text arrives as code-page bytes or as their Latin-1 characters in UTF-8; either way
// each character below 0x100 is looked up in the Symbol code page.
std::string SymbolToUtf8(std::string_view text) {
    const std::string latin = ToUtf8(text);
    std::string out;
    for (std::size_t i = 0; i < latin.size(); ++i) {
        char32_t c = static_cast<unsigned char>(latin[i]);
        if ((c >> 5) == 6 && i + 1 < latin.size()) {
            c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(latin[++i]) & 0x3F);
        } else if (c >= 0x80) {
            out += latin[i]; // beyond Latin-1: passed on as it is
            continue;
        }
        const char32_t mapped = c >= 0x20 && c < 0x100 ? SymbolCodePage[c - 0x20] : c;
        AppendUtf8(out, mapped ? mapped : c);
    }
    return out;
}

// The text as the font engine must see it for this font.
std::string EngineText(const TFontSpec& font, std::string_view text) {
    return SameName(font.Name, "Symbol") ? SymbolToUtf8(text) : ToUtf8(text);
}
} // namespace

std::string ToUtf8(std::string_view text) {
    if (ValidUtf8(text))
        return std::string(text);
    std::string out;
    for (char ch : text)
        AppendUtf8(out, static_cast<unsigned char>(ch)); // Latin-1: the byte is the code point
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
    const TFaceFiles& files = FaceFiles();
    if (SameName(font.Name, "Symbol") && !files.Symbol.empty())
        return files.Symbol;
    if (SameName(font.Name, "MS Sans Serif") && !files.SansSerif.empty())
        return files.SansSerif;
    return font.Has(TFontStyle::Bold) ? files.Bold : files.Regular;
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
        TTF_SizeUTF8(f, EngineText(font, text).c_str(), &w, &h);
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
    SDL_Surface* s =
        TTF_RenderUTF8_Solid(f, EngineText(font, text).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s)
        return;
    canvas.DrawMask(x, y, static_cast<const std::uint8_t*>(s->pixels), s->w, s->h, s->pitch, color);
    SDL_FreeSurface(s);
}

} // namespace paint
