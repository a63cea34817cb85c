// Whole controller ticks of the demo runtime at N entities (networks first, then the
// scenario cycle): each entity turns on a circle under its linear motion, exports its
// state and has its EntityState PDU sent by the DIS manager on the group of the
// benchmark's own network namespace. Against it, the same N points moved on circles in
// plain arrays with the same trigonometry. Slow entities give the steady state where
// the thresholds hold most states back, fast ones a tick where every state is due.
// Counters: the tick's share of the 33.3 ms budget, ns per entity, datagrams sent per
// tick and heap allocations per tick.
//   SCALE_MAX_ENTITIES=50000 lu_osgearth_dis_bench --benchmark_filter=Scale
//   (SCALE_FREE_RUN=0: the ticks of a paced runtime, see ScaleRun; SCALE_SEGMENT_RUNS=1:
//   runs of datagrams handed to the system whole, see scale::Runtime)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "ScaleRuntime.h"
#include "common/AllocCounter.h"
#include "net/NetNamespace.h"

namespace {

using scale::datagramsSent;
using scale::kBudgetNs;
using scale::kDt;

// One runtime of N entities, kept while the benchmarks of that N run (building 50,000
// entities takes seconds; the framework calls each benchmark several times).
struct ScaleRun {
    explicit ScaleRun(int n) : rt(n, sys)
    {
        if (!rt.buildAndStart())
            return;
        Ov_RTC& rtc = *rt.rtc;
        rt.steerOnCircles(scale::kSlowSpeed);
        // Past the heartbeats' first round: the stream and the lists are warm.
        for (int i = 0; i < 900; ++i)
            rtc.step(kDt);
        // No once-a-second line inside the measure. A free-running tick also skips what
        // a paced one does: the exporters stop before the slot and the definition's
        // placement are written. SCALE_FREE_RUN=0 ticks as a paced runtime does.
        const char* freeRun = std::getenv("SCALE_FREE_RUN");
        rtc.rtc().setFreeRun(freeRun && std::atoi(freeRun) == 0 ? 0 : 1);
        ok = rtc.currentScenario && rtc.currentScenario->entities.count() >= n;
    }

