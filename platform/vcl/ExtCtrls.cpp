/*
 * Implements panels, bevels, shapes and images. Each class builds its form-file property table
 * once, on the first Meta() call, by mapping each property name to a setter. Enum properties also
 * get a table of value names. Setters store the value, clamp numbers and repaint. TPanel's frame
 * setters also Realign, because the chain ClientOffset → ClientRect → AlignArea depends on them,
 * and AlignArea bounds the children that are aligned inside the panel. TImage takes its picture as
 * a bitmap or from an icon resource, and AutoSize resizes the control to match that picture.
 */
#include "ExtCtrls.h"

#include "StdCtrls.h"

#include "platform/win/icons.h"

#include <algorithm>

namespace vcl {

namespace {
// The header shows TBevelCut's values in this same order, so position i names value i.
const char* const BevelCutNames[4] = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
const char* const BorderStyleNames[2] = {"bsNone", "bsSingle"};
// Lists TBevelShape's seven values in the order they are declared.
const char* const BevelShapeNames[7] = {"bsBox",      "bsFrame",     "bsTopLine", "bsBottomLine",
                                        "bsLeftLine", "bsRightLine", "bsSpacer"};
const char* const BevelStyleNames[2] = {"bsLowered", "bsRaised"};
const char* const ShapeTypeNames[6] = {"stRectangle",   "stSquare",  "stRoundRect",
                                       "stRoundSquare", "stEllipse", "stCircle"};
const char* const BrushStyleNames[2] = {"bsSolid", "bsClear"};
const char* const PenStyleNames[6] = {"psSolid",   "psDash",       "psDot",
                                      "psDashDot", "psDashDotDot", "psClear"};
} // namespace

// --- TPanel ----------------------------------------------------------------------------------

const TMetaClass& TPanel::Meta() {
    // A function-local static, so the table is built once, on the first call, and every later call
    // returns that same object.
    static const TMetaClass meta =
        TMetaClass::Of<TPanel>("TPanel", TCustomControl::Meta())
            .Property("BevelInner", &TPanel::SetBevelInner, BevelCutNames)
            .Property("BevelOuter", &TPanel::SetBevelOuter, BevelCutNames)
            .Property("BevelWidth", &TPanel::SetBevelWidth)
            .Property("BorderWidth", &TPanel::SetBorderWidth)
            .Property("BorderStyle", &TPanel::SetBorderStyle, BorderStyleNames)
            .Property("Alignment", &TPanel::SetAlignment, AlignmentNames);
    return meta;
}

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelInner(TBevelCut value) {
    FBevelInner = value;
    // The bevels count toward FrameWidth, so aligned children must be laid out again, not just
    // repainted.
    Realign();
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value) {
    FBevelOuter = value;
    Realign();
    Invalidate();
}

void TPanel::SetBevelWidth(int value) {
    // The width is at least 1, so 0 or -3 becomes 1.
    FBevelWidth = std::max(1, value);
    Realign();
    Invalidate();
}

void TPanel::SetBorderWidth(int value) {
    // A negative border width becomes 0.
    FBorderWidth = std::max(0, value);
    Realign();
    Invalidate();
}

void TPanel::SetBorderStyle(TBorderStyle value) {
    FBorderStyle = value;
    // The border style changes ClientOffset and ClientRect, and these move the aligned area.
    Realign();
    Invalidate();
}

void TPanel::SetAlignment(TAlignment value) {
    SetLook(FAlignment, value);
}

// Each bevel that is not bvNone adds BevelWidth on top of BorderWidth. For example, BorderWidth 2
// with both bevels on and BevelWidth 3 gives 2 + 3 + 3 = 8.
int TPanel::FrameWidth() const {
    int width = FBorderWidth;
    if (FBevelOuter != TBevelCut::bvNone)
        width += FBevelWidth;
    if (FBevelInner != TBevelCut::bvNone)
        width += FBevelWidth;
    return width;
}

TPoint TPanel::ClientOffset() const {
    // Only bsSingle adds a border, and its width depends on Ctl3D.
    int border = FBorderStyle == TBorderStyle::bsSingle ? (Ctl3D() ? 2 : 1) : 0;
    return {border, border};
}

TRect TPanel::ClientRect() const {
    int border = ClientOffset().X;
    // The border comes off both sides. A 185×41 panel with a 3-D single border has a client area
    // of 181×37. A control smaller than its border gets 0, not a negative size.
    return {0, 0, std::max(0, Width() - 2 * border), std::max(0, Height() - 2 * border)};
}

// The client rectangle shrinks by FrameWidth on each side.
TRect TPanel::AlignArea() const {
    TRect r = ClientRect();
    int frame = FrameWidth();
    // The max keeps the area empty rather than inverted. With a 181×37 client and a frame of 8 the
    // area is {8, 8, 173, 29}. With a frame of 20 the bottom becomes max(20, 17) = 20.
    return {r.Left + frame, r.Top + frame, std::max(r.Left + frame, r.Right - frame),
            std::max(r.Top + frame, r.Bottom - frame)};
}

// --- TBevel ----------------------------------------------------------------------------------

const TMetaClass& TBevel::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TBevel>("TBevel", TGraphicControl::Meta())
                                       .Property("Shape", &TBevel::SetShape, BevelShapeNames)
                                       .Property("Style", &TBevel::SetStyle, BevelStyleNames);
    return meta;
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value) {
    SetLook(FShape, value);
}

