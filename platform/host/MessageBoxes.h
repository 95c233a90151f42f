// How the headless host describes and answers a message box.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

namespace host {

// `messagebox caption="…" icon=… buttons=… text="…"`, without the answer.
std::string DescribeMessageBox(const std::string& text, const std::string& caption, win::UINT type);
// Whether the box of this style has a button that gives `answer` (IDOK, IDYES, …).
bool MessageBoxOffers(win::UINT type, int answer);

} // namespace host
