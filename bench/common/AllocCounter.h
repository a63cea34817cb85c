#pragma once
// Counts heap allocations made by the process, so a benchmark can report how many
// allocations one iteration makes. The counter replaces operator new/delete and wraps
// the malloc family, and adds the blocks the object arenas carve from their chunks;
// under the sanitizers (which own malloc) it counts the arenas' alone and
// `allocCounterActive()` is false.

#include <benchmark/benchmark.h>
#include <cstdint>

namespace bench {

bool allocCounterActive();
std::uint64_t allocCount();

// Reports allocations per iteration since `start` as the counter "allocs".
inline void reportAllocs(benchmark::State& state, std::uint64_t start)
{
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocCount() - start), benchmark::Counter::kAvgIterations);
}

}  // namespace bench
