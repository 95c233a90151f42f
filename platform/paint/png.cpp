/*
 * Turns a pixmap into tightly packed 8-bit samples, red, green, blue and, when asked, alpha last,
 * and has stb_image_write encode them into a PNG file. Both public functions share one writer and
 * differ only in the channel count they pass.
 */
#include "png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <vector>

namespace paint {

namespace {

// Writes 3 (RGB) or 4 (RGBA) channels.
bool Write(const std::string& file, const TPixmap& image, int channels) {
    // A pixmap with no rows or no columns is refused before any bytes are built, so it reports
    // failure instead of writing a file.
    if (image.Width() <= 0 || image.Height() <= 0)
        return false;
    std::vector<unsigned char> bytes;
    bytes.reserve(std::size_t(image.Width()) * std::size_t(image.Height()) * std::size_t(channels));
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const TColor32 p = image.At(x, y);
            // Each pixel is read as 0xAARRGGBB: for example 0xFF102030 becomes the bytes 10 20 30,
            // then FF when alpha is kept.
            bytes.push_back(static_cast<unsigned char>(p >> 16));
            bytes.push_back(static_cast<unsigned char>(p >> 8));
            bytes.push_back(static_cast<unsigned char>(p));
            if (channels == 4)
                bytes.push_back(static_cast<unsigned char>(p >> 24));
        }
    }
    // The row stride is width times channels because rows are packed with no padding.
    // stbi_write_png returns zero on failure.
    return stbi_write_png(file.c_str(), image.Width(), image.Height(), channels, bytes.data(),
                          image.Width() * channels) != 0;
}

} // namespace

bool WritePng(const std::string& file, const TPixmap& image) {
    return Write(file, image, 3);
}

bool WritePngWithAlpha(const std::string& file, const TPixmap& image) {
    return Write(file, image, 4);
}

} // namespace paint
