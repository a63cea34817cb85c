// The DIS manager's cycle over 500 PDU handlers of periods 1, 3 and 30 with random
// phases and a transfer that sends nothing, against 500 plain virtual cycle calls. The
// tick may not touch the heap.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/AllocCounter.h"
#include "network/Networks.h"
#include "network/Ov_Network.h"
#include "simobjects/RunContext.h"

namespace {

constexpr int kComponents = 500;

// The cycle only counts its runs, so the measured time is mostly the manager's own work of picking
// handlers and calling them.
struct Pdu : Ov_DisPdu {
    using Ov_DisPdu::Ov_DisPdu;
    void notify(int, Ov_Value*) override {}
    int cycle() override
    {
        ++runs;
        return 0;
    }
    void entityRemoved(Ov_Entity*) override {}
    int runs = 0;
};

struct Mgr : Ov_DisMgr {
    void notify(int code, Ov_Value* v) override { notifyComponents(code, v); }
    const PointEntry* getPoints() override { return nullptr; }
    Ov_Point* newPoint(int, int, int, int) override { return nullptr; }
    int prepare() override { return 0; }
    uint32_t transfer() override { return 0; }
};

struct Empty : Ov_CigiMgr {
    void notify(int, Ov_Value*) override {}
    const PointEntry* getPoints() override { return nullptr; }
    Ov_Point* newPoint(int, int, int, int) override { return nullptr; }
    int prepare() override { return 0; }
    int receive(double) override { return 0; }
    void update() override {}
    uint32_t send(int) override { return 0; }
};

struct EmptyClients : Ov_ClientMgr {
    void notify(int, Ov_Value*) override {}
    const PointEntry* getPoints() override { return nullptr; }
    Ov_Point* newPoint(int, int, int, int) override { return nullptr; }
    int receive(double) override { return 0; }
};

struct World {
    World()
    {
        resetRunContext();
        auto m = std::make_unique<Mgr>();
        // The raw pointer is taken before the move empties m. From then on mgr only borrows the
        // manager handed to net and must not be used after net is gone.
        mgr = m.get();
        net.attach(std::move(m), std::make_unique<Empty>(), std::make_unique<EmptyClients>());
        mgr->network = &net;
        const int periods[] = {1, 3, 30};
        for (int i = 0; i < kComponents; ++i) {
            auto* c = new Pdu(i + 1);
            c->manager = mgr;
            c->setRate(periods[i % 3], 0, 1);
            // The start value lies between 0 and the period inclusive, which spreads the handlers
            // over the ticks: i = 4 has period 3 and counter 4 % 4 = 0, i = 5 has period 30 and
            // counter 5 % 31 = 5.
            c->counter = i % (periods[i % 3] + 1);
            mgr->components.add(c);
            mgr->addToCycleList(c);
        }
        runContext().tickCount = 10;
    }
    Ov_Network net;
    Mgr* mgr = nullptr;
};

void BM_DisMgrCycle(benchmark::State& state)
{
    World w;
    double t = 0;
    // One cycle runs before the allocation count is read, so one-time growth inside it is not
    // charged to the loop.
    w.mgr->cycle(t);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        t += 1.0 / 30;
        // The shared clock is set to the time that cycle receives before the call. The tick count
        // moves on afterwards, so the first timed cycle still runs at tick 10.
        runContext().simTime = t;
        benchmark::DoNotOptimize(w.mgr->cycle(t));
        ++runContext().tickCount;
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_DisMgrCycle);

void BM_DisMgrCycle_Baseline(benchmark::State& state)
{
    std::vector<std::unique_ptr<Pdu>> pdus;
    std::vector<Ov_Base*> calls;
    for (int i = 0; i < kComponents; ++i) {
        pdus.push_back(std::make_unique<Pdu>(i + 1));
        // calls borrows what pdus owns. When pdus grows it moves the unique_ptrs, not the
        // handlers, so these addresses stay valid.
        calls.push_back(pdus.back().get());
    }
    for (auto _ : state)
        for (Ov_Base* c : calls)
            benchmark::DoNotOptimize(c->cycle());
}
BENCHMARK(BM_DisMgrCycle_Baseline);

}  // namespace
