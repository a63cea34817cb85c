#pragma once
// The machine as a controller under test sees it: sleeps advance the injected counter,
// exits are recorded, the program folder is the test's.
#include <cstdint>
#include <string>
#include <vector>

#include "rtc/Ov_RTC.h"

class FakeSystem : public RtSystem {
public:
    void exitProcess(int code) override { exits.push_back(code); }
    void sleepMs(std::uint32_t ms) override
    {
        sleeps.push_back(ms);
        now += std::int64_t(ms) * 1000000;
    }
    bool counterFrequency(std::int64_t* f) override
    {
        *f = 1000000000;
        return hasCounter;
    }
    std::int64_t counterNow() override { return busyStep ? (now += busyStep) : now; }
    std::uint32_t tickCountMs() override { return static_cast<std::uint32_t>(now / 1000000); }
    std::string programDir() override { return progDir; }
    // The wall clock moves with the injected sleeps.
    std::int64_t unixTime() override { return 1700000000 + now / 1000000000; }

    std::int64_t now = 1000000000;
    std::int64_t busyStep = 0;
    bool hasCounter = true;
    std::vector<int> exits;
    std::vector<std::uint32_t> sleeps;
    std::string progDir;
};
