#include "Application.h"

#include "FormHost.h"

#include "platform/win/messages.h"

#include <algorithm>

namespace vcl {

const TMetaClass& TApplication::Meta() {
    static const TMetaClass meta("TApplication", &TComponent::Meta());
    return meta;
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

TApplication& Application() {
    static TApplication* application = new TApplication(); // lives as long as the process
    return *application;
}

void TApplication::ProcessMessages() {
    while (win::ProcessPendingMessages()) {
    }
}

void TApplication::HandleMessage() {
    win::HandleOneMessage();
}

void TApplication::Run() {
    while (!FTerminated)
        HandleMessage();
}

void TApplication::HandleException(TObject* Sender) {
    HandleException(Sender, std::current_exception());
}

void TApplication::HandleException(TObject* Sender, std::exception_ptr error) {
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // the silent abort: the operation was undone, nothing to show
    } catch (const std::exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    } catch (...) {
        ShowException(Exception("Unknown exception"));
    }
}

// The box shows the message with a final period added unless it already ends in one (or in
// another character sorting at or before it).
void TApplication::ShowException(const std::exception& error) {
    std::string text = error.what();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    FormHost().ShowException(text);
}

void TApplication::SetActive(bool value) {
    if (value == FActive)
        return;
    FActive = value;
    TNotifyEvent& event = value ? OnActivate : OnDeactivate;
    if (event)
        event(this);
}

void TApplication::FormDestroyed(TForm* form) {
    if (FMainForm == form)
        FMainForm = nullptr;
}

// --- TScreen ---------------------------------------------------------------------------------

TScreen& Screen() {
    static TScreen* screen = new TScreen(); // lives as long as the process
    return *screen;
}

void TScreen::AddForm(TForm* form) {
    FForms.push_back(form);
}

// A freed form leaves without deactivation events; the most recent other form takes over.
void TScreen::RemoveForm(TForm* form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
    FActivationOrder.erase(std::remove(FActivationOrder.begin(), FActivationOrder.end(), form),
                           FActivationOrder.end());
    if (FActiveForm == form) {
        FActiveForm = nullptr;
        if (!ActivateMostRecent(form))
            Application().SetActive(false);
    }
}

// The application activates before its form, and deactivates after it.
void TScreen::SetActiveForm(TForm* form) {
    if (form == FActiveForm)
        return;
    TForm* previous = FActiveForm;
    FActiveForm = form;
    if (form) {
        FActivationOrder.erase(std::remove(FActivationOrder.begin(), FActivationOrder.end(), form),
                               FActivationOrder.end());
        FActivationOrder.push_back(form);
    }
    if (previous)
        previous->Deactivate();
    if (form) {
        Application().SetActive(true);
        if (FActiveForm == form) // a deactivate handler may have moved on
            form->Activate();
        FormHost().FormZOrderChanged(*form);
    } else {
        Application().SetActive(false);
    }
}

void TScreen::ActivateNext(TForm* leaving) {
    if (!ActivateMostRecent(leaving))
        SetActiveForm(nullptr);
}

bool TScreen::ActivateMostRecent(TForm* leaving) {
    for (auto it = FActivationOrder.rbegin(); it != FActivationOrder.rend(); ++it) {
        TForm* f = *it;
        if (f != leaving && f->Visible() && f->Enabled()) {
            SetActiveForm(f);
            return true;
        }
    }
    return false;
}

int TScreen::Width() const {
    return FormHost().ScreenRect().Width();
}

int TScreen::Height() const {
    return FormHost().ScreenRect().Height();
}

} // namespace vcl
