#include "ScenarioRunner.h"

#include "FormDump.h"
#include "Snapshot.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/FormHost.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/menus.h"
#include "platform/win/timers.h"

#include <array>
#include <cstdint>
#include <exception>
#include <utility>

namespace host {

namespace {

std::string Quote(const std::string& name) {
    return "\"" + name + "\"";
}

// Where a drag starts: on the first visible control the control owns (a fader's knob, which
// lies beside the groove in the fader's parent), else at the control's centre.
vcl::TPoint GripPoint(vcl::TControl& control) {
    vcl::TControl* grip = &control;
    for (int i = 0; i < control.ComponentCount(); ++i) {
        auto* part = dynamic_cast<vcl::TControl*>(control.Components(i));
        if (part && part->Showing()) {
            grip = part;
            break;
        }
    }
    vcl::TRect rect = grip->FormRect();
    return {rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2};
}

std::string ShownMenuText(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i; // "&x" shows x underlined, "&&" an ampersand
        }
        shown += text[i];
    }
    std::size_t first = shown.find_first_not_of(' ');
    return first == std::string::npos
               ? ""
               : shown.substr(first, shown.find_last_not_of(' ') + 1 - first);
}

} // namespace

TScenarioRunner::TScenarioRunner(THeadlessHost& host, std::vector<TScenarioStep> steps)
    : FHost(host), FSteps(std::move(steps)),
      FWakeWindow(win::CreateWindowHandle(
          [](win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return win::LRESULT{0}; })) {
    // Answers act on nothing of the program: those that open the script are queued at once, so
    // that they also reach a message box the program shows before its loop first waits.
    while (FNext < FSteps.size() && FSteps[FNext].Kind == TStepKind::Answer) {
        FHost.QueueAnswer(static_cast<int>(FSteps[FNext].Number), FSteps[FNext].Line);
        ++FNext;
    }
}

TScenarioRunner::~TScenarioRunner() {
    win::DestroyWindow(FWakeWindow);
}

void TScenarioRunner::Wait(std::optional<std::chrono::milliseconds> /*timeout*/) {
    if (FHost.ExitRequested() || FNext >= FSteps.size()) {
        EndRun(0);
    }
    const TScenarioStep& step = FSteps[FNext++];
    try {
        Run(step);
    } catch (const EScenarioError& e) {
        FHost.Transcript().Error(e.what());
        EndRun(ScenarioErrorExitCode);
    } catch (const std::exception&) {
        // An event handler failed while the line ran: as with any message the program handles,
        // the application's error handling takes it.
        vcl::Application().HandleException(nullptr, std::current_exception());
    }
    win::PostMessageA(FWakeWindow, win::WM_NULL, 0, 0);
}

void TScenarioRunner::EndRun(int exitCode) {
    FNext = FSteps.size();
    throw TRunEnd{exitCode};
}

void TScenarioRunner::Run(const TScenarioStep& step) {
    switch (step.Kind) {
    case TStepKind::TrayDblClick:
        PostTrayMessage(step, win::WM_LBUTTONDBLCLK);
        break;
    case TStepKind::TrayRClick:
        PostTrayMessage(step, win::WM_RBUTTONUP);
        FTrayMenuOpen = !FHost.Tray().First()->Menu.empty();
        break;
    case TStepKind::Menu:
        ChooseTrayMenuItem(step);
        break;
    case TStepKind::Answer:
        FHost.QueueAnswer(static_cast<int>(step.Number), step.Line);
        break;
    case TStepKind::Wait:
        win::AdvanceVirtualClock(static_cast<std::uint64_t>(step.Number));
        break;
    case TStepKind::DeviceChange:
        RunDeviceChange(step);
        break;
    case TStepKind::Snapshot:
        Snapshot(Window(step), step.Text, FHost.Transcript());
        break;
    case TStepKind::Dump:
        for (const std::string& line : DumpForm(Window(step))) {
            FHost.Transcript().Line(line);
        }
        break;
    default:
        RunInput(step);
    }
}

