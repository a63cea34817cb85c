// Scratch strings against formatting into a stack buffer: the pool's cost per call must
// not grow with the number of calls, and a warm pool allocates nothing.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "common/AllocCounter.h"
#include "foundation/StringHelpers.h"

namespace {

void warmPool()
{
    for (int i = 0; i < 2 * kScratchSlots; ++i)
        benchmark::DoNotOptimize(strCat("entity_", "name"));
}

void BM_ScratchCat(benchmark::State& state)
{
    const int calls = static_cast<int>(state.range(0));
    warmPool();
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i)
            benchmark::DoNotOptimize(strCat("entity_", "name"));
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * calls);
}

void BM_ScratchCat_Baseline(benchmark::State& state)
{
    const int calls = static_cast<int>(state.range(0));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s%s", "entity_", "name");
            benchmark::DoNotOptimize(buf);
        }
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * calls);
}

BENCHMARK(BM_ScratchCat)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScratchCat_Baseline)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
