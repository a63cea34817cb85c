// Appending pointers: the array grows linearly by its step and copies every slot at each
// growth, so with the default step its cost per element grows with n, while a step as
// large as n keeps it flat. std::vector (doubling) is the baseline.

#include <benchmark/benchmark.h>

#include <vector>

#include "common/AllocCounter.h"
#include "foundation/Array.h"

namespace {

int g_item;

void addPointers(benchmark::State& state, int capacity, int step)
{
    const int n = static_cast<int>(state.range(0));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        KArray<int> a(nullptr, capacity, step);
        for (int i = 0; i < n; ++i)
            a.add(&g_item);
        benchmark::DoNotOptimize(a.items);
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * n);
}

void pushPointers(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        std::vector<int*> v;
        for (int i = 0; i < n; ++i)
            v.push_back(&g_item);
        benchmark::DoNotOptimize(v.data());
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ArrayAdd(benchmark::State& state) { addPointers(state, 0, 0); }
void BM_ArrayAdd_Baseline(benchmark::State& state) { pushPointers(state); }
void BM_ArrayAddLargeStep(benchmark::State& state) { addPointers(state, 1000000, 1000000); }
void BM_ArrayAddLargeStep_Baseline(benchmark::State& state) { pushPointers(state); }

BENCHMARK(BM_ArrayAdd)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_ArrayAdd_Baseline)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_ArrayAddLargeStep)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_ArrayAddLargeStep_Baseline)->RangeMultiplier(10)->Range(1000, 100000);

}  // namespace
