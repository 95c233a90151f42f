/*
 * Runs a timer through a message window of its own: the constructor creates the window, and its
 * callback turns WM_TIMER into Tick. UpdateTimer kills timer id 1 and arms it again whenever
 * Enabled, Interval or the loading state changes. Tick finds the nearest owning form, holds its
 * handler scope while OnTimer runs, and passes any exception to the application's handler.
 */
#include "Timer.h"

#include "Application.h"
#include "Form.h"

#include "platform/win/messages.h"
#include "platform/win/timers.h"

namespace vcl {

const TMetaClass& TTimer::Meta() {
    static const TMetaClass meta = TMetaClass::Of<TTimer>("TTimer", TComponent::Meta())
                                       .Property("Enabled", &TTimer::SetEnabled)
                                       .Property("Interval", &TTimer::SetInterval)
                                       .Event("OnTimer", &TTimer::OnTimer);
    return meta;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    FHandle = win::CreateWindowHandle([this](win::HWND, win::UINT msg, win::WPARAM, win::LPARAM) {
        if (msg == win::WM_TIMER)
            Tick();
        return win::LRESULT{0};
    });
    UpdateTimer();
}

TTimer::~TTimer() {
    win::KillTimer(FHandle, 1);
    win::DestroyWindow(FHandle);
}

void TTimer::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned value) {
    if (value == FInterval)
        return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

// Any change restarts the period. A timer does not run while its form file is read.
void TTimer::UpdateTimer() {
    win::KillTimer(FHandle, 1);
    // Interval 0 leaves the timer killed, so with Enabled true and Interval 0 no tick arrives,
    // just as with Enabled false.
    if (FEnabled && FInterval > 0 && !Loading())
        win::SetTimer(FHandle, 1, FInterval);
}

// The tick is a handler of the form that owns the timer.
void TTimer::Tick() {
    if (!OnTimer || Destroying())
        return;
    TForm* form = nullptr;
    // Walks up the owner chain. When no owner is a form, form stays null and the scope is built
    // with null.
    for (TComponent* owner = Owner(); owner && !form; owner = owner->Owner())
        form = dynamic_cast<TForm*>(owner);
    const TForm::THandlerScope running(form);
    try {
        OnTimer(this);
    } catch (...) {
        Application().HandleException(this);
    }
}

} // namespace vcl
