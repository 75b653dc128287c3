// A dialog's frame as the window manager reads it: the Motif hints and the window type.
#include "platform/forms/dialog_frame.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

namespace {

// The Motif hints: which of their fields count, then the functions and the decorations.
enum : long { MotifFunctionsGiven = 1, MotifDecorationsGiven = 2 };
enum : long { MotifMove = 4, MotifClose = 32 };
enum : long { MotifBorder = 2, MotifTitle = 8, MotifMenu = 16 };

}  // namespace

void AskForDialogFrame(Fl_Window* Window) {
    if (!Window || !Window->shown()) return;
    const ::Window Id = fl_xid(Window);
    // Flags, functions, decorations, input mode, status.
    long Motif[5] = {MotifFunctionsGiven | MotifDecorationsGiven, MotifMove | MotifClose,
                     MotifBorder | MotifTitle | MotifMenu, 0, 0};
    Atom MotifHints = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, Id, MotifHints, MotifHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(Motif), 5);
    Atom Type = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE", False);
    Atom Dialog = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(fl_display, Id, Type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&Dialog), 1);
}
