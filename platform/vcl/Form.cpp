#include "Form.h"

#include "Application.h"
#include "FormHost.h"
#include "StdCtrls.h"

#include "platform/win/menus.h"
#include "platform/win/messages.h"

#include <algorithm>
#include <cctype>

namespace vcl {

namespace {

// The form's own message asking it to free itself once earlier messages are handled.
constexpr win::UINT CM_RELEASE = 0xB021;

const char* const BorderStyleNames[6] = {"bsNone",   "bsSingle",     "bsSizeable",
                                         "bsDialog", "bsToolWindow", "bsSizeToolWin"};
const char* const BorderIconNames[4] = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
const char* const PositionNames[5] = {"poDesigned", "poDefault", "poDefaultPosOnly",
                                      "poDefaultSizeOnly", "poScreenCenter"};
const char* const FormStyleNames[4] = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
const char* const WindowStateNames[3] = {"wsNormal", "wsMinimized", "wsMaximized"};

// A parent's windowed children by TabOrder, then child order.
std::vector<TWinControl*> ChildrenInTabOrder(const TWinControl& parent) {
    std::vector<TWinControl*> children;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(parent.Controls(i)))
            children.push_back(w);
    std::stable_sort(children.begin(), children.end(), [](TWinControl* a, TWinControl* b) {
        auto key = [](TWinControl* c) { return c->TabOrder() < 0 ? 1 << 30 : c->TabOrder(); };
        return key(a) < key(b);
    });
    return children;
}

// The radio buttons beside `radio` under its parent that can take the focus, in tab order
// (the button itself among them).
std::vector<TRadioButton*> RadioGroup(const TRadioButton& radio) {
    std::vector<TRadioButton*> group;
    if (const TWinControl* parent = radio.Parent())
        for (TWinControl* c : ChildrenInTabOrder(*parent))
            if (auto* r = dynamic_cast<TRadioButton*>(c); r && r->CanFocus())
                group.push_back(r);
    return group;
}

// Tab enters a group of radio buttons at its checked one, or at its first while none is.
bool IsGroupTabStop(const TWinControl& control) {
    const auto* radio = dynamic_cast<const TRadioButton*>(&control);
    if (!radio || radio->Checked())
        return true;
    const std::vector<TRadioButton*> group = RadioGroup(*radio);
    return std::none_of(group.begin(), group.end(), [](TRadioButton* r) { return r->Checked(); }) &&
           !group.empty() && group.front() == radio;
}

// Controls that can take the focus with Tab, in tab order (depth first, each parent's children
// by TabOrder, then child order); with `everyControl` every control that can take the focus,
// tab stop or not.
void CollectTabStops(const TWinControl& parent, std::vector<TWinControl*>& out,
                     bool everyControl = false) {
    for (TWinControl* c : ChildrenInTabOrder(parent)) {
        if (c->CanFocus() && (everyControl || (c->TabStop() && IsGroupTabStop(*c))))
            out.push_back(c);
        if (c->Visible() && c->Enabled())
            CollectTabStops(*c, out, everyControl);
    }
}

// The letter or digit a caption underlines ('&' before it; "&&" is a plain ampersand),
// upper case; 0 when none.
char AcceleratorOf(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        const auto next = static_cast<unsigned char>(caption[i + 1]);
        if (next == '&') {
            ++i;
            continue;
        }
        return std::isalnum(next) && next < 0x80 ? static_cast<char>(std::toupper(next)) : 0;
    }
    return 0;
}

// The chain from a control up to (not including) `stop`, innermost first.
std::vector<TWinControl*> ChainTo(TWinControl* control, const TWinControl* stop) {
    std::vector<TWinControl*> chain;
    for (TControl* c = control; c && c != stop; c = c->Parent())
        if (auto* w = dynamic_cast<TWinControl*>(c); w && !dynamic_cast<TForm*>(w))
            chain.push_back(w);
    return chain;
}

// The innermost container holding both controls (the form when nothing closer does).
const TWinControl* CommonContainer(TWinControl* a, TWinControl* b) {
    if (!a || !b)
        return nullptr;
    for (TWinControl* c = a; c; c = c->Parent())
        if (c->ContainsControl(b))
            return c;
    return nullptr;
}

