// The per-tick costs of timed objects: the due test of many cycle rates, clock look-ups
// by name, and raising a short event list (which must not touch the heap once the
// event free list is warm).

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "common/AllocCounter.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

constexpr int kRates = 100000;

void BM_CycleRateCheck(benchmark::State& state)
{
    std::vector<Ov_CycleRate> rates(kRates);
    for (int i = 0; i < kRates; ++i)
        rates[i].setRate(1 + i % 30, 0, 1);
    for (auto _ : state) {
        int due = 0;
        for (Ov_CycleRate& r : rates)
            due += r.check();
        benchmark::DoNotOptimize(due);
    }
    state.SetItemsProcessed(state.iterations() * kRates);
}
BENCHMARK(BM_CycleRateCheck);

// A bare counter and compare per object: the floor of any due test. The objects are
// as large as a cycle rate (32 bytes), so both walk the same memory and the ratio is
// that of the test itself; packed 8-byte counters run 3 to 4 times faster on memory
// traffic alone.
void BM_CycleRateCheck_Baseline(benchmark::State& state)
{
    struct Plain {
        int counter, period;
        char sameSizeAsARate[24];
    };
    static_assert(sizeof(Plain) == sizeof(Ov_CycleRate));
    std::vector<Plain> plain(kRates);
    for (int i = 0; i < kRates; ++i)
        plain[i] = {0, 1 + i % 30, {}};
    for (auto _ : state) {
        int due = 0;
        for (Plain& p : plain) {
            if (++p.counter >= p.period) {
                p.counter = 0;
                ++due;
            }
        }
        benchmark::DoNotOptimize(due);
    }
    state.SetItemsProcessed(state.iterations() * kRates);
}
BENCHMARK(BM_CycleRateCheck_Baseline);

bool sameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

const char* const kClockNames[5] = {"activate", "deactivate", "reset", "start", "pause"};

void BM_ClockElapsed(benchmark::State& state)
{
    Ov_ClockList clocks;
    for (const char* n : kClockNames)
        clocks.start(n);
    const uint64_t start = bench::allocCount();
    for (auto _ : state) {
        float sum = 0;
        for (const char* n : {"ACTIVATE", "Pause", "start"})
            sum += clocks.elapsed(n);
        benchmark::DoNotOptimize(sum);
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_ClockElapsed);

// The same look-ups as a plain case-blind compare over five names.
void BM_ClockElapsed_Baseline(benchmark::State& state)
{
    struct Named {
        char name[80];
        float at;
    };
    Named named[5];
    for (int i = 0; i < 5; ++i) {
        std::strcpy(named[i].name, kClockNames[4 - i]);
        named[i].at = 0.0f;
    }
    for (auto _ : state) {
        float sum = 0;
        for (const char* n : {"ACTIVATE", "Pause", "start"})
            for (const Named& c : named)
                if (sameNoCase(c.name, n)) {
                    sum += static_cast<float>(runContext().simTime - c.at);
                    break;
                }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ClockElapsed_Baseline);

struct NoopScenario : Ov_Scenario {
    NoopScenario() : Ov_Scenario(1) {}
    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return nullptr; }
    void relink() override {}
    void receiveEvent(Ov_Event* e, int) override { benchmark::DoNotOptimize(e->name[0]); }
};

struct Raiser : Ov_Base {
    Raiser() : Ov_Base(1, 18) {}
    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return nullptr; }
    void relink() override {}
};

void BM_RaiseEventList(benchmark::State& state)
{
    NoopScenario scenario;
    Raiser raiser;
    raiser.scenario = &scenario;
    const Ov_Target target{0, nullptr};
    raiser.raiseEventList("a,b,c", 0, nullptr, &target, nullptr);  // warms the free list
    const uint64_t start = bench::allocCount();
    for (auto _ : state)
        raiser.raiseEventList("a,b,c", 0, nullptr, &target, nullptr);
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_RaiseEventList);

// Three events built and dropped by hand, without parsing or routing.
void BM_RaiseEventList_Baseline(benchmark::State& state)
{
    NoopScenario scenario;
    for (auto _ : state) {
        for (const char* n : {"c", "b", "a"}) {
            Ov_Event* e = new Ov_Event();
            std::strcpy(e->name, n);
            scenario.receiveEvent(e, 0);
            e->release();
        }
    }
}
BENCHMARK(BM_RaiseEventList_Baseline);

}  // namespace
