// The window of one form: paints it through the form painter and turns mouse and keyboard
// input into the class library's input calls. The frame is ours: the title bar moves the
// window (our own drag, so it works without a window manager), the icon opens the system
// menu, and the minimize and close buttons act when released over them.
#pragma once

#include "SdlWindow.h"

#include "platform/paint/style.h"

#include <optional>

namespace vcl {
class TForm;
class TControl;
} // namespace vcl

namespace host {

class TSdlFormWindow : public TSdlWindow {
public:
    TSdlFormWindow(TSdlHost& host, vcl::TForm& form);

    vcl::TForm& Form() const { return FForm; }
    // The form's place or size changed: follow it.
    void FollowForm();
    // Client coordinates of the form to window coordinates.
    paint::TPoint ClientOrigin() const;
    // Minimized: the window shows the form's title bar alone, at the bottom of the screen.
    bool Iconic() const { return FIconic; }
    // The frame as drawn now (the title bar alone while minimized).
    paint::TFrameLayout FrameLayout() const;

    TSdlLayer Layer() const override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button) override;
    void MouseMove(int x, int y, bool buttonHeld) override;
    void MouseLeave() override;
    void KeyDown(int sdlKey, unsigned shift) override;
    void TextInput(const std::string& utf8) override;

protected:
    void Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>& rects) override;

private:
    // Where the title bar was grabbed, in window coordinates: the window follows the mouse so
    // that this point stays under it.
    struct TDrag {
        paint::TPoint Grab;
    };

    // A sizing frame's edges under a point (Left, Top, Right, Bottom bits), 0 elsewhere.
    unsigned SizingEdges(int x, int y) const;
    void Resize(int x, int y);
    void TitleMouseDown(int x, int y, int clicks);
    void ClientMouseDown(int x, int y, int button, int clicks);
    // A press on a combo box opens its list as a drop-down window.
    void DropDown(vcl::TControl& combo);
    void OpenSystemMenu();
    void CaptionButtonReleased(paint::TCaptionButton button);
    std::optional<paint::TCaptionButton> CaptionButtonAt(int x, int y) const;

    paint::TFrameInfo IconicFrame() const;

    vcl::TForm& FForm;
    bool FIconic = false;
    bool FAltTextPending = false; // an Alt+letter key was taken: its text is not typed
    std::optional<TDrag> FDrag;
    // Resizing by the frame: the edges held, the window's place and the press point on the
    // screen when it began.
    struct TSizing {
        unsigned Edges;
        paint::TRect Start;
        paint::TPoint Grab;
    };
    std::optional<TSizing> FSizing;
    std::optional<paint::TCaptionButton> FHeldButton; // held down, pressed while over it
    bool FHeldOver = false;
    bool FClientPress = false; // a press in the client area goes on until its release
    const vcl::TControl* FHintControl = nullptr; // compared only: it may be gone
    // The mouse rests on a control: its hint, if it shows one, comes after a while.
    void FollowHint(int x, int y);
};

} // namespace host
