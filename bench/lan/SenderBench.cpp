// A pass of the entity sender with ten due entities among 500, against ten sends of
// prebuilt 40-byte buffers on the same socket (the baseline); and 500 trajectory
// followers' cycles against 500 plain linear motion cycles (the baseline).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "LanEntityFixture.h"
#include "Skt_Entity_Msg.h"
#include "common/AllocCounter.h"
#include "features/MotionFollow.h"
#include "features/TrajRep.h"
#include "net/BsdSocket.h"
#include "net/NetNamespace.h"
#include "network/SocketRep.h"

namespace {

// Times a sender over a loopback datagram link and a trajectory follower over linear motion, each
// beside a baseline. Link holds both ends of the link, and the sender benchmarks drain the
// receiving end with the clock paused after every iteration, so datagrams do not pile up. The
// motion pair shares MotionCycles, where a flag decides whether the follower's cycle runs too.
// Set-up is done before the allocation count starts.
constexpr int kPort = 47499;
const std::uint8_t kLoopback[4] = {127, 0, 0, 1};

struct Link {
    BsdSocket sink;
    // Declared before sender and so destroyed after it: the pointer passed to configure stays good
    // for the sender's whole life.
    SocketRep rep{0, 0, "Entity_Msg"};
    Skt_Entity_Msg sender{74, nullptr};
    bool open(benchmark::State& state)
    {
        // This comes before any socket is created, because a Linux socket belongs to the network
        // namespace it was created in.
        if (!NetNamespace::enterPrivate().empty()) {
            state.SkipWithError("no private network namespace");
            return false;
        }
        sink.create(BsdSocket::Kind::Datagram);
        sink.bind(kLoopback, kPort);
        rep.transport = 1;
        rep.port = kPort;
        rep.setAddress("127.0.0.1");
        sender.configure(&rep);
        // The socket's connection lines would spoil the JSON report on stdout.
        std::FILE* saved = stdout;
        stdout = std::fopen("/dev/null", "w");
        const bool ok = sender.open() == 1;
        std::fclose(stdout);
        stdout = saved;
        return ok;
    }
    void drain()
    {
        std::uint8_t b[128];
        // Blocking is off so that the last receive, on an empty queue, returns and ends the loop
        // instead of waiting.
        sink.setBlocking(false);
        while (sink.receive(b, sizeof b) > 0) {
        }
    }
};

void SenderPass(benchmark::State& state)
{
    Link link;
    if (!link.open(state))
        return;
    std::vector<std::unique_ptr<LanEntity>> entities;
    for (int i = 0; i < 500; ++i) {
        entities.push_back(std::make_unique<LanEntity>(i + 1, "entity"));
        Ov_Value v;
        v.set(1004, static_cast<Ov_Base*>(entities.back().get()));
        link.sender.notify(kNotifyCreated, &v);
        v.clear();
        // Every entity has had its entity message: each visit sends one state.
        entities.back()->proxy.lastEntityMsgTime = 0;
        entities.back()->proxy.updateSpd = 0;
        entities.back()->proxy.updateAgl = 0;
        entities.back()->proxy.updateClk = 0;
        entities.back()->proxy.dPos = 0;
    }
    double x = 0;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        // All 500 entities get a new x before each cycle. This loop is timed along with the cycle
        // and has no counterpart in the baseline.
        x += 1;
        for (auto& e : entities)
            e->position.x = x;
        link.sender.cycle();
        // The pause stops the clock only; the allocation count runs on from start to the report.
        state.PauseTiming();
        link.drain();
        state.ResumeTiming();
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(SenderPass);

void SenderPass_Baseline(benchmark::State& state)
{
    Link link;
    if (!link.open(state))
        return;
    std::array<std::uint8_t, 40> buffer{};
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            link.sender.send(buffer.data(), static_cast<int>(buffer.size()));
        state.PauseTiming();
        link.drain();
        state.ResumeTiming();
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(SenderPass_Baseline);

struct Follower : LanEntity {
    // The follower points back at its own entity, so the object must stay where it was built;
    // MotionCycles keeps each one behind a unique_ptr, and growth of the vector does not move it.
    Follower() : LanEntity(1, "rover", false) { follow.entity = this; }
    MotionFollow follow;
};

void MotionCycles(benchmark::State& state, bool following)
{
    // A square followed round and round.
    TrajRep loop("loop", nullptr);
    for (auto [x, y] : {std::pair{0.0, 400.0}, {400.0, 400.0}, {400.0, 0.0}, {0.0, 0.0}})
        loop.addPointAt(WCoord(x, y, 0, 0));
    loop.endMode = 2;
    std::vector<std::unique_ptr<Follower>> all;
    for (int i = 0; i < 500; ++i) {
        all.push_back(std::make_unique<Follower>());
        // Speed 10 over a time step of 0.5 comes to 5 an iteration, or 80 iterations for a side of
        // 400.
        all.back()->dyn.resetSpeed(10);
        all.back()->follow.forcedSpeed = 10;
        all.back()->follow.setTrajectory(&loop, 0);
        all.back()->follow.move();
    }
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        // The run context is shared, so time moves on once per iteration, before the 500 entities
        // cycle, and not once for each.
        runContext().simTime += 0.5;
        for (auto& f : all) {
            f->dyn.cycle();
            if (following)
                benchmark::DoNotOptimize(f->follow.cycle());
        }
    }
    bench::reportAllocs(state, start);
}
void MotionFollowCycles(benchmark::State& state) { MotionCycles(state, true); }
void MotionFollowCycles_Baseline(benchmark::State& state) { MotionCycles(state, false); }
BENCHMARK(MotionFollowCycles);
BENCHMARK(MotionFollowCycles_Baseline);

}  // namespace

// Defines main for the whole executable, so it may stand in only one of the sources linked
// together; benchmarks registered in the others run from it too.
BENCHMARK_MAIN();
