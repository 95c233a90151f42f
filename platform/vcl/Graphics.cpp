/*
 * Keeps a font's attributes, runs OnChange only when a value really differs, and converts between
 * point size and negative pixel height at 96 dpi. Text is measured by the installed measurer, or
 * else estimated from the font height.
 */
#include "Graphics.h"

#include <algorithm>
#include <cmath>

namespace vcl {

const char* const FontStyleNames[4] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

void TFont::SetName(const std::string& value) {
    if (value != FName) {
        FName = value;
        Changed();
    }
}

// Points at 96 dpi: height = -points * 96 / 72, rounded.
int TFont::Size() const {
    // For example, a height of -11 gives 8.25, rounded to 8; a positive height gives a negative
    // size.
    return static_cast<int>(std::lround(-FHeight * 72.0 / 96.0));
}

void TFont::SetSize(int points) {
    // For example, 8 points gives 10.67, rounded to 11, so the height is -11.
    SetHeight(-static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

void TFont::SetHeight(int value) {
    if (value != FHeight) {
        FHeight = value;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles value) {
    if (value != FStyle) {
        FStyle = value;
        Changed();
    }
}

void TFont::SetColor(TColor value) {
    if (value != FColor) {
        FColor = value;
        Changed();
    }
}

void TFont::SetCharset(int value) {
    if (value != FCharset) {
        FCharset = value;
        Changed();
    }
}

void TFont::SetPitch(TFontPitch value) {
    if (value != FPitch) {
        FPitch = value;
        Changed();
    }
}

void TFont::Assign(const TFont& other) {
    // Equal fonts return early without running OnChange; otherwise all six fields are copied and
    // OnChange runs once. OnChange itself is not copied.
    if (*this == other)
        return;
    FName = other.FName;
    FHeight = other.FHeight;
    FStyle = other.FStyle;
    FColor = other.FColor;
    FCharset = other.FCharset;
    FPitch = other.FPitch;
    Changed();
}

bool TFont::operator==(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FColor == o.FColor &&
           FCharset == o.FCharset && FPitch == o.FPitch;
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

namespace {
TTextMeasurer installedMeasurer;
}

void SetTextMeasurer(TTextMeasurer measurer) {
    // An empty function brings back the estimate below.
    installedMeasurer = std::move(measurer);
}

// Without a measurer: the average width of an 8 pt sans serif face, scaled with the height.
TPoint TextExtent(const TFont& font, std::string_view text) {
    if (installedMeasurer)
        return installedMeasurer(font, text);
    // For a height of -11: height 13 and charWidth (66+5)/11 = 6, so "abc" gives {18, 13}. A
    // height of 0 still gives a width of 1 per byte. The width counts bytes, not characters.
    int height = std::abs(font.Height()) + 2;
    int charWidth = std::max(1, (std::abs(font.Height()) * 6 + 5) / 11);
    return {static_cast<int>(text.size()) * charWidth, height};
}

} // namespace vcl
