// The X focus reports of the forms' windows: a form is activated when the desktop's keyboard
// input comes to its window after going to another window, not when it moves between the
// form's own widgets; where the keyboard follows the pointer, the pointer's moves between
// windows carry the keyboard along, over the bare desktop too. The activation runs while FLTK
// delivers that focus (or the pointer's entry), before any click or key that follows it. Input
// for a disabled form, or for its disabled focused control, is dropped on the way.
#include "platform/forms/focus_watch.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace {

struct TWatched {
    Fl_Window* Window;
    TFocusEvents Events;
    // The keyboard followed the pointer out of the window onto the bare desktop, and nothing
    // has been told since: no other window has had it, as far as the window's reports tell.
    bool OnTheBareDesktop = false;
};

// Never destroyed: forms leave it from their destructors, which may run at the very end of
// the process, after the function-local objects made later than the application are gone.
std::vector<TWatched>& WatchedWindows() {
    static auto* Windows = new std::vector<TWatched>;
    return *Windows;
}

// Whether W is Inner or holds it.
bool Holds(::Window W, ::Window Inner) {
    ::Window Root = 0, Parent = 0, *Children = nullptr;
    unsigned Count = 0;
    for (::Window Current = Inner; Current != 0; Current = Parent) {
        if (Current == W) return true;
        if (!XQueryTree(fl_display, Current, &Root, &Parent, &Children, &Count)) return false;
        if (Children) XFree(Children);
        if (Current == Root) return false;
    }
    return false;
}

// Where the desktop's keyboard input goes.
enum TKeyboardTarget {
    ToTheForm,        // the form's window (or a window inside it)
    ToAnotherWindow,  // some other program's or form's window
    ToTheBareDesktop  // no window: the root, or nothing at all
};

// Where the keyboard input goes now, as the X server tells, seen from the form's window W:
// the window that has the focus, or, when the focus follows the pointer, the window under it.
//
// Asked anew at each report rather than read from the report's details: going from a focus
// that follows the pointer to a focus set on W itself reports W losing the focus and getting
// it back at once, and a switch away from a pointer-following focus is reported with a detail
// that also describes mere pointer moves.
TKeyboardTarget KeyboardTarget(::Window W) {
    const ::Window Desktop = DefaultRootWindow(fl_display);
    ::Window Focus = 0;
    int RevertTo = 0;
    XGetInputFocus(fl_display, &Focus, &RevertTo);
    if (Focus == None || Focus == Desktop) return ToTheBareDesktop;
    if (Focus != PointerRoot) return Holds(W, Focus) ? ToTheForm : ToAnotherWindow;
    // The windows under the pointer, from the root inwards.
    ::Window Current = Desktop, Root = 0, Child = 0;
    int RootX = 0, RootY = 0, X = 0, Y = 0;
    unsigned Buttons = 0;
    TKeyboardTarget Target = ToTheBareDesktop;
    while (XQueryPointer(fl_display, Current, &Root, &Child, &RootX, &RootY, &X, &Y, &Buttons) && Child != None) {
        if (Child == W) return ToTheForm;
        Target = ToAnotherWindow;
        Current = Child;
    }
    return Target;
}

// The watched window whose X window is Id, shown; nullptr when there is none.
TWatched* WatchedOfWindow(Window Id) {
    for (TWatched& Watched : WatchedWindows())
        if (Watched.Window->shown() && fl_xid(Watched.Window) == Id) return &Watched;
    return nullptr;
}

// Whether the keyboard follows the pointer (no window has the focus set on it).
bool KeyboardFollowsThePointer() {
    ::Window Focus = 0;
    int RevertTo = 0;
    XGetInputFocus(fl_display, &Focus, &RevertTo);
    return Focus == PointerRoot;
}

// Whether the pointer crossed between the form's window and another window (one that is no
// ancestor of it), rather than the bare desktop or a window inside the form's.
bool CrossesFromOrToAnotherWindow(const XCrossingEvent& Crossing) {
    return Crossing.detail == NotifyNonlinear || Crossing.detail == NotifyNonlinearVirtual;
}

// Where the keyboard went with the pointer crossing out of the form's window, as the crossing
// tells: to a window inside it, to another window, or to the bare desktop.
TKeyboardTarget TargetOfLeaving(const XCrossingEvent& Crossing) {
    if (Crossing.detail == NotifyInferior) return ToTheForm;
    return CrossesFromOrToAnotherWindow(Crossing) ? ToAnotherWindow : ToTheBareDesktop;
}

