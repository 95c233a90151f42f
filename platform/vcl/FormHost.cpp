#include "FormHost.h"

#include "Application.h"
#include "ComCtrls.h"
#include "StdCtrls.h"

#include "platform/win/messages.h"

#include <cctype>
#include <iostream>

namespace vcl {

namespace {

TFormHost defaultHost;
TFormHost* installedHost = nullptr;

// The control holding the mouse while a button is down, and where the press happened.
struct TMouseCapture {
    TForm* Form = nullptr;
    TControl* Control = nullptr;
    TMouseButton Button = TMouseButton::mbLeft;
} capture;

// The deepest visible, enabled control under a point of the form's client area.
TControl* ControlAt(TForm& form, TPoint p) {
    TControl* hit = &form;
    auto* container = static_cast<TWinControl*>(&form);
    while (container) {
        TPoint local = container->FormToClient(p);
        if (container != &form && !container->ClientRect().Contains(local))
            break; // a border or scroll bar belongs to the container itself
        TControl* child = container->ControlAtPos(local, true);
        if (!child)
            break;
        if (!child->Enabled())
            return nullptr; // a disabled control swallows the press
        hit = child;
        container = dynamic_cast<TWinControl*>(child);
    }
    return hit;
}

// Event handlers may free controls and forms: input checks before touching them again.
bool StillAlive(TForm* form, TControl* control) {
    return IsLiveControl(form) && IsLiveControl(control);
}

TPoint LocalPoint(TControl& control, int x, int y) {
    return control.FormToClient({x, y});
}

// Runs an input step as a handler of the sender's form; what escapes goes to the application,
// as for any event.
template <class F> void Guarded(TControl* sender, F step) {
    const TForm::THandlerScope running(sender->ParentForm());
    try {
        step();
    } catch (...) {
        Application().HandleException(sender);
    }
}

void ReleaseCapture() {
    if (capture.Form)
        FormHost().CaptureChanged(nullptr);
    capture = {};
}

TShiftState ButtonState(TMouseButton button) {
    switch (button) {
    case TMouseButton::mbLeft:
        return ssLeft;
    case TMouseButton::mbRight:
        return ssRight;
    case TMouseButton::mbMiddle:
        return ssMiddle;
    }
    return 0;
}

} // namespace

void TFormHost::ShowException(const std::string& text) {
    std::cerr << text << '\n';
}

void SetFormHost(TFormHost* host) {
    installedHost = host;
}

TFormHost& FormHost() {
    return installedHost ? *installedHost : defaultHost;
}

// --- finding things --------------------------------------------------------------------------

const std::vector<TForm*>& LiveForms() {
    return Screen().FormList();
}

TForm* FindForm(std::string_view captionOrClass) {
    TForm* found = nullptr;
    for (bool byCaption : {true, false})
        for (TForm* f : Screen().FormList()) {
            bool match =
                byCaption ? f->Caption() == captionOrClass : f->ClassName() == captionOrClass;
            if (match && (!found || (f->Visible() && !found->Visible())))
                found = f;
        }
    return found;
}

TComponent* FindFormComponent(TForm& form, std::string_view name) {
    std::vector<TComponent*> pending{&form};
    while (!pending.empty()) {
        TComponent* owner = pending.back();
        pending.pop_back();
        if (TComponent* c = owner->FindComponent(name))
            return c;
        for (int i = owner->ComponentCount() - 1; i >= 0; --i)
            pending.push_back(owner->Components(i));
    }
    return nullptr;
}

// --- mouse -----------------------------------------------------------------------------------

void MouseDown(TForm& form, TMouseButton button, int x, int y, TShiftState shift) {
    Guarded(&form, [&] {
        TControl* target = ControlAt(form, {x, y});
        if (!target || !form.Enabled())
            return;
        auto* windowed = dynamic_cast<TWinControl*>(target);
        if (windowed && windowed->FocusOnClick() && windowed->CanFocus()) {
            form.SetActiveControl(windowed); // focus first, as a real press does
            if (!StillAlive(&form, target))
                return;
        }
        capture = {&form, target, button};
        FormHost().CaptureChanged(&form);
        TPoint p = LocalPoint(*target, x, y);
        target->MouseDown(button, shift | ButtonState(button), p.X, p.Y);
    });
}

namespace {
// The control the mouse was last over, told when the mouse leaves it.
void Hover(TForm* form, TControl* control) {
    static TForm* hoverForm = nullptr;
    static TControl* hoverControl = nullptr;
    if (control == hoverControl)
        return;
    if (hoverControl && StillAlive(hoverForm, hoverControl))
        hoverControl->MouseLeave();
    hoverForm = form;
    hoverControl = control;
}
} // namespace

void MouseLeaveForm(TForm& form) {
    Guarded(&form, [&] { Hover(nullptr, nullptr); });
}

void MouseMove(TForm& form, int x, int y, TShiftState shift) {
    Guarded(&form, [&] {
        if (capture.Form && !StillAlive(capture.Form, capture.Control))
            ReleaseCapture();
        TControl* target = capture.Form == &form ? capture.Control : ControlAt(form, {x, y});
        Hover(&form, target);
        if (!target)
            return;
        TPoint p = LocalPoint(*target, x, y);
        target->MouseMove(shift, p.X, p.Y);
    });
}

// The release goes to the control that got the press; released inside it, it is a click.
void MouseUp(TForm& form, TMouseButton button, int x, int y, TShiftState shift) {
    Guarded(&form, [&] {
        if (capture.Form != &form || !capture.Control || capture.Button != button) {
            ReleaseCapture();
            return;
        }
        TControl* target = capture.Control;
        ReleaseCapture();
        if (!StillAlive(&form, target))
            return;
        TPoint p = LocalPoint(*target, x, y);
        target->MouseUp(button, shift, p.X, p.Y);
        if (button == TMouseButton::mbLeft && StillAlive(&form, target) &&
            target->ClientRect().Contains(p) && target->Enabled() && target->Visible())
            target->UserClick();
    });
}

void MouseClick(TForm& form, int x, int y) {
    MouseDown(form, TMouseButton::mbLeft, x, y);
    MouseUp(form, TMouseButton::mbLeft, x, y);
}

// The second press of a double click brings OnDblClick instead of a second click.
void MouseDblClick(TForm& form, int x, int y) {
    MouseClick(form, x, y);
    Guarded(&form, [&] {
        TControl* target = ControlAt(form, {x, y});
        if (!target)
            return;
        TPoint p = LocalPoint(*target, x, y);
        target->MouseDown(TMouseButton::mbLeft, ssLeft | ssDouble, p.X, p.Y);
        target->DblClick();
        if (StillAlive(&form, target))
            target->MouseUp(TMouseButton::mbLeft, 0, p.X, p.Y);
    });
}

namespace {
TPoint VisibleCentre(TControl& control) {
    TRect r = control.FormRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}
} // namespace

void ClickControl(TControl& control) {
    TForm* form = control.ParentForm();
    if (!form)
        return;
    TPoint p = VisibleCentre(control);
    MouseClick(*form, p.X, p.Y);
}

void DblClickControl(TControl& control) {
    TForm* form = control.ParentForm();
    if (!form)
        return;
    TPoint p = VisibleCentre(control);
    MouseDblClick(*form, p.X, p.Y);
}

// --- keyboard --------------------------------------------------------------------------------

namespace {
bool IsLetterOrDigit(win::WORD key) {
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}
} // namespace

void KeyPress(TForm& form, win::WORD key, TShiftState shift) {
    Guarded(&form, [&] {
        TWinControl* focused = form.ActiveControl();
        if (focused) {
            focused->KeyDown(key, shift);
            if (key == 0)
                return;
        }
        if ((shift & ssAlt) != 0) {
            if (IsLetterOrDigit(key))
                form.PressAccelerator(static_cast<char>(key));
        } else if (IsLetterOrDigit(key)) {
            // The letter typed: the focused control's input, or where it takes none, the
            // control that underlines it.
            const char typed = static_cast<char>(std::tolower(key));
            TypeText(form, std::string_view(&typed, 1));
        } else if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN) {
            form.MoveInRadioGroup(key == VK_RIGHT || key == VK_DOWN);
        } else if (key == VK_TAB) {
            form.SelectNext((shift & ssShift) == 0);
        } else if (key == VK_RETURN && !dynamic_cast<TButton*>(focused)) {
            if (TButton* b = form.DefaultButton())
                b->UserClick();
        } else if (key == VK_RETURN) {
            focused->UserClick();
        } else if (key == VK_ESCAPE) {
            if (TButton* b = form.CancelButton())
                b->UserClick();
        }
    });
}

