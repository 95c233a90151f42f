/*
 * Defines the manager's shared globals, each starting as nullptr or false.
 */
#include "Globals.h"

win::HICON MixerIcon = nullptr;
bool QuitRequested = false;
TfrmMain* frmMain = nullptr;
TMixControlWnd* MixControlWnd = nullptr;
TAboutBox* AboutBox = nullptr;
