/*
 * A vertical fader made of a 4-pixel-wide black panel and a knob panel that is moved onto the
 * slider's own parent and placed in that parent's coordinates. Position, the fraction FRelative
 * and the pixel offset FPixelPos are kept in step through SetRelative, which also fires OnChange,
 * while KeepRelative only recomputes pixels after a size change. Property writes during loading
 * store values without placing the knob, and Loaded (or the first Paint) resolves LinkCheck and
 * places it.
 */
#include "controls/Slider.h"

#include "controls/MeterMath.h"

namespace controls {

using vcl::TMetaClass;

namespace {
const char* const PositionRangeMessage = "Wert für Position liegt außerhalb von Min und Max";
} // namespace

const TMetaClass& TSlider::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TSlider>("TSlider", vcl::TPanel::Meta())
                                       .Property("Min", &TSlider::SetMin)
                                       .Property("Max", &TSlider::SetMax)
                                       .Property("Position", &TSlider::SetPosition)
                                       .Property("BtnHeight", &TSlider::SetBtnHeight)
                                       .Property("BtnWidth", &TSlider::SetBtnWidth)
                                       .Property("MoveRestriction", &TSlider::SetMoveRestriction)
                                       .Property("Number", &TSlider::SetNumber)
                                       .Property("LinkCheck", &TSlider::SetLinkCheckByName)
                                       .Event("OnChange", &TSlider::OnChange);
    return meta;
}

TSlider::TSlider(vcl::TComponent* AOwner) : vcl::TPanel(AOwner) {
    SetBounds(Left(), Top(), 4, 149);
    SetColor(vcl::clBlack);
    SetBevelOuter(vcl::TBevelCut::bvNone);
    SetBevelInner(vcl::TBevelCut::bvLowered);
    SetCaption("");

    // The knob gets its parent only in PlaceKnob, which sets it to the slider's parent, so the
    // knob can be wider than the slider itself.
    FKnob = new vcl::TPanel(this);
    FKnob->SetCaption("");
    FKnob->SetBounds(0, 0, FBtnWidth, FBtnHeight);
    FKnob->SetCtl3D(false);
    FKnob->SetParentCtl3D(false);
    FKnob->SetBorderStyle(vcl::TBorderStyle::bsSingle);
    FKnob->SetBorderWidth(1);
    FKnob->SetColor(vcl::clSilver);

    FKnobLine = new vcl::TBevel(FKnob);
    FKnobLine->SetParent(FKnob);
    FKnobLine->SetShape(vcl::TBevelShape::bsTopLine);
    FKnobLine->SetBounds(1, FKnobLine->Top(), FKnobLine->Width(), 2);
    FKnobLine->SetStyle(vcl::TBevelStyle::bsLowered);

    // A press on the line across the knob grabs the knob too. The line moves with the knob,
    // so its own coordinates serve the drag as well as the knob's.
    using namespace std::placeholders;
    for (vcl::TControl* part : std::initializer_list<vcl::TControl*>{FKnob, FKnobLine}) {
        part->OnMouseDown = std::bind(&TSlider::KnobMouseDown, this, _1, _2, _3, _4, _5);
        part->OnMouseMove = std::bind(&TSlider::KnobMouseMove, this, _1, _2, _3, _4);
        part->OnMouseUp = std::bind(&TSlider::KnobMouseUp, this, _1, _2, _3, _4, _5);
    }

    OnResize = [this](vcl::TObject* Sender) { SliderResize(Sender); };
    // With the default height of 149 this sets the travel to 149 - 2 * 4 = 141 pixels.
    SetMoveRestriction(4);
}

// --- properties -------------------------------------------------------------------------------

void TSlider::SetPosition(int value) {
    if (value < FMin || value > FMax)
        throw ERangeError(PositionRangeMessage);
    FPosition = value;
    // SetRelative re-derives Position by rounding, so a value in range comes back as written: 37
    // in 0 .. 100 gives 0.37 and again 37.
    SetRelative(PositionFraction(value, FMin, FMax));
}

// The knob is re-placed with the old range; the new bound shows from the next placement.
void TSlider::SetMin(int value) {
    SetRelative(PositionFraction(FPosition, FMin, FMax));
    FMin = value;
}

void TSlider::SetMax(int value) {
    SetRelative(PositionFraction(FPosition, FMin, FMax));
    FMax = value;
}

void TSlider::SetBtnHeight(int value) {
    FBtnHeight = value;
    FKnob->SetHeight(value);
    KeepRelative();
    UpdateKnobLine();
}

void TSlider::SetBtnWidth(int value) {
    FBtnWidth = value;
    FKnob->SetWidth(value);
    FKnob->SetLeft(KnobLeft());
    UpdateKnobLine();
}

