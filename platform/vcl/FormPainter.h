// Draws a form of the class library: its frame and title bar, then every visible control,
// back to front, clipped to the rectangles that need it.
#pragma once

#include "Types.h"

#include "platform/paint/canvas.h"
#include "platform/paint/style.h"

#include <optional>
#include <vector>

namespace vcl {

class TForm;
class TControl;

// What the host adds to what the form knows of itself.
struct TWindowLook {
    const paint::TPixmap* Icon = nullptr; // the form's icon, 16 x 16; none: the default glyph
    bool Active = true;
    std::optional<paint::TCaptionButton> Pressed;
};

class TFormPainter {
public:
    // The frame as the style painter needs it.
    static paint::TFrameInfo FrameInfo(const TForm& form, const TWindowLook& look);
    // Where the client area's top-left corner lies in the window.
    static TPoint ClientOrigin(const TForm& form);
    static paint::TFrameLayout Layout(const TForm& form);

    // Paints the rectangles (window coordinates) of the form into the canvas, whose top-left
    // pixel is the window's top-left corner.
    static void Paint(TForm& form, paint::TCanvas& canvas, const std::vector<TRect>& rects,
                      const TWindowLook& look);
    static void PaintAll(TForm& form, paint::TCanvas& canvas, const TWindowLook& look);
    // The whole window as a new image (screenshots).
    static paint::TPixmap Render(TForm& form, const TWindowLook& look);

    // One control and its children; the canvas's clip limits what is drawn. `origin` is the
    // control's top-left corner on the canvas.
    static void PaintControl(TControl& control, paint::TCanvas& canvas, TPoint origin);
};

} // namespace vcl
