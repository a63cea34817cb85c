// Ring pushes against a plain copy of the same record size, and one
// unpaced tick of the controller running the test database's scenario.

#include "RtDemoClasses.h"
#include "RtDemoSprites.h"
#include "common/AllocCounter.h"
#include "dbmodel/tests/EmptyNetworkSection.h"
#include "foundation/ShmManager.h"
#include "os/ShmSegment.h"
#include "rtc/Ov_RTC.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>
#include "common/DatabaseSections.h"

namespace {

// The files hold terrain sections, read as the programs read them.
const bool terrainInstalled = [] {
    // The initialiser of a namespace-scope constant runs before main, so the sections are
    // installed before a benchmark can open a database.
    installDatabaseSections();
    return true;
}();

// The test database defines no network: its section is the empty form.
const bool networkSectionInstalled = [] {
    dbtest::installEmptyNetworkSection();
    return true;
}();

// gate and block are views into the two vectors, which are declared first so that their storage
// exists when block is built. A copy of this struct would still point into the original's memory,
// so it is used in place.
struct Blocks {
    std::vector<std::int32_t> rtc = std::vector<std::int32_t>(RtcBlock::kSize / 4, 0);
    std::vector<std::int32_t> upd = std::vector<std::int32_t>(UpdBlock::kSize / 4, 0);
    RtChannelGate gate;
    UpdBlock block{reinterpret_cast<unsigned char*>(upd.data())};
    Blocks() { gate.rtc = RtcBlock(reinterpret_cast<unsigned char*>(rtc.data())); }
};

template <std::size_t N>
void copyBaseline(benchmark::State& state)
{
    // Each record size gets its own static buffer of 100 slots, allocated on the first call and
    // before the count is read.
    static std::vector<unsigned char> slots(100 * N);
    unsigned char rec[N] = {};
    int w = 0;
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        rec[0] = static_cast<unsigned char>(w);
        std::memcpy(slots.data() + static_cast<std::size_t>(w) * N, rec, N);
        // The index wraps without a division: 98 goes to 99, and 99 goes back to 0.
        w = w + 1 == 100 ? 0 : w + 1;
        benchmark::DoNotOptimize(slots.data());
    }
    bench::reportAllocs(state, start);
}

void BM_InterfacePush(benchmark::State& state)
{
    Blocks b;
    RtInterface ifc(&b.gate);
    ifc.attach(b.block, "sim");
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        // Each push is popped at once, so the ring never fills up and the loop does not drift into
        // the path for a full ring. The time reported is that of the pair, as in the other push
        // benchmarks here.
        ifc.push(84, "speed", "12.5", "");
        benchmark::DoNotOptimize(ifc.pop());
    }
    bench::reportAllocs(state, start);
}
void BM_InterfacePush_Baseline(benchmark::State& state) { copyBaseline<RtInterface::kRecordSize>(state); }

void BM_MonitorPush(benchmark::State& state)
{
    Blocks b;
    RtMonitor mon(&b.gate);
    mon.attach(b.block);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        mon.push(1.0f, 14, 12, "scn", "ent", "owner", "detail", "obj", 1, "");
        benchmark::DoNotOptimize(mon.pop());
    }
    bench::reportAllocs(state, start);
}
void BM_MonitorPush_Baseline(benchmark::State& state) { copyBaseline<RtMonitor::kRecordSize>(state); }

void BM_GraphicsPush(benchmark::State& state)
{
    Blocks b;
    RtGraphics g(&b.gate);
    g.attach(b.block);
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        g.drawBody("body", 1, 2, 3, 4, 5, 6, 0, 0);
        benchmark::DoNotOptimize(g.pop());
    }
    bench::reportAllocs(state, start);
}
void BM_GraphicsPush_Baseline(benchmark::State& state) { copyBaseline<RtGraphics::kRecordSize>(state); }

void setHex(const char* name, int v)
{
    // An int in hex needs at most eight digits and the terminator, so 16 bytes suffice. The text
    // has no 0x prefix.
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    ::setenv(name, text, 1);
}

