// The application object: the program's title, its forms, the message loop, the standard
// display of errors that escape event handlers.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/error_display.h"
#include "platform/forms/form.h"
#include "platform/forms/object.h"
#include "platform/forms/property.h"

class TApplication : public TObject {
public:
    TApplication() = default;
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The program's name; the title of its message boxes.
    TProperty<std::string> Title;
    // When set, receives the errors that escape event handlers in place of the message box.
    TExceptionEvent OnException;
    // The first form created; closing it ends the message loop (through the form's OnClosed).
    TForm* MainForm = nullptr;

    // Sets up the toolkit; needs no display.
    void Initialize();
    // Creates a form of the given class, owned by the application, and stores it in Reference
    // (a derived form's constructor takes its owner and builds itself from its layout).
    template <class TFormClass>
    void CreateForm(TFormClass*& Reference) {
        auto Form = std::make_unique<TFormClass>(this);
        Reference = Form.get();
        AddForm(std::move(Form));
    }
    // The message loop: shows the main form and handles the desktop's events until the main
    // form is closed (or Terminate is called), then returns.
    void Run();
    // Makes the message loop end after the event or timer being handled.
    void Terminate();
    bool Terminated() const { return TerminateRequested; }

    // What becomes of an error that escaped an event handler (the process's application object
    // is told through HandlerErrors): OnException when set, else ShowException.
    void HandleException(TObject* Sender, const std::exception& E);
    // The standard error display: a message box with the error's text (on the error output
    // when there is no display). Returns when the box is closed.
    void ShowException(const std::exception& E);

private:
    void AddForm(std::unique_ptr<TForm> Form);

    std::vector<std::unique_ptr<TForm>> Forms;
    bool TerminateRequested = false;
};

// The process's application object, usable from any start-up code whatever the order of the
// program's units: Application->Title = "...".
struct TApplicationAccess {
    TApplication* operator->() const { return &Get(); }
    TApplication& operator*() const { return Get(); }
    operator TApplication*() const { return &Get(); }
    static TApplication& Get();
};
inline constexpr TApplicationAccess Application{};
