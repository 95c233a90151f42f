// A small window holding the custom controls, streamed from ControlsForm.dfm.
#pragma once

#include "controls/Class_b.h"
#include "controls/audioctl32.h"

#include "platform/vcl/Form.h"

#include <string>
#include <vector>

namespace controls::test {

class TfrmControls : public vcl::TForm {
public:
    using TForm::TForm;
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    TExtGroupBox* grpInput = nullptr;
    TLevelMeter* Meter0 = nullptr;
    TSlider* Slider0 = nullptr;
    TExtCheckBox* chkLink = nullptr;
    TExtLabel* lbScale = nullptr;
    TExtSpeedButton* btnAdat1 = nullptr;
    TExtSpeedButton* btnAdat2 = nullptr;
    TExtRadioButton* btnOptical = nullptr;
    TExtButton* btnApply = nullptr;

    // What the handlers saw, in order.
    std::vector<std::string> Events;

    void Slider0Change(vcl::TObject* Sender);
    void btnAdatChnDown(vcl::TObject* Sender);
};

} // namespace controls::test
