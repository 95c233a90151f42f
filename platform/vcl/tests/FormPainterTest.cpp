// The form painter over real controls of the class library, with no display at all.
#include "platform/paint/DirtyRegion.h"
#include "platform/paint/font.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormHost.h"
#include "platform/vcl/FormPainter.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclPaint.h"

#include <gtest/gtest.h>

namespace paint {
namespace {

const TColor32 Face = Rgb(0xC0, 0xC0, 0xC0);
const TColor32 Hi = Rgb(0xFF, 0xFF, 0xFF);
const TColor32 Shadow = Rgb(0x80, 0x80, 0x80);
const TColor32 Black = Rgb(0, 0, 0);
const TColor32 Navy = Rgb(0, 0, 0x80);

// Collects what the library invalidates, in window coordinates, as a host does.
class TCollectingHost : public vcl::TFormHost {
public:
    TDirtyRegion Dirty;
    void Invalidate(vcl::TForm& form, const vcl::TRect& rect) override {
        const TPoint o = vcl::TFormPainter::ClientOrigin(form);
        Dirty.Add(rect.Offset(o.X, o.Y));
    }
};

class FormPainter : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::SetFormHost(&Host);
        Form->SetBorderStyle(vcl::TFormBorderStyle::bsSingle);
        Form->SetCaption("Vexlor");
        Form->SetBounds(10, 10, 200, 160);
        Panel = Make<vcl::TPanel>(Form, 0, 0, 194, 60);
        Panel->SetBevelOuter(vcl::TBevelCut::bvLowered);
        Panel->SetBevelInner(vcl::TBevelCut::bvRaised);
        Panel->SetCaption("");
        Check = Make<vcl::TCheckBox>(Panel, 8, 4, 100, 17);
        Check->SetCaption(" Analog Inputs");
        Label = Make<vcl::TLabel>(Form, 8, 70, 120, 13);
        Label->SetAutoSize(false);
        Label->SetCaption("Sound System");
        Form->Show();
    }

    void TearDown() override {
        delete Form;
        vcl::SetFormHost(nullptr);
    }

    template <class T> T* Make(vcl::TWinControl* parent, int x, int y, int w, int h) {
        auto* c = new T(Form);
        c->SetParent(parent);
        c->SetBounds(x, y, w, h);
        return c;
    }

    TPixmap Render() { return vcl::TFormPainter::Render(*Form, {}); }

    // A control's rectangle in window coordinates.
    TRect InWindow(const vcl::TControl& c) const {
        const TPoint o = vcl::TFormPainter::ClientOrigin(*Form);
        return c.FormRect().Offset(o.X, o.Y);
    }

    TCollectingHost Host;
    vcl::TForm* Form = new vcl::TForm(nullptr);
    vcl::TPanel* Panel = nullptr;
    vcl::TCheckBox* Check = nullptr;
    vcl::TLabel* Label = nullptr;
};

TEST_F(FormPainter, DrawsFrameTitleAndControlsAtTheirPlaces) {
    const TPixmap image = Render();
    const TRect panel = InWindow(*Panel);
    EXPECT_EQ(panel.Left, 3); // single border: three pixels
    EXPECT_EQ(panel.Top, 3 + 19);
    EXPECT_EQ(image.At(100, 8), Navy);                       // active title bar
    EXPECT_EQ(image.At(panel.Left, panel.Top + 30), Shadow); // lowered outer bevel
    EXPECT_EQ(image.At(panel.Left + 1, panel.Top + 30), Hi); // raised inner bevel
    EXPECT_EQ(image.At(panel.Right - 1, panel.Top + 30), Hi);
    EXPECT_EQ(image.At(panel.Right - 2, panel.Top + 30), Shadow);
    const TRect check = InWindow(*Check);
    const int glyphTop = check.Top + (17 - 13) / 2;
    EXPECT_EQ(image.At(check.Left, glyphTop + 6), Shadow); // the glyph's sunken edge
    EXPECT_EQ(image.At(check.Left + 3, glyphTop + 5), Hi); // unchecked: an empty well
}

