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

bool WritePng(const std::string& file, const TPixmap& image) {
    if (image.Width() <= 0 || image.Height() <= 0)
        return false;
    std::vector<unsigned char> rgb;
    rgb.reserve(std::size_t(image.Width()) * std::size_t(image.Height()) * 3);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const TColor32 p = image.At(x, y);
            rgb.push_back(static_cast<unsigned char>(p >> 16));
            rgb.push_back(static_cast<unsigned char>(p >> 8));
            rgb.push_back(static_cast<unsigned char>(p));
        }
    }
    return stbi_write_png(file.c_str(), image.Width(), image.Height(), 3, rgb.data(),
                          image.Width() * 3) != 0;
}

} // namespace paint
