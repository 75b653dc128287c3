// Event handlers run with their errors caught, and the standard display of such an error.
#include "platform/forms/error_display.h"

#include <cstdio>
#include <cstdlib>

#include "platform/forms/message_box.h"

// Starts empty, so until something assigns it, errors escaping handlers go to ShowErrorMessage
// with the empty title, which it shows as "Error".
TExceptionEvent HandlerErrors;

void CallHandler(const TNotifyEvent& Handler, TObject* Sender) {
    if (!Handler) return;
    try {
        Handler(Sender);
    } catch (const std::exception& E) {
        // Only std::exception and what derives from it is caught; anything else a handler throws
        // leaves CallHandler.
        if (HandlerErrors) HandlerErrors(Sender, E);
        else ShowErrorMessage("", E);
    }
}

void ShowErrorMessage(const std::string& Title, const std::exception& E) {
    const std::string Shown = Title.empty() ? "Error" : Title;
    const char* Display = std::getenv("DISPLAY");
    // An unset or empty DISPLAY is taken as no display, so the text goes to stderr instead of a
    // box.
    if (!Display || !*Display) {
        std::fprintf(stderr, "%s: %s\n", Shown.c_str(), E.what());
        return;
    }
    ShowMessageBox(Shown, E.what());
}
