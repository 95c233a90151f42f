// The manager's hidden main window. It is never shown; it exists to receive WM_DEVICECHANGE:
// when Windows asks whether one of the cards may be removed, the manager tells the driver
// through the settings record and quits.
#pragma once

#include "vcl/Form.h"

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

    void WndProc(vcl::TMessage& Message) override;

private:
    // Posted to itself while a removal waits for modal loops to end.
    static constexpr win::UINT WM_REMOVAL_PENDING = win::WM_USER + 1;

    void WMDeviceChange(vcl::TMessage& Message);
    // Closes and frees the mixer control window and ends the message loop.
    void EndForRemoval();
};
