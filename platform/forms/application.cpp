// The application object: forms, message loop, error display, the program's own file.
#include "platform/forms/application.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <FL/Fl.H>

#include "platform/forms/message_box.h"
#include "platform/forms/toolkit.h"
#include "platform/rtl_file.h"

// Registered while the loop is to end: FLTK does not wait for events while an idle handler
// is registered, so the loop's wait returns at once.
static void WakeTheLoop(void*) {}

TApplication& TApplicationAccess::Get() {
    static TApplication TheApplication;
    return TheApplication;
}

TApplication::~TApplication() {
    if (TerminateRequested) Fl::remove_idle(WakeTheLoop);
    // Forms go in the reverse order of their creation.
    while (!Forms.empty()) Forms.pop_back();
}

void TApplication::Initialize() { PrepareToolkit(); }

void TApplication::AddForm(std::unique_ptr<TForm> Form) {
    if (!MainForm) MainForm = Form.get();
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

std::string TApplication::ExeName() const { return ProgramPath(); }

void TApplication::CallHandler(const TNotifyEvent& Handler, TObject* Sender) {
    if (!Handler) return;
    try {
        Handler(Sender);
    } catch (const std::exception& E) {
        HandleException(Sender, E);
    }
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
    if (OnException) OnException(Sender, E);
    else ShowException(E);
}

void TApplication::ShowException(const std::exception& E) {
    const char* Display = std::getenv("DISPLAY");
    if (!Display || !*Display) {
        std::fprintf(stderr, "%s: %s\n", Title.Get().empty() ? "Error" : Title.Get().c_str(), E.what());
        return;
    }
    ShowMessageBox(Title.Get().empty() ? "Error" : Title.Get(), E.what());
}
