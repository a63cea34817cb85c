// The demo runtime's receiver of other simulations' Entity State PDUs, as the DIS
// manager hands it decoded states: making the entity of a new id, and moving a known
// one, with N foreign entities already made. Against them, the same work with none
// made (so the ratio is how the cost grows with N) and, for a known entity, applying
// the state to it without finding it. Counters: ns per state and heap allocations
// (per entity made, or per state applied).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "DisMgr.h"
#include "DisPdu_rEntityState.h"
#include "EntityState.h"
#include "ScaleRuntime.h"
#include "common/AllocCounter.h"
#include "net/NetNamespace.h"

namespace {

using WallClock = std::chrono::steady_clock;

DIS::EntityStatePdu foreign(int n)
{
    DIS::EntityStatePdu p;
    p.getEntityID().setSite(7);
    p.getEntityID().setApplication(9);
    p.getEntityID().setEntity(static_cast<uint16_t>(100 + n));
    char marking[16];
    std::snprintf(marking, sizeof marking, "L%d", 100 + n);
    p.getMarking().setByStringCharacters(marking);
    p.getEntityLocation().setX(10.0 * n);
    p.getEntityLinearVelocity().setX(3);
    p.setLength(static_cast<uint16_t>(p.getMarshalledSize()));
    return p;
}

// The demo runtime started, with `made` foreign entities received.
struct Receiving {
    explicit Receiving(int made) : rt(0, sys)
    {
        if (!rt.buildAndStart())
            return;
        receiver = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]);
        for (int i = 0; receiver && i < made; ++i)
            receiver->receive(foreign(i));
    }
    bool ready(benchmark::State& state)
    {
        if (!receiver)
            state.SkipWithError("no running receiver");
        return receiver != nullptr;
    }
    scale::QuietSystem sys;
    scale::Runtime rt;
    DisPdu_rEntityState* receiver = nullptr;
};

bool inOwnNetwork(benchmark::State& state)
{
    static const bool entered = NetNamespace::enterPrivate().empty();
    if (!entered)
        state.SkipWithError("no private network namespace");
    return entered;
}

constexpr int kMade = 200;

// Makes kMade new entities on top of `existing` foreign ones; ns per entity made.
void madeOnTopOf(benchmark::State& state, int existing)
{
    if (!inOwnNetwork(state))
        return;
    Receiving r(existing);
    if (!r.ready(state))
        return;
    std::vector<DIS::EntityStatePdu> fresh;
    for (int i = 0; i < kMade; ++i)
        fresh.push_back(foreign(existing + i));
    size_t next = 0;
    const auto start = bench::allocCount();
    const auto t0 = WallClock::now();
    for (auto _ : state)
        r.receiver->receive(fresh[next++]);
    state.counters["ns_per_state"] =
        std::chrono::duration<double, std::nano>(WallClock::now() - t0).count() / static_cast<double>(kMade);
    bench::reportAllocs(state, start);
}

void BM_ForeignEntityMade(benchmark::State& state) { madeOnTopOf(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_ForeignEntityMade)->Arg(1000)->Arg(10000)->Iterations(kMade)->Unit(benchmark::kMicrosecond);

void BM_ForeignEntityMade_Baseline(benchmark::State& state) { madeOnTopOf(state, 0); }
BENCHMARK(BM_ForeignEntityMade_Baseline)->Arg(1000)->Arg(10000)->Iterations(kMade)->Unit(benchmark::kMicrosecond);

// States of the N known entities in turn, each found by its id and applied.
void BM_ForeignStateApplied(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    if (!inOwnNetwork(state))
        return;
    Receiving r(n);
    if (!r.ready(state))
        return;
    std::vector<DIS::EntityStatePdu> states;
    for (int i = 0; i < n; ++i)
        states.push_back(foreign(i));
    size_t next = 0;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        r.receiver->receive(states[next]);
        next = next + 1 == states.size() ? 0 : next + 1;
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_ForeignStateApplied)->Arg(1000)->Arg(10000);

// The same states applied to entities already in hand: no look-up, no dispatch.
void BM_ForeignStateApplied_Baseline(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    if (!inOwnNetwork(state))
        return;
    Receiving r(n);
    if (!r.ready(state))
        return;
    std::vector<DIS::EntityStatePdu> states;
    std::vector<EntityState*> models;
    for (int i = 0; i < n; ++i) {
        states.push_back(foreign(i));
        models.push_back(EntityState::of(r.receiver->ownState->findByKey(states.back().getEntityID()), "EntityState"));
    }
    size_t next = 0;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        models[next]->apply(states[next]);
        next = next + 1 == states.size() ? 0 : next + 1;
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_ForeignStateApplied_Baseline)->Arg(1000)->Arg(10000);

}  // namespace
