// The window of the toolkit's dialogs and the frame that it asks of the desktop's window
// manager (used inside the toolkit).
#pragma once
#include <FL/Fl_Double_Window.H>

// A dialog's window. Its frame (a border, a title and the window menu, with moving and closing
// as the only things offered: no minimising, maximising or resizing) and its type (a dialog)
// are written before the window is first mapped, so a window manager frames it as a dialog from
// the start. A dialog has no default button: Enter does nothing.
class TDialogWindow : public Fl_Double_Window {
public:
    TDialogWindow(int Width, int Height) : Fl_Double_Window(Width, Height) {}
    int handle(int Event) override;
};

// Writes the dialog's frame again on the shown Window: call it whenever FLTK rewrites the
// window's hints (it does so with the size hints).
void AskForDialogFrame(Fl_Window* Window);
