// The test runtime: the program entry around the controller, with the
// generated code of the test database.

#include "RtDemoClasses.h"
#include "RtDemoSprites.h"
#include "common/FrameworkSections.h"

int main(int argc, char** argv)
{
    installFrameworkSections();
    RtHooks hooks = demoHooks();
    addDemoLamps(hooks);
    RtSystem system;
    auto* rtc = new Ov_RTC(hooks, system);
    rtc->eventHook = demoEventCallback;
    hooks.startup(*rtc, argc, argv);
    rtc->run();
    if (Ov_RTC::global())
        rtc->close();
    delete rtc;
    return 0;
}
