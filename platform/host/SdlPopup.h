// Pop-up windows of the SDL host: menus and drop-down lists, and tool tips.
#pragma once

#include "SdlHost.h"
#include "SdlWindow.h"

#include <optional>
#include <vector>

namespace host {

// A menu or list at a screen point. It is done when the user picks an enabled item, presses
// Esc, or the host closes it because the user clicked elsewhere.
class TSdlPopupWindow : public TSdlWindow {
public:
    TSdlPopupWindow(TSdlHost& host, std::vector<TSdlMenuItem> items, paint::TPoint at,
                    const TSdlPopupLook& look);

    bool Done() const { return FDone; }
    std::optional<unsigned> Result() const { return FResult; }
    void Cancel() { FDone = true; }

    TSdlLayer Layer() const override { return TSdlLayer::Popup; }
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button) override;
    void MouseMove(int x, int y, bool buttonHeld) override;
    void MouseLeave() override;
    void KeyDown(int sdlKey, unsigned shift) override;

    static paint::TRect Place(const std::vector<TSdlMenuItem>& items, paint::TPoint at,
                              const TSdlPopupLook& look, paint::TRect screen);

protected:
    void Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>& rects) override;

private:
    static int ItemHeight(const TSdlMenuItem& item, bool list);
    static int Border(bool list) { return list ? 1 : 3; }
    int ItemAt(int y) const;
    paint::TRect ItemRect(int index) const;
    void Highlight(int index);
    void Choose(int index);

    std::vector<TSdlMenuItem> FItems;
    bool FList;
    int FHighlight;
    bool FDone = false;
    std::optional<unsigned> FResult;
};

// A tip: one line of text in the info colours, shown while the mouse rests on something.
class TSdlTipWindow : public TSdlWindow {
public:
    TSdlTipWindow(TSdlHost& host, const std::string& text, paint::TPoint at);

    TSdlLayer Layer() const override { return TSdlLayer::Popup; }
    void MouseDown(int, int, int, int) override {}
    void MouseUp(int, int, int) override {}
    void MouseMove(int, int, bool) override {}

protected:
    void Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>& rects) override;

private:
    std::string FText;
};

} // namespace host