TEST_F(FormPainter, LabelTextStaysWithinItsMeasuredExtent) {
    const TPixmap image = Render();
    const TRect label = InWindow(*Label);
    TRect inked;
    for (int y = label.Top - 2; y < label.Bottom + 2; ++y)
        for (int x = label.Left - 2; x < label.Right + 2; ++x)
            if (image.At(x, y) == Black)
                inked = inked.Union({x, y, x + 1, y + 1});
    const TPoint extent = TClassicStyle::CaptionExtent(vcl::ToPaint(Label->Font()), "Sound System");
    ASSERT_FALSE(inked.Empty());
    EXPECT_GE(inked.Left, label.Left);
    EXPECT_LE(inked.Right, label.Left + extent.X);
    EXPECT_GE(inked.Width(), extent.X - 3); // the extent is the ink plus side bearings
    EXPECT_LE(inked.Bottom, label.Top + extent.Y);
}

// Checking the box repaints the box alone, and the result is what a full repaint draws.
TEST_F(FormPainter, AChangeRepaintsOnlyItsOwnRectangle) {
    TPixmap screen = Render();
    Host.Dirty.Take();
    Check->SetChecked(true);
    const std::vector<TRect> dirty = Host.Dirty.Take();
    ASSERT_FALSE(dirty.empty());
    const TRect check = InWindow(*Check);
    for (const TRect& r : dirty)
        EXPECT_EQ(r.Intersect(check), r) << "invalidated beyond the check box";

    TCanvas canvas(screen);
    vcl::TFormPainter::Paint(*Form, canvas, dirty, {});
    EXPECT_GT(canvas.PixelsWritten(), 0u);
    // The panel under the box is drawn again there, then the box: at most a few layers deep.
    EXPECT_LE(canvas.PixelsWritten(), 4u * std::uint64_t(check.Width() * check.Height()));

    const TPixmap fresh = Render();
    for (int y = 0; y < fresh.Height(); ++y)
        for (int x = 0; x < fresh.Width(); ++x)
            ASSERT_EQ(screen.At(x, y), fresh.At(x, y)) << x << "," << y;
}

// What an opaque control covers is not painted under it (a level meter over its guide labels):
// a repaint inside the panel draws the panel alone, not the form's surface, the shape and the
// transparent label it hides, and the result is still what a full repaint draws.
TEST_F(FormPainter, WhatAnOpaqueControlCoversIsNotPaintedUnderIt) {
    auto* shape = Make<vcl::TShape>(Form, 20, 90, 60, 40);
    shape->SetBrushColor(vcl::clRed);
    auto* guide = Make<vcl::TLabel>(Form, 20, 95, 60, 13);
    guide->SetTransparent(true);
    guide->SetCaption("-20");
    auto* meter = Make<vcl::TPanel>(Form, 10, 85, 100, 60);
    meter->SetBevelOuter(vcl::TBevelCut::bvNone);
    meter->SetCaption("");
    TPixmap screen = Render();
    const TRect inside = InWindow(*shape).Inflate(-5);

    TCanvas canvas(screen);
    vcl::TFormPainter::Paint(*Form, canvas, {inside}, {});
    EXPECT_EQ(canvas.PixelsWritten(), std::uint64_t(inside.Width() * inside.Height()));

    meter->SetVisible(false);
    const TPixmap uncovered = Render();
    EXPECT_EQ(uncovered.At(inside.Left, inside.Top), Rgb(255, 0, 0));
    meter->SetVisible(true);
    const TPixmap fresh = Render();
    for (int y = 0; y < fresh.Height(); ++y)
        for (int x = 0; x < fresh.Width(); ++x)
            ASSERT_EQ(screen.At(x, y), fresh.At(x, y)) << x << "," << y;
}

