// The manager's icon: a small mixing desk with three faders and a level meter, drawn in code at
// the size asked for (16 and 32 pixels are the sizes in use), and the about box's logo.
#pragma once

#include "platform/vcl/Graphics.h"
#include "platform/win/icons.h"

// The icon resource name the program loads its icon by.
inline constexpr const char* MixerIconResource = "MIXERICON";

win::ICONIMAGE MixerIconImage(int size);
// Makes the icon known as the program's resource "MIXERICON" (the 32-pixel image).
void RegisterMixerIcon();

// The maker's logo of the about box: a wave over a bar, in the box's 119 × 33 pixels.
vcl::TBitmapData MakerLogo(int width, int height);
