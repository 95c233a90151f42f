// Writing a canvas or image to a PNG file (screenshots).
#pragma once

#include "canvas.h"

#include <string>

namespace paint {

// Writes the pixmap as an 8-bit RGB PNG (alpha dropped: windows are opaque). False on failure.
bool WritePng(const std::string& file, const TPixmap& image);
// Writes the pixmap as an 8-bit RGBA PNG, transparent pixels kept (icons). False on failure.
bool WritePngWithAlpha(const std::string& file, const TPixmap& image);

} // namespace paint
