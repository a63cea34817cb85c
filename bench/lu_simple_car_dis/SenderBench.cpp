// The simple-car sender's cycle over 100 cars that are all due, against marshalling the
// nine Entity State PDUs that one cycle's budget lets out.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "CarFixture.h"
#include "DisMgr.h"
#include "DisPdu_sEntityState.h"
#include "Net.h"
#include "common/AllocCounter.h"
#include "net/NetNamespace.h"
#include "network/PduList.h"
#include "network/PduRep.h"
#include "simobjects/Ov_Value.h"
#include "simobjects/RunContext.h"

namespace {

struct Fleet {
    Fleet()
    {
        resetRunContext();
        // Flat positions sent geodetic, with the angles turned there.
        pdus.coordMode = 1;
        pdus.origin = WCoord{48.0, 7.0, 0, 2};
        pdus.port = 63298;
        dis.definitions = &pdus;
        std::fflush(stdout);
        if (NetNamespace::enterPrivate().empty())
            open = dis.transfer() == 0 && dis.isOpen();
        def.setDataModel("EntityState");
        sender.setDefinition(&def);
        for (int i = 0; i < 100; ++i) {
            auto c = std::make_unique<Car>(2392 + 15 * (i % 99), "car");
            c->position = WCoord{i * 10.0, 0, 100, 0};
            c->dyn.resetSpeed(10);
            Ov_Value v;
            v.set(1004, c.get());
            sender.notify(kNotifyCreated, &v);
            v.clear();
            cars.push_back(std::move(c));
        }
    }
    // A whole pass over the list: the Creates are out and the stream has grown.
    bool warm(benchmark::State& state)
    {
        if (!open) {
            state.SkipWithError("no private network namespace");
            return false;
        }
        for (int i = 0; i < 20; ++i) {
            moveAll();
            sender.cycle();
        }
        dis.stream()->clear();
        return true;
    }
    // Every car a metre on: all are due again.
    void moveAll()
    {
        for (auto& c : cars)
            c->position.y += 1;
    }
    PduList pdus;
    DisMgr dis{disPduTable()};
    PduRep def{0, 0, "sEntityState"};
    DisPdu_sEntityState sender{&dis};
    bool open = false;
    std::vector<std::unique_ptr<Car>> cars;
};

void BM_SenderCycleHundredDue(benchmark::State& state)
{
    Fleet f;
    if (!f.warm(state))
        return;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        f.moveAll();
        f.sender.cycle();
        benchmark::DoNotOptimize(f.dis.stream()->data());
        f.dis.stream()->clear();
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_SenderCycleHundredDue);

void BM_SenderCycleHundredDue_Baseline(benchmark::State& state)
{
    DIS::EntityStatePdu pdu;
    pdu.setLength(static_cast<uint16_t>(pdu.getMarshalledSize()));
    DIS::DataStream stream;
    stream.reserve(9 * 144);
    const auto start = bench::allocCount();
    for (auto _ : state) {
        for (int i = 0; i < 9; ++i)
            pdu.marshal(stream);
        benchmark::DoNotOptimize(stream.data());
        stream.clear();
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_SenderCycleHundredDue_Baseline);

}  // namespace
