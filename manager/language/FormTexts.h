// A window's texts in the interface language: its title, every control's caption and hint and
// the items of its combo boxes. Two-language controls show their English caption (and hint)
// where the form gives one when the language is English; every other text is looked up in the
// catalog by the German text the window was designed with.
#pragma once

#include <string>

namespace vcl {
class TForm;
}

namespace language {

// Shows the window's texts in the language in use. The first call in a language other than
// German records the texts the window has then (its design texts); every later call starts
// from that record, so a window can be shown in another language after a switch. Controls
// created after the record (copies of a card column) keep what they show. In German a window
// that never showed another language is left exactly as it is.
void LocalizeForm(vcl::TForm& form);

// The title the window was designed with, whatever language it shows: its ini section, so
// that switching the language keeps every window's place and settings.
std::string DesignCaption(const vcl::TForm& form);

} // namespace language
