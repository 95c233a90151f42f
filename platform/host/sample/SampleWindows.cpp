/*
 * The sample's second window and its name dialog. Each Meta lists names in the class's metadata,
 * and the second window's FormClose tells its owning form that it closed.
 */
#include "SampleWindows.h"

#include "SampleForm.h"

#include "platform/win/messages.h"

const vcl::TMetaClass& TfrmSampleSecond::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmSampleSecond>("TfrmSampleSecond", vcl::TForm::Meta())
            .Handler("FormClose", &TfrmSampleSecond::FormClose);
    return meta;
}

void TfrmSampleSecond::FormClose(vcl::TObject* /*Sender*/, vcl::TCloseAction& /*Action*/) {
    // The message is posted rather than sent, so the owner handles it after the close has run.
    // Without an owning form, nothing is posted.
    if (auto* owner = dynamic_cast<vcl::TForm*>(Owner())) {
        win::PostMessageA(owner->Handle(), WM_SAMPLE_SECOND_CLOSED, 0, 0);
    }
}

// Only the edit box and the two buttons are named; no handlers are listed.
const vcl::TMetaClass& TdlgSampleName::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TdlgSampleName>("TdlgSampleName", vcl::TForm::Meta())
            .Field("edName", &TdlgSampleName::edName)
            .Field("btnOK", &TdlgSampleName::btnOK)
            .Field("btnCancel", &TdlgSampleName::btnCancel);
    return meta;
}
