// What the whole manager shares: its icon, the flag that ends its message loop and its three
// long-lived windows.
#pragma once

#include "platform/win/wintypes.h"

class TfrmMain;
class TMixControlWnd;
class TAboutBox;

// The icon of the tray and of every manager window.
extern win::HICON MixerIcon;
// Ends the manager's message loop when set; nothing else does.
extern bool QuitRequested;

// The hidden main window, the mixer control window and the about box (nullptr while none).
extern TfrmMain* frmMain;
extern TMixControlWnd* MixControlWnd;
extern TAboutBox* AboutBox;

// The mixer control window's handle, which the windows it opens tell of their close; nullptr
// while there is no mixer control window.
win::HWND MixControlHandle();
