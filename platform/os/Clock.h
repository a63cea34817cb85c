#pragma once
// The machine's high-resolution counter and sleeping, for programs that pace a loop.

#include <cstdint>

// Counts per second of the counter; false when the machine has no usable counter.
bool osCounterFrequency(std::int64_t* countsPerSecond);

// The counter now (monotonic, in counts of osCounterFrequency); 0 when unusable.
std::int64_t osCounterNow();

// Sleeps the calling thread for that many milliseconds (0 returns at once).
void osSleepMs(std::uint32_t milliseconds);

// Gives the processor to any other runnable thread, then returns.
void osYield();

// Milliseconds since an arbitrary start; wraps at 2^32 (compare differences only).
std::uint32_t osTickCountMs();
