// The globe runtime's DIS work per cycle against the least the same work can cost: the
// sender over 500 entities with none due against 500 plain distances, all due in the
// geocentric modes against marshalling the same PDUs, and the receiver's decoding of ten
// datagrams against the decoder alone, from 10 to 5000 known entities.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "DisEntityFixture.h"
#include "DisMgr.h"
#include "Net.h"
#include "DisPdu_rEntityState.h"
#include "common/AllocCounter.h"
#include "net/NetNamespace.h"
#include "network/PduList.h"
#include "simobjects/RunContext.h"

namespace {

// Times DIS sending and receiving, each against a bare version of the same work. Crowd owns the
// PDU list, the manager and the entities, and opens the link only inside a private namespace; a
// failure there is kept in its open flag until warm reports it. The sender benchmarks call warm
// before timing, then either poll needsUpdate or go through sendAll. The receiving pair builds its
// datagrams in memory and passes them straight to the decoder, once untimed and then in the loop.
struct Crowd {
    explicit Crowd(int n, int mode)
    {
        // The run context is shared by the process, so it is reset before the manager opens and
        // the entities are made.
        resetRunContext();
        pdus.coordMode = mode;
        pdus.port = 63299;
        dis.definitions = &pdus;
        std::fflush(stdout);
        // The transfer is tried only once the namespace is entered, so nothing is opened on the
        // host's own network.
        if (NetNamespace::enterPrivate().empty())
            open = dis.transfer() == 0 && dis.isOpen();
        for (int i = 0; i < n; ++i) {
            auto e = std::make_unique<DisEntity>(i + 1, "e");
            e->position = WCoord{48.0 + i * 1e-3, 7.0, 100, 2};
            e->dyn.resetSpeed(10);
            e->state->prepareHeader(&dis);
            entities.push_back(std::move(e));
        }
    }
    // One send each: the stream has grown and the Creates are out.
    bool warm(benchmark::State& state)
    {
        if (!open) {
            state.SkipWithError("no private network namespace");
            return false;
        }
        for (auto& e : entities)
            e->state->sendState();
        dis.stream()->clear();
        return true;
    }
    // Every entity's state written each iteration, the stream emptied after.
    void sendAll(benchmark::State& state)
    {
        const auto start = bench::allocCount();
        for (auto _ : state) {
            for (auto& e : entities)
                e->state->sendState();
            benchmark::DoNotOptimize(dis.stream()->data());
            dis.stream()->clear();
        }
        bench::reportAllocs(state, start);
    }
    // The order of these members matters at destruction: the entities go first, then dis, whose
    // address prepareHeader was given, then pdus, which dis.definitions points to.
    PduList pdus;
    DisMgr dis{disPduTable()};
    bool open = false;
    std::vector<std::unique_ptr<DisEntity>> entities;
};

void BM_SenderCycleNoneDue(benchmark::State& state)
{
    Crowd c(500, 4);
    if (!c.warm(state))
        return;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        // Every state was just sent by warm, and nothing in this loop moves an entity or advances
        // the run clock, so what is timed is the check alone.
        int due = 0;
        for (auto& e : c.entities)
            due += e->state->needsUpdate();
        benchmark::DoNotOptimize(due);
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_SenderCycleNoneDue);

void BM_SenderCycleNoneDue_Baseline(benchmark::State& state)
{
    // The points lie 0.1 apart in x, below the 0.5 threshold, so due stays 0 as in the case where
    // no entity has to send.
    std::vector<WCoord> a(500, WCoord{1, 2, 3, 0}), b(500, WCoord{1.1, 2, 3, 0});
    const auto start = bench::allocCount();
    for (auto _ : state) {
        int due = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            const double dx = a[i].x - b[i].x, dy = a[i].y - b[i].y, dz = a[i].z - b[i].z;
            due += static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)) > 0.5f;
        }
        benchmark::DoNotOptimize(due);
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_SenderCycleNoneDue_Baseline);

void BM_SenderCycleAllDueMode4(benchmark::State& state)
{
    Crowd c(500, 4);
    if (!c.warm(state))
        return;
    c.sendAll(state);
}
BENCHMARK(BM_SenderCycleAllDueMode4);