template <class F> TButton* FindButton(const TWinControl& parent, F match) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (!c->Visible())
            continue;
        if (auto* b = dynamic_cast<TButton*>(c); b && match(*b))
            return b;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TButton* found = FindButton(*w, match))
                return found;
    }
    return nullptr;
}

} // namespace

const TMetaClass& TForm::Meta() {
    static const TMetaClass meta =
        TMetaClass("TForm", &TScrollingWinControl::Meta())
            .Property("BorderStyle", &TForm::SetBorderStyle, BorderStyleNames)
            .SetProperty("BorderIcons", &TForm::SetBorderIcons, BorderIconNames)
            .Property("Position", &TForm::SetPosition, PositionNames)
            .Property("FormStyle", &TForm::SetFormStyle, FormStyleNames)
            .Property("WindowState", &TForm::SetWindowState, WindowStateNames)
            .Property("ClientWidth", &TForm::SetClientWidth)
            .Property("ClientHeight", &TForm::SetClientHeight)
            .Property("ActiveControl", &TForm::SetActiveControlName)
            // Written by form designers; the stand-in always works at 96 dpi.
            .Property("PixelsPerInch", &TForm::IgnoreProperty)
            .Property("TextHeight", &TForm::IgnoreProperty)
            .Event("OnCreate", &TForm::OnCreate)
            .Event("OnShow", &TForm::OnShow)
            .Event("OnHide", &TForm::OnHide)
            .Event("OnClose", &TForm::OnClose)
            .Event("OnCloseQuery", &TForm::OnCloseQuery)
            .Event("OnDestroy", &TForm::OnDestroy)
            .Event("OnActivate", &TForm::OnActivate)
            .Event("OnDeactivate", &TForm::OnDeactivate);
    return meta;
}

TForm::TForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    TControl::SetVisible(false);
    TControl::SetBounds(0, 0, 320, 240);
    FHandle = win::CreateWindowHandle([this](win::HWND, win::UINT msg, win::WPARAM w,
                                             win::LPARAM l) { return ReceiveMessage(msg, w, l); });
    UpdateRestoreItem();
    Screen().AddForm(this);
}

void TForm::BeforeDestruction() {
    RunOnDestroy();
}

// Once per form; a failure goes to the application's error box and the form goes all the same.
void TForm::RunOnDestroy() {
    const TNotifyEvent handler = std::move(OnDestroy);
    OnDestroy = nullptr;
    if (!handler)
        return;
    try {
        handler(this);
    } catch (...) {
        Application().HandleException(this);
    }
}

// The host hears of the form's end, the components go and the handle is destroyed, so messages
// still queued for the form are dropped. OnDestroy ran before, in BeforeDestruction (or here, at
// the latest, for a form deleted without Free).
TForm::~TForm() {
    RunOnDestroy();
    MarkDestroying();
    Screen().RemoveForm(this);
    FormHost().FormDestroyed(*this);
    FActiveControl = nullptr;
    DestroyComponents();
    win::DestroySystemMenu(FHandle);
    win::DestroyWindow(FHandle);
    Application().FormDestroyed(this);
}

// --- frame and size --------------------------------------------------------------------------

void TForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    Realign();
    FormHost().FormBoundsChanged(*this);
}

void TForm::SetBorderIcons(TBorderIcons value) {
    FBorderIcons = value;
    Invalidate();
}

int TForm::FrameWidth() const {
    switch (FBorderStyle) {
    case TFormBorderStyle::bsNone:
        return 0;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin:
        return SizeFrameWidth;
    default:
        return DialogFrameWidth;
    }
}

int TForm::TitleHeight() const {
    switch (FBorderStyle) {
    case TFormBorderStyle::bsNone:
        return 0;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
        return SmallCaptionHeight;
    default:
        return CaptionHeight;
    }
}

TRect TForm::ClientRect() const {
    int frame = FrameWidth();
    return {0, 0, std::max(0, Width() - 2 * frame),
            std::max(0, Height() - 2 * frame - TitleHeight())};
}

void TForm::SetClientWidth(int value) {
    if (Loading())
        FLoadedClientWidth = value;
    else
        SetWidth(value + 2 * FrameWidth());
}