// The lines that stand for a user's mouse and keyboard.
void TScenarioRunner::RunInput(const TScenarioStep& step) {
    switch (step.Kind) {
    case TStepKind::Click:
        vcl::ClickControl(Control(step));
        break;
    case TStepKind::DblClick:
        vcl::DblClickControl(Control(step));
        break;
    case TStepKind::ClickAt:
    case TStepKind::DblClickAt: {
        vcl::TForm& form = ShownWindow(step);
        if (!vcl::TRect{0, 0, form.ClientWidth(), form.ClientHeight()}.Contains({step.X, step.Y})) {
            throw EScenarioError(
                step.Line, "@" + std::to_string(step.X) + "," + std::to_string(step.Y) +
                               " lies outside the client area of " + Quote(step.Target.Window));
        }
        if (step.Kind == TStepKind::ClickAt) {
            vcl::MouseClick(form, step.X, step.Y);
        } else {
            vcl::MouseDblClick(form, step.X, step.Y);
        }
        break;
    }
    case TStepKind::Drag: {
        vcl::TControl& control = Control(step);
        vcl::TForm& form = *control.ParentForm();
        vcl::TPoint from = GripPoint(control);
        vcl::MouseDown(form, vcl::TMouseButton::mbLeft, from.X, from.Y);
        vcl::MouseMove(form, from.X + step.X, from.Y + step.Y, vcl::ssLeft);
        vcl::MouseUp(form, vcl::TMouseButton::mbLeft, from.X + step.X, from.Y + step.Y);
        break;
    }
    case TStepKind::Type:
        TypeInto(step);
        break;
    case TStepKind::Key:
        vcl::KeyPress(ShownWindow(step), static_cast<win::WORD>(step.Number), step.Shift);
        break;
    case TStepKind::Select:
        if (!vcl::SelectItem(Control(step), static_cast<int>(step.Number))) {
            throw EScenarioError(step.Line, Quote(step.Target.Control) + " has no item " +
                                                std::to_string(step.Number) + " to choose");
        }
        break;
    case TStepKind::SysMenu:
        ChooseSystemMenuItem(step);
        break;
    case TStepKind::Close:
        vcl::CloseButton(ShownWindow(step));
        break;
    default:
        break;
    }
}

// Focuses the edit with a click, deletes its text and types the new one, so that the edit sees
// what a user's typing gives it (changes, Modified).
void TScenarioRunner::TypeInto(const TScenarioStep& step) {
    auto* edit = dynamic_cast<vcl::TEdit*>(&Control(step));
    if (!edit) {
        throw EScenarioError(step.Line, Quote(step.Target.Control) + " is not an edit");
    }
    vcl::ClickControl(*edit);
    vcl::TForm& form = *edit->ParentForm();
    vcl::TypeText(form, std::string(edit->Text().size(), '\b') + step.Text);
}

// The system menu item whose text, as shown (without the accelerator marks and the shortcut
// after a tab, trimmed), is the given one: its WM_SYSCOMMAND is posted to the window, as the
// menu does when the user chooses it.
void TScenarioRunner::ChooseSystemMenuItem(const TScenarioStep& step) {
    vcl::TForm& form = ShownWindow(step);
    win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    const std::string wanted = ShownMenuText(step.Text);
    for (int i = 0; i < win::GetMenuItemCount(menu); ++i) {
        win::UINT id = win::GetMenuItemID(menu, i);
        if (id == static_cast<win::UINT>(-1) ||
            ShownMenuText(win::MenuItemText(menu, i)) != wanted) {
            continue;
        }
        if (win::GetMenuState(menu, id, win::MF_BYCOMMAND) & win::MF_GRAYED) {
            throw EScenarioError(step.Line, "system menu item " + Quote(step.Text) + " is grayed");
        }
        win::PostMessageA(form.Handle(), win::WM_SYSCOMMAND, id, 0);
        return;
    }
    throw EScenarioError(step.Line, "no system menu item " + Quote(step.Text) + " in window " +
                                        Quote(step.Target.Window));
}

