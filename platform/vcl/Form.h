// Forms: the top-level windows. A form has a window handle (so posted messages reach it), an
// outer size around its client area, a position on the screen, an active control and a life
// cycle of create, show (modeless or modal), close, hide and free.
#pragma once

#include "ScrollBox.h"

#include "platform/win/wintypes.h"

#include <functional>
#include <utility>

namespace vcl {

class TButton;

// A window message as a form's message handlers see it.
struct TMessage {
    win::UINT Msg = 0;
    win::WPARAM WParam = 0;
    win::LPARAM LParam = 0;
    win::LRESULT Result = 0;
};

// The size limits a form is asked for with WM_GETMINMAXINFO (lParam points to it).
struct TMinMaxInfo {
    TPoint ptReserved;
    TPoint ptMaxSize;
    TPoint ptMaxPosition;
    TPoint ptMinTrackSize;
    TPoint ptMaxTrackSize;
};

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

using TBorderIcons = unsigned;
constexpr TBorderIcons biSystemMenu = 1;
constexpr TBorderIcons biMinimize = 2;
constexpr TBorderIcons biMaximize = 4;
constexpr TBorderIcons biHelp = 8;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// Classic window metrics.
constexpr int CaptionHeight = 19;
constexpr int SmallCaptionHeight = 15; // tool windows
constexpr int DialogFrameWidth = 3;    // dialog and single borders
constexpr int SizeFrameWidth = 4;      // sizeable borders

class TForm : public TScrollingWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    void BeforeDestruction() override;

    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    win::HWND Handle() const { return FHandle; }

