// TLumi, one LED segment, and TBarGraph, a vertical bar of segments that only knows how far up
// to light. The level meter builds on the bar.
#pragma once

#include "controls/MeterMath.h"

#include "platform/vcl/ExtCtrls.h"

#include <vector>

namespace controls {

// One LED segment: a rectangle with a black outline, filled with ColorOn while lit and with
// ColorOff while dark. Switching it changes its brush colour only, so it repaints itself alone.
class TLumi : public vcl::TShape {
public:
    explicit TLumi(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    bool _On() const { return F_On; }
    void Set_On(bool value);
    // A new ColorOn shows from the segment's next switch-on; ColorOff likewise from its next
    // switch-off.
    vcl::TColor ColorOn() const { return FColorOn; }
    void SetColorOn(vcl::TColor value) { FColorOn = value; }
    vcl::TColor ColorOff() const { return FColorOff; }
    void SetColorOff(vcl::TColor value) { FColorOff = value; }
    // Stored only; drawing does not use them.
    vcl::TColor ColorFrame() const { return FColorFrame; }
    void SetColorFrame(vcl::TColor value) { FColorFrame = value; }
    bool Frame() const { return FFrame; }
    void SetFrame(bool value) { FFrame = value; }

private:
    vcl::TColor FColorOn = LumiGreen;
    vcl::TColor FColorOff = LumiGrey;
    vcl::TColor FColorFrame = vcl::clBlack;
    bool FFrame = true;
    bool F_On = false;
};

// A lowered panel holding LumiCount segments, segment 0 at the bottom. SetLevel lights the bar
// up to the segment that a level reaches; it never lowers the bar (descendants do, step by
// step). The segments are the bar's children in creation order: child i is segment i.
class TBarGraph : public vcl::TPanel {
public:
    explicit TBarGraph(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    // The last accepted bar level.
    int Level() const { return FBarLevel; }
    virtual void SetLevel(int value);
    virtual void SetLevelMax(int value);
    virtual int GetLevelMax() const;
    int LumiHeight() const { return FLumiHeight; }
    void SetLumiHeight(int value);
    vcl::TColor LumiColor() const { return FLumiColor; }
    void SetLumiColor(vcl::TColor value) { FLumiColor = value; }
    bool _On() const { return F_On; }
    // True lights the whole bar; False only stores the value (the bar never falls here).
    void Set_On(bool value);

    int LumiCount() const { return FLumiCount; }
    int TopLumi() const { return FTopLumi; }
    TLumi* Lumi(int index) const { return FLumis.at(std::size_t(index)); }

    // Builds the segments for the bar's size. The new segments are dark, so the bar starts
    // again from the bottom.
    virtual void CreateLumis();
    virtual void DestroyLumis();
    // The bar's resize event: moves the segments, or rebuilds them when their number no
    // longer fits the height.
    void BarResize(vcl::TObject* Sender);
    void Loaded() override;

protected:
    // Lights segments TopLumi .. top (the current top again: a decay step may have left it
    // dark) and makes `top` the new TopLumi.
    void LightUpTo(int top);
    void SwitchLumi(int index, bool on) { FLumis[std::size_t(index)]->Set_On(on); }
    void SetTopLumi(int value) { FTopLumi = value; }
    int BarLevelMax() const { return FBarLevelMax; }
    void SetBarLevelMax(int value) { FBarLevelMax = value; }

private:
    void PlaceLumis();

    std::vector<TLumi*> FLumis;
    int FLumiCount = 0;
    int FTopLumi = 0;
    int FBarLevel = 0;
    int FBarLevelMax = 65535;
    int FLumiHeight = 6;
    vcl::TColor FLumiColor = LumiGreen;
    bool F_On = false;
};

} // namespace controls