void TBevel::SetStyle(TBevelStyle value) {
    SetLook(FStyle, value);
}

// --- TShape ----------------------------------------------------------------------------------

const TMetaClass& TShape::Meta() {
    static const TMetaClass meta =
        TMetaClass::Of<TShape>("TShape", TGraphicControl::Meta())
            .Property("Shape", &TShape::SetShape, ShapeTypeNames)
            .Property("Brush.Color", &TShape::SetBrushColor)
            .Property("Brush.Style", &TShape::SetBrushStyle, BrushStyleNames)
            .Property("Pen.Color", &TShape::SetPenColor)
            .Property("Pen.Width", &TShape::SetPenWidth)
            .Property("Pen.Style", &TShape::SetPenStyle, PenStyleNames);
    return meta;
}

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 65, 65);
}

void TShape::SetShape(TShapeType value) {
    SetLook(FShape, value);
}

void TShape::SetBrushColor(TColor value) {
    SetLook(FBrushColor, value);
}

void TShape::SetBrushStyle(TBrushStyle value) {
    SetLook(FBrushStyle, value);
}

void TShape::SetPenColor(TColor value) {
    SetLook(FPenColor, value);
}

void TShape::SetPenWidth(int value) {
    // A negative pen width becomes 0. This setter calls Invalidate itself and does not use
    // SetLook.
    FPenWidth = std::max(0, value);
    Invalidate();
}

void TShape::SetPenStyle(TPenStyle value) {
    SetLook(FPenStyle, value);
}

// --- TImage ----------------------------------------------------------------------------------

const TMetaClass& TImage::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TImage>("TImage", TGraphicControl::Meta())
                                       .Property("Picture.Icon", &TImage::SetPictureIcon)
                                       .Property("Stretch", &TImage::SetStretch)
                                       .Property("Center", &TImage::SetCenter)
                                       .Property("Transparent", &TImage::SetTransparent)
                                       .Property("AutoSize", &TImage::SetAutoSize);
    return meta;
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(const TBitmapData& value) {
    FPicture = value;
    // AutoSize resizes the control to the picture but keeps Left and Top. An empty picture leaves
    // the bounds as they are.
    if (FAutoSize && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Width, FPicture.Height);
    Invalidate();
}

// Takes a copy of a registered icon resource's image.
void TImage::SetPictureIcon(const std::string& resourceName) {
    // An unknown name gives a null handle, which becomes an EConvertError that names the resource.
    win::HICON icon = win::LoadIconA(nullptr, resourceName.c_str());
    if (!icon)
        throw EConvertError("no icon resource named " + resourceName);
    const win::ICONIMAGE* image = win::GetIconImage(icon);
    // The image is read before DestroyIcon, because it comes from the handle that call releases.
    TBitmapData data{image->Width, image->Height, image->Pixels};
    win::DestroyIcon(icon);
    SetPicture(data);
}

void TImage::SetStretch(bool value) {
    SetLook(FStretch, value);
}

void TImage::SetCenter(bool value) {
    SetLook(FCenter, value);
}

void TImage::SetTransparent(bool value) {
    SetLook(FTransparent, value);
}

void TImage::SetAutoSize(bool value) {
    FAutoSize = value;
    // Turning AutoSize on fits the control to the current picture at once. Turning it off leaves
    // the size unchanged.
    if (value && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Width, FPicture.Height);
}

} // namespace vcl
