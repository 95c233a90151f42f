#include "FormPainter.h"

#include "ExtCtrls.h"
#include "Form.h"
#include "StdCtrls.h"

#include <algorithm>
#include <optional>

namespace vcl {

namespace {

paint::TFrameStyle FrameStyle(TFormBorderStyle style) {
    switch (style) {
    case TFormBorderStyle::bsNone:
        return paint::TFrameStyle::None;
    case TFormBorderStyle::bsSingle:
        return paint::TFrameStyle::Single;
    case TFormBorderStyle::bsDialog:
        return paint::TFrameStyle::Dialog;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
        return paint::TFrameStyle::ToolWindow;
    case TFormBorderStyle::bsSizeable:
        break;
    }
    return paint::TFrameStyle::Sizeable;
}

// A child that needs painting and where it lies on the canvas (surface coordinates).
struct TPlacedChild {
    TControl* Control;
    TRect Rect;
};

// Paints everything under it within the rectangle.
bool Covers(const TPlacedChild& child, const TRect& rect) {
    return child.Rect.ContainsRect(rect) && child.Control->Opaque();
}

// The placed children of every container being painted, one range per level of the tree: a
// level appends its children and drops them when it is done, so that painting allocates
// nothing once the list has grown to the deepest path's needs. Elements move when it grows:
// they are reached by index.
std::vector<TPlacedChild>& PlacedStack() {
    thread_local std::vector<TPlacedChild> stack;
    return stack;
}

// Where a container's children are placed on the canvas: the form's in its client area, other
// containers' relative to their corner, shifted by the client offset (a scroll box's position).
TPoint ChildrenOrigin(const TWinControl& parent, TPoint parentOrigin) {
    const TPoint offset = parent.Parent() ? parent.ClientOffset() : TPoint{};
    return {parentOrigin.X + offset.X, parentOrigin.Y + offset.Y};
}

// Appends the visible children of a container that meet the clip, in paint order: graphic
// controls first (they lie on the container's surface, under every windowed child), each group
// in child order (later ones on top).
void PlaceChildren(TWinControl& parent, const TRect& clip, TPoint parentOrigin,
                   std::vector<TPlacedChild>& out) {
    const TPoint origin = ChildrenOrigin(parent, parentOrigin);
    auto graphicEnd = std::ptrdiff_t(out.size());
    for (const TWinControl::TChildPlace& child : parent.ChildPlaces()) {
        if (!child.Visible)
            continue;
        const TRect r = child.Bounds.Offset(origin.X, origin.Y);
        if (!r.Intersects(clip))
            continue;
        out.push_back({child.Control, r});
        if (!child.Windowed)
            std::rotate(out.begin() + graphicEnd++, out.end() - 1, out.end());
    }
}

// The topmost visible child of a container that meets the clip, or nothing: windowed children
// lie above the graphic ones, later children above earlier ones.
std::optional<TPlacedChild> TopChild(TWinControl& parent, const TRect& clip, TPoint parentOrigin) {
    const TPoint origin = ChildrenOrigin(parent, parentOrigin);
    const auto& places = parent.ChildPlaces();
    for (const bool windowed : {true, false})
        for (auto it = places.rbegin(); it != places.rend(); ++it) {
            if (!it->Visible || it->Windowed != windowed)
                continue;
            const TRect r = it->Bounds.Offset(origin.X, origin.Y);
            if (r.Intersects(clip))
                return TPlacedChild{it->Control, r};
        }
    return std::nullopt;
}

void PaintTree(TControl& control, paint::TCanvas& canvas, TPoint origin);

// A container's own surface and its children; `client` is where the children show, in the
// container's coordinates. Where a child paints the whole clip, the child alone is painted
// there: the container's surface and the children below it are left out. A child whose part in
// the clip an opaque sibling above it covers is not painted either.
void PaintContainer(TWinControl& container, paint::TCanvas& canvas, TPoint origin,
                    const TRect& client) {
    const TRect clip = canvas.Clip();
    const TRect inner = clip.Intersect(client.Offset(origin.X, origin.Y));
    // Most often (a meter's segment) the topmost child there paints it all: nothing else is
    // looked at.
    if (inner == clip && !inner.Empty()) {
        const std::optional<TPlacedChild> top = TopChild(container, inner, origin);
        if (top && Covers(*top, clip)) {
            canvas.IntersectClip(client);
            PaintTree(*top->Control, canvas, {top->Rect.Left, top->Rect.Top});
            return;
        }
    }
    std::vector<TPlacedChild>& placed = PlacedStack();
    const std::size_t base = placed.size();
    if (!inner.Empty())
        PlaceChildren(container, inner, origin, placed);
    std::size_t end = placed.size();
    // The topmost child that covers the clip (one that covers only the client area's part of
    // it leaves the border to the container).
    std::size_t from = inner == clip ? end : base;
    while (from > base && !Covers(placed[from - 1], clip))
        --from;
    if (from > base) {
        --from;
    } else {
        const std::uint64_t places = container.ChildPlacesVersion();
        container.Paint(canvas);
        // Painting may have moved a child (a fader places its knob): place them again.
        if (container.ChildPlacesVersion() != places) {
            placed.resize(base);
            if (!inner.Empty())
                PlaceChildren(container, inner, origin, placed);
            end = placed.size();
        }
    }
    canvas.IntersectClip(client);
    for (std::size_t i = from; i < end; ++i) {
        const TRect shown = placed[i].Rect.Intersect(inner);
        bool covered = false;
        for (std::size_t j = i + 1; j < end && !covered; ++j)
            covered = Covers(placed[j], shown);
        if (!covered) {
            const TPlacedChild child = placed[i]; // the list may grow and move below
            PaintTree(*child.Control, canvas, {child.Rect.Left, child.Rect.Top});
        }
    }
    placed.resize(base);
}

// One control and its children.
void PaintTree(TControl& control, paint::TCanvas& canvas, TPoint origin) {
    paint::TCanvas::TState keep(canvas);
    canvas.SetOrigin(origin);
    canvas.IntersectClip({0, 0, control.Width(), control.Height()});
    if (canvas.Clip().Empty())
        return;
    TWinControl* container = control.AsWinControl();
    if (container && container->ControlCount() > 0)
        // Children show only within the container's client area (a scroll box keeps its bar).
        PaintContainer(*container, canvas, origin, container->ClientRect());
    else
        control.Paint(canvas);
}

} // namespace

paint::TFrameInfo TFormPainter::FrameInfo(const TForm& form, const TWindowLook& look) {
    paint::TFrameInfo info;
    info.Style = FrameStyle(form.BorderStyle());
    info.Active = look.Active;
    info.Caption = form.Caption();
    info.Icon = look.Icon;
    const TBorderIcons icons = form.BorderIcons();
    const bool menu = (icons & biSystemMenu) != 0;
    const bool dialog =
        info.Style == paint::TFrameStyle::Dialog || info.Style == paint::TFrameStyle::ToolWindow;
    info.HasClose = menu;
    info.HasMinimize = menu && !dialog && (icons & biMinimize) != 0;
    info.HasMaximize = menu && !dialog && (icons & biMaximize) != 0;
    info.Pressed = look.Pressed;
    // The library decides the title bar's height (its client area lies below it).
    if (form.TitleHeight() > 1)
        info.TitleHeight = form.TitleHeight() - 1;
    return info;
}

TPoint TFormPainter::ClientOrigin(const TForm& form) {
    return {form.FrameWidth(), form.FrameWidth() + form.TitleHeight()};
}

paint::TFrameLayout TFormPainter::Layout(const TForm& form) {
    return paint::TClassicStyle::LayoutFrame(FrameInfo(form, {}),
                                             {0, 0, form.Width(), form.Height()});
}

void TFormPainter::PaintControl(TControl& control, paint::TCanvas& canvas, TPoint origin) {
    PaintTree(control, canvas, origin);
}

void TFormPainter::Paint(TForm& form, paint::TCanvas& canvas, const std::vector<TRect>& rects,
                         const TWindowLook& look) {
    const TRect window{0, 0, form.Width(), form.Height()};
    const TPoint origin = ClientOrigin(form);
    const TRect client = Layout(form).Client;
    const paint::TFrameInfo info = FrameInfo(form, look);
    for (const TRect& rect : rects) {
        paint::TCanvas::TState keep(canvas);
        canvas.SetOrigin({0, 0});
        canvas.IntersectClip(rect.Intersect(window));
        if (canvas.Clip().Empty())
            continue;
        if (!(client.Intersect(rect) == rect))
            paint::TClassicStyle::Instance().WindowFrame(canvas, window, info);
        canvas.IntersectClip(client);
        if (canvas.Clip().Empty())
            continue;
        // The form's own surface and its children, with the client area's corner as origin.
        canvas.SetOrigin(origin);
        PaintContainer(form, canvas, origin, {0, 0, client.Width(), client.Height()});
    }
}

void TFormPainter::PaintAll(TForm& form, paint::TCanvas& canvas, const TWindowLook& look) {
    Paint(form, canvas, {{0, 0, form.Width(), form.Height()}}, look);
}

paint::TPixmap TFormPainter::Render(TForm& form, const TWindowLook& look) {
    paint::TPixmap image(form.Width(), form.Height(), 0xFF000000u);
    paint::TCanvas canvas(image);
    PaintAll(form, canvas, look);
    return image;
}

} // namespace vcl
