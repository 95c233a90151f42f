// TSlider: the vertical fader of the input gain controls. A thin black groove with a grey knob
// that the user drags; the knob's height maps onto an integer Position between Min and Max.
// The knob is a panel of its own that lives in the fader's parent, so it is drawn over the
// groove and the parent's other controls.
#pragma once

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"

#include <string>

namespace controls {

// A value outside what a property allows.
class ERangeError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

class TSlider : public vcl::TPanel {
public:
    explicit TSlider(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const { return FPosition; }
    // Raises ERangeError outside Min .. Max and leaves the fader unchanged.
    void SetPosition(int value);
    int BtnHeight() const { return FBtnHeight; }
    void SetBtnHeight(int value);
    int BtnWidth() const { return FBtnWidth; }
    void SetBtnWidth(int value);
    // Pixels at each end of the groove that the knob's centre does not enter.
    int MoveRestriction() const { return FMoveRestriction; }
    void SetMoveRestriction(int value);
    // Stored for the fader's users: the channel it stands for and its link box.
    int Number() const { return FNumber; }
    void SetNumber(int value) { FNumber = value; }
    vcl::TCheckBox* LinkCheck() const { return FLinkCheck; }
    void SetLinkCheck(vcl::TCheckBox* value) { FLinkCheck = value; }

    // Runs on every Position write and every mouse move while dragging, changed or not.
    vcl::TNotifyEvent OnChange;

    vcl::TPanel* Knob() const { return FKnob; }
    vcl::TBevel* KnobLine() const { return FKnobLine; }
    int PixelPos() const { return FPixelPos; }
    int Travel() const { return FTravel; }
    double Relative() const { return FRelative; }
    bool Placed() const { return FPlaced; }
    bool Dragging() const { return FDragging; }

    void Paint(paint::TCanvas& Canvas) override;
    // Places the knob once the form file has been read.
    void Loaded() override;

protected:
    void Notification(vcl::TComponent* component, bool removing) override;

private:
    static void SetLinkCheckByName(vcl::TObject& obj, const vcl::TValue& value);
    // The one place where the knob moves (x: the fraction of the range, 0 .. 1).
    void SetRelative(double x);
    void PlaceKnob();
    // Where the knob belongs, in the fader's parent.
    int KnobTop() const;
    int KnobLeft() const;
    void UpdateKnobLine();
    // After a change of the travel: the knob keeps its fraction.
    void KeepRelative();
    void SliderResize(vcl::TObject* Sender);
    void KnobMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                       int X, int Y);
    void KnobMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void KnobMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X,
                     int Y);

    vcl::TPanel* FKnob = nullptr;
    vcl::TBevel* FKnobLine = nullptr;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FBtnHeight = 14;
    int FBtnWidth = 24;
    int FMoveRestriction = 4;
    int FNumber = 0;
    vcl::TCheckBox* FLinkCheck = nullptr;
    // The link box named in a form file, found once every component of the file exists.
    std::string FLinkCheckName;
    int FPixelPos = 0;
    int FTravel = 0;
    double FRelative = 0.0;
    bool FPlaced = false;
    bool FDragging = false;
    int FDragStartY = 0;
};

} // namespace controls
