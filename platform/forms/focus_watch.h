// Watching the desktop's focus for the toolkit's forms' windows (used inside the toolkit).
#pragma once
#include <functional>

class Fl_Window;

// What the owner of a watched window is told.
struct TFocusEvents {
    std::function<void()> Gained;     // the keyboard came to the window
    std::function<void()> Lost;       // another window took the keyboard
    std::function<void()> Delivered;  // FLTK delivered the focus or the pointer's entry to the window
};

// From now on Events tells of Window's focus.
void WatchFocus(Fl_Window* Window, TFocusEvents Events);
// Nothing more is told of Window (it is going away).
void UnwatchFocus(Fl_Window* Window);
