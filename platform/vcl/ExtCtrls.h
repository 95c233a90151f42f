// Panels, bevels, shapes and images.
#pragma once

#include "WinControl.h"

namespace vcl {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A container with a caption and up to two bevels (outer, inner) around a border.
class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    // Bevels and border take their width from every side of the area aligned children share.
    int FrameWidth() const;
    // A single border lies outside the client area: 2 pixels sunken with Ctl3D, else 1 black.
    TPoint ClientOffset() const override;
    TRect ClientRect() const override;
    void Paint(paint::TCanvas& Canvas) override;
    bool Opaque() const override { return true; }

protected:
    TRect AlignArea() const override;

private:
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    TAlignment FAlignment = TAlignment::taCenter;
};

enum class TBevelShape {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
};
enum class TBevelStyle { bsLowered, bsRaised };

// A 3-D line or frame.
class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle value);
    void Paint(paint::TCanvas& Canvas) override;

private:
    TBevelShape FShape = TBevelShape::bsBox;
    TBevelStyle FStyle = TBevelStyle::bsLowered;
};

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
enum class TBrushStyle { bsSolid, bsClear };
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// A filled and outlined geometric shape.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType value);
    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor value);
    TBrushStyle BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TBrushStyle value);
    TColor PenColor() const { return FPenColor; }
    void SetPenColor(TColor value);
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int value);
    TPenStyle PenStyle() const { return FPenStyle; }
    void SetPenStyle(TPenStyle value);
    void Paint(paint::TCanvas& Canvas) override;
    // A plain rectangle with a solid brush: its outline lies inside the fill's area.
    bool Opaque() const override {
        return FShape == TShapeType::stRectangle && FBrushStyle == TBrushStyle::bsSolid;
    }

private:
    TShapeType FShape = TShapeType::stRectangle;
    TColor FBrushColor = clWhite;
    TBrushStyle FBrushStyle = TBrushStyle::bsSolid;
    TColor FPenColor = clBlack;
    int FPenWidth = 1;
    TPenStyle FPenStyle = TPenStyle::psSolid;
};

// A picture. The image comes from code (an RGBA bitmap) or, in a form file, from an icon
// resource by name (`Picture.Icon = 'Name'`, see win::LoadIconA).
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    const TBitmapData& Picture() const { return FPicture; }
    void SetPicture(const TBitmapData& value);
    void SetPictureIcon(const std::string& resourceName);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    void Paint(paint::TCanvas& Canvas) override;

private:
    TBitmapData FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};

} // namespace vcl
