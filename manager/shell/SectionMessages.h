// What the windows the mixer control window opens tell it. They send or post these messages to
// its handle and never touch its boxes or its references themselves: the mixer control window
// alone checks, enables and frees.
#pragma once

#include "model/MixerRules.h"
#include "platform/win/messages.h"

// From a closing section window or settings dialog; lParam is that window.
constexpr win::UINT WM_SECTION_CLOSED = win::WM_USER + 100;
// Sent by a section window that was activated or deactivated; lParam is that window. The topmost
// state of all the manager's windows is set again.
constexpr win::UINT WM_SECTION_ACTIVE_CHANGED = win::WM_USER + 103;
// Sent by the analog output window's source switch (TellExcludedFamily); wParam is the
// TWindowFamily whose windows the chosen source excludes, lParam a std::exception_ptr* that
// receives what closing those windows raised.
constexpr win::UINT WM_EXCLUDE_FAMILY = win::WM_USER + 104;

// The digital and the ADAT section windows exclude each other as the card's interfaces do; None
// excludes neither.
using TWindowFamily = model::TCardInterface;

// The boxes of the excluded family are unchecked (which closes their windows) and disabled, the
// other family's boxes are enabled; None enables all four. Returns when that is done, and raises
// again in the caller what closing a window raised. Nothing for a null window.
void TellExcludedFamily(win::HWND mixer, TWindowFamily excluded);
