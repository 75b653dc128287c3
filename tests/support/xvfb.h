// Starting a private X server for the tests that need a real display.
#pragma once
#include <sys/types.h>

#include <X11/Xlib.h>

#include <string>

// Starts Xvfb on a free display of Width x Height (24 bits), waits until it names its display,
// and sets DISPLAY to it. Returns the display number ("" when the server did not start); the
// server's process id goes to Pid.
std::string StartXvfb(int Width, int Height, pid_t& Pid);

// Asks window W to close as a window manager does: the WM_DELETE_WINDOW client message.
void SendCloseRequest(Display* X, Window W);
