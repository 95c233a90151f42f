#include "Adatinp.h"

#include "SectionWindows.h"

namespace {

// The mixer control window opens this window through its " ADAT Inputs" box.
const TSectionWindowRegistrar registrar{TSectionKind::AdatInput, SectionWindowClass<TfrmAdatInp>()};

} // namespace

const TAdatTwin TfrmAdatInp::Twin = {.ClassInfo = AdatClassInfo(false), .AlignBeforeHide = false};

const vcl::TMetaClass& TfrmAdatInp::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmAdatInp>("TfrmAdatInp", TAdatWindow::Meta())
            .Field("grpInput", &TAdatWindow::Group);
    return meta;
}

TfrmAdatInp::TfrmAdatInp(vcl::TComponent* AOwner) : TAdatWindow(AOwner, Twin) {}
