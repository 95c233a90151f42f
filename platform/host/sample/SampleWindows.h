// The sample program's two small windows: a modeless second window and a modal name dialog.
#pragma once

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

// Shown and hidden by the main window's check box; closing it tells the main window.
class TfrmSampleSecond : public vcl::TForm {
public:
    explicit TfrmSampleSecond(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
};

// Asks for a name; OK (the default button) and Cancel end it.
class TdlgSampleName : public vcl::TForm {
public:
    explicit TdlgSampleName(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    vcl::TEdit* edName = nullptr;
    vcl::TButton* btnOK = nullptr;
    vcl::TButton* btnCancel = nullptr;
};