// The item of the menu that the last `tray rclick` opened; choosing it (or failing to) closes
// the menu, as a click does.
void TScenarioRunner::ChooseTrayMenuItem(const TScenarioStep& step) {
    const bool open = std::exchange(FTrayMenuOpen, false);
    const TTrayIcon* icon = FHost.Tray().First();
    if (!open || !icon) {
        throw EScenarioError(step.Line, "no tray menu is open (tray rclick opens it)");
    }
    const std::string wanted = ShownMenuText(step.Text);
    for (const TTrayMenuItem& item : icon->Menu) {
        if (ShownMenuText(item.Text) == wanted) {
            host::ChooseTrayMenuItem(*icon, item.Id);
            return;
        }
    }
    throw EScenarioError(step.Line, "no item " + Quote(step.Text) + " in the tray menu");
}

void TScenarioRunner::PostTrayMessage(const TScenarioStep& step, win::UINT mouseMessage) {
    const TTrayIcon* icon = FHost.Tray().First();
    if (!icon) {
        throw EScenarioError(step.Line, "there is no tray icon");
    }
    win::PostMessageA(icon->Wnd, icon->CallbackMessage, icon->Id,
                      static_cast<win::LPARAM>(mouseMessage));
}

// WM_DEVICECHANGE to every top-level window, as the system broadcasts it, with lParam pointing
// at a devnode broadcast record: the 12-byte header (size, device type, reserved) and the
// devnode, all little-endian.
void TScenarioRunner::RunDeviceChange(const TScenarioStep& step) {
    std::array<std::uint8_t, 16> record{};
    const std::array<std::uint32_t, 4> words{record.size(), step.DevType, 0, step.DevNode};
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t b = 0; b < 4; ++b) {
            record[i * 4 + b] = static_cast<std::uint8_t>(words[i] >> (8 * b));
        }
    }
    std::vector<win::HWND> windows;
    for (vcl::TForm* form : vcl::LiveForms()) {
        windows.push_back(form->Handle());
    }
    bool denied = false;
    for (win::HWND hwnd : windows) {
        win::LRESULT result = win::SendMessageA(hwnd, win::WM_DEVICECHANGE, step.Event,
                                                reinterpret_cast<win::LPARAM>(record.data()));
        denied = denied || result == win::BROADCAST_QUERY_DENY;
    }
    if (step.Event == win::DBT_DEVICEQUERYREMOVE) {
        FHost.Transcript().Line(denied ? "devicechange query remove -> deny"
                                       : "devicechange query remove -> allow");
    }
}

vcl::TForm& TScenarioRunner::Window(const TScenarioStep& step) const {
    vcl::TForm* form = vcl::FindForm(step.Target.Window);
    if (!form) {
        throw EScenarioError(step.Line, "no window " + Quote(step.Target.Window));
    }
    return *form;
}

vcl::TForm& TScenarioRunner::ShownWindow(const TScenarioStep& step) const {
    vcl::TForm& form = Window(step);
    if (!form.Showing()) {
        throw EScenarioError(step.Line, "window " + Quote(step.Target.Window) + " is not shown");
    }
    if (!form.Enabled()) {
        throw EScenarioError(step.Line, "window " + Quote(step.Target.Window) +
                                            " is disabled (a modal window is open?)");
    }
    return form;
}

vcl::TControl& TScenarioRunner::Control(const TScenarioStep& step) const {
    vcl::TForm& form = ShownWindow(step);
    vcl::TComponent* component = vcl::FindFormComponent(form, step.Target.Control);
    if (!component) {
        throw EScenarioError(step.Line, "no control " + Quote(step.Target.Control) + " in window " +
                                            Quote(step.Target.Window));
    }
    auto* control = dynamic_cast<vcl::TControl*>(component);
    if (!control) {
        throw EScenarioError(step.Line, Quote(step.Target.Control) + " is a " +
                                            component->ClassName() + ", not a control");
    }
    if (!control->Showing()) {
        throw EScenarioError(step.Line,
                             "control " + Quote(step.Target.Control) + " is not visible");
    }
    return *control;
}

} // namespace host
