// One runtime of a shared DIS exercise without the network between them: the demo
// runtime with `own` entities of its own (as the scale benchmark's) and `remote`
// entities of three other runtimes, whose states come as the datagrams their owners
// send. Each owner entity turns on a circle at 3 m/s and is sent when the thresholds
// (0.5 m, 0.5 degrees, 5 s) let it through, all in step, as the scale-out's runtimes
// move theirs; the datagrams hold whole PDUs up to 1472 bytes. A tick is: the
// datagrams of that tick decoded through the DIS manager's entry point (each state found
// by its id and applied), then the controller's paced tick, in which the remote
// entities move by their own motion. Against it, the same datagrams decoded into plain
// arrays and the same circles moved there. Counters: ns per entity and tick, the tick's
// share of the budget, states received per tick and ns per state received (its decoding,
// look-up and application), heap allocations per tick.
//   lu_osgearth_dis_bench --benchmark_filter=RemoteTick

#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "DisMgr.h"
#include "DisPdu_rEntityState.h"
#include "EntityState.h"
#include "ScaleRuntime.h"
#include "common/AllocCounter.h"
#include "common/Fnv.h"
#include "net/NetNamespace.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"

namespace {

using WallClock = std::chrono::steady_clock;

constexpr int kOwners = 3;
constexpr uint16_t kSite = 7;
constexpr float kPosThreshold = 0.5f;
constexpr double kAngleThreshold = 0.5 / 57.29577951308232;
constexpr double kHeartbeat = 5.0;

// The other runtimes' entities as their owners move and send them.
class Owners {
public:
    explicit Owners(int n) : pdus_(static_cast<size_t>(n))
    {
        const int perOwner = (n + kOwners - 1) / kOwners;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perOwner))));
        for (int i = 0; i < n; ++i) {
            Moving& m = moving_.emplace_back();
            const int k = i % perOwner;
            m.x = 50.0 * (k % side);
            m.y = 50.0 * (k / side);
            DIS::EntityStatePdu& p = pdus_[static_cast<size_t>(i)];
            p.getEntityID().setSite(kSite);
            p.getEntityID().setApplication(static_cast<uint16_t>(1 + i / perOwner));
            p.getEntityID().setEntity(static_cast<uint16_t>(1 + k));
            char marking[32];
            std::snprintf(marking, sizeof marking, "r%d_%d", 1 + i / perOwner, k);
            p.getMarking().setByStringCharacters(marking);
            p.getDeadReckoningParameters().setDeadReckoningAlgorithm(5);
            p.setLength(static_cast<uint16_t>(p.getMarshalledSize()));
        }
        stream_.reserve(static_cast<size_t>(n) * 160);
        starts_.reserve(static_cast<size_t>(n) + 1);
    }

    // Moves every entity one tick on and writes the states due into datagrams: what the
    // owners send in that tick.
    void tick()
    {
        stream_.clear();
        starts_.clear();
        time_ += scale::kDt;
        size_t datagramStart = 0;
        int owner = -1;
        for (size_t i = 0; i < moving_.size(); ++i) {
            Moving& m = moving_[i];
            m.heading += scale::kTurnRate * scale::kDt;
            m.x += std::sin(m.heading) * scale::kSlowSpeed * scale::kDt;
            m.y += std::cos(m.heading) * scale::kSlowSpeed * scale::kDt;
            const double dx = m.x - m.sentX, dy = m.y - m.sentY;
            if (m.sentTime >= 0 && static_cast<float>(std::sqrt(dx * dx + dy * dy)) <= kPosThreshold &&
                std::fabs(m.heading - m.sentHeading) <= kAngleThreshold && time_ - m.sentTime <= kHeartbeat)
                continue;
            m.sentX = m.x;
            m.sentY = m.y;
            m.sentHeading = m.heading;
            m.sentTime = time_;
            DIS::EntityStatePdu& p = pdus_[i];
            const int from = p.getEntityID().getApplication();
            // A datagram holds one owner's whole PDUs.
            if (from != owner || stream_.size() + p.getLength() - datagramStart > kMaxDatagramPayload) {
                if (stream_.size() > datagramStart)
                    starts_.push_back(datagramStart);
                datagramStart = stream_.size();
                owner = from;
            }
            p.getEntityLocation().setX(m.x);
            p.getEntityLocation().setY(m.y);
            p.getEntityLocation().setZ(100);
            p.getEntityLinearVelocity().setX(static_cast<float>(std::sin(m.heading) * scale::kSlowSpeed));
            p.getEntityLinearVelocity().setY(static_cast<float>(std::cos(m.heading) * scale::kSlowSpeed));
            p.getEntityOrientation().setPsi(static_cast<float>(m.heading));
            p.setTimestamp(++counter_);
            p.marshal(stream_);
            ++states_;
        }
        if (stream_.size() > datagramStart)
            starts_.push_back(datagramStart);
        starts_.push_back(stream_.size());
    }

    template <class F>
    void eachDatagram(F&& f) const
    {
        for (size_t d = 0; d + 1 < starts_.size(); ++d)
            f(stream_.data() + starts_[d], starts_[d + 1] - starts_[d]);
    }
    long states() const { return states_; }