void TForm::SetClientHeight(int value) {
    if (Loading())
        FLoadedClientHeight = value;
    else
        SetHeight(value + 2 * FrameWidth() + TitleHeight());
}

// Outside loading a new size stays within the tracking limits the form gives, as a window's
// does whenever it is sized. Bounds set to what they are change nothing, as in the class
// library: a form designed larger than its limits keeps its size until it is resized.
void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (!Loading() && !Destroying() && !FAskingLimits &&
        (AWidth != Width() || AHeight != Height())) {
        TMinMaxInfo info = GetMinMaxInfo();
        AWidth = std::clamp(AWidth, info.ptMinTrackSize.X,
                            std::max(info.ptMinTrackSize.X, info.ptMaxTrackSize.X));
        AHeight = std::clamp(AHeight, info.ptMinTrackSize.Y,
                             std::max(info.ptMinTrackSize.Y, info.ptMaxTrackSize.Y));
    }
    TRect before = BoundsRect();
    TScrollingWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (!Loading() && !Destroying() && BoundsRect() != before)
        FormHost().FormBoundsChanged(*this);
}

TMinMaxInfo TForm::GetMinMaxInfo() {
    TRect screen = FormHost().ScreenRect();
    int frame = FrameWidth();
    TMinMaxInfo info;
    info.ptMaxSize = {screen.Width() + 2 * frame, screen.Height() + 2 * frame};
    info.ptMaxPosition = {-frame, -frame};
    // A captioned or framed window keeps room for its title bar buttons.
    info.ptMinTrackSize = FBorderStyle == TFormBorderStyle::bsNone
                              ? TPoint{0, 0}
                              : TPoint{112, TitleHeight() + 2 * frame};
    info.ptMaxTrackSize = {screen.Width() + 2 * frame + 2, screen.Height() + 2 * frame + 2};
    FAskingLimits = true; // a handler that moves the form is not asked again
    win::SendMessageA(FHandle, win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&info));
    FAskingLimits = false;
    return info;
}

void TForm::SetFormStyle(TFormStyle value) {
    if (value == FFormStyle)
        return;
    bool wasOnTop = FFormStyle == TFormStyle::fsStayOnTop;
    FFormStyle = value;
    if (value == TFormStyle::fsStayOnTop)
        SetTopMost(true);
    else if (wasOnTop)
        SetTopMost(false);
}

void TForm::SetTopMost(bool value) {
    if (value == FTopMost)
        return;
    FTopMost = value;
    if (!Loading())
        FormHost().FormZOrderChanged(*this);
}

void TForm::SetWindowState(TWindowState value) {
    if (value == FWindowState)
        return;
    TWindowState old = FWindowState;
    FWindowState = value;
    UpdateRestoreItem();
    if (Loading())
        return;
    if (value == TWindowState::wsMaximized) {
        FRestoreBounds = BoundsRect();
        TMinMaxInfo info = GetMinMaxInfo();
        SetBounds(info.ptMaxPosition.X, info.ptMaxPosition.Y, info.ptMaxSize.X, info.ptMaxSize.Y);
    } else if (old == TWindowState::wsMaximized && FRestoreBounds.Width() > 0) {
        SetBounds(FRestoreBounds.Left, FRestoreBounds.Top, FRestoreBounds.Width(),
                  FRestoreBounds.Height());
    }
    FormHost().FormBoundsChanged(*this);
}

// As on Windows: there is nothing to restore while the window is in its normal state.
void TForm::UpdateRestoreItem() {
    const win::HMENU menu = win::GetSystemMenu(FHandle, win::FALSE);
    char text[64] = {};
    if (win::GetMenuStringA(menu, win::SC_RESTORE, text, sizeof text, win::MF_BYCOMMAND) == 0)
        return;
    const win::UINT state =
        FWindowState == TWindowState::wsNormal ? win::MF_GRAYED : win::MF_ENABLED;
    win::ModifyMenuA(menu, win::SC_RESTORE, win::MF_BYCOMMAND | win::MF_STRING | state,
                     win::SC_RESTORE, text);
}

void TForm::SetIcon(win::HICON value) {
    FIcon = value;
    Invalidate();
}

