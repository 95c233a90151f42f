#include "FormPainter.h"

#include "VclPaint.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Form.h"
#include "vcl/StdCtrls.h"

#include <algorithm>

namespace paint {

namespace {

TFrameStyle FrameStyle(vcl::TFormBorderStyle style) {
    switch (style) {
    case vcl::TFormBorderStyle::bsNone:
        return TFrameStyle::None;
    case vcl::TFormBorderStyle::bsSingle:
        return TFrameStyle::Single;
    case vcl::TFormBorderStyle::bsDialog:
        return TFrameStyle::Dialog;
    case vcl::TFormBorderStyle::bsToolWindow:
    case vcl::TFormBorderStyle::bsSizeToolWin:
        return TFrameStyle::ToolWindow;
    case vcl::TFormBorderStyle::bsSizeable:
        break;
    }
    return TFrameStyle::Sizeable;
}

// Whether the control's Paint covers every pixel of its rectangle (a fill of the whole area
// first), so that what lies under it need not be painted.
bool Opaque(const vcl::TControl& control) {
    if (const auto* label = dynamic_cast<const vcl::TLabel*>(&control))
        return !label->Transparent();
    // A plain rectangle with a solid brush: its outline lies inside the fill's area.
    if (const auto* shape = dynamic_cast<const vcl::TShape*>(&control))
        return shape->Shape() == vcl::TShapeType::stRectangle &&
               shape->BrushStyle() == vcl::TBrushStyle::bsSolid;
    return dynamic_cast<const vcl::TPanel*>(&control) ||
           dynamic_cast<const vcl::TCheckBox*>(&control) ||
           dynamic_cast<const vcl::TRadioButton*>(&control) ||
           dynamic_cast<const vcl::TGroupBox*>(&control);
}

// A child that needs painting and where it lies on the canvas (surface coordinates).
struct TPlacedChild {
    vcl::TControl* Control;
    vcl::TWinControl* Container; // the same control when it is windowed, else null
    TRect Rect;
};

void PaintChildren(vcl::TWinControl& parent, TCanvas& canvas, TPoint parentOrigin);

// One control and its children (`container`: the control when it is windowed).
void PaintTree(vcl::TControl& control, vcl::TWinControl* container, TCanvas& canvas,
               TPoint origin) {
    TCanvas::TState keep(canvas);
    canvas.SetOrigin(origin);
    canvas.IntersectClip({0, 0, control.Width(), control.Height()});
    if (canvas.Clip().Empty())
        return;
    control.Paint(canvas);
    if (!container || container->ControlCount() == 0)
        return;
    // Children show only within the container's client area (a scroll box keeps its bar).
    canvas.IntersectClip(ToPaint(container->ClientRect()));
    PaintChildren(*container, canvas, origin);
}

// Children of a container, graphic controls first (they lie on the container's surface, under
// every windowed child), each group in child order (later ones on top). Children outside the
// clip cost a rectangle test; a child whose part in the clip an opaque sibling above it covers
// is not painted at all.
void PaintChildren(vcl::TWinControl& parent, TCanvas& canvas, TPoint parentOrigin) {
    const TRect clip = canvas.Clip();
    // The form's children are placed in its client area; other children relative to their
    // parent's corner, shifted by its client offset (a scroll box's position).
    const vcl::TPoint offset = parent.Parent() ? parent.ClientOffset() : vcl::TPoint{};
    std::vector<TPlacedChild> graphic;
    std::vector<TPlacedChild> windowed;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        vcl::TControl& child = *parent.Controls(i);
        if (!child.Visible())
            continue;
        const TRect r =
            Bounds(parentOrigin.X + child.Left() + offset.X,
                   parentOrigin.Y + child.Top() + offset.Y, child.Width(), child.Height());
        if (!r.Intersects(clip))
            continue;
        auto* container = dynamic_cast<vcl::TWinControl*>(&child);
        (container ? windowed : graphic).push_back({&child, container, r});
    }
    graphic.insert(graphic.end(), windowed.begin(), windowed.end());
    for (std::size_t i = 0; i < graphic.size(); ++i) {
        const TRect shown = graphic[i].Rect.Intersect(clip);
        const bool covered = std::any_of(
            graphic.begin() + std::ptrdiff_t(i) + 1, graphic.end(), [&](const TPlacedChild& above) {
                return above.Rect.Intersect(shown) == shown && Opaque(*above.Control);
            });
        if (!covered)
            PaintTree(*graphic[i].Control, graphic[i].Container, canvas,
                      {graphic[i].Rect.Left, graphic[i].Rect.Top});
    }
}

} // namespace

TFrameInfo TFormPainter::FrameInfo(const vcl::TForm& form, const TWindowLook& look) {
    TFrameInfo info;
    info.Style = FrameStyle(form.BorderStyle());
    info.Active = look.Active;
    info.Caption = form.Caption();
    info.Icon = look.Icon;
    const vcl::TBorderIcons icons = form.BorderIcons();
    const bool menu = (icons & vcl::biSystemMenu) != 0;
    const bool dialog = info.Style == TFrameStyle::Dialog || info.Style == TFrameStyle::ToolWindow;
    info.HasClose = menu;
    info.HasMinimize = menu && !dialog && (icons & vcl::biMinimize) != 0;
    info.HasMaximize = menu && !dialog && (icons & vcl::biMaximize) != 0;
    info.Pressed = look.Pressed;
    // The library decides the title bar's height (its client area lies below it).
    if (form.TitleHeight() > 1)
        info.TitleHeight = form.TitleHeight() - 1;
    return info;
}

TPoint TFormPainter::ClientOrigin(const vcl::TForm& form) {
    return {form.FrameWidth(), form.FrameWidth() + form.TitleHeight()};
}

TFrameLayout TFormPainter::Layout(const vcl::TForm& form) {
    return TClassicStyle::LayoutFrame(FrameInfo(form, {}), {0, 0, form.Width(), form.Height()});
}

void TFormPainter::PaintControl(vcl::TControl& control, TCanvas& canvas, TPoint origin) {
    PaintTree(control, dynamic_cast<vcl::TWinControl*>(&control), canvas, origin);
}

void TFormPainter::Paint(vcl::TForm& form, TCanvas& canvas, const std::vector<TRect>& rects,
                         const TWindowLook& look) {
    const TRect window{0, 0, form.Width(), form.Height()};
    const TPoint origin = ClientOrigin(form);
    const TRect client = Layout(form).Client;
    const TFrameInfo info = FrameInfo(form, look);
    for (const TRect& rect : rects) {
        TCanvas::TState keep(canvas);
        canvas.SetOrigin({0, 0});
        canvas.IntersectClip(rect.Intersect(window));
        if (canvas.Clip().Empty())
            continue;
        if (!(client.Intersect(rect) == rect))
            TClassicStyle::Instance().WindowFrame(canvas, window, info);
        canvas.IntersectClip(client);
        if (canvas.Clip().Empty())
            continue;
        // The form's own surface, then its children, with the client area's corner as origin.
        canvas.SetOrigin(origin);
        form.Paint(canvas);
        PaintChildren(form, canvas, origin);
    }
}

void TFormPainter::PaintAll(vcl::TForm& form, TCanvas& canvas, const TWindowLook& look) {
    Paint(form, canvas, {{0, 0, form.Width(), form.Height()}}, look);
}

TPixmap TFormPainter::Render(vcl::TForm& form, const TWindowLook& look) {
    TPixmap image(form.Width(), form.Height(), 0xFF000000u);
    TCanvas canvas(image);
    PaintAll(form, canvas, look);
    return image;
}

} // namespace paint
