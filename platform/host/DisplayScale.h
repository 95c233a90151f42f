// The whole-number factor by which the SDL host enlarges everything it shows on a screen of
// high pixel density: windows, the tray icon and message boxes are drawn at their own size and
// shown with every pixel repeated (nearest neighbour, so the classic look stays sharp). Sizes,
// places and mouse positions stay logical (unscaled) everywhere else.
#pragma once

#include <string>

namespace host {

// From VEXLOR_SCALE (1 to 3), else GDK_SCALE (2 or 3), else the X resources' Xft.dpi (144 and
// more: 2, 240 and more: 3); 1 when none of these says otherwise. `resources` is the text of
// the X resource database; null values stand for unset variables.
int ChooseDisplayScale(const char* vexlorScale, const char* gdkScale, const std::string& resources);

// The scale for the display the program runs on (reads the environment and, on X, the
// resources of DISPLAY).
int ReadDisplayScale();

} // namespace host
