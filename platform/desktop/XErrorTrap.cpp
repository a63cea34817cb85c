#include "desktop/XErrorTrap.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

thread_local bool t_error = false;

std::mutex g_lostMutex;
// Connections whose server went away, kept to the end (never destroyed, so they stay
// reachable through the program's exit).
std::vector<Display*>& lostConnections()
{
    static auto* lost = new std::vector<Display*>();
    return *lost;
}

int onError(Display*, XErrorEvent*)
{
    t_error = true;
    return 0;
}

int onIoError(Display*) { return 0; }

void onIoExit(Display* display, void*)
{
    std::lock_guard<std::mutex> lock(g_lostMutex);
    lostConnections().push_back(display);
}

}  // namespace

Display* xOpenDisplay()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        XSetErrorHandler(onError);
        XSetIOErrorHandler(onIoError);
    });
    Display* display = XOpenDisplay(nullptr);
    if (display)
        XSetIOErrorExitHandler(display, onIoExit, nullptr);
    return display;
}

void xClearError() { t_error = false; }
bool xHadError() { return t_error; }

bool xConnectionLost(Display* display)
{
    std::lock_guard<std::mutex> lock(g_lostMutex);
    for (Display* d : lostConnections())
        if (d == display)
            return true;
    return false;
}

void xCloseDisplay(Display* display)
{
    if (!display || xConnectionLost(display)) {
        // Xlib cannot close a connection whose server went away (it waits on the dead
        // connection); its record stays listed here.
        return;
    }
    XCloseDisplay(display);
}
