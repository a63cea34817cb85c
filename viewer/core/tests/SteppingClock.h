#pragma once
// The image generator's clock for tests that step its loop: each read of the counter is
// 0.1 s later than the one before, so a step's time never depends on the machine's load.

#include <cstdint>

#include "core/rtApp.h"

namespace viewertest {

class SteppingClock : public rtClock {
public:
    bool frequency(int64_t& countsPerSecond) override
    {
        countsPerSecond = 1000;
        return true;
    }
    int64_t counter() override { return now_ += 100; }
    void sleepMs(uint32_t) override {}
    void exitProgram(int) override {}

private:
    int64_t now_ = 0;
};

}  // namespace viewertest
