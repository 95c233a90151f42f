// The about box: product name, version, credits and contact; shown modally from the window
// menus of the section windows and from the settings dialog.
#pragma once

#include "controls/Class_b.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TAboutBox : public vcl::TForm {
public:
    explicit TAboutBox(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    vcl::TPanel* Panel1 = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    vcl::TLabel* lbName = nullptr;
    vcl::TLabel* lbsytem = nullptr;
    controls::TExtLabel* lbSys = nullptr;
    vcl::TLabel* lbVersion = nullptr;
    vcl::TBevel* Bevel1 = nullptr;
    vcl::TBevel* Bevel2 = nullptr;
    controls::TExtLabel* ExtLabel2 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* lbTax = nullptr;
    vcl::TLabel* Label1 = nullptr;
    controls::TExtLabel* ExtLabel1 = nullptr;
    vcl::TLabel* lbmail = nullptr;
    vcl::TButton* OKButton = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
};