int FocusReport(void* SystemEvent, void*) {
    const XEvent* Event = static_cast<const XEvent*>(SystemEvent);
    TWatched* Watched = nullptr;
    TKeyboardTarget Target = ToTheBareDesktop;
    bool CameFromAnotherWindow = false;
    if (Event->type == FocusIn || Event->type == FocusOut) {
        if (!(Watched = WatchedOfWindow(Event->xfocus.window))) return 0;
        Target = KeyboardTarget(Event->xfocus.window);
    } else if (Event->type == EnterNotify || Event->type == LeaveNotify) {
        // Where the keyboard follows the pointer, X reports no change of the focus when the
        // pointer goes to another window, though the keyboard goes with it.
        if (Event->xcrossing.mode != NotifyNormal || !(Watched = WatchedOfWindow(Event->xcrossing.window)) ||
            !KeyboardFollowsThePointer())
            return 0;
        if (Event->type == EnterNotify) {
            Target = ToTheForm;
            // The pointer went on from the bare desktop to another window before it came back:
            // the keyboard went with it, unreported, and the window lost it then.
            CameFromAnotherWindow = Watched->OnTheBareDesktop && CrossesFromOrToAnotherWindow(Event->xcrossing);
        } else {
            Target = TargetOfLeaving(Event->xcrossing);
        }
    } else {
        return 0;
    }
    Watched->OnTheBareDesktop = Target == ToTheBareDesktop && Event->type == LeaveNotify;
    const TFocusEvents Tell = Watched->Events;  // telling may change the watched windows
    switch (Target) {
        case ToTheForm:
            if (CameFromAnotherWindow) Tell.Lost();
            Tell.Gained();
            break;
        case ToAnotherWindow: Tell.Lost(); break;
        // No other window took the keyboard: coming back from the bare desktop is no return
        // from another window.
        case ToTheBareDesktop: break;
    }
    return 0;  // FLTK still handles the focus for its widgets
}

// Clicks, keys and drops, which a disabled form or control does not take.
bool IsInput(int Event) {
    switch (Event) {
        case FL_PUSH:
        case FL_RELEASE:
        case FL_DRAG:
        case FL_MOUSEWHEEL:
        case FL_KEYBOARD:
        case FL_KEYUP:
        case FL_SHORTCUT:
        case FL_PASTE:
        case FL_DND_ENTER:
        case FL_DND_DRAG:
        case FL_DND_RELEASE: return true;
        default: return false;
    }
}

int DeliverEvent(int Event, Fl_Window* Target) {
    if (IsInput(Event) && Target && WatchedOfWindow(fl_xid(Target))) {
        // FLTK hands keys to the focused widget even when it, or its window, is disabled.
        if (!Target->active()) return 1;
        Fl_Widget* Focused = Fl::focus();
        bool KeyEvent = Event == FL_KEYBOARD || Event == FL_KEYUP || Event == FL_SHORTCUT || Event == FL_PASTE;
        if (KeyEvent && Focused && Target->contains(Focused) && !Focused->active_r()) return 1;
    }
    int Handled = Fl::handle_(Event, Target);
    // The window gets the keyboard through a focus report, or by the pointer coming in.
    if ((Event == FL_FOCUS || Event == FL_ENTER) && Target)
        for (const TWatched& Watched : WatchedWindows())
            if (Watched.Window == Target) {
                const TFocusEvents Tell = Watched.Events;  // telling may change the watched windows
                Tell.Delivered();
                break;
            }
    return Handled;
}

}  // namespace

void WatchFocus(Fl_Window* Window, TFocusEvents Events) {
    static bool Installed = false;
    if (!Installed) {
        Fl::add_system_handler(FocusReport, nullptr);
        Fl::event_dispatch(DeliverEvent);
        Installed = true;
    }
    UnwatchFocus(Window);
    WatchedWindows().push_back({Window, std::move(Events)});
}

void UnwatchFocus(Fl_Window* Window) {
    auto& Windows = WatchedWindows();
    Windows.erase(std::remove_if(Windows.begin(), Windows.end(),
                                 [Window](const TWatched& Watched) { return Watched.Window == Window; }),
                  Windows.end());
}
