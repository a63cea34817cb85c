// 10^4 framed UDP datagrams of alternating sizes through the socket manager's listen
// pass, against recv of the same datagrams into one buffer. Both send the datagrams in
// batches the receive queue holds. Reading may not touch the heap once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/AllocCounter.h"
#include "net/BsdSocket.h"
#include "net/NetNamespace.h"
#include "network/Ov_SocketMgr.h"
#include "network/SocketRep.h"
#include "simobjects/RunContext.h"

namespace {

constexpr int kMessages = 10000;
// A batch is sent in full before the same thread reads it, so it has to fit the receive queue: UDP
// drops the excess without an error. kMessages must stay a multiple of it, here 100 batches per
// iteration.
constexpr int kBatch = 100;
constexpr std::uint16_t kPort = 27461;
const std::uint8_t kLoopback[4] = {127, 0, 0, 1};

bool inPrivateNetwork()
{
    // The static runs enterPrivate once per process, on the first call, and both benchmarks share
    // the result. An empty string counts as success.
    static const bool ok = NetNamespace::enterPrivate().empty();
    return ok;
}

struct Sink : Ov_Socket {
    Sink() : Ov_Socket(1, nullptr) {}
    void notify(int, Ov_Value*) override {}
    int cycle() override { return 0; }
    int onMessage(const uint8_t*, int size) override
    {
        bytes += size;
        return 0;
    }
    long bytes = 0;
};

std::vector<std::vector<uint8_t>> datagrams()
{
    std::vector<std::vector<uint8_t>> d;
    for (int size : {100, 60}) {
        std::vector<uint8_t> m(static_cast<size_t>(size), 0x33);
        // The header overwrites the front of the filled buffer, so it is written after the fill.
        // The size it carries is that of the whole datagram, header included.
        writeSocketHeader(m.data(), SocketHeader{2, 5, size});
        d.push_back(m);
    }
    return d;
}

void sendBatch(BsdSocket& peer, const std::vector<std::vector<uint8_t>>& d, std::uint16_t port)
{
    for (int i = 0; i < kBatch; ++i) {
        // Even i takes the 100-byte datagram and odd i the 60-byte one, so a batch is 50 * 100 +
        // 50 * 60 = 8000 bytes.
        const std::vector<uint8_t>& m = d[static_cast<size_t>(i % 2)];
        peer.sendTo(kLoopback, port, m.data(), m.size());
    }
}

void BM_FramedRead(benchmark::State& state)
{
    if (!inPrivateNetwork()) {
        state.SkipWithError("no private network namespace");
        return;
    }
    SocketRep def(0, 0, "In");
    def.transport = 1;
    def.role = 1;
    def.port = static_cast<int16_t>(kPort);
    def.monitor = 0;
    def.setAddress("127.0.0.1");
    Sink sink;
    sink.configure(&def);
    sink.setRate(1, 0, 1);
    if (!sink.open()) {
        state.SkipWithError("the socket does not open");
        return;
    }
    Ov_SocketMgr mgr;
    // The manager is given the address of a local object, so sink must outlive its use in the
    // list; the list is emptied below while sink still exists.
    mgr.addToServerList(&sink);
    BsdSocket peer;
    peer.create(BsdSocket::Kind::Datagram);
    const std::vector<std::vector<uint8_t>> d = datagrams();
    sendBatch(peer, d, kPort);
    mgr.cycle(0);  // warm: the shared buffer holds the largest message
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        for (int n = 0; n < kMessages; n += kBatch) {
            sendBatch(peer, d, kPort);
            mgr.cycle(0);
        }
    bench::reportAllocs(state, start);
    mgr.listenList.clear(0);
    benchmark::DoNotOptimize(sink.bytes);
}
BENCHMARK(BM_FramedRead);

void BM_FramedRead_Baseline(benchmark::State& state)
{
    if (!inPrivateNetwork()) {
        state.SkipWithError("no private network namespace");
        return;
    }
    BsdSocket in;
    in.create(BsdSocket::Kind::Datagram);
    // The next port up keeps this socket apart from the one BM_FramedRead opens.
    in.bind(kLoopback, kPort + 1);
    BsdSocket peer;
    peer.create(BsdSocket::Kind::Datagram);
    const std::vector<std::vector<uint8_t>> d = datagrams();
    std::vector<uint8_t> buffer(kMaxSocketMessage);
    long bytes = 0;
    for (auto _ : state)
        for (int n = 0; n < kMessages; n += kBatch) {
            sendBatch(peer, d, kPort + 1);
            // The queue is drained until receive gives zero or less, so the loop relies on receive
            // returning, not waiting, once the queue is empty.
            for (long r; (r = in.receive(buffer.data(), buffer.size())) > 0;)
                bytes += r;
        }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_FramedRead_Baseline);

}  // namespace
