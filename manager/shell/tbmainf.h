// The manager's hidden main window. It is never shown; it exists to receive WM_DEVICECHANGE:
// when Windows asks whether one of the cards may be removed, the manager tells the driver
// through the settings record and quits.
#pragma once

#include "platform/vcl/Form.h"

#include <functional>
#include <span>

class TfrmMain;

// An item of the tray icon's menu: its text and the handler of this window it runs.
struct TTrayMenuEntry {
    const char* Text;
    void (TfrmMain::*Click)(vcl::TObject* Sender);
};

class TfrmMain : public vcl::TForm {
public:
    explicit TfrmMain(vcl::TComponent* AOwner);
    static const vcl::TMetaClass& Meta();
    const vcl::TMetaClass& ClassType() const override { return Meta(); }

    void FormCreate(vcl::TObject* Sender);
    // Shows the mixer control window, creating it first if there is none.
    void OpenClick(vcl::TObject* Sender);
    // Closes the mixer control window, if there is one, and ends the message loop.
    void ExitClick(vcl::TObject* Sender);
    // The tray menu's languages: the choice is written to Vexlormix.ini and each window shows it
    // from its next opening on; the tray menu itself is offered anew at once.
    void EnglishClick(vcl::TObject* Sender);
    void GermanClick(vcl::TObject* Sender);

    // Runs after a language switch, so that the program can offer the tray menu in it.
    std::function<void()> OnTrayMenuChanged;

    void WndProc(vcl::TMessage& Message) override;

    // The tray icon's menu, in order; an item's command id is its position + 1 (WM_COMMAND).
    static std::span<const TTrayMenuEntry> TrayMenu();
    // Posted (from any thread) to end the program as "Beenden" does: a termination signal.
    static constexpr win::UINT WM_EXIT_REQUEST = win::WM_USER + 2;
    // Posted to show the mixer control window as a tray double click does: a second start.
    static constexpr win::UINT WM_OPEN_REQUEST = win::WM_USER + 3;

private:
    // Posted to itself while a removal waits for modal loops to end.
    static constexpr win::UINT WM_REMOVAL_PENDING = win::WM_USER + 1;

    void WMCommand(vcl::TMessage& Message);
    // Cancels open modal loops; true when there were any (the caller then comes back later
    // through a posted message).
    bool CancelModalLoops();

    void WMDeviceChange(vcl::TMessage& Message);
    // Closes and frees the mixer control window and ends the message loop.
    void EndForRemoval();
};
