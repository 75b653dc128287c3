// The application object: forms, message loop, error display.
#include "platform/forms/application.h"

#include <FL/Fl.H>

#include "platform/forms/toolkit.h"

// Registered while the loop is to end: FLTK does not wait for events while an idle handler
// is registered, so the loop's wait returns at once.
static void WakeTheLoop(void*) {}

TApplication& TApplicationAccess::Get() {
    static TApplication TheApplication;
    static const bool ToldOfHandlerErrors = [] {
        HandlerErrors = [](TObject* Sender, const std::exception& E) { TheApplication.HandleException(Sender, E); };
        return true;
    }();
    (void)ToldOfHandlerErrors;
    return TheApplication;
}

TApplication::~TApplication() {
    if (TerminateRequested) Fl::remove_idle(WakeTheLoop);
    // Forms go in the reverse order of their creation.
    while (!Forms.empty()) Forms.pop_back();
}

void TApplication::Initialize() { PrepareToolkit(); }

void TApplication::AddForm(std::unique_ptr<TForm> Form) {
    if (!MainForm) {
        MainForm = Form.get();
        Form->OnClosed = [this] { Terminate(); };
    }
    Forms.push_back(std::move(Form));
}

void TApplication::Terminate() {
    TerminateRequested = true;
    if (!Fl::has_idle(WakeTheLoop)) Fl::add_idle(WakeTheLoop);
}

void TApplication::Run() {
    if (MainForm) {
        MainForm->Show();
        while (!TerminateRequested) Fl::wait();
    }
    Fl::remove_idle(WakeTheLoop);
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
    if (OnException) OnException(Sender, E);
    else ShowException(E);
}

void TApplication::ShowException(const std::exception& E) { ShowErrorMessage(Title, E); }
