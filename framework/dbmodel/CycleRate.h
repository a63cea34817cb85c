#pragma once
// How often a record runs: a whole number of base-frequency ticks between runs.
#include <cstdint>
#include <cstdio>

struct StandardRate {
    int32_t ticks;
    const char* name;
};

// The 20 standard rates in 30 Hz ticks; the last two never come due.
inline constexpr int kStandardRateCount = 20;
extern const StandardRate kStandardRates[kStandardRateCount];

class CycleRate {
public:
    CycleRate() = default;
    explicit CycleRate(double ticks);
    static CycleRate makeUndefined();
    static double undefinedRate() { return -1.0; }

    void write(FILE* file) const;
    void read(FILE* file, int version);
    void copyTo(CycleRate* dest) const;
    void setRate(double ticks);
    int rateIndex() const;
    int isRateName(const char* text) const;

    float rate = 1.0f;
    int16_t active = 0;
    int16_t phase = 0;
    int16_t base = 30;
};
