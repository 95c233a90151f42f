// Fonts and pictures as the controls hold them. Drawing them is the painter's business.
#pragma once

#include "Class.h"
#include "Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;
extern const char* const FontStyleNames[4];

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

// A control's font. Height is negative for a size in points at 96 dpi (the usual form-file
// way of writing it); Size and Height are two views of the same value.
class TFont {
public:
    std::string Name() const { return FName; }
    void SetName(const std::string& value);
    int Size() const;
    void SetSize(int points);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Charset() const { return FCharset; }
    void SetCharset(int value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value);

    void Assign(const TFont& other);
    bool operator==(const TFont& other) const;

    // Runs after every change (the owning control repaints).
    std::function<void()> OnChange;

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11; // 8 pt
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    int FCharset = 1; // DEFAULT_CHARSET
    TFontPitch FPitch = TFontPitch::fpDefault;
};

// An RGBA image (pixels 0xAARRGGBB, rows top to bottom) as an image control or an icon holds it.
struct TBitmapData {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

// The size of a text in a font (auto-sized labels). The painter installs a measurer that knows
// the real faces; without one an estimate from the font height is used.
using TTextMeasurer = std::function<TPoint(const TFont& font, std::string_view text)>;
void SetTextMeasurer(TTextMeasurer measurer);
TPoint TextExtent(const TFont& font, std::string_view text);

} // namespace vcl