    scale::QuietSystem sys;
    scale::Runtime rt;
    bool ok = false;
};

std::unique_ptr<ScaleRun> gRun;

ScaleRun* runOf(int n)
{
    if (!gRun || gRun->rt.entities != n) {
        gRun.reset();
        gRun = std::make_unique<ScaleRun>(n);
        // Registered after the framework's own statics exist, so it runs before they go.
        static const bool released = std::atexit([] { gRun.reset(); }) == 0;
        (void)released;
    }
    return gRun.get();
}

using WallClock = std::chrono::steady_clock;

// The tick's share of the budget and its ns per entity, from the wall time of the loop.
void reportPerTick(benchmark::State& state, int n, WallClock::time_point t0)
{
    const double ns = std::chrono::duration<double, std::nano>(WallClock::now() - t0).count() /
                      static_cast<double>(state.iterations());
    state.counters["budget_pct"] = 100.0 * ns / kBudgetNs;
    state.counters["ns_per_entity"] = ns / n;
    state.counters["entities"] = n;
}

bool gNamespace = false;

// False, with the benchmark skipped, when the process cannot have a network of its own.
bool inOwnNetwork(benchmark::State& state)
{
    if (!gNamespace) {
        if (!NetNamespace::enterPrivate().empty()) {
            state.SkipWithError("no private network namespace");
            return false;
        }
        gNamespace = true;
    }
    return true;
}

// The entities at `speed`: past a second's ticks the states are back to what the
// thresholds let through at that speed.
void scaleTick(benchmark::State& state, double speed)
{
    if (!inOwnNetwork(state))
        return;
    const int n = static_cast<int>(state.range(0));
    ScaleRun* run = runOf(n);
    if (!run->ok) {
        state.SkipWithError("the scenario did not start with its entities");
        return;
    }
    run->rt.steerOnCircles(speed);
    for (int i = 0; i < 30; ++i)
        run->rt.rtc->step(kDt);
    const long sentBefore = datagramsSent();
    const std::uint64_t start = bench::allocCount();
    const auto t0 = WallClock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(run->rt.rtc->step(kDt));
    // Counted before the counters below: their map entries are the benchmark's own.
    bench::reportAllocs(state, start);
    reportPerTick(state, n, t0);
    state.counters["datagrams"] =
        benchmark::Counter(static_cast<double>(datagramsSent() - sentBefore), benchmark::Counter::kAvgIterations);
}

// Times `measured` on a runtime of N entities of its own for each iteration, built and
// then readied by `ready`; reported per entity. `ready` and `measured` answer why the
// benchmark cannot go on, or null.
template <class Ready, class Measured>
void timeOnFreshRuntime(benchmark::State& state, Ready ready, Measured measured)
{
    if (!inOwnNetwork(state))
        return;
    const int n = static_cast<int>(state.range(0));
    gRun.reset();  // one runtime at a time: they share the shared-memory keys
    for (auto _ : state) {
        scale::QuietSystem sys;
        scale::Runtime rt(n, sys);
        const char* why = rt.build() ? ready(rt) : "the database has no scenario test_dis";
        if (!why) {
            const auto t0 = WallClock::now();
            why = measured(rt);
            const double s = std::chrono::duration<double>(WallClock::now() - t0).count();
            state.SetIterationTime(s);
            state.counters["ns_per_entity"] = 1e9 * s / n;
        }
        if (why) {
            state.SkipWithError(why);
            return;
        }
    }
}

constexpr const char* kNotStarted = "the scenario did not start with its entities";

// A built runtime whose scenario has started and run its first tick.
const char* started(scale::Runtime& rt)
{
    rt.setToStart();
    rt.rtc->step(kDt);
    if (!rt.holdsAll())
        return kNotStarted;
    rt.rtc->step(kDt);
    return nullptr;
}

// The first tick of a fresh scenario, which starts it: the entities are made, activated
// and started, and each one's creation is told to whatever may act on it.
void BM_ScaleStart(benchmark::State& state)
{
    timeOnFreshRuntime(
        state,
        [](scale::Runtime& rt) -> const char* {
            rt.setToStart();
            return nullptr;
        },
        [](scale::Runtime& rt) -> const char* {
            rt.rtc->step(kDt);
            return rt.holdsAll() ? nullptr : kNotStarted;
        });
}

// The close of the controller over a running scenario, as at the end of a program: the
// scenario goes with its entities, each of which leaves the DIS sender's collection (and
// the receiver's list) before it is deleted.
void BM_ScaleStop(benchmark::State& state)
{
    timeOnFreshRuntime(state, started, [](scale::Runtime& rt) -> const char* {
        rt.rtc->close();
        return nullptr;
    });
}

// The stop of a running scenario as the GUI asks for it (the state set to stop, the
// controller stepped): each entity is stopped, its removal told and "DEL_ENTITY" raised
// over the scenario, then the scenario and its entities are deactivated and deleted.
void BM_ScaleRunStop(benchmark::State& state)
{
    timeOnFreshRuntime(state, started, [](scale::Runtime& rt) -> const char* {
        rt.rtc->rtc().setState(Ov_RTC::kStop);
        rt.rtc->step(kDt);
        return rt.rtc->rtc().state() == Ov_RTC::kIdle ? nullptr : "the run did not stop";
    });
}

// The same points on the same circles: a speed and a heading turning at a fixed rate,
// moved by sin/cos of the heading, in plain arrays.
void BM_ScaleTick_Baseline(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> x(n), y(n), heading(n);
    const double speed = scale::kSlowSpeed, turn = scale::kTurnRate * kDt;
    for (int i = 0; i < n; ++i) {
        x[i] = 50.0 * i;
        heading[i] = 0.001 * i;
    }
    const auto t0 = WallClock::now();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            heading[i] += turn;
            x[i] += std::sin(heading[i]) * speed * kDt;
            y[i] += std::cos(heading[i]) * speed * kDt;
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    reportPerTick(state, n, t0);
}

}  // namespace

namespace {

// Slow entities: the position and angle thresholds hold back most states.
void BM_ScaleTick(benchmark::State& state) { scaleTick(state, scale::kSlowSpeed); }
// Fast entities: every state is due every tick (a datagram per 10 of them).
void BM_ScaleTick_AllDue(benchmark::State& state) { scaleTick(state, scale::kFastSpeed); }

// Interleaved by N, so that the three of one N share its runtime. The counts past
// SCALE_MAX_ENTITIES (every count unless set) are left out.
const bool gRegistered = [] {
    const char* text = std::getenv("SCALE_MAX_ENTITIES");
    const int most = text && std::atoi(text) > 0 ? std::atoi(text) : 50000;
    for (int n : {1000, 5000, 20000, 50000}) {
        if (n > most)
            break;
        benchmark::RegisterBenchmark("BM_ScaleTick", BM_ScaleTick)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ScaleTick_AllDue", BM_ScaleTick_AllDue)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ScaleTick_Baseline", BM_ScaleTick_Baseline)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond);
        // Each timed once, on a runtime of its own.
        using Run = void (*)(benchmark::State&);
        const std::pair<const char*, Run> once[] = {
            {"BM_ScaleStart", BM_ScaleStart}, {"BM_ScaleStop", BM_ScaleStop}, {"BM_ScaleRunStop", BM_ScaleRunStop}};
        for (const auto& [name, run] : once)
            benchmark::RegisterBenchmark(name, run)->Arg(n)->Iterations(1)->UseManualTime()->Unit(
                benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