    // --- frame and size ----------------------------------------------------------------------
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    // Width of the frame on each side, and the title bar's height, for the border style.
    int FrameWidth() const;
    int TitleHeight() const;
    // The client area inside the frame and title bar. Left/Top/Width/Height are the outer size.
    TRect ClientRect() const override;
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    // A size change asked for by the user (dragging the frame, the host's resize). Like every
    // size change of a loaded form it is limited by the form's WM_GETMINMAXINFO answer.
    void UserResize(int AWidth, int AHeight) { SetBounds(Left(), Top(), AWidth, AHeight); }
    // The form's size limits, asked with WM_GETMINMAXINFO.
    TMinMaxInfo GetMinMaxInfo();

    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    // Stay on top, set by the form style or by SetWindowPos with HWND_TOPMOST.
    bool TopMost() const { return FTopMost; }
    void SetTopMost(bool value);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);

    // The form's icon (nullptr: none, the host shows a default).
    win::HICON Icon() const { return FIcon; }
    void SetIcon(win::HICON value);

    void SetCaption(const std::string& value) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    bool Showing() const override { return Visible(); }
    // Draws the client area's background (the frame and title bar are the host's).
    void Paint(paint::TCanvas& Canvas) override;

    // --- focus -------------------------------------------------------------------------------
    TWinControl* ActiveControl() const { return FActiveControl; }
    // Moves the focus: OnExit of the old control (and the containers it leaves) runs before
    // OnEnter of the containers entered and of the new control. A handler may move the focus
    // elsewhere; the last move wins. A control only hears OnExit once it had the focus: an
    // OnExit that moves the focus redirects the move, without events for the control it was
    // heading for.
    void SetActiveControl(TWinControl* control);
    // Moves the focus to the next (or previous) control in tab order.
    void SelectNext(bool forward);
    // Windows' dialog keys. The control whose caption underlines `key` (a letter or digit, either
    // case) acts as pressed: a button clicks, a check box or radio button takes the focus and
    // toggles or checks. The search starts after the focused control and goes round the form in
    // tab order, so several controls with one letter are reached in turn. False when none acts.
    bool PressAccelerator(char key);
    // An arrow key on a radio button: the focus moves to the next (or previous) radio button of
    // its group (the radio buttons of its parent, in tab order, round from the last to the
    // first) and checks it. False when the focused control is no radio button.
    bool MoveInRadioGroup(bool forward);
    // The focused control left the form's tree: forget it without focus events.
    void DropFocus() { FActiveControl = nullptr; }
    bool Active() const { return FActive; }

    // The button Enter presses (Default) and the one Esc presses (Cancel), or nullptr.
    TButton* DefaultButton() const;
    TButton* CancelButton() const;

    // --- life cycle --------------------------------------------------------------------------
    void Show();
    void Hide();
    void SetVisible(bool value) override;
    // Shows the form modally: other forms are disabled and a nested message loop runs until
    // ModalResult is set; returns it. The form is hidden again (not freed) afterwards.
    TModalResult ShowModal();
    bool Modal() const { return FModal; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Asks OnCloseQuery, runs OnClose and carries out the close action (hide, free later,
    // minimize or nothing); closing the main form ends the application. A modal form only
    // gets mrCancel as its result, and its loop closes it.
    void Close();
    // Whether the form may close (OnCloseQuery).
    virtual bool CloseQuery();
    // Frees the form once the messages already queued have been handled. Returns at once.
    void Release();

    // --- handlers running --------------------------------------------------------------------
    // Marks one of the form's handlers as running for the scope's life: its messages, its
    // create, show, hide, close and close-query events, a user's input on it, a timer it owns
    // and its modal loop. A form freed meanwhile (itself or with its owner) is not freed under
    // the handler: it leaves its owner and goes (by Release) once the last handler returned.
    class THandlerScope {
    public:
        explicit THandlerScope(TForm* form);
        ~THandlerScope();
        THandlerScope(const THandlerScope&) = delete;
        THandlerScope& operator=(const THandlerScope&) = delete;

    private:
        TForm* FForm;
    };
    bool HandlerRunning() const { return FHandlers > 0; }
    bool DeferFree() override;
    // Brings the form to the front and makes it the active form.
    void BringToFront();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // --- messages ----------------------------------------------------------------------------
    // Every message sent or posted to the form's handle comes through here. Descendants handle
    // their own messages (WM_USER + n, WM_SYSCOMMAND, WM_GETMINMAXINFO) and pass the rest on.
    virtual void WndProc(TMessage& Message);
    // What the base does with a message nobody handled.
    void DefaultHandler(TMessage& Message);

    // Streams the form's form file (found by the form's class name), binds members and
    // handlers, runs Loaded on every component and then OnCreate. Called by CreateForm.
    void InitForm();

    // Called by the screen when the form becomes or stops being the active form.
    void Activate();
    void Deactivate();

protected:
    void Loaded() override;
    // Runs OnCreate; exceptions go to the application's error box, the form stays.
    virtual void DoCreate();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    void Notification(TComponent* component, bool removing) override;

private:
    void RunOnDestroy();
    win::LRESULT ReceiveMessage(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
    void PlaceForShow();
    void CloseModal();
    void HandleSysCommand(TMessage& Message);
    void HandleWindowPos(TMessage& Message);
    // Greys the system menu's restore item while the window is in its normal state.
    void UpdateRestoreItem();
    void SetActiveControlName(const std::string& name) { FLoadedActiveControl = name; }
    void IgnoreProperty(int) {}

    win::HWND FHandle = nullptr;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition FPosition = TPosition::poDesigned;
    TFormStyle FFormStyle = TFormStyle::fsNormal;
    TWindowState FWindowState = TWindowState::wsNormal;
    bool FTopMost = false;
    win::HICON FIcon = nullptr;
    TWinControl* FActiveControl = nullptr;
    bool FActive = false;
    bool FModal = false;
    bool FLeaving = false; // OnExit handlers of a focus move are running
    int FHandlers = 0;     // handlers running (THandlerScope)
    bool FFreePending = false;
    bool FPlaced = false;
    bool FAskingLimits = false;
    TModalResult FModalResult = mrNone;
    // Client size read from a form file, applied when the border style is known (Loaded).
    int FLoadedClientWidth = -1;
    int FLoadedClientHeight = -1;
    std::string FLoadedActiveControl;
    TRect FRestoreBounds;
};

// Creates a form of class T (its constructor takes the owner and `args`), streams its form file
// and runs OnCreate.
template <class T, class... A> T* CreateForm(TComponent* AOwner, A&&... args) {
    T* form = new T(AOwner, std::forward<A>(args)...);
    try {
        form->InitForm();
    } catch (...) {
        // Freed like any window, so its OnDestroy sees the derived window whole.
        Free(form);
        throw;
    }
    return form;
}

} // namespace vcl