private:
    struct Moving {
        double x = 0, y = 0, heading = 0;
        double sentX = 0, sentY = 0, sentHeading = 0, sentTime = -1;
    };
    std::vector<Moving> moving_;
    std::vector<DIS::EntityStatePdu> pdus_;
    DIS::DataStream stream_{DIS::BIG};
    std::vector<size_t> starts_;
    double time_ = 0;
    uint32_t counter_ = 0;
    long states_ = 0;
};

bool inOwnNetwork(benchmark::State& state)
{
    static const bool entered = NetNamespace::enterPrivate().empty();
    if (!entered)
        state.SkipWithError("no private network namespace");
    return entered;
}

// The runtime started with its own entities on their circles and every remote entity
// made by its first state; kept while the benchmark runs (making 30,000 takes seconds).
struct RemoteRun {
    RemoteRun(int own, int remote) : rt(own, sys), owners(remote)
    {
        if (!rt.buildAndStart())
            return;
        rt.steerOnCircles(scale::kSlowSpeed);
        receiver = dynamic_cast<DisPdu_rEntityState*>(gDisPduHandlers[1]);
        if (!receiver || !receiver->disManager)
            return;
        // Past the first heartbeats, with the lists and the stream warm; then ticks as a
        // paced runtime's, the exporters writing their slots.
        for (int i = 0; i < 200; ++i)
            tick();
        rt.rtc->rtc().setFreeRun(0);
        for (int i = 0; i < 30; ++i)
            tick();
        ok = receiver->ownState && receiver->ownState->knownCount() == remote;
    }
    void tick()
    {
        owners.tick();
        feed();
        rt.rtc->step(scale::kDt);
    }
    void feed()
    {
        DisMgr* m = receiver->disManager;
        owners.eachDatagram([m](const char* d, size_t size) { m->processDatagram(d, size); });
    }

    scale::QuietSystem sys;
    scale::Runtime rt;
    Owners owners;
    DisPdu_rEntityState* receiver = nullptr;
    bool ok = false;
};

