/*
 * TLumi is one LED segment whose lit state shows only through its brush colour. TBarGraph is a
 * panel that fills its height with such segments and lights them from the bottom up. SetLevel
 * turns a level into a top segment with TopSegmentOf and lights every segment up to it through
 * LightUpTo, never switching any off. The layout comes from the panel height and LumiHeight: a
 * resize moves or rebuilds the segments, and Loaded rebuilds them once the form file has set the
 * size.
 */
#include "controls/BarGraph.h"

namespace controls {

using vcl::TMetaClass;

// --- TLumi ------------------------------------------------------------------------------------

const TMetaClass& TLumi::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TLumi>("TLumi", vcl::TShape::Meta())
                                       .Property("ColorOn", &TLumi::SetColorOn)
                                       .Property("ColorOff", &TLumi::SetColorOff)
                                       .Property("ColorFrame", &TLumi::SetColorFrame)
                                       .Property("Frame", &TLumi::SetFrame)
                                       .Property("_On", &TLumi::Set_On);
    return meta;
}

// A fresh segment is 16 by 6 pixels and starts dark, filled with ColorOff.
TLumi::TLumi(vcl::TComponent* AOwner) : vcl::TShape(AOwner) {
    SetBounds(Left(), Top(), 16, 6);
    SetBrushColor(FColorOff);
    SetPenColor(vcl::clBlack);
}

void TLumi::Set_On(bool value) {
    // Only a real change touches the brush, so repeated writes of the same state repaint nothing.
    if (value == F_On)
        return;
    SetBrushColor(value ? FColorOn : FColorOff);
    F_On = value;
}

// --- TBarGraph --------------------------------------------------------------------------------

const TMetaClass& TBarGraph::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TBarGraph>("TBarGraph", vcl::TPanel::Meta())
                                       .Property("Level", &TBarGraph::SetLevel)
                                       .Property("LevelMax", &TBarGraph::SetLevelMax)
                                       .Property("LumiHeight", &TBarGraph::SetLumiHeight)
                                       .Property("LumiColor", &TBarGraph::SetLumiColor)
                                       .Property("_On", &TBarGraph::Set_On);
    return meta;
}

TBarGraph::TBarGraph(vcl::TComponent* AOwner) : vcl::TPanel(AOwner) {
    SetBevelOuter(vcl::TBevelCut::bvLowered);
    SetBounds(Left(), Top(), 18, 164);
    OnResize = [this](vcl::TObject* Sender) { BarResize(Sender); };
    CreateLumis();
}

void TBarGraph::SetLevel(int value) {
    // An over-range level is dropped whole, so neither Level nor the bar changes.
    if (value > FBarLevelMax)
        return;
    FBarLevel = value;
    // With LevelMax 65535 and 27 segments, level 32767 gives round(32767 / 65535 * 26) = 13.
    int top = TopSegmentOf(value, FBarLevelMax, FLumiCount);
    if (top <= FTopLumi)
        return;
    LightUpTo(top);
}

void TBarGraph::LightUpTo(int top) {
    for (int i = FTopLumi; i <= top; ++i)
        SwitchLumi(i, true);
    FTopLumi = top;
}

void TBarGraph::SetLevelMax(int value) {
    FBarLevelMax = value;
}

int TBarGraph::GetLevelMax() const {
    return FBarLevelMax;
}

void TBarGraph::SetLumiHeight(int value) {
    DestroyLumis();
    FLumiHeight = value;
    CreateLumis();
}

void TBarGraph::Set_On(bool value) {
    SetLevel(value ? GetLevelMax() : 0);
    F_On = value;
}

void TBarGraph::CreateLumis() {
    // With height 164 and LumiHeight 6 this gives 164 div 5 = 32 segments, with segment 0 at top
    // 156 and segment 1 at 151.
    FLumiCount = SegmentCount(Height(), FLumiHeight);
    FLumis.reserve(std::size_t(FLumiCount));
    for (int i = 0; i < FLumiCount; ++i) {
        auto* lumi = new TLumi(this);
        lumi->SetBounds(1, SegmentTop(i, Height(), FLumiHeight), Width() - 3, FLumiHeight);
        lumi->SetColorOn(FLumiColor);
        lumi->SetParent(this);
        FLumis.push_back(lumi);
    }
    FTopLumi = 0;
}

void TBarGraph::DestroyLumis() {
    // The count is fixed before the first delete, and each pass deletes the current first child,
    // so every child of the bar goes, not only the segments.
    for (int n = ControlCount(); n > 0; --n)
        delete Controls(0);
    FLumis.clear();
    FLumiCount = 0; // until CreateLumis, level writes and decay steps find no segment
}

void TBarGraph::BarResize(vcl::TObject*) {
    if (SegmentsNeedRebuild(FLumiCount, FLumiHeight, Height())) {
        DestroyLumis();
        CreateLumis();
        // Rebuilt segments are dark, so this lights the whole bar again if it was on.
        Set_On(F_On);
    } else {
        PlaceLumis();
    }
    for (TLumi* lumi : FLumis)
        lumi->SetWidth(Width() - 3);
}

void TBarGraph::PlaceLumis() {
    for (int i = 0; i < FLumiCount; ++i)
        FLumis[std::size_t(i)]->SetTop(SegmentTop(i, Height(), FLumiHeight));
}

void TBarGraph::Loaded() {
    vcl::TPanel::Loaded();
    DestroyLumis();
    CreateLumis();
}

} // namespace controls