void TypeText(TForm& form, std::string_view text) {
    Guarded(&form, [&] {
        for (char c : text) {
            TWinControl* focused = form.ActiveControl();
            char key = c;
            if (focused)
                focused->KeyPress(key);
            if (key != 0 && (!focused || !focused->WantsCharacters()))
                form.PressAccelerator(key);
        }
    });
}

bool SelectItem(TControl& control, int index) {
    bool done = false;
    Guarded(&control, [&] {
        if (auto* box = dynamic_cast<TComboBox*>(&control)) {
            if (index < 0 || index >= static_cast<int>(box->Items().size()))
                return;
            if (box->CanFocus())
                box->SetFocus();
            box->Select(index);
            done = true;
        } else if (auto* pages = dynamic_cast<TPageControl*>(&control)) {
            // As a press on the tab: the focus comes first, and a refused exit keeps the page.
            // The choice is made even when the program refuses the change.
            if (index < 0 || index >= pages->PageCount() || !pages->Pages(index)->TabVisible())
                return;
            done = true;
            if (pages->CanFocus())
                pages->SetFocus();
            if (!pages->ParentForm() || pages->Focused())
                pages->SelectPage(index);
        }
    });
    return done;
}

// A disabled window's close button does nothing (a modal loop disables the other windows).
void CloseButton(TForm& form) {
    if (!form.Enabled())
        return;
    win::SendMessageA(form.Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
}

} // namespace vcl
