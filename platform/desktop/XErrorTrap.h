#pragma once
// Process-wide X error handling for the desktop services: protocol errors are recorded
// for the thread that made the failing request instead of ending the program, and a lost
// server connection marks that connection dead instead of calling exit.

#include <X11/Xlib.h>

// Installs the handlers (once) and returns a connection to the display named by DISPLAY,
// or null without one.
Display* xOpenDisplay();

// Clears / reads the calling thread's record of a protocol error.
void xClearError();
bool xHadError();

// True once the connection's server went away.
bool xConnectionLost(Display* display);
// Closes a connection opened by xOpenDisplay; a lost one is left as it is.
void xCloseDisplay(Display* display);
