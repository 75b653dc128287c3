// A dialog's window, and its frame as the window manager reads it: the Motif hints and the
// window type.
#include "platform/forms/dialog_frame.h"

#include <dlfcn.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

namespace {

// The Motif hints: which of their fields count, then the functions and the decorations.
enum : long { MotifFunctionsGiven = 1, MotifDecorationsGiven = 2 };
enum : long { MotifMove = 4, MotifClose = 32 };
enum : long { MotifBorder = 2, MotifTitle = 8, MotifMenu = 16 };

void WriteDialogFrame(Display* Desktop, ::Window Id) {
    // Flags, functions, decorations, input mode, status.
    long Motif[5] = {MotifFunctionsGiven | MotifDecorationsGiven, MotifMove | MotifClose,
                     MotifBorder | MotifTitle | MotifMenu, 0, 0};
    Atom MotifHints = XInternAtom(Desktop, "_MOTIF_WM_HINTS", False);
    XChangeProperty(Desktop, Id, MotifHints, MotifHints, 32, PropModeReplace, reinterpret_cast<unsigned char*>(Motif),
                    5);
    Atom Type = XInternAtom(Desktop, "_NET_WM_WINDOW_TYPE", False);
    Atom Dialog = XInternAtom(Desktop, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(Desktop, Id, Type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&Dialog), 1);
}

}  // namespace

int TDialogWindow::handle(int Event) {
    // Left to FLTK, Enter would move the focus on as Tab does.
    if (Event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) return 1;
    return Fl_Double_Window::handle(Event);
}

void AskForDialogFrame(Fl_Window* Window) {
    if (Window && Window->shown()) WriteDialogFrame(fl_display, fl_xid(Window));
}

// Looks odd, is meant: FLTK creates, describes and maps a window in one step (Fl_Window::show),
// leaving no moment to describe it further before it is mapped. The program's own XMapWindow
// stands in front of the system's (the dynamic linker finds the program's definition first,
// also for the calls from FLTK's library), writes the frame of a dialog's window and hands over.
extern "C" int XMapWindow(Display* Desktop, ::Window Id) {
    using TMapWindow = int (*)(Display*, ::Window);
    static const auto SystemMapWindow = reinterpret_cast<TMapWindow>(dlsym(RTLD_NEXT, "XMapWindow"));
    if (Desktop == fl_display && dynamic_cast<TDialogWindow*>(fl_find(Id))) WriteDialogFrame(Desktop, Id);
    return SystemMapWindow(Desktop, Id);
}
