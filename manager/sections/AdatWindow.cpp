#include "AdatWindow.h"

#include "controls/LevelMeter.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

const vcl::TMetaClass& TAdatWindow::Meta() {
    static const vcl::TMetaClass meta = [] {
        // The meters are no members (the twins name them differently); the form files still
        // need their class.
        vcl::RegisterClass(controls::TLevelMeter::Meta());
        return vcl::TMetaClass("TAdatWindow", &TSectionWindow::Meta())
            .Field("ScrollBox1", &TAdatWindow::ScrollBox1)
            .Field("pnMeters", &TAdatWindow::pnMeters)
            .Field("pnNumbers", &TAdatWindow::pnNumbers)
            .Field("pnChecks", &TAdatWindow::pnChecks)
            .Field("chkPeakMeter", &TAdatWindow::chkPeakMeter)
            .Handler("chkPeakMeterClick", &TAdatWindow::chkPeakMeterClick);
    }();
    return meta;
}

TAdatWindow::TAdatWindow(vcl::TComponent* AOwner, const TAdatTwin& twin)
    : TSectionWindow(AOwner), FTwin(twin) {}

// --- creation ---------------------------------------------------------------------------------

// The form file numbers the first card's meters 0 to 7 and its labels 1 to 8.
void TAdatWindow::PrepareColumns() {
    MeterCounter = 8;
    NumberCounter = 8;
}

void TAdatWindow::ReplicateColumn() {
    ReplicateSection(pnMeters, [this](vcl::TControl*& copy) { RenumberMeter(copy); });
    ReplicateSection(pnNumbers, [this](vcl::TControl*& copy) { RenumberLabel(copy); });
}

void TAdatWindow::RenumberMeter(vcl::TControl*& copy) {
    if (dynamic_cast<controls::TLevelMeter*>(copy))
        copy->SetTag(MeterCounter++);
}

// One running number across the cards, as the driver names its ADAT devices: the second card's
// channels are 9 to 16.
void TAdatWindow::RenumberLabel(vcl::TControl*& copy) {
    if (!dynamic_cast<vcl::TLabel*>(copy))
        return;
    ++NumberCounter;
    copy->SetTag(NumberCounter);
    copy->SetCaption(std::to_string(NumberCounter));
}

// --- the meter section ------------------------------------------------------------------------

// The meters are the window's only section: the box shows or hides the whole group panel.
void TAdatWindow::chkPeakMeterClick(vcl::TObject* Sender) {
    UpdateMenuItemOf(Sender);
    if (chkPeakMeter->Checked()) {
        if (!Group->Visible()) {
            Group->SetVisible(true);
            ResizeDesign(Group->Height());
            if (!pnChecks->Visible())
                Group->SetAlign(vcl::TAlign::alClient);
        }
        StartMetering();
    } else {
        StopMetering();
        if (!Group->Visible())
            return;
        if (FTwin.AlignBeforeHide) {
            Group->SetAlign(vcl::TAlign::alTop);
            Group->SetVisible(false);
        } else {
            Group->SetVisible(false);
            Group->SetAlign(vcl::TAlign::alTop);
        }
        ResizeDesign(-Group->Height());
    }
}