void TSlider::SetMoveRestriction(int value) {
    FMoveRestriction = value;
    KeepRelative();
}

void TSlider::SetLinkCheckByName(vcl::TObject& obj, const vcl::TValue& value) {
    if (value.Kind != vcl::TValue::TKind::Ident)
        throw vcl::EConvertError("expected a component name");
    // Stores only the name, and Loaded looks the check box up among the owner's components.
    auto& slider = dynamic_cast<TSlider&>(obj);
    slider.FLinkCheck = nullptr;
    slider.FLinkCheckName = value.Str;
}

// --- knob placement ---------------------------------------------------------------------------

void TSlider::SetRelative(double x) {
    // During loading nothing is checked or placed and OnChange stays silent, and PlaceKnob in
    // Loaded does it once with the final values.
    if (Loading())
        return;
    if (x < 0.0 || x > 1.0)
        throw ERangeError(PositionRangeMessage);
    FRelative = x;
    FPosition = PositionAt(x, FMin, FMax);
    FPixelPos = PixelsAt(x, FTravel);
    FKnob->SetTop(KnobTop());
    // Fires on every placement, including those from SetMin, SetMax and PlaceKnob, not only on
    // drags.
    if (OnChange)
        OnChange(this);
}

void TSlider::KeepRelative() {
    // Keeps the fraction and recomputes only the pixels, without OnChange.
    FTravel = Height() - 2 * FMoveRestriction;
    FPixelPos = PixelsAt(FRelative, FTravel);
    FKnob->SetTop(KnobTop());
}

int TSlider::KnobTop() const {
    // With top 10, height 149, knob height 20 and restriction 4, the knob's top is 145 at pixel 0,
    // putting its centre at 155, four pixels above the bottom. At pixel 141 its centre is at 14.
    return Top() + Height() - FBtnHeight / 2 - FPixelPos - FMoveRestriction;
}

int TSlider::KnobLeft() const {
    return Left() + Width() / 2 - FBtnWidth / 2;
}

void TSlider::UpdateKnobLine() {
    FKnobLine->SetTop((FKnob->Height() - 4) / 2);
    FKnobLine->SetWidth(FKnob->Width() - 5);
}

void TSlider::PlaceKnob() {
    FKnob->SetLeft(KnobLeft());
    FKnob->SetParent(Parent());
    FTravel = Height() - 2 * FMoveRestriction;
    SetRelative(PositionFraction(FPosition, FMin, FMax));
    UpdateKnobLine();
    FPlaced = true;
}

void TSlider::Loaded() {
    vcl::TPanel::Loaded();
    if (!FLinkCheckName.empty()) {
        vcl::TComponent* named = Owner() ? Owner()->FindComponent(FLinkCheckName) : nullptr;
        FLinkCheck = dynamic_cast<vcl::TCheckBox*>(named);
        // A missing name, or one that is not a check box, fails the form load.
        if (!FLinkCheck)
            throw vcl::EFormFileError("LinkCheck of " + Name() + ": no check box named " +
                                      FLinkCheckName);
        FLinkCheckName.clear();
    }
    PlaceKnob();
}

void TSlider::Notification(vcl::TComponent* component, bool removing) {
    vcl::TPanel::Notification(component, removing);
    if (removing && component == FLinkCheck)
        FLinkCheck = nullptr;
}

void TSlider::Paint(paint::TCanvas& Canvas) {
    vcl::TPanel::Paint(Canvas);
    // A slider that was never loaded from a form gets its knob placed on its first paint.
    if (!FPlaced)
        PlaceKnob();
    FKnob->SetLeft(KnobLeft());
    if (FKnob->Top() != KnobTop())
        FKnob->SetTop(KnobTop());
}

void TSlider::SliderResize(vcl::TObject*) {
    // The width is held at 4 whatever the resize asked for.
    SetWidth(4);
    KeepRelative();
}

// --- dragging ---------------------------------------------------------------------------------

void TSlider::KnobMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int Y) {
    FDragging = true;
    FDragStartY = Y;
}

void TSlider::KnobMouseMove(vcl::TObject*, vcl::TShiftState, int, int Y) {
    if (!FDragging)
        return;
    // Y is in the coordinates of the grabbed part, which moves with the knob, so Y - FDragStartY
    // tracks the mouse movement since the knob last moved. Moving up gives a negative difference
    // and raises the position.
    FPixelPos -= Y - FDragStartY;
    if (FPixelPos < 0)
        FPixelPos = 0;
    if (FPixelPos > FTravel)
        FPixelPos = FTravel;
    // A zero travel counts as the bottom instead of dividing by zero.
    SetRelative(FTravel == 0 ? 0.0 : double(FPixelPos) / FTravel);
}

void TSlider::KnobMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    FDragging = false;
}

} // namespace controls
