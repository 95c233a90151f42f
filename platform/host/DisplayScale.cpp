/*
 * Chooses a whole-number display scale from two environment variables and the X resource database.
 * ReadDisplayScale gathers these inputs and ChooseDisplayScale applies them in order:
 * VEXLOR_SCALE, then GDK_SCALE, then Xft.dpi.
 */
#include "DisplayScale.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <regex>

namespace host {

namespace {

constexpr int MaxScale = 3;

// A whole number from 1 to MaxScale, or 0.
int ScaleValue(const char* text) {
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Trailing characters or values out of range give 0, so "2x" and "4" both count as unset.
    return *end == '\0' && value >= 1 && value <= MaxScale ? int(value) : 0;
}

} // namespace

int ChooseDisplayScale(const char* vexlorScale, const char* gdkScale,
                       const std::string& resources) {
    if (const int scale = ScaleValue(vexlorScale))
        return scale;
    // A GDK_SCALE of 1 is passed over, so the dpi setting can still raise the scale.
    if (const int scale = ScaleValue(gdkScale); scale >= 2)
        return scale;
    std::smatch m;
    static const std::regex dpi(R"((?:^|\n)Xft\.dpi:\s*([0-9]+(?:\.[0-9]*)?))");
    if (std::regex_search(resources, m, dpi)) {
        const double value = std::strtod(m[1].str().c_str(), nullptr);
        // For example, Xft.dpi 192 gives 2, 240 gives 3 and 96 gives 1.
        return value >= 240 ? 3 : value >= 144 ? 2 : 1;
    }
    return 1;
}

int ReadDisplayScale() {
    std::string resources;
    const char* vexlor = std::getenv("VEXLOR_SCALE");
    const char* gdk = std::getenv("GDK_SCALE");
    // The display is opened only when neither variable decides, using the same tests as
    // ChooseDisplayScale, so the result is unchanged.
    if (!ScaleValue(vexlor) && ScaleValue(gdk) < 2 && std::getenv("DISPLAY")) {
        if (Display* display = XOpenDisplay(nullptr)) {
            if (const char* text = XResourceManagerString(display))
                resources = text;
            XCloseDisplay(display);
        }
    }
    return ChooseDisplayScale(vexlor, gdk, resources);
}

} // namespace host
