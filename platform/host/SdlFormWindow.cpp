/*
 * Draws one form's window and turns the mouse and key events the host dispatches to it, in logical
 * window coordinates, into the class library's input calls. MouseDown sorts a press by where it
 * lands: the client area goes to the library, and with the left button the sizing border starts a
 * resize, a caption button is held, the icon opens the system menu and the rest of the title bar
 * starts a drag. FSizing, FDrag, FHeldButton and FClientPress are tested in that order by
 * MouseMove and MouseUp, so the press that set one owns every move until its release. FollowForm
 * keeps the window's place in step with the form, except during a drag or while minimized, when
 * the host's bottom row decides. KeyDown and TextInput share FAltTextPending, so an Alt+letter is
 * not typed as text as well.
 */
#include "SdlFormWindow.h"

#include "SdlHost.h"
#include "SdlKeys.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormPainter.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/menus.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <utility>

namespace host {

namespace {

paint::TRect FormBounds(const vcl::TForm& form) {
    return paint::Bounds(form.Left(), form.Top(), form.Width(), form.Height());
}

// Every button other than right and middle, including any extra buttons, counts as the left one.
vcl::TMouseButton LibraryButton(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
        return vcl::TMouseButton::mbRight;
    case SDL_BUTTON_MIDDLE:
        return vcl::TMouseButton::mbMiddle;
    default:
        return vcl::TMouseButton::mbLeft;
    }
}

// The deepest visible control under a point of the form's client area.
vcl::TControl* DeepestControlAt(vcl::TForm& form, vcl::TPoint p) {
    vcl::TControl* found = nullptr;
    // Each step converts the point into the current parent's client coordinates and descends. The
    // loop stops at a child that is not a TWinControl (the cast gives null) or where no child is
    // hit, so a point on the form's bare background gives null.
    for (vcl::TWinControl* parent = &form; parent;) {
        vcl::TControl* child = parent->ControlAtPos(parent->FormToClient(p), false);
        if (!child)
            break;
        found = child;
        parent = dynamic_cast<vcl::TWinControl*>(child);
    }
    return found;
}

// The items of the form's system menu, as the program left them.
std::vector<TSdlMenuItem> SystemMenuItems(const vcl::TForm& form) {
    std::vector<TSdlMenuItem> items;
    const win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    // A form without a system menu gets an empty list, and TrackPopup is then given no items.
    if (!menu)
        return items;
    for (int i = 0; i < win::GetMenuItemCount(menu); ++i) {
        const win::UINT state = win::GetMenuState(menu, win::UINT(i), win::MF_BYPOSITION);
        // A separator is a default item; any other item is enabled only when it is neither grayed
        // nor disabled.
        if (state & win::MF_SEPARATOR) {
            items.push_back({});
            continue;
        }
        items.push_back({win::MenuItemText(menu, i), win::GetMenuItemID(menu, i),
                         (state & win::MF_CHECKED) != 0,
                         (state & (win::MF_GRAYED | win::MF_DISABLED)) == 0});
    }
    return items;
}

} // namespace

TSdlFormWindow::TSdlFormWindow(TSdlHost& host, vcl::TForm& form)
    : TSdlWindow(host, form.Caption(), FormBounds(form), TSdlKind::Normal), FForm(form) {}

paint::TPoint TSdlFormWindow::ClientOrigin() const {
    return vcl::TFormPainter::ClientOrigin(FForm);
}

void TSdlFormWindow::FollowForm() {
    // The host is told first so that its row of minimized windows is current before IconicBounds
    // reads a slot from it; the whole window is repainted because the frame drawn changes
    // completely.
    const bool iconic = FForm.WindowState() == vcl::TWindowState::wsMinimized;
    if (iconic != FIconic) {
        FIconic = iconic;
        Host().IconicChanged(*this);
        InvalidateAll();
    }
    if (!FForm.Visible()) {
        Hide();
        return;
    }
    // During a drag the window leads and the form only learns its place on release, so the form's
    // older bounds must not pull the window back.
    if (FIconic)
        SetBounds(Host().IconicBounds(*this));
    else if (!FDrag)
        SetBounds(FormBounds(FForm));
    Show();
}

