// The notification area of the host's own, where the desktop has no tray: a small window at the
// bottom right of the screen that shows the icons added with Shell_NotifyIconA, shows an icon's
// tip while the mouse is on it and sends the icon's callback message with the mouse message on
// presses, releases and double clicks. It is a utility window to a window manager, above the
// others and kept out of task lists and window switching.
#pragma once

#include "SdlWindow.h"
#include "TrayArea.h"

namespace host {

class TSdlTrayWindow : public TSdlWindow {
public:
    TSdlTrayWindow(TSdlHost& host, const TTrayArea& tray);

    // The icons changed, or where they show: resize, show or hide, repaint.
    void Update(bool shown);
    static paint::TRect Place(std::size_t icons, paint::TRect screen);
    // Where icon i sits in the window.
    static paint::TRect IconRect(std::size_t index);

    TSdlLayer Layer() const override { return TSdlLayer::TopMost; }
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button) override;
    void MouseMove(int x, int y, bool buttonHeld) override;
    void MouseLeave() override;

protected:
    void Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>& rects) override;

private:
    const TTrayIcon* IconAt(int x, int y) const;

    const TTrayArea& FTray;
    const TTrayIcon* FTipFor = nullptr;
};

} // namespace host
