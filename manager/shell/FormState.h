// Window state in the manager's ini file: a window's place and size, whether it shows hints,
// and the state of the components it marks for saving (check boxes, panels, edits, page
// controls, speed buttons, faders, combo boxes). One section per window, named by its caption.
#pragma once

#include <string>

namespace vcl {
class TForm;
}

// The ini file every window of the manager keeps its state in (in the Windows directory).
inline constexpr const char* FormStateFile = "Vexlormix.ini";

// Restores the window's saved components and, with `withPlacement`, its place, size and hints
// from the section "caption + suffix". A component takes part when it has a name and its Tag
// holds every bit of `tagMask`. Missing or non-integer values keep the present state. Restoring
// a check box runs its click handler when its state changes; components created by such a
// handler are visited as well.
void LoadFormState(vcl::TForm* form, const std::string& fileName, const std::string& sectionSuffix,
                   bool withPlacement, int tagMask);

// Writes the same components and, with `withPlacement`, "Top", "Left", "Width", "Height" and
// "Hints".
void SaveFormState(vcl::TForm* form, const std::string& fileName, const std::string& sectionSuffix,
                   bool withPlacement, int tagMask);

// SaveFormState for a window that is closing: a write the file refuses ("Unable to write to
// Vexlormix.ini.") goes to the application's error box and does not keep the window open. It is
// shown once, not again for every window closed after it, until a save works again.
void SaveFormStateOnClose(vcl::TForm* form, const std::string& fileName,
                          const std::string& sectionSuffix, bool withPlacement, int tagMask);
