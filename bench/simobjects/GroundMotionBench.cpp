// One tick of 500 ground vehicles or helicopters against 500 linear models in the same
// binary, over a sloped terrain whose callback counts its queries: the ground models
// sample the terrain only now and then, which the ground_queries_per_tick counter shows.
// The tick must not touch the heap.

#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "BenchMotionHost.h"
#include "common/AllocCounter.h"
#include "simobjects/CarDyn.h"
#include "simobjects/HeloDyn.h"
#include "simobjects/LandDyn.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/MotionHost.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"

namespace {

// Times one step of a fleet of motion models, with a single template serving each model type, the
// linear baseline included. Set-up gives each model its own host, speed and heading; the timed
// loop then advances the shared clock and cycles the models one by one. The terrain callback
// counts its calls in a global, which is zeroed after set-up and divided by the number of ticks at
// the end.
constexpr int kVehicles = 500;
constexpr double kDt = 1.0 / 30;

long g_groundQueries = 0;

// The height is a tilted plane: at x = 30, y = 0 it is 0.6. The counter is a plain long, so the
// models must be run from one thread.
double countedGround(const WCoord& at)
{
    ++g_groundQueries;
    return 0.02 * at.x + 0.01 * at.y;
}

struct GroundHost : BenchMotionHost {
    GroundHost() : BenchMotionHost(countedGround) { pos = WCoord(0, 0, 0, 0); }
};

template <class Model>
void groundTick(benchmark::State& state, bool adaptive)
{
    resetRunContext();
    std::vector<std::unique_ptr<GroundHost>> hosts;
    std::vector<std::unique_ptr<Model>> models;
    for (int i = 0; i < kVehicles; ++i) {
        auto h = std::make_unique<GroundHost>();
        h->pos = WCoord(10.0 * i, 0, 100, 0);
        h->image.setZ(100);
        auto m = std::make_unique<Model>(h.get());
        m->reset();
        m->notify(kNotifyEnter, nullptr);
        m->resetSpeed(15);
        m->setSpeed(15);
        m->setHeading(0.01 * i);
        // Models not derived from LandDyn have this branch discarded at compile time, so they need
        // not have these members, and adaptive has no effect on them.
        if constexpr (std::is_base_of_v<LandDyn, Model>) {
            m->clamped = 1;
            m->clampMode = adaptive ? 1 : 0;
        }
        // Host and model point at each other. Moving the unique_ptrs into the vectors leaves the
        // objects where they are, so both pointers stay valid.
        h->motion = m.get();
        hosts.push_back(std::move(h));
        models.push_back(std::move(m));
    }
    g_groundQueries = 0;
    long ticks = 0;
    std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        runContext().simTime += kDt;
        for (auto& m : models) {
            m->cycle();
            // Stamped after the cycle, so from the second tick on a model finds lastRun one kDt
            // behind simTime while it runs.
            m->lastRun = runContext().simTime;
        }
        ++ticks;
        benchmark::ClobberMemory();
    }
    bench::reportAllocs(state, start);
    // Guards against a division by zero ticks. If 500 models each sampled once in ten ticks, the
    // counter would show 50.
    state.counters["ground_queries_per_tick"] = ticks ? static_cast<double>(g_groundQueries) / ticks : 0.0;
    state.SetItemsProcessed(state.iterations() * kVehicles);
}

void BM_LandDynTick(benchmark::State& state) { groundTick<LandDyn>(state, false); }
void BM_LandDynAdaptiveTick(benchmark::State& state) { groundTick<LandDyn>(state, true); }
void BM_CarDynTick(benchmark::State& state) { groundTick<CarDyn>(state, false); }
void BM_HeloDynTick(benchmark::State& state) { groundTick<HeloDyn>(state, false); }
void BM_GroundMotionTick_Baseline(benchmark::State& state) { groundTick<LinearDyn>(state, false); }
BENCHMARK(BM_LandDynTick);
BENCHMARK(BM_LandDynAdaptiveTick);
BENCHMARK(BM_CarDynTick);
BENCHMARK(BM_HeloDynTick);
BENCHMARK(BM_GroundMotionTick_Baseline);

}  // namespace