// A digest of every entity's position, motion values and key in list order after the
// run: two builds that give the same one ran the same entities tick by tick.
double stateDigest(Ov_Scenario* s)
{
    uint64_t h = bench::kFnvBasis;
    // A value's bytes lowest first, as the x86-64 memory holds them.
    const auto mix = [&h](uint64_t v) { h = bench::fnv1a(&v, sizeof v, h); };
    for (int i = 0; s && i < s->entities.count(); ++i) {
        Ov_Entity* e = s->entities.at(i);
        mix(std::bit_cast<uint64_t>(e->position.x));
        mix(std::bit_cast<uint64_t>(e->position.y));
        mix(std::bit_cast<uint64_t>(e->position.z));
        if (BasicDyn* d = e->getDyn()) {
            mix(std::bit_cast<uint64_t>(d->getHeading()));
            mix(std::bit_cast<uint64_t>(d->getSpeed()));
            mix(std::bit_cast<uint64_t>(d->getHeadingTarget()));
        }
        if (PtfStatus* st = e->getStatus())
            mix(static_cast<uint32_t>(st->lid));
    }
    // Whole in a double's mantissa.
    return static_cast<double>(h >> 12);
}

void BM_RemoteTick(benchmark::State& state)
{
    if (!inOwnNetwork(state))
        return;
    const int own = static_cast<int>(state.range(0)), remote = static_cast<int>(state.range(1));
    RemoteRun run(own, remote);
    if (!run.ok) {
        state.SkipWithError("the runtime did not start with its remote entities");
        return;
    }
    const long statesBefore = run.owners.states();
    double ns = 0, receiveNs = 0;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        run.owners.tick();
        const auto t0 = WallClock::now();
        run.feed();
        const auto t1 = WallClock::now();
        benchmark::DoNotOptimize(run.rt.rtc->step(scale::kDt));
        ns += std::chrono::duration<double, std::nano>(WallClock::now() - t0).count();
        receiveNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    }
    bench::reportAllocs(state, start);
    const double ticks = static_cast<double>(state.iterations());
    const double states = static_cast<double>(run.owners.states() - statesBefore);
    state.counters["ns_per_entity"] = ns / ticks / (own + remote);
    state.counters["budget_pct"] = 100.0 * ns / ticks / scale::kBudgetNs;
    state.counters["states"] = states / ticks;
    state.counters["ns_per_state"] = states > 0 ? receiveNs / states : 0;
    state.counters["digest"] = stateDigest(run.rt.rtc->currentScenario);
}
// Own entities alone, remote ones alone and both, so that what each costs shows apart;
// the baseline runs the same rows.
void remoteRows(benchmark::internal::Benchmark* b)
{
    b->Args({10000, 0})->Args({0, 30000})->Args({10000, 30000});
    b->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_RemoteTick)->Apply(remoteRows);

// The receiver's remote entities in the order they came: their keys rise in that order.
std::vector<Ov_Entity*> arrivalsOf(const EntityState* known)
{
    std::vector<Ov_Entity*> arrivals;
    for (int i = 0; i < known->knownCount(); ++i)
        arrivals.push_back(known->knownAt(i));
    return arrivals;
}

