// Starting a private X server for the tests that need a real display.
#pragma once
#include <sys/types.h>

#include <string>

// Starts Xvfb on a free display of Width x Height (24 bits), waits until it names its display,
// and sets DISPLAY to it. Returns the display number ("" when the server did not start); the
// server's process id goes to Pid.
std::string StartXvfb(int Width, int Height, pid_t& Pid);
