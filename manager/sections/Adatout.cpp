#include "Adatout.h"

#include "SectionWindows.h"

namespace {

// The mixer control window opens this window through its " ADAT Outputs" box.
const TSectionWindowRegistrar registrar{TSectionKind::AdatOutput,
                                        SectionWindowClass<TfrmAdatOut>()};

} // namespace

const TAdatTwin TfrmAdatOut::Twin = {.ClassInfo = AdatClassInfo(true), .AlignBeforeHide = true};

const vcl::TMetaClass& TfrmAdatOut::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmAdatOut>("TfrmAdatOut", TAdatWindow::Meta())
            .Field("grpGround", &TAdatWindow::Group);
    return meta;
}

TfrmAdatOut::TfrmAdatOut(vcl::TComponent* AOwner) : TAdatWindow(AOwner, Twin) {}
