// The items a section window appends to its system menu: one per check box of its check panel,
// one that shows or hides the panel and one that opens the about box, with check marks kept in
// step with the controls.
#pragma once

#include "language/Language.h"
#include "platform/win/wintypes.h"

namespace vcl {
class TComponent;
class TControl;
class TForm;
class TWinControl;
} // namespace vcl

// Text of the item that shows or hides the check panel (German; shown in the interface language).
inline constexpr const char* CheckPanelMenuText = language::TextId(" Fenstersteuerung anzeigen");
// Text of the item that opens the about box (German; shown in the interface language).
inline constexpr const char* AboutMenuText = language::TextId(" Info...");

// The command id standing for an object in window menus: distinct for every live object, a
// multiple of 16 below 0xF000 (the system's own range; it keeps the low four bits of a
// WM_SYSCOMMAND's wParam for itself). Given on first use and released when the object is freed.
win::UINT WindowMenuId(vcl::TComponent* object);
// The object a command id (a WM_SYSCOMMAND's wParam; the low four bits are ignored) stands
// for, or nullptr.
vcl::TComponent* WindowMenuObject(win::UINT id);

// Appends to the system menu of the window that holds `checkPanel`: a separator, one item per
// check box of the panel (column by column, top to bottom), a separator, the panel's item, a
// separator and the about box's item. Returns that menu.
win::HMENU AppendWindowMenuItems(vcl::TWinControl* checkPanel, vcl::TForm* aboutBox);

// Renews the item of a check box (its caption and check mark) or of the check panel (checked
// while visible) in the system menu of its window. nullptr, or an item not in the menu, does
// nothing.
void UpdateWindowMenuItem(vcl::TControl* control);
