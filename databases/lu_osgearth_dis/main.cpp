// The globe/DIS runtime: the controller with this database's hooks, classes, routines,
// models and DIS link, run until it quits.
#include "Hooks.h"
#include "common/FrameworkSections.h"

int main(int argc, char** argv)
{
    installFrameworkSections();
    const RtHooks hooks = databaseHooks();
    RtSystem system;
    auto* rtc = new Ov_RTC(hooks, system);
    hooks.startup(*rtc, argc, argv);
    rtc->run();
    // The loop made the last cycle of the stop; the controller closes here, once.
    if (Ov_RTC::global())
        rtc->close();
    delete rtc;
    return 0;
}
