#pragma once
// The console's interrupt, termination and hang-up signals, routed to one
// handler that may only touch lock-free words (it runs inside the signal).

// Called with the signal number; return value ignored.
using ConsoleSignalHandler = void (*)(int signal);

// Installs handler for SIGINT, SIGTERM and SIGHUP (null restores the default).
// False when the system refused one of them.
bool osInstallConsoleSignals(ConsoleSignalHandler handler);

// The signal numbers, for handlers and tests that raise them.
int osSignalInterrupt();
int osSignalTerminate();
// Delivers signal to the calling process (tests).
void osRaiseSignal(int signal);
