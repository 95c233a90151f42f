// How the standard controls draw themselves.
#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "ScrollBox.h"
#include "StdCtrls.h"

namespace vcl {

void TControl::Paint(paint::TCanvas&) {}
void TForm::Paint(paint::TCanvas&) {}
void TScrollBox::Paint(paint::TCanvas&) {}
void TLabel::Paint(paint::TCanvas&) {}
void TButton::Paint(paint::TCanvas&) {}
void TCheckBox::Paint(paint::TCanvas&) {}
void TRadioButton::Paint(paint::TCanvas&) {}
void TGroupBox::Paint(paint::TCanvas&) {}
void TEdit::Paint(paint::TCanvas&) {}
void TComboBox::Paint(paint::TCanvas&) {}
void TPanel::Paint(paint::TCanvas&) {}
void TBevel::Paint(paint::TCanvas&) {}
void TShape::Paint(paint::TCanvas&) {}
void TImage::Paint(paint::TCanvas&) {}
void TSpeedButton::Paint(paint::TCanvas&) {}
void TTabSheet::Paint(paint::TCanvas&) {}
void TPageControl::Paint(paint::TCanvas&) {}
void TTrackBar::Paint(paint::TCanvas&) {}
void TProgressBar::Paint(paint::TCanvas&) {}

} // namespace vcl
