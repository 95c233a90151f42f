// The application object and the screen: the program's title, its main form, its activation,
// its message handling and its standard error box; the list of live forms and the active form.
#pragma once

#include "Form.h"

#include <exception>
#include <string>
#include <vector>

namespace vcl {

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    static const TMetaClass& Meta();
    const TMetaClass& ClassType() const override { return Meta(); }

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    win::HICON Icon() const { return FIcon; }
    void SetIcon(win::HICON value) { FIcon = value; }

    // The first form created through CreateForm; closing it ends the application.
    TForm* MainForm() const { return FMainForm; }
    template <class T, class... A> T* CreateForm(A&&... args) {
        T* form = vcl::CreateForm<T>(this, std::forward<A>(args)...);
        if (!FMainForm)
            FMainForm = form;
        return form;
    }

    // Handles every pending message, then returns (never waits).
    void ProcessMessages();
    // Handles one message, waiting for one when the queue is empty.
    void HandleMessage();
    // Runs the message loop until Terminate.
    void Run();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    // Lets the loop run again after Terminate (a host or test that starts another run).
    void ResetTerminated() { FTerminated = false; }
    // Makes a form the main form (CreateForm does it for the first form).
    void SetMainForm(TForm* form) { FMainForm = form; }

    // What happens to an exception that escapes an event handler: the silent abort is dropped,
    // anything else goes to OnException or, without one, to the standard error box.
    void HandleException(TObject* Sender);
    void HandleException(TObject* Sender, std::exception_ptr error);
    // The standard error box: the exception's message through the host.
    void ShowException(const std::exception& error);
    std::function<void(TObject* Sender, const std::exception& error)> OnException;

    // The application as a whole gains or loses the activation (the host reports it).
    bool Active() const { return FActive; }
    void SetActive(bool value);
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // Clears the main form when it is freed.
    void FormDestroyed(TForm* form);

private:
    std::string FTitle;
    win::HICON FIcon = nullptr;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FActive = false;
};

// The process's application object.
TApplication& Application();

// The live forms and which of them is active.
class TScreen {
public:
    // Live forms in creation order.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TForm* Forms(int index) const { return FForms.at(index); }
    const std::vector<TForm*>& FormList() const { return FForms; }
    TForm* ActiveForm() const { return FActiveForm; }
    // Makes the form active: OnDeactivate of the previous one, then OnActivate of this one;
    // the application becomes active with the first active form.
    void SetActiveForm(TForm* form);
    // After the active form was hidden or freed: activates the most recently active visible
    // form, or none.
    void ActivateNext(TForm* leaving);
    // Screen size (from the host).
    int Width() const;
    int Height() const;

    // Kept by TForm.
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);

private:
    bool ActivateMostRecent(TForm* leaving);

    std::vector<TForm*> FForms;
    std::vector<TForm*> FActivationOrder; // most recently active last
    TForm* FActiveForm = nullptr;
};

TScreen& Screen();

} // namespace vcl