void TForm::SetCaption(const std::string& value) {
    if (value == Caption())
        return;
    TScrollingWinControl::SetCaption(value);
    if (!Loading())
        FormHost().FormCaptionChanged(*this);
}

// --- focus -----------------------------------------------------------------------------------

void TForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl)
        return;
    if (control && control->ParentForm() != this)
        throw EInvalidOperation("The control is not on this form");
    if (FLeaving) {
        // An OnExit handler sends the focus elsewhere while the move is under way: the move
        // goes there instead. The control it was heading for never had the focus, so it hears
        // nothing, and two fields that each take the focus back on leaving cannot chase it
        // between them.
        FActiveControl = control;
        return;
    }
    TWinControl* old = FActiveControl;
    const TWinControl* common = CommonContainer(old, control);
    FActiveControl = control;
    FLeaving = true;
    try {
        for (TWinControl* c : ChainTo(old, common)) {
            c->DoExit();
            if (FActiveControl != control)
                break; // a handler moved the focus on
        }
    } catch (...) {
        FLeaving = false;
        FActiveControl = old; // a refused exit keeps the focus where it was
        throw;
    }
    FLeaving = false;
    TWinControl* target = FActiveControl;
    if (target != control) {
        if (target == old)
            return; // kept where it was
        common = CommonContainer(old, target);
    }
    std::vector<TWinControl*> enter = ChainTo(target, common);
    for (auto it = enter.rbegin(); it != enter.rend(); ++it) {
        (*it)->DoEnter();
        if (FActiveControl != target)
            return;
    }
    if (old)
        old->Invalidate();
    if (target)
        target->Invalidate();
}

void TForm::SelectNext(bool forward) {
    std::vector<TWinControl*> stops;
    CollectTabStops(*this, stops);
    if (stops.empty())
        return;
    auto it = std::find(stops.begin(), stops.end(), FActiveControl);
    int count = static_cast<int>(stops.size());
    int index = it == stops.end() ? (forward ? -1 : count) : static_cast<int>(it - stops.begin());
    index = ((forward ? index + 1 : index - 1) % count + count) % count;
    SetActiveControl(stops[index]);
}

bool TForm::PressAccelerator(char key) {
    const auto wanted = static_cast<unsigned char>(key);
    if (wanted >= 0x80 || !std::isalnum(wanted))
        return false;
    std::vector<TWinControl*> controls;
    CollectTabStops(*this, controls, true);
    // The search starts after the focused control and goes round the form.
    const auto focused = std::find(controls.begin(), controls.end(), FActiveControl);
    if (focused != controls.end())
        std::rotate(controls.begin(), focused + 1, controls.end());
    for (TWinControl* c : controls)
        if (AcceleratorOf(c->Caption()) == std::toupper(wanted) && c->AcceleratorPressed())
            return true;
    return false;
}

bool TForm::MoveInRadioGroup(bool forward) {
    auto* radio = dynamic_cast<TRadioButton*>(FActiveControl);
    if (!radio)
        return false;
    const std::vector<TRadioButton*> group = RadioGroup(*radio);
    const auto at = std::find(group.begin(), group.end(), radio);
    if (at == group.end())
        return false;
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    TRadioButton* next =
        group[static_cast<std::size_t>(((at - group.begin()) + (forward ? 1 : count - 1)) % count)];
    SetActiveControl(next);
    if (IsLiveControl(next) && next->Focused())
        next->UserClick();
    return true;
}

TButton* TForm::DefaultButton() const {
    return FindButton(*this, [](const TButton& b) { return b.Default() && b.Enabled(); });
}

TButton* TForm::CancelButton() const {
    return FindButton(*this, [](const TButton& b) { return b.Cancel() && b.Enabled(); });
}

void TForm::Notification(TComponent* component, bool removing) {
    TScrollingWinControl::Notification(component, removing);
    if (removing && FActiveControl && static_cast<TComponent*>(FActiveControl) == component)
        FActiveControl = nullptr;
}

// --- life cycle ------------------------------------------------------------------------------

void TForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TForm::Hide() {
    SetVisible(false);
}