// The removal benchmarks time one pass over a fresh run at each count: ns per removal.
void reportRemovals(benchmark::State& state, double seconds, int removed)
{
    state.SetIterationTime(seconds);
    state.counters["ns_per_entity"] = 1e9 * seconds / removed;
}
void removalRows(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(30000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The DIS side of removing every remote entity, one after another in the order they
// came: each removal told to the networks, as an entity's removal tells them. (The
// removal's own notice to the scenario is timed with the rest in BM_RemoteRemoveWhole.)
void BM_RemoteRemove(benchmark::State& state)
{
    if (!inOwnNetwork(state))
        return;
    const int remote = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RemoteRun run(0, remote);
        NetworkLink* network = runContext().network;
        if (!run.ok || !network) {
            state.SkipWithError("the runtime did not start with its remote entities");
            return;
        }
        EntityState* known = run.receiver->ownState.get();
        const std::vector<Ov_Entity*> arrivals = arrivalsOf(known);
        const auto t0 = WallClock::now();
        for (Ov_Entity* e : arrivals)
            network->entityRemoved(e);
        const double s = std::chrono::duration<double>(WallClock::now() - t0).count();
        if (known->knownCount() != 0) {
            state.SkipWithError("the receiver still lists removed entities");
            return;
        }
        reportRemovals(state, s, remote);
    }
}
BENCHMARK(BM_RemoteRemove)->Apply(removalRows);

// The whole removal of every remote entity, one after another in the order they came:
// each entity's remove(), its notice to the scenario's entities, the networks and the
// scenario, and its leaving the list.
void BM_RemoteRemoveWhole(benchmark::State& state)
{
    if (!inOwnNetwork(state))
        return;
    const int remote = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RemoteRun run(0, remote);
        if (!run.ok) {
            state.SkipWithError("the runtime did not start with its remote entities");
            return;
        }
        EntityState* known = run.receiver->ownState.get();
        const std::vector<Ov_Entity*> arrivals = arrivalsOf(known);
        Ov_Scenario* scn = run.rt.rtc->currentScenario;
        const int listed = scn->entities.count();
        const auto t0 = WallClock::now();
        for (Ov_Entity* e : arrivals)
            e->remove();
        const double s = std::chrono::duration<double>(WallClock::now() - t0).count();
        if (known->knownCount() != 0 || scn->entities.count() != listed - remote) {
            state.SkipWithError("a removed entity is still listed");
            return;
        }
        reportRemovals(state, s, remote);
    }
}
BENCHMARK(BM_RemoteRemoveWhole)->Apply(removalRows);

// The same states decoded into plain arrays by entity number and the same circles moved
// on there.
struct Plain : DIS::IPacketProcessor {
    explicit Plain(int n) : x(static_cast<size_t>(n)), y(x), heading(x), speed(x) {}
    void Process(const DIS::Pdu& pdu) override
    {
        const auto& p = static_cast<const DIS::EntityStatePdu&>(pdu);
        const size_t i =
            static_cast<size_t>(p.getEntityID().getApplication() - 1) * perOwner + p.getEntityID().getEntity() - 1;
        if (i >= x.size())
            return;
        x[i] = p.getEntityLocation().getX();
        y[i] = p.getEntityLocation().getY();
        heading[i] = p.getEntityOrientation().getPsi();
        const auto& v = p.getEntityLinearVelocity();
        speed[i] = std::sqrt(double(v.getX()) * v.getX() + double(v.getY()) * v.getY());
    }
    void move()
    {
        for (size_t i = 0; i < x.size(); ++i) {
            heading[i] += scale::kTurnRate * scale::kDt;
            x[i] += std::sin(heading[i]) * speed[i] * scale::kDt;
            y[i] += std::cos(heading[i]) * speed[i] * scale::kDt;
        }
    }
    size_t perOwner = 0;
    std::vector<double> x, y, heading, speed;
};

void BM_RemoteTick_Baseline(benchmark::State& state)
{
    const int own = static_cast<int>(state.range(0)), remote = static_cast<int>(state.range(1));
    Owners owners(remote);
    Plain plain(own + remote);
    plain.perOwner = static_cast<size_t>((remote + kOwners - 1) / kOwners);
    DIS::IncomingMessage in;
    in.AddProcessor(DIS::EntityStatePdu::kPduType, &plain);
    const auto decode = [&in](const char* d, size_t size) {
        in.Process(d, static_cast<std::ptrdiff_t>(size), DIS::BIG);
    };
    for (int i = 0; i < 230; ++i) {
        owners.tick();
        owners.eachDatagram(decode);
        plain.move();
    }
    double ns = 0;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        owners.tick();
        const auto t0 = WallClock::now();
        owners.eachDatagram(decode);
        plain.move();
        ns += std::chrono::duration<double, std::nano>(WallClock::now() - t0).count();
    }
    benchmark::DoNotOptimize(plain.x.data());
    bench::reportAllocs(state, start);
    state.counters["ns_per_entity"] = ns / static_cast<double>(state.iterations()) / (own + remote);
}
BENCHMARK(BM_RemoteTick_Baseline)->Apply(remoteRows);

}  // namespace