void BM_EventsPush(benchmark::State& state)
{
    Blocks b;
    // The low 14 bits of the process id go above a free low byte, so parallel runs rarely share a
    // key: process 0x1234 gets 0x24123400. Ids that differ by a multiple of 16384 give the same
    // key.
    const int key = 0x24000000 + ((getpid() & 0x3fff) << 8);
    setHex("OVS_IFC_SHMKEY", key);
    RtEvents ev(&b.gate);
    if (!ev.create(b.block, "sim", 50)) {
        state.SkipWithError("no segment");
        return;
    }
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        ev.push("_Event", "target", nullptr, 0, 0, 1);
        benchmark::DoNotOptimize(ev.pop());
    }
    bench::reportAllocs(state, start);
    // This process lets go of its segments first, then the key is removed, so that no segment
    // outlives the benchmark.
    ShmManager::releaseAll();
    shmRemove(key);
}
void BM_EventsPush_Baseline(benchmark::State& state) { copyBaseline<RtEvents::kRecordSize>(state); }

class QuietSystem : public RtSystem {
public:
    // A sleep asked for through this interface returns at once, so no waiting enters the tick's
    // time.
    void sleepMs(std::uint32_t) override {}
};

void BM_UnpacedTick(benchmark::State& state)
{
    // The prefix differs from that of BM_EventsPush, so the two cannot collide. The low byte is
    // zero, so adding small offsets never carries into the bits taken from the process id.
    const int base = 0x25000000 + ((getpid() & 0x3fff) << 8);
    setHex("OVS_RTC_SHMKEY", base);
    setHex("OVS_UPD_SHMKEY", base + 1);
    setHex("OVS_ENT_SHMKEY", base + 2);
    setHex("OVS_IFC_SHMKEY", base + 3);
    ::setenv("ORVIST_DIR", "/tmp", 1);
    // The library may call this function several times to settle the iteration count; the static
    // makes sure the lamps are added to the hooks only once.
    static RtHooks hooks = [] {
        RtHooks h = demoHooks();
        addDemoLamps(h);
        return h;
    }();
    hooks.getRuntimeDir = []() -> const char* { return ORV_RTC_DB_DIR; };
    QuietSystem sys;
    std::FILE* saved = stdout;
    stdout = std::fopen("/dev/null", "w");
    {
        // The inner scope destroys the controller before the segments are released and before
        // stdout is put back, so whatever it prints while shutting down is discarded too.
        Ov_RTC rtc(hooks, sys);
        rtc.opts.timeControl = 2;
        rtc.opts.noPacing = 1;
        rtc.step(1.0 / 30);
        rtc.start();  // the process's first idle step starts by itself, later ones do not
        rtc.step(1.0 / 30);
        rtc.rtc().setFreeRun(1);  // no once-a-second line inside the measure
        const std::uint64_t start = bench::allocCount();
        for (auto _ : state)
            benchmark::DoNotOptimize(rtc.step(1.0 / 30));
        bench::reportAllocs(state, start);
        // The scenario really ran: one cycle per step.
        const auto* scn = static_cast<const DemoScenario*>(rtc.currentScenario);
        // The count includes cycles run before the timed loop, so it can exceed the iterations
        // slightly. A value of -1 means no scenario was current. It is read before close because
        // scn is borrowed from rtc.
        state.counters["cycles"] = scn ? static_cast<double>(scn->cycles) : -1.0;
        rtc.close();
    }
    // The null stream is closed while stdout still names it; restoring first would close the real
    // output instead.
    std::fclose(stdout);
    stdout = saved;
    ShmManager::releaseAll();
    for (int k = 0; k < 4; ++k)
        shmRemove(base + k);
    shmRemove(base + 53);
}

}  // namespace

BENCHMARK(BM_InterfacePush);
BENCHMARK(BM_InterfacePush_Baseline);
BENCHMARK(BM_MonitorPush);
BENCHMARK(BM_MonitorPush_Baseline);
BENCHMARK(BM_GraphicsPush);
BENCHMARK(BM_GraphicsPush_Baseline);
BENCHMARK(BM_EventsPush);
BENCHMARK(BM_EventsPush_Baseline);
BENCHMARK(BM_UnpacedTick);
