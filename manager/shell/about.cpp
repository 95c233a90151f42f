/*
 * Sets up the about box: the metaclass names its controls and its two handlers; creation fills in
 * the product name, system line, version and a logo picture sized to the image control; and both
 * creation and each showing apply the interface language through LocalizeForm.
 */
#include "about.h"

#include "MixerIcon.h"

#include "language/FormTexts.h"

const vcl::TMetaClass& TAboutBox::Meta() {
    // Built once, on the first call. It registers the class under its name with TForm's metaclass
    // as base, binding each field name to its member and each handler name to its method.
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TAboutBox>("TAboutBox", vcl::TForm::Meta())
            .Field("Panel1", &TAboutBox::Panel1)
            .Field("Panel2", &TAboutBox::Panel2)
            .Field("lbName", &TAboutBox::lbName)
            .Field("lbsytem", &TAboutBox::lbsytem)
            .Field("lbSys", &TAboutBox::lbSys)
            .Field("lbVersion", &TAboutBox::lbVersion)
            .Field("Bevel1", &TAboutBox::Bevel1)
            .Field("Bevel2", &TAboutBox::Bevel2)
            .Field("ExtLabel2", &TAboutBox::ExtLabel2)
            .Field("Image1", &TAboutBox::Image1)
            .Field("Label2", &TAboutBox::Label2)
            .Field("lbTax", &TAboutBox::lbTax)
            .Field("Label1", &TAboutBox::Label1)
            .Field("ExtLabel1", &TAboutBox::ExtLabel1)
            .Field("lbmail", &TAboutBox::lbmail)
            .Field("OKButton", &TAboutBox::OKButton)
            .Handler("FormCreate", &TAboutBox::FormCreate)
            .Handler("FormShow", &TAboutBox::FormShow);
    return meta;
}

TAboutBox::TAboutBox(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}

void TAboutBox::FormCreate(vcl::TObject* /*Sender*/) {
    lbName->SetCaption("Vexlor");
    lbSys->SetCaption("für Windows 95/98 (TM)");
    lbVersion->SetCaption("Version 3.00");
    // The logo is made at the image control's current width and height.
    Image1->SetPicture(MakerLogo(Image1->Width(), Image1->Height()));
    language::LocalizeForm(*this);
}

// The box lives as long as the program; a language chosen since its last opening applies now.
void TAboutBox::FormShow(vcl::TObject* /*Sender*/) {
    language::LocalizeForm(*this);
}
