// The simple-flight/LAN runtime: the controller with this database's hooks, classes,
// routines, models and LAN sockets, run until it quits.
#include <cstdio>

#include "Hooks.h"
#include "common/FrameworkSections.h"

int main(int argc, char** argv)
{
    // Lines reach a pipe as they are printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    installFrameworkSections();
    const RtHooks hooks = databaseHooks();
    RtSystem system;
    auto* rtc = new Ov_RTC(hooks, system);
    hooks.startup(*rtc, argc, argv);
    rtc->run();
    if (Ov_RTC::global())
        rtc->close();
    delete rtc;
    return 0;
}