paint::TFrameInfo TSdlFormWindow::IconicFrame() const {
    // Maximize is shown so that its glyph can serve as restore; CaptionButtonReleased turns
    // Maximize into SC_RESTORE while minimized.
    paint::TFrameInfo info = vcl::TFormPainter::FrameInfo(FForm, {});
    info.Iconic = true;
    info.HasMinimize = false;
    info.HasMaximize = true; // shows the restore glyph
    return info;
}

paint::TFrameLayout TSdlFormWindow::FrameLayout() const {
    if (FIconic)
        return paint::TClassicStyle::LayoutFrame(IconicFrame(),
                                                 {0, 0, Bounds().Width(), Bounds().Height()});
    return vcl::TFormPainter::Layout(FForm);
}

TSdlLayer TSdlFormWindow::Layer() const {
    // A modal form ranks as Modal even when it is also topmost.
    if (FForm.Modal())
        return TSdlLayer::Modal;
    return FForm.TopMost() ? TSdlLayer::TopMost : TSdlLayer::Normal;
}

void TSdlFormWindow::Paint(paint::TCanvas& canvas, const std::vector<paint::TRect>& rects) {
    vcl::TWindowLook look;
    look.Icon = Host().IconImage(FForm.Icon(), 16);
    // An open message box is the active window; its owner's title bar goes grey meanwhile.
    look.Active = FForm.Active() && !Host().MessageBoxOpen();
    // The button is drawn pressed only while the pointer is still over it, so dragging off shows
    // it released.
    if (FHeldButton && FHeldOver)
        look.Pressed = FHeldButton;
    if (!FIconic) {
        vcl::TFormPainter::Paint(FForm, canvas, rects, look);
        return;
    }
    paint::TFrameInfo info = IconicFrame();
    info.Icon = look.Icon;
    info.Active = look.Active;
    info.Pressed = look.Pressed;
    paint::TClassicStyle::Instance().WindowFrame(canvas,
                                                 {0, 0, Bounds().Width(), Bounds().Height()}, info);
}

std::optional<paint::TCaptionButton> TSdlFormWindow::CaptionButtonAt(int x, int y) const {
    const paint::TFrameLayout l = FrameLayout();
    const std::pair<paint::TRect, paint::TCaptionButton> buttons[] = {
        {l.Close, paint::TCaptionButton::Close},
        {l.Minimize, paint::TCaptionButton::Minimize},
        {l.Maximize, paint::TCaptionButton::Maximize}};
    for (const auto& [rect, kind] : buttons)
        if (rect.Contains({x, y}))
            return kind;
    return std::nullopt;
}

void TSdlFormWindow::MouseDown(int x, int y, int button, int clicks) {
    Host().ScheduleHint({}, {}); // a press ends the hint until the mouse moves on
    // BeginClick refuses when it cancels open pop-ups or when a modal window blocks this one; the
    // press then does nothing more here.
    if (!Host().BeginClick(*this))
        return;
    if (!FForm.Active())
        FForm.BringToFront();
    const paint::TPoint origin = ClientOrigin();
    const paint::TRect client = FrameLayout().Client;
    // The client area is tested first; outside it only the left button acts, and the sizing border
    // wins where it overlaps the title bar.
    if (client.Contains({x, y})) {
        ClientMouseDown(x - origin.X, y - origin.Y, button, clicks);
    } else if (button != SDL_BUTTON_LEFT) {
        return;
    } else if (const unsigned edges = SizingEdges(x, y)) {
        // The grab point is kept in screen coordinates because the window itself moves as its left
        // or top edge is dragged.
        FSizing = TSizing{edges, Bounds(), {Bounds().Left + x, Bounds().Top + y}};
        SDL_CaptureMouse(SDL_TRUE);
    } else if (FrameLayout().TitleBar.Contains({x, y})) {
        TitleMouseDown(x, y, clicks);
    }
}

