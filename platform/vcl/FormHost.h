// The seam between the class library and a host (headless or real windows).
//
// The library tells the installed host what happens to its forms; the host draws, records or
// shows it. The host in turn finds forms and controls through the functions below and feeds
// user input through the entry points at the end, in client coordinates of a form. Everything
// runs on the user-interface thread.
#pragma once

#include "Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace paint {
class TCanvas;
}

namespace vcl {

class TForm;
class TControl;
class TComponent;

class TFormHost {
public:
    virtual ~TFormHost() = default;
    // The form became visible (after its OnShow, at its final place) / was hidden.
    virtual void FormShown(TForm& form) { (void)form; }
    virtual void FormHidden(TForm& form) { (void)form; }
    // The form is being freed (after its OnDestroy, still a valid TForm during the call); a
    // visible form disappears with it.
    virtual void FormDestroyed(TForm& form) { (void)form; }
    // The form's outer place or size changed (Left, Top, Width, Height).
    virtual void FormBoundsChanged(TForm& form) { (void)form; }
    virtual void FormCaptionChanged(TForm& form) { (void)form; }
    // Stay on top switched on or off, or the form became the active form.
    virtual void FormZOrderChanged(TForm& form) { (void)form; }
    // A part of the form needs repainting, in the form's client coordinates.
    virtual void Invalidate(TForm& form, const TRect& rect) {
        (void)form;
        (void)rect;
    }
    // The application's standard error box for an exception's message. The default writes the
    // message to standard error.
    virtual void ShowException(const std::string& text);
    // The mouse is captured by a control of the form (a button is down on it) until released
    // (form nullptr): the host sends mouse events to that form even outside it.
    virtual void CaptureChanged(TForm* form) { (void)form; }
    // The screen's size, for centred forms.
    virtual TRect ScreenRect() const { return {0, 0, 1024, 768}; }
};

// Installs the host (nullptr restores the do-nothing default). The caller keeps ownership.
void SetFormHost(TFormHost* host);
TFormHost& FormHost();

// --- finding things -------------------------------------------------------------------------
// Live forms in creation order.
const std::vector<TForm*>& LiveForms();
// A form by caption, or else by class name; nullptr when none. Visible forms are preferred.
TForm* FindForm(std::string_view captionOrClass);
// A component of the form by name at any depth of ownership (the form owns its controls,
// controls may own parts); nullptr when none.
TComponent* FindFormComponent(TForm& form, std::string_view name);

// --- user input -----------------------------------------------------------------------------
// Mouse input at client coordinates of the form. A press goes to the deepest visible, enabled
// control under the point, which captures the mouse until the button is released; a press on a
// control that can take the focus moves the focus to it first. A click is a press and release
// at one point; a double click is a click followed by the second press (OnDblClick) and release.
void MouseDown(TForm& form, TMouseButton button, int x, int y, TShiftState shift = 0);
void MouseMove(TForm& form, int x, int y, TShiftState shift = 0);
// The mouse left the form's window: the control it was over gets MouseLeave.
void MouseLeaveForm(TForm& form);
void MouseUp(TForm& form, TMouseButton button, int x, int y, TShiftState shift = 0);
void MouseClick(TForm& form, int x, int y);
void MouseDblClick(TForm& form, int x, int y);
// A click on the centre of the control's visible part, as a user would make it.
void ClickControl(TControl& control);
void DblClickControl(TControl& control);
// A key pressed and released on the form's focused control, as Windows' dialogs take it. Enter
// presses the default button, Esc the cancel button, Tab and Shift+Tab move the focus, Space
// clicks a focused button or box, an arrow key moves within a group of radio buttons, Alt with a
// letter or digit ('A'..'Z', '0'..'9') presses the control that underlines it; the letter or
// digit alone is typed (TypeText).
void KeyPress(TForm& form, win::WORD key, TShiftState shift = 0);
// Typed characters for the focused control (an edit appends them). Where the focused control
// takes no characters (no edit or combo box), a letter or digit presses the control whose
// caption underlines it, as Alt with it does.
void TypeText(TForm& form, std::string_view text);
// The user chooses item `index` of a combo box (OnChange runs) or page `index` of a page
// control (the focus moves to it first; a control that keeps the focus keeps the page too, as
// does a refusing OnChanging); false for other controls or an index out of range.
bool SelectItem(TControl& control, int index);
// The title bar's close button; nothing for a disabled form (behind a modal one).
void CloseButton(TForm& form);

} // namespace vcl
