// Writes the manager's icon, drawn by the manager's own code, as the PNG files of an icon theme:
//
//   vexl95-icons FOLDER
//
// writes FOLDER/NxN/apps/vexl95.png for each size the desktops ask for.
#include "MixerIcon.h"

#include "platform/paint/png.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

paint::TPixmap ToPixmap(const win::ICONIMAGE& icon) {
    paint::TPixmap pixmap(icon.Width, icon.Height);
    std::copy(icon.Pixels.begin(), icon.Pixels.end(), pixmap.Data());
    return pixmap;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexl95-icons FOLDER\n");
        return 2;
    }
    for (int size : Sizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
        std::filesystem::create_directories(folder);
        if (!paint::WritePngWithAlpha((folder / "vexl95.png").string(),
                                      ToPixmap(MixerIconImage(size)))) {
            std::fprintf(stderr, "vexl95-icons: cannot write %s\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