namespace {
// Bit flags; a corner is two of them together.
constexpr unsigned EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8;
}

unsigned TSdlFormWindow::SizingEdges(int x, int y) const {
    const vcl::TFormBorderStyle style = FForm.BorderStyle();
    if (FIconic)
        return 0;
    if (style != vcl::TFormBorderStyle::bsSizeable && style != vcl::TFormBorderStyle::bsSizeToolWin)
        return 0;
    // The frame itself, and near the corners a caption's height along each side.
    const int f = FForm.FrameWidth();
    const int corner = f + paint::TClassicStyle::CaptionHeight;
    const int w = Bounds().Width();
    const int h = Bounds().Height();
    unsigned edges = (x < f ? EdgeLeft : 0) | (x >= w - f ? EdgeRight : 0) | (y < f ? EdgeTop : 0) |
                     (y >= h - f ? EdgeBottom : 0);
    if (edges & (EdgeLeft | EdgeRight))
        edges |= (y < corner ? EdgeTop : 0) | (y >= h - corner ? EdgeBottom : 0);
    if (edges & (EdgeTop | EdgeBottom))
        edges |= (x < corner ? EdgeLeft : 0) | (x >= w - corner ? EdgeRight : 0);
    return edges;
}

void TSdlFormWindow::Resize(int x, int y) {
    const paint::TPoint now{Bounds().Left + x, Bounds().Top + y};
    const int dx = now.X - FSizing->Grab.X;
    const int dy = now.Y - FSizing->Grab.Y;
    paint::TRect r = FSizing->Start;
    const unsigned e = FSizing->Edges;
    // Example: Start.Left=100, Start.Right=400, Left edge held, mouse moved 20 left: r.Left=80 and
    // the width asked for is 320. If the form keeps itself at 300, left becomes 400-300=100, so
    // the right edge stays at 400.
    r.Left += (e & EdgeLeft) ? dx : 0;
    r.Right += (e & EdgeRight) ? dx : 0;
    r.Top += (e & EdgeTop) ? dy : 0;
    r.Bottom += (e & EdgeBottom) ? dy : 0;
    // The form keeps itself within its size limits; the edge not held stays where it was.
    FForm.UserResize(r.Width(), r.Height());
    const int left = (e & EdgeLeft) ? FSizing->Start.Right - FForm.Width() : FSizing->Start.Left;
    const int top = (e & EdgeTop) ? FSizing->Start.Bottom - FForm.Height() : FSizing->Start.Top;
    FForm.SetBounds(left, top, FForm.Width(), FForm.Height());
}

void TSdlFormWindow::ClientMouseDown(int x, int y, int button, int clicks) {
    FClientPress = true;
    // A second click of a double click reaches the library as ssDouble.
    const vcl::TShiftState shift = clicks >= 2 ? vcl::ssDouble : 0;
    vcl::MouseDown(FForm, LibraryButton(button), x, y, shift);
    // The window object lives on in the host's retired list, so `this` is still usable; only the
    // form must not be touched.
    if (!Host().Alive(*this))
        return; // the press closed the form
    vcl::TControl* target = DeepestControlAt(FForm, {x, y});
    // Only an enabled combo box under the left button drops down. TrackPopup runs a nested loop
    // until a choice, so the library gets the release first rather than seeing a button held all
    // that time.
    if (button == SDL_BUTTON_LEFT && target && dynamic_cast<vcl::TComboBox*>(target) &&
        target->Enabled()) {
        // The list takes over the mouse: finish the press for the library first.
        FClientPress = false;
        vcl::MouseUp(FForm, LibraryButton(button), x, y, 0);
        DropDown(*target);
    }
}