// Repainting a window piece by piece over a screen of garbage gives what one full repaint draws,
// whatever the pieces' size: nothing a piece needs is left out as covered, at any depth, in a
// bordered container, under windowed and graphic children, opaque or transparent, and where a
// child reaches over its container's border.
TEST_F(FormPainter, RepaintingInPiecesOverGarbageEqualsAFullRepaint) {
    auto* box = Make<vcl::TPanel>(Form, 6, 64, 180, 60);
    box->SetBorderStyle(vcl::TBorderStyle::bsSingle);
    box->SetCaption("");
    auto* meter = Make<vcl::TPanel>(box, 20, 4, 24, 50);
    meter->SetBevelOuter(vcl::TBevelCut::bvLowered);
    meter->SetCaption("");
    for (int i = 0; i < 6; ++i) {
        auto* segment = Make<vcl::TShape>(meter, 4, 4 + 7 * i, 16, 6);
        segment->SetBrushColor(i % 2 ? vcl::clRed : vcl::clLime);
    }
    auto* guide = Make<vcl::TLabel>(box, 10, 20, 60, 13);
    guide->SetTransparent(true);
    guide->SetCaption("-12 dB");
    guide->SendToBack();
    auto* ring = Make<vcl::TShape>(box, 90, 10, 30, 30);
    ring->SetShape(vcl::TShapeType::stEllipse);
    auto* solid = Make<vcl::TLabel>(box, 100, 30, 60, 20);
    solid->SetColor(vcl::clYellow);
    solid->SetCaption("on top");
    // Reaches past the box's client area over its border, which the box paints.
    auto* over = Make<vcl::TPanel>(box, 150, 36, 40, 20);
    over->SetColor(vcl::clNavy);
    const TPixmap full = Render();

    for (const int step : {3, 7, 16, 41}) {
        TPixmap screen(full.Width(), full.Height(), Rgb(0xFF, 0, 0xFF));
        TCanvas canvas(screen);
        std::vector<TRect> pieces;
        for (int y = 0; y < full.Height(); y += step)
            for (int x = 0; x < full.Width(); x += step)
                pieces.push_back(Bounds(x, y, step, step));
        vcl::TFormPainter::Paint(*Form, canvas, pieces, {});
        for (int y = 0; y < full.Height(); ++y)
            for (int x = 0; x < full.Width(); ++x)
                ASSERT_EQ(screen.At(x, y), full.At(x, y))
                    << x << "," << y << " in pieces of " << step;
    }
}

TEST_F(FormPainter, InactiveFormHasAGreyTitleAndHiddenControlsAreNotDrawn) {
    Panel->SetVisible(false);
    vcl::TWindowLook look;
    look.Active = false;
    const TPixmap image = vcl::TFormPainter::Render(*Form, look);
    EXPECT_EQ(image.At(100, 8), Shadow);
    const TRect panel = InWindow(*Panel);
    EXPECT_EQ(image.At(panel.Left, panel.Top + 30), Face);
}

// A disabled track bar's thumb shows a checkered face; an enabled one a plain face.
TEST_F(FormPainter, ADisabledTrackBarChecksItsThumb) {
    auto* bar = Make<vcl::TTrackBar>(Form, 0, 90, 150, 34);
    bar->SetPosition((bar->Min() + bar->Max()) / 2);
    for (const bool enabled : {true, false}) {
        bar->SetEnabled(enabled);
        const TPixmap image = Render();
        const TRect thumb = bar->ThumbRect().Offset(InWindow(*bar).Left, InWindow(*bar).Top);
        int highlights = 0;
        for (int y = thumb.Top + 3; y < thumb.Top + 8; ++y)
            for (int x = thumb.Left + 3; x < thumb.Right - 3; ++x)
                highlights += image.At(x, y) == Hi;
        EXPECT_EQ(highlights > 0, !enabled) << highlights;
    }
}

TEST_F(FormPainter, ScrollBoxClipsItsChildrenAboveItsBar) {
    auto* box = Make<vcl::TScrollBox>(Form, 0, 90, 100, 40);
    box->SetBorderStyle(vcl::TBorderStyle::bsNone);
    auto* wide = Make<vcl::TPanel>(box, 0, 0, 300, 40);
    wide->SetColor(vcl::clRed);
    wide->SetBevelOuter(vcl::TBevelCut::bvNone);
    ASSERT_TRUE(box->HorzScrollBarShowing());
    const TPixmap image = Render();
    const TRect b = InWindow(*box);
    EXPECT_EQ(image.At(b.Left + 50, b.Top + 5), Rgb(255, 0, 0));
    EXPECT_NE(image.At(b.Left + 50, b.Bottom - 8), Rgb(255, 0, 0)); // the bar, not the child
    EXPECT_NE(image.At(b.Right + 5, b.Top + 5), Rgb(255, 0, 0));    // nothing beyond the box
}

} // namespace
} // namespace paint
