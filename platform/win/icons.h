// Icons: an RGBA image held behind an HICON.
//
// Programs name their icons as resources; the stand-in's resources are images registered by
// name (a program registers its icons at start), plus the system's standard application icon.
#pragma once

#include "wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win {

// Pixels 0xAARRGGBB, rows top to bottom; alpha 0 is transparent.
struct ICONIMAGE {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// The standard application icon, as MAKEINTRESOURCE(32512).
inline const LPCSTR IDI_APPLICATION = reinterpret_cast<LPCSTR>(std::uintptr_t{32512});

// Makes a resource icon known by name (names compare without regard to case). Registering a
// name again replaces the image for later loads.
void RegisterIconResource(const std::string& name, ICONIMAGE image);

// Loads a registered icon (or IDI_APPLICATION with a null instance) as a new handle; nullptr
// when there is no such resource.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// Makes a handle for an image.
HICON CreateIconFromImage(const ICONIMAGE& image);
// Frees the handle; FALSE for a handle that does not exist.
BOOL DestroyIcon(HICON icon);
// The image behind a live handle, or nullptr.
const ICONIMAGE* GetIconImage(HICON icon);
// Live icon handles (for tests that check nothing is leaked).
int LiveIconCount();

} // namespace win