void TSdlFormWindow::DropDown(vcl::TControl& control) {
    auto& combo = static_cast<vcl::TComboBox&>(control);
    std::vector<TSdlMenuItem> items;
    for (std::size_t i = 0; i < combo.Items().size(); ++i)
        items.push_back({combo.Items()[i], unsigned(i + 1), false, true});
    if (items.empty())
        return;
    const vcl::TRect r = combo.FormRect();
    const paint::TPoint origin = ClientOrigin();
    // Screen position of the combo's bottom-left corner: window place, plus client origin, plus
    // the control's place on the form.
    const paint::TPoint at{Bounds().Left + origin.X + r.Left, Bounds().Top + origin.Y + r.Bottom};
    if (const auto chosen = Host().TrackPopup(items, at, {true, r.Width(), combo.ItemIndex()}))
        vcl::SelectItem(combo, int(*chosen) - 1);
}

void TSdlFormWindow::TitleMouseDown(int x, int y, int clicks) {
    // A caption button only acts on release over it (see MouseUp); the press just draws it held.
    if (const auto button = CaptionButtonAt(x, y)) {
        FHeldButton = button;
        FHeldOver = true;
        Invalidate(FrameLayout().TitleBar);
        return;
    }
    if (FrameLayout().Icon.Contains({x, y})) {
        OpenSystemMenu();
        return;
    }
    if (FIconic) {
        // Minimized windows stay in their row; a double click brings them back.
        if (clicks >= 2)
            win::SendMessageA(FForm.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
        return;
    }
    // Our own move: follow the mouse while the button is down, the mouse captured so that its
    // motion reaches us wherever it goes. (Event coordinates, not SDL's global mouse state,
    // which X11 does not keep current without raw input events.)
    FDrag = TDrag{{x, y}};
    SDL_CaptureMouse(SDL_TRUE);
}

void TSdlFormWindow::MouseMove(int x, int y, bool buttonHeld) {
    // Sizing, dragging and a held caption button each take every move until their release.
    if (FSizing) {
        Resize(x, y);
        return;
    }
    if (FDrag) {
        // Example: grabbed at x=50, pointer now at 60: the window moves 10 right, and the pointer
        // is at 50 within it again.
        if (x != FDrag->Grab.X || y != FDrag->Grab.Y)
            MoveTo(Bounds().Left + x - FDrag->Grab.X, Bounds().Top + y - FDrag->Grab.Y);
        return;
    }
    if (FHeldButton) {
        const bool over = CaptionButtonAt(x, y) == FHeldButton;
        if (over != FHeldOver) {
            FHeldOver = over;
            Invalidate(FrameLayout().TitleBar);
        }
        return;
    }
    const paint::TPoint origin = ClientOrigin();
    // Hints follow only a free mouse; a move with the button held reaches the library only when
    // the press began in the client area.
    if (!buttonHeld)
        FollowHint(x, y);
    if (FClientPress || !buttonHeld)
        vcl::MouseMove(FForm, x - origin.X, y - origin.Y, buttonHeld ? vcl::ssLeft : 0);
}

void TSdlFormWindow::FollowHint(int x, int y) {
    const paint::TPoint origin = ClientOrigin();
    const vcl::TControl* control = FrameLayout().Client.Contains({x, y})
                                       ? DeepestControlAt(FForm, {x - origin.X, y - origin.Y})
                                       : nullptr;
    // Staying over the same control does not restart the hint's delay.
    if (control == FHintControl)
        return;
    FHintControl = control;
    const bool shows = control && control->ShowHint() && !control->Hint().empty();
    // Below the mouse pointer, as the classic hints sit.
    Host().ScheduleHint(shows ? control->Hint() : std::string(),
                        {Bounds().Left + x, Bounds().Top + y + 20});
}

void TSdlFormWindow::MouseLeave() {
    // Cleared so that coming back over the same control schedules its hint again.
    FHintControl = nullptr;
    Host().ScheduleHint({}, {});
    vcl::MouseLeaveForm(FForm);
}

void TSdlFormWindow::MouseUp(int x, int y, int button) {
    if (FSizing) {
        // Each move already gave the form its bounds, so nothing is left to tell it.
        FSizing.reset();
        SDL_CaptureMouse(SDL_FALSE);
        return;
    }
    if (FDrag) {
        FDrag.reset();
        SDL_CaptureMouse(SDL_FALSE);
        // The form learns its new place once, when the drag ends.
        const paint::TRect b = Bounds();
        FForm.SetBounds(b.Left, b.Top, FForm.Width(), FForm.Height());
        return;
    }
    if (FHeldButton) {
        // The kind is kept before the reset; it acts only when released over the same button it
        // was pressed on.
        const auto button0 = *FHeldButton;
        const bool over = CaptionButtonAt(x, y) == FHeldButton;
        FHeldButton.reset();
        Invalidate(FrameLayout().TitleBar);
        if (over)
            CaptionButtonReleased(button0);
        return;
    }
    // A release whose press was not in the client area, or ended early by a drop-down, never
    // reaches the library.
    if (!FClientPress)
        return;
    FClientPress = false;
    const paint::TPoint origin = ClientOrigin();
    vcl::MouseUp(FForm, LibraryButton(button), x - origin.X, y - origin.Y, 0);
}

void TSdlFormWindow::CaptionButtonReleased(paint::TCaptionButton button) {
    switch (button) {
    case paint::TCaptionButton::Close:
        // Close goes through the library's close path; the other buttons send a system command at
        // once.
        vcl::CloseButton(FForm);
        break;
    case paint::TCaptionButton::Minimize:
        win::SendMessageA(FForm.Handle(), win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
        break;
    case paint::TCaptionButton::Maximize:
        win::SendMessageA(FForm.Handle(), win::WM_SYSCOMMAND,
                          FIconic ? win::SC_RESTORE : win::SC_MAXIMIZE, 0);
        break;
    case paint::TCaptionButton::Restore:
        win::SendMessageA(FForm.Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
        break;
    }
}

void TSdlFormWindow::OpenSystemMenu() {
    const paint::TFrameLayout l = FrameLayout();
    const paint::TPoint at{Bounds().Left + l.Icon.Left, Bounds().Top + l.TitleBar.Bottom};
    const std::vector<TSdlMenuItem> items = SystemMenuItems(FForm);
    if (const auto id = Host().TrackPopup(items, at))
        win::PostMessageA(FForm.Handle(), win::WM_SYSCOMMAND, *id, 0);
}

// Alt with a letter or digit is a key of its own (the control underlining it); the text some
// systems also send for it is not typed.
void TSdlFormWindow::KeyDown(int sdlKey, unsigned shift) {
    // Cleared first, so text that never came for an earlier Alt key cannot swallow later typing.
    FAltTextPending = false;
    const bool letterOrDigit =
        (sdlKey >= SDLK_a && sdlKey <= SDLK_z) || (sdlKey >= SDLK_0 && sdlKey <= SDLK_9);
    if ((shift & vcl::ssAlt) != 0 && letterOrDigit) {
        FAltTextPending = true;
        // SDL's letter keycodes are lowercase ASCII; in upper case they equal the Windows
        // virtual-key codes, as digits already do.
        vcl::KeyPress(FForm, static_cast<win::WORD>(std::toupper(sdlKey)), shift);
    } else if (const auto key = VirtualKey(sdlKey)) {
        vcl::KeyPress(FForm, *key, shift);
    } else if (sdlKey == SDLK_BACKSPACE) {
        // Backspace is typed as a character when VirtualKey has no key for it.
        vcl::TypeText(FForm, "\b");
    }
}

void TSdlFormWindow::TextInput(const std::string& utf8) {
    // Only the first text after an Alt+letter is dropped; the exchange clears the flag for the
    // next.
    if (std::exchange(FAltTextPending, false))
        return;
    // The programs' texts are UTF-8, as typed.
    vcl::TypeText(FForm, utf8);
}

} // namespace host
