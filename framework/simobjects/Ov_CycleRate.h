#pragma once
// In which ticks of the run loop an object runs: every tick, every n-th tick, or never;
// a scaled period keeps its real-time length whatever the rate divisor.
#include <cstdint>

class SnapshotStream;

inline constexpr int kRateNever = 999999999;

class Ov_CycleRate {
public:
    Ov_CycleRate();

    void setRate(int period, int scaled, int mode);
    // The full due test, once per tick in which the owner could run. Inline: every
    // timed object asks it every tick.
    int check()
    {
        if (!active)
            return 0;
        if (scaled)
            return isDue();
        if (++counter < period)
            return 0;
        counter = 0;
        return 1;
    }
    // The scaled count of the full test.
    int isDue();
    double periodSeconds() const;

    void save(SnapshotStream& s) const;
    void load(SnapshotStream& s);

    int32_t active = 0;
    int32_t runs = 1;
    double lastRun = 0.0;
    int32_t counter = 0;
    int32_t period = 0;
    int32_t scaled = 0;
};