// Showing: OnShow runs with the form visible, then the host shows it at its final place and it
// becomes the active form. Hiding: OnHide, the host hides it, another form becomes active.
void TForm::SetVisible(bool value) {
    if (value == Visible())
        return;
    if (Loading()) {
        TScrollingWinControl::SetVisible(value);
        return;
    }
    if (value) {
        PlaceForShow();
        TScrollingWinControl::SetVisible(true);
        Realign();
        try {
            DoShow();
        } catch (...) {
            FormHost().FormShown(*this);
            throw;
        }
        FormHost().FormShown(*this);
        if (Visible() && Enabled())
            Screen().SetActiveForm(this);
    } else {
        TScrollingWinControl::SetVisible(false);
        DoHide();
        FormHost().FormHidden(*this);
        if (Screen().ActiveForm() == this)
            Screen().ActivateNext(this);
    }
}

void TForm::PlaceForShow() {
    if (FPlaced)
        return;
    FPlaced = true;
    if (FPosition == TPosition::poScreenCenter) {
        TRect screen = FormHost().ScreenRect();
        SetBounds(screen.Left + (screen.Width() - Width()) / 2,
                  screen.Top + (screen.Height() - Height()) / 2, Width(), Height());
    }
}

void TForm::BringToFront() {
    if (Visible() && Enabled())
        Screen().SetActiveForm(this);
}

TModalResult TForm::ShowModal() {
    if (Visible() || !Enabled() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    const THandlerScope running(this);
    // Only the forms the user could reach are disabled: a hidden one stays ready to be made
    // modal in turn.
    std::vector<TForm*> disabled;
    for (TForm* f : Screen().FormList())
        if (f != this && f->Visible() && f->Enabled()) {
            f->SetEnabled(false);
            disabled.push_back(f);
        }
    FModal = true;
    FModalResult = mrNone;
    auto restore = [&] {
        FModal = false;
        for (TForm* f : Screen().FormList())
            if (std::find(disabled.begin(), disabled.end(), f) != disabled.end())
                f->SetEnabled(true);
    };
    try {
        Show();
        for (;;) {
            if (FModalResult != mrNone) {
                CloseModal(); // may refuse and clear the result
                if (FModalResult != mrNone)
                    break;
            }
            if (Application().Terminated()) {
                FModalResult = mrCancel;
                break;
            }
            Application().HandleMessage();
        }
        restore();
        Hide();
    } catch (...) {
        restore();
        throw;
    }
    return FModalResult;
}

void TForm::CloseModal() {
    try {
        TCloseAction action = TCloseAction::caNone;
        if (CloseQuery()) {
            action = TCloseAction::caHide;
            DoClose(action);
        }
        if (action == TCloseAction::caNone)
            FModalResult = mrNone;
        else if (action == TCloseAction::caFree)
            Release();
    } catch (...) {
        FModalResult = mrNone;
        Application().HandleException(this);
    }
}

void TForm::Close() {
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
    if (action == TCloseAction::caNone)
        return;
    if (Application().MainForm() == this) {
        Application().Terminate();
        return;
    }
    switch (action) {
    case TCloseAction::caHide:
        Hide();
        break;
    case TCloseAction::caMinimize:
        SetWindowState(TWindowState::wsMinimized);
        break;
    case TCloseAction::caFree:
        Release();
        break;
    case TCloseAction::caNone:
        break;
    }
}

bool TForm::CloseQuery() {
    const THandlerScope running(this);
    bool canClose = true;
    if (OnCloseQuery && EventsEnabled())
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Release() {
    win::PostMessageA(FHandle, CM_RELEASE, 0, 0);
}

TForm::THandlerScope::THandlerScope(TForm* form) : FForm(form) {
    if (FForm)
        ++FForm->FHandlers;
}

TForm::THandlerScope::~THandlerScope() {
    if (FForm && --FForm->FHandlers == 0 && FForm->FFreePending) {
        FForm->FFreePending = false;
        FForm->Release();
    }
}

bool TForm::DeferFree() {
    if (FHandlers == 0)
        return false;
    FFreePending = true;
    InsertInto(nullptr); // an owner that goes now does not take it along
    return true;
}

void TForm::DoCreate() {
    if (!OnCreate)
        return;
    const THandlerScope running(this);
    try {
        OnCreate(this);
    } catch (...) {
        Application().HandleException(this);
    }
}

void TForm::DoShow() {
    const THandlerScope running(this);
    if (OnShow && EventsEnabled())
        OnShow(this);
}

void TForm::DoHide() {
    const THandlerScope running(this);
    if (OnHide && EventsEnabled())
        OnHide(this);
}

void TForm::DoClose(TCloseAction& Action) {
    const THandlerScope running(this);
    if (OnClose && EventsEnabled())
        OnClose(this, Action);
}

void TForm::Activate() {
    if (FActive)
        return;
    FActive = true;
    if (!FActiveControl)
        SelectNext(true);
    if (OnActivate && EventsEnabled())
        OnActivate(this);
}

void TForm::Deactivate() {
    if (!FActive)
        return;
    FActive = false;
    if (OnDeactivate && EventsEnabled())
        OnDeactivate(this);
}

void TForm::Loaded() {
    TScrollingWinControl::Loaded();
    if (FLoadedClientWidth >= 0)
        SetWidth(FLoadedClientWidth + 2 * FrameWidth());
    if (FLoadedClientHeight >= 0)
        SetHeight(FLoadedClientHeight + 2 * FrameWidth() + TitleHeight());
    FLoadedClientWidth = FLoadedClientHeight = -1;
    if (!FLoadedActiveControl.empty()) {
        auto* control = dynamic_cast<TWinControl*>(FindComponent(FLoadedActiveControl));
        if (!control)
            throw EFormFileError("ActiveControl names no windowed control: " +
                                 FLoadedActiveControl);
        FActiveControl = control;
        FLoadedActiveControl.clear();
    }
    if (FFormStyle == TFormStyle::fsStayOnTop)
        FTopMost = true;
    Realign();
}

// --- messages --------------------------------------------------------------------------------

win::LRESULT TForm::ReceiveMessage(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg == CM_RELEASE) {
        Free(this);
        return 0;
    }
    const THandlerScope running(this);
    TMessage message{msg, wParam, lParam, 0};
    try {
        WndProc(message);
    } catch (...) {
        Application().HandleException(this);
    }
    return message.Result;
}

void TForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case win::WM_CLOSE:
        Close();
        break;
    case win::WM_SYSCOMMAND:
        HandleSysCommand(Message);
        break;
    case win::WM_WINDOWPOSCHANGED:
        HandleWindowPos(Message);
        break;
    default:
        DefaultHandler(Message);
    }
}

