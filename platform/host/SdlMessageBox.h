// A message box as a window of our own: dialog frame, caption, icon, the text's lines and its
// buttons. Enter presses the focused button (at first the default one), Tab and the arrows
// move the focus, Esc and the close button answer Cancel where the box has one.
#pragma once

#include "SdlWindow.h"

#include "platform/paint/style.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

namespace host {

class TSdlMessageBox : public TSdlWindow {
public:
    TSdlMessageBox(TSdlHost& host, const std::string& text, const std::string& caption,
                   win::UINT type);

    bool Done() const { return FAnswer != 0; }
    int Answer() const { return FAnswer; }

    TSdlLayer Layer() const override { return TSdlLayer::Modal; }
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button) override;
    void MouseMove(int x, int y, bool buttonHeld) override;
    void KeyDown(int sdlKey, unsigned shift) override;

    // The buttons of a style, left to right, as answers (IDOK, IDYES, ...).
    static std::vector<int> Buttons(win::UINT type);
    // The answer of Esc and of the close button; 0 when the box has no Cancel.
    static int CancelAnswer(win::UINT type);

protected:
    void Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>& rects) override;

private:
    struct TLayout {
        paint::TRect Window;
        paint::TPoint Icon;
        paint::TPoint Text;
        std::vector<paint::TRect> Buttons;
    };
    static TLayout Arrange(const std::vector<std::string>& lines, bool icon, std::size_t buttons,
                           paint::TRect screen);
    int ButtonAt(int x, int y) const;
    paint::TFrameInfo Frame() const;

    std::string FCaption;
    std::vector<std::string> FLines;
    paint::TMessageIcon FIcon;
    std::vector<int> FAnswers;
    int FCancel;
    TLayout FLayout;
    int FFocus;
    int FPressed = -1;
    bool FPressedOver = false;
    int FAnswer = 0;
};

} // namespace host
