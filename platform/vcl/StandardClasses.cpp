// The classes form files can name from the start.
#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "ScrollBox.h"
#include "StdCtrls.h"
#include "Timer.h"

namespace vcl {

void RegisterStandardClasses() {
    // Passes each of the eighteen listed metaclasses to RegisterClass, in list order; each Meta()
    // call builds its class's metaclass on first use.
    for (const TMetaClass* cls :
         {&TPanel::Meta(), &TLabel::Meta(), &TButton::Meta(), &TCheckBox::Meta(),
          &TRadioButton::Meta(), &TSpeedButton::Meta(), &TBevel::Meta(), &TShape::Meta(),
          &TImage::Meta(), &TScrollBox::Meta(), &TPageControl::Meta(), &TTabSheet::Meta(),
          &TTrackBar::Meta(), &TComboBox::Meta(), &TEdit::Meta(), &TProgressBar::Meta(),
          &TGroupBox::Meta(), &TTimer::Meta()})
        RegisterClass(*cls);
}

} // namespace vcl