void TForm::DefaultHandler(TMessage& Message) {
    Message.Result = 0;
}

void TForm::HandleSysCommand(TMessage& Message) {
    switch (Message.WParam & 0xFFF0) {
    case win::SC_CLOSE:
        Close();
        break;
    case win::SC_MINIMIZE:
        SetWindowState(TWindowState::wsMinimized);
        break;
    case win::SC_MAXIMIZE:
        SetWindowState(TWindowState::wsMaximized);
        break;
    case win::SC_RESTORE:
        SetWindowState(TWindowState::wsNormal);
        break;
    default:
        break; // items a program added: its own handler looks at them
    }
}

void TForm::HandleWindowPos(TMessage& Message) {
    const auto* pos = reinterpret_cast<const win::WINDOWPOS*>(Message.LParam);
    if (!pos)
        return;
    if (!(pos->flags & win::SWP_NOZORDER)) {
        if (pos->hwndInsertAfter == win::HWND_TOPMOST)
            SetTopMost(true);
        else if (pos->hwndInsertAfter == win::HWND_NOTOPMOST)
            SetTopMost(false);
    }
    int left = (pos->flags & win::SWP_NOMOVE) ? Left() : pos->x;
    int top = (pos->flags & win::SWP_NOMOVE) ? Top() : pos->y;
    int width = (pos->flags & win::SWP_NOSIZE) ? Width() : pos->cx;
    int height = (pos->flags & win::SWP_NOSIZE) ? Height() : pos->cy;
    SetBounds(left, top, width, height);
    if (pos->flags & win::SWP_SHOWWINDOW)
        SetVisible(true);
    else if (pos->flags & win::SWP_HIDEWINDOW)
        SetVisible(false);
    if (!(pos->flags & win::SWP_NOACTIVATE) && Visible())
        BringToFront();
}

} // namespace vcl
