#include "desktop/XErrorTrap.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

thread_local bool t_error = false;

std::mutex g_lostMutex;
std::vector<Display*> g_lost;  // connections whose server went away

int onError(Display*, XErrorEvent*) {
  t_error = true;
  return 0;
}

int onIoError(Display*) { return 0; }

void onIoExit(Display* display, void*) {
  std::lock_guard<std::mutex> lock(g_lostMutex);
  g_lost.push_back(display);
}

}  // namespace

Display* xOpenDisplay() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    XSetErrorHandler(onError);
    XSetIOErrorHandler(onIoError);
  });
  Display* display = XOpenDisplay(nullptr);
  if (display) XSetIOErrorExitHandler(display, onIoExit, nullptr);
  return display;
}

void xClearError() { t_error = false; }
bool xHadError() { return t_error; }

bool xConnectionLost(Display* display) {
  std::lock_guard<std::mutex> lock(g_lostMutex);
  for (Display* d : g_lost)
    if (d == display) return true;
  return false;
}

void xCloseDisplay(Display* display) {
  if (!display) return;
  {
    std::lock_guard<std::mutex> lock(g_lostMutex);
    for (auto it = g_lost.begin(); it != g_lost.end(); ++it) {
      if (*it == display) {
        g_lost.erase(it);
        break;
      }
    }
  }
  // On a lost connection Xlib only frees what it holds: it no longer writes to it.
  XCloseDisplay(display);
}
