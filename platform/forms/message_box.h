// A small modal message box with an OK button.
#pragma once
#include <string>

class Fl_Window;

// Shows Text in a box titled Title, centred on the desktop, and returns when the player has
// closed it (OK, Enter, Escape or the close box), the keyboard focus back on the control that
// had it. Needs a display.
void ShowMessageBox(const std::string& Title, const std::string& Text);

// The open message box's window, or nullptr: lets a test read and close it.
Fl_Window* OpenMessageBox();
