#include "Adatinp.h"

#include "SectionWindows.h"

namespace {

// The mixer control window opens this window through its " ADAT Inputs" box.
const TSectionWindowRegistrar registrar{
    TSectionKind::AdatInput,
    {[](vcl::TComponent* owner) -> vcl::TForm* { return vcl::CreateForm<TfrmAdatInp>(owner); },
     [](const vcl::TForm& window) { return static_cast<const TSectionWindow&>(window).Ready; }}};

} // namespace

const TAdatTwin TfrmAdatInp::Twin = {.ClassInfo = AdatClassInfo(false), .AlignBeforeHide = false};

const vcl::TMetaClass& TfrmAdatInp::Meta() {
    static const vcl::TMetaClass meta =
        vcl::TMetaClass::Of<TfrmAdatInp>("TfrmAdatInp", TAdatWindow::Meta())
            .Field("grpInput", &TAdatWindow::Group);
    return meta;
}

TfrmAdatInp::TfrmAdatInp(vcl::TComponent* AOwner) : TAdatWindow(AOwner, Twin) {}