void BM_SenderCycleAllDueMode4_Baseline(benchmark::State& state)
{
    DIS::EntityStatePdu pdu;
    pdu.setLength(static_cast<uint16_t>(pdu.getMarshalledSize()));
    DIS::DataStream stream;
    // Room for 500 PDUs of 144 bytes, 72,000 in all, is taken before the count starts, so growth
    // of the stream stays out of the loop.
    stream.reserve(500 * 144);
    const auto start = bench::allocCount();
    for (auto _ : state) {
        // One unchanged PDU is written 500 times: the cost of filling in its fields is left out on
        // purpose of the comparison.
        for (int i = 0; i < 500; ++i)
            pdu.marshal(stream);
        benchmark::DoNotOptimize(stream.data());
        stream.clear();
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_SenderCycleAllDueMode4_Baseline);

// The scale runtime's mode: flat points about an origin sent geocentric, with the
// orientation at each point; headings all round the circle, against the same marshalling.
void BM_SenderCycleAllDueMode2(benchmark::State& state)
{
    Crowd c(500, 2);
    // The origin is set before warm, and so before the first state is sent.
    c.pdus.origin = WCoord{43.6045, 1.4440, 0.0, 2};
    for (size_t i = 0; i < c.entities.size(); ++i) {
        // A grid 23 wide with 50 between points: entity 499 has column 16 and row 21, so it stands
        // at (800, 1050).
        c.entities[i]->position = WCoord{50.0 * static_cast<double>(i % 23), 50.0 * static_cast<double>(i / 23), 0, 0};
        // Entity 499 gets 0.0126 * 499 = 6.29 radians, about one full turn.
        c.entities[i]->dyn.resetHeading(0.0126 * static_cast<double>(i));
    }
    if (!c.warm(state))
        return;
    c.sendAll(state);
}
BENCHMARK(BM_SenderCycleAllDueMode2);

// The marshalling does not depend on the coordinate mode, so the same loop serves under a second
// name, to pair with the mode 2 row.
void BM_SenderCycleAllDueMode2_Baseline(benchmark::State& state) { BM_SenderCycleAllDueMode4_Baseline(state); }
BENCHMARK(BM_SenderCycleAllDueMode2_Baseline);

// Ten datagrams of ten states each of a foreign site, every id among the first `known`.
std::vector<std::vector<char>> tenDatagrams(int known)
{
    std::vector<std::vector<char>> out;
    for (int d = 0; d < 10; ++d) {
        DIS::DataStream s(DIS::BIG);
        for (int k = 0; k < 10; ++k) {
            DIS::EntityStatePdu p;
            p.getEntityID().setSite(1);
            p.getEntityID().setApplication(2);
            // With 10 known, each datagram carries ids 1 to 10, so every entity gets ten states a
            // pass. With 500 or 5000, the ids run from 1 to 100, once each: only the size of the
            // known set differs between those rows.
            p.getEntityID().setEntity(static_cast<uint16_t>((d * 10 + k) % known + 1));
            p.getEntityLocation().setX(d * 100.0 + k);
            // The length is set by hand before marshalling, so that the header carries the real
            // size; Count adds up the values read back.
            p.setLength(static_cast<uint16_t>(p.getMarshalledSize()));
            p.marshal(s);
        }
        // The bytes are copied out because the stream ends with each turn of the loop.
        out.emplace_back(s.data(), s.data() + s.size());
    }
    return out;
}

void BM_DrainTenDatagrams(benchmark::State& state)
{
    resetRunContext();
    const int known = static_cast<int>(state.range(0));
    DisMgr dis{disPduTable()};
    DisPdu_rEntityState receiver(&dis);
    receiver.notify(kNotifyEnter, nullptr);
    dis.attachProcessor();
    // The known entities: ids 1 to `known` of the foreign site.
    std::vector<std::unique_ptr<DisEntity>> entities;
    DIS::EntityStatePdu p;
    for (int i = 0; i < known; ++i) {
        entities.push_back(std::make_unique<DisEntity>(i + 1, "k"));
        p.getEntityID().setSite(1);
        p.getEntityID().setApplication(2);
        p.getEntityID().setEntity(static_cast<uint16_t>(i + 1));
        // Each entity is entered under the same site, application and id that tenDatagrams writes,
        // so the states meet entities already known. The one PDU is reused, with its id changed
        // each time.
        receiver.ownState->insert(entities.back().get(), p);
    }
    const auto datagrams = tenDatagrams(known);
    // An untimed pass first, so that one-time allocations on the first states are not counted.
    for (const auto& d : datagrams)
        dis.processDatagram(d.data(), d.size());
    const auto start = bench::allocCount();
    for (auto _ : state)
        for (const auto& d : datagrams)
            dis.processDatagram(d.data(), d.size());
    bench::reportAllocs(state, start);
    // Sent after the report, so its work is not in the allocation count.
    receiver.notify(113, nullptr);
}
BENCHMARK(BM_DrainTenDatagrams)->Arg(10)->Arg(500)->Arg(5000);

// Does the least a processor can with a decoded PDU: it adds up lengths, which gives the decoding
// a result that is used.
struct Count : DIS::IPacketProcessor {
    uint64_t seen = 0;
    void Process(const DIS::Pdu& pdu) override { seen += pdu.getLength(); }
};

void BM_DrainTenDatagrams_Baseline(benchmark::State& state)
{
    Count count;
    DIS::IncomingMessage in;
    // Type 1 is the Entity State PDU, the only kind tenDatagrams writes.
    in.AddProcessor(1, &count);
    const auto datagrams = tenDatagrams(static_cast<int>(state.range(0)));
    for (const auto& d : datagrams)
        in.Process(d.data(), static_cast<std::ptrdiff_t>(d.size()), DIS::BIG);
    const auto start = bench::allocCount();
    for (auto _ : state)
        for (const auto& d : datagrams)
            in.Process(d.data(), static_cast<std::ptrdiff_t>(d.size()), DIS::BIG);
    benchmark::DoNotOptimize(count.seen);
    bench::reportAllocs(state, start);
}
// Here the argument changes only the ids inside the PDUs; every row decodes 100 PDUs an iteration.
BENCHMARK(BM_DrainTenDatagrams_Baseline)->Arg(10)->Arg(500)->Arg(5000);

}  // namespace
