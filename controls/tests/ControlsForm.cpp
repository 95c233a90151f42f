/*
 * Builds TfrmControls' metaclass, which maps the component names of the form file onto the form's
 * fields and the handler names onto its methods. Both handlers append one line to Events, so tests
 * can check what ran and in which order.
 */
#include "ControlsForm.h"

namespace controls::test {

const vcl::TMetaClass& TfrmControls::Meta() {
    // The metaclass is built once, on first use. Registering the control classes here means they
    // are registered by the time this metaclass is first handed out, for example to the form file
    // reader.
    static const vcl::TMetaClass meta = [] {
        RegisterAudioCtlClasses();
        RegisterClassBClasses();
        return vcl::TMetaClass("TfrmControls", &vcl::TForm::Meta())
            .Field("grpInput", &TfrmControls::grpInput)
            .Field("Meter0", &TfrmControls::Meter0)
            .Field("Slider0", &TfrmControls::Slider0)
            .Field("chkLink", &TfrmControls::chkLink)
            .Field("lbScale", &TfrmControls::lbScale)
            .Field("btnAdat1", &TfrmControls::btnAdat1)
            .Field("btnAdat2", &TfrmControls::btnAdat2)
            .Field("btnOptical", &TfrmControls::btnOptical)
            .Field("btnApply", &TfrmControls::btnApply)
            .Handler("Slider0Change", &TfrmControls::Slider0Change)
            .Handler("btnAdatChnDown", &TfrmControls::btnAdatChnDown);
    }();
    return meta;
}

// Assumes the sender is a TSlider and records its Position after the change.
void TfrmControls::Slider0Change(vcl::TObject* Sender) {
    Events.push_back("change " + std::to_string(dynamic_cast<TSlider&>(*Sender).Position()));
}

void TfrmControls::btnAdatChnDown(vcl::TObject* Sender) {
    Events.push_back("down " + dynamic_cast<vcl::TComponent&>(*Sender).Name());
}

} // namespace controls::test
