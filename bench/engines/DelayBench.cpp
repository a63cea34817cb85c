// Delays on the logic's wait lists: 10^2 to 10^4 delays waiting on random times, fired
// by the Time pass and joining again with a new draw, against the same wake times kept
// in a sorted vector; and an event offered to 10^3 delays waiting on names, which may
// not touch the heap.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/AllocCounter.h"
#include "dbmodel/PointRep.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/DelayRep.h"
#include "logicdefs/LogkRep.h"
#include "simobjects/RunContext.h"
#include "simobjects/WakeTime.h"

namespace {

constexpr int kShortest = 1;  // the random wake, seconds from now
constexpr int kLongest = 10;
constexpr int kListeners = 1000;

struct Logic : Ov_Logic {
    Logic() : Ov_Logic(1) {}
};

// A delay that notes its firing so the bench can start it again.
struct Rearming : Ov_Delay {
    using Ov_Delay::Ov_Delay;
    int fire() override
    {
        fired->push_back(this);
        return Ov_Delay::fire();
    }
    std::vector<Ov_Delay*>* fired = nullptr;
};

// n delays on a uniform wake between 1 and 10 s from now; each tick is one second.
struct TimeWorld {
    explicit TimeWorld(int n)
    {
        resetRunContext();
        logic.definition = &def;
        rep.trigger.switchA = kTriggerRandomTime;
        rep.trigger.selector = 2;
        std::snprintf(rep.trigger.timeA, sizeof rep.trigger.timeA, "00:00:%02d", kShortest);
        std::snprintf(rep.trigger.timeB, sizeof rep.trigger.timeB, "00:00:%02d", kLongest);
        fired.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            auto* d = new Rearming(i + 1);
            d->definition = &rep;
            d->logic = &logic;
            d->fired = &fired;
            logic.addNode(d);
            d->activate(nullptr, nullptr);
        }
    }
    ~TimeWorld() { resetRunContext(); }
    // One second on: the due delays fire and join again; answers how many fired.
    int step()
    {
        RunContext& rc = runContext();
        rc.simTime += 1.0;
        ++rc.tickCount;
        fired.clear();
        logic.runCycle(rc.tickCount);
        for (Ov_Delay* d : fired)
            d->activate(nullptr, nullptr);
        return static_cast<int>(fired.size());
    }
    LogkRep def{"Bench"};
    DelayRep rep{0, 0, "Wait"};
    Logic logic;
    std::vector<Ov_Delay*> fired;
};

void BM_DelayTimeList(benchmark::State& state)
{
    TimeWorld w(static_cast<int>(state.range(0)));
    for (int i = 0; i < kLongest; ++i)
        w.step();
    int64_t fired = 0;
    const auto start = bench::allocCount();
    for (auto _ : state)
        fired += w.step();
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(fired);
}
BENCHMARK(BM_DelayTimeList)->RangeMultiplier(10)->Range(100, 10000);

// The same wake times in a sorted vector: the due ones leave the front, as many new
// draws are inserted in order.
void BM_DelayTimeList_Baseline(benchmark::State& state)
{
    resetRunContext();
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<float> wakes;
    wakes.reserve(n);
    double now = 0.0;
    auto draw = [&now] { return static_cast<float>(drawWake(0, kShortest, kLongest, static_cast<int>(now))); };
    for (size_t i = 0; i < n; ++i) {
        const float at = draw();
        wakes.insert(std::upper_bound(wakes.begin(), wakes.end(), at), at);
    }
    int64_t fired = 0;
    for (auto _ : state) {
        now += 1.0;
        const auto due = std::upper_bound(wakes.begin(), wakes.end(), static_cast<float>(now));
        const auto k = due - wakes.begin();
        wakes.erase(wakes.begin(), due);
        for (auto i = 0; i < k; ++i) {
            const float at = draw();
            wakes.insert(std::upper_bound(wakes.begin(), wakes.end(), at), at);
        }
        fired += k;
    }
    state.SetItemsProcessed(fired);
    resetRunContext();
}
BENCHMARK(BM_DelayTimeList_Baseline)->RangeMultiplier(10)->Range(100, 10000);

// A delay that refuses every event, so each offer walks them all.
struct Refusing : Ov_Delay {
    using Ov_Delay::Ov_Delay;
    int accepts(Ov_Event*) override { return 0; }
};

// 10^3 delays waiting for events on lists of four names, one in ten on "*".
struct OfferWorld {
    OfferWorld()
    {
        resetRunContext();
        logic.definition = &def;
        for (int i = 0; i < kListeners; ++i) {
            auto rep = std::make_unique<DelayRep>(0, 0, "Listen");
            rep->trigger.switchB = kTriggerEvent;
            std::snprintf(rep->trigger.name, sizeof rep->trigger.name, "%s",
                          i % 10 == 0 ? "*" : ("Ev" + std::to_string(i) + ",Alarm,Stop,Go").c_str());
            auto* d = new Refusing(i + 1);
            d->definition = rep.get();
            d->logic = &logic;
            logic.addNode(d);
            d->activate(nullptr, nullptr);
            d->stamp = 0;
            names.push_back(rep->trigger.name);
            reps.push_back(std::move(rep));
        }
        event = new Ov_Event("Go", 0, nullptr, nullptr);
    }
    ~OfferWorld()
    {
        event->release();
        resetRunContext();
    }
    LogkRep def{"Bench"};
    Logic logic;
    std::vector<std::unique_ptr<DelayRep>> reps;
    std::vector<const char*> names;
    Ov_Event* event;
};

void BM_DelayEventOffer(benchmark::State& state)
{
    OfferWorld w;
    w.logic.dispatchEvent(w.event, 3, nullptr);
    const auto start = bench::allocCount();
    for (auto _ : state)
        w.logic.dispatchEvent(w.event, 3, nullptr);
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DelayEventOffer);

void BM_DelayEventOffer_Baseline(benchmark::State& state)
{
    OfferWorld w;
    const auto start = bench::allocCount();
    for (auto _ : state)
        for (const char* name : w.names)
            benchmark::DoNotOptimize(std::strcmp(name, w.event->name));
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DelayEventOffer_Baseline);

}  // namespace
