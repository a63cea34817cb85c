/*
 * Builds the counter and the millisecond ticks on the monotonic clock, which setting the wall
 * clock does not move, and adds sleeping and yielding.
 */
#include "os/Clock.h"

#include <sched.h>

#include <cerrno>
#include <ctime>

namespace {
constexpr std::int64_t kNanosPerSecond = 1000000000;
}

bool osCounterFrequency(std::int64_t* countsPerSecond)
{
    timespec resolution{};
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0)
        return false;
    if (countsPerSecond)
        *countsPerSecond = kNanosPerSecond;
    return true;
}

std::int64_t osCounterNow()
{
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return 0;
    return std::int64_t(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

void osSleepMs(std::uint32_t milliseconds)
{
    // 1500 ms becomes 1 s and 500000000 ns; nanosleep rejects a nanosecond part of a full second.
    timespec left{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    // A signal cuts nanosleep short: sleep the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// The cast wraps to 0 after about 49.7 days.
std::uint32_t osTickCountMs() { return static_cast<std::uint32_t>(osCounterNow() / 1000000); }

void osYield() { sched_yield(); }
