// Event handlers run with their errors caught, and the standard display of such an error.
#pragma once
#include <exception>
#include <functional>
#include <string>

#include "platform/forms/object.h"

// Told of an error that escaped an event handler.
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

// Where errors that escape event handlers go: the application object sets it when it comes
// into being; until then they go to the standard display, titled "Error".
extern TExceptionEvent HandlerErrors;

// Runs an event handler of Sender; an error escaping it goes to HandlerErrors.
void CallHandler(const TNotifyEvent& Handler, TObject* Sender);

// The standard error display: a message box titled Title ("Error" when empty) with the error's
// text, or a line on the error output when there is no display. Returns when the box is closed.
void ShowErrorMessage(const std::string& Title, const std::exception& E);
