#include "os/ConsoleSignals.h"

#include <csignal>
#include <cstring>
#include <initializer_list>

namespace {
ConsoleSignalHandler gHandler = nullptr;

extern "C" void onSignal(int signal)
{
    if (ConsoleSignalHandler h = gHandler)
        h(signal);
}
}  // namespace

bool osInstallConsoleSignals(ConsoleSignalHandler handler)
{
    gHandler = handler;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler ? onSignal : SIG_DFL;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        ok = sigaction(s, &action, nullptr) == 0 && ok;
    return ok;
}

int osSignalInterrupt() { return SIGINT; }
int osSignalTerminate() { return SIGTERM; }
void osRaiseSignal(int signal) { ::raise(signal); }
