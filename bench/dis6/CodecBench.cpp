// Entity State encoding and datagram dispatch against plain copies of the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "common/AllocCounter.h"
#include "dis6/DataStream.h"
#include "dis6/EntityStatePdu.h"
#include "dis6/IncomingMessage.h"

namespace {

// Measures the cost of marshalling one Entity State PDU and of dispatching a datagram that holds
// ten, each beside a memcpy of as many bytes. samplePdu builds the input for both codec
// benchmarks, and Count receives the dispatched PDUs. Both make one untimed pass before the
// allocation count is read, so memory taken on first use stays out of the report.
DIS::EntityStatePdu samplePdu(std::uint16_t entity)
{
    DIS::EntityStatePdu p;
    p.getEntityID().setSite(1);
    p.getEntityID().setApplication(2);
    p.getEntityID().setEntity(entity);
    p.getEntityLocation().setX(4000000.5);
    p.getEntityLinearVelocity().setZ(6.98f);
    p.getEntityOrientation().setPhi(30.f);
    p.getDeadReckoningParameters().setDeadReckoningAlgorithm(5);
    p.getMarking().setByStringCharacters("helo1");
    // Filled in by hand once the other fields are set; Count later sums what getLength returns.
    p.setLength(static_cast<std::uint16_t>(p.getMarshalledSize()));
    return p;
}

struct Count : DIS::IPacketProcessor {
    std::uint64_t seen = 0;
    void Process(const DIS::Pdu& pdu) override { seen += pdu.getLength(); }
};

void BM_EntityStateMarshal(benchmark::State& state)
{
    const DIS::EntityStatePdu pdu = samplePdu(7);
    DIS::DataStream stream;
    pdu.marshal(stream);  // warm: the stream keeps its capacity across clear()
    stream.clear();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        pdu.marshal(stream);
        benchmark::DoNotOptimize(stream.data());
        // Without this each pass would append another PDU and the stream would grow for the whole
        // run.
        stream.clear();
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_EntityStateMarshal);

void BM_EntityStateMarshal_Baseline(benchmark::State& state)
{
    // 144 bytes is an Entity State PDU without articulation parameters; the dispatch baseline
    // copies ten, 1440 bytes.
    std::vector<char> src(144, 1), dst(144);
    const auto start = bench::allocCount();
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), 144);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_EntityStateMarshal_Baseline);

void BM_ProcessTenEntityStates(benchmark::State& state)
{
    DIS::DataStream datagram;
    // The stream is not cleared between PDUs, so entities 0 to 9 lie back to back in one datagram.
    for (std::uint16_t i = 0; i < 10; ++i)
        samplePdu(i).marshal(datagram);
    DIS::IncomingMessage incoming;
    Count count;
    incoming.AddProcessor(DIS::EntityStatePdu::kPduType, &count);
    incoming.Process(datagram.data(), static_cast<std::ptrdiff_t>(datagram.size()), DIS::BIG);  // warm
    const auto start = bench::allocCount();
    for (auto _ : state) {
        incoming.Process(datagram.data(), static_cast<std::ptrdiff_t>(datagram.size()), DIS::BIG);
        benchmark::DoNotOptimize(count.seen);
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_ProcessTenEntityStates);

void BM_ProcessTenEntityStates_Baseline(benchmark::State& state)
{
    std::vector<char> src(1440, 1), dst(1440);
    const auto start = bench::allocCount();
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), 1440);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_ProcessTenEntityStates_Baseline);

}  // namespace

BENCHMARK_MAIN();
