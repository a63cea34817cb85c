// One unpaced tick of the runtime over 500 demo entities, each on a go-to plan with its
// linear motion, exporter and DIS state sent on the group, against the same tick of the
// same entities without plans and without the network.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoDatabase.h"
#include "Hooks.h"
#include "common/AllocCounter.h"
#include "common/FrameworkSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "simobjects/Ov_Scenario.h"
#include "foundation/ShmManager.h"
#include "net/NetNamespace.h"
#include "os/ShmSegment.h"

namespace {

class QuietSystem : public RtSystem {
public:
    void sleepMs(std::uint32_t) override {}
};

void setHex(const char* name, int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    ::setenv(name, text, 1);
}

void demoTick(benchmark::State& state, bool full)
{
    installFrameworkSections();
    if (full && !NetNamespace::enterPrivate().empty()) {
        state.SkipWithError("no private network namespace");
        return;
    }
    const int base = 0x26000000 + ((getpid() & 0x3fff) << 8);
    const char* names[] = {"OVS_RTC_SHMKEY", "OVS_UPD_SHMKEY", "OVS_ENT_SHMKEY", "OVS_IFC_SHMKEY"};
    for (int k = 0; k < 4; ++k)
        setHex(names[k], base + k);
    ::setenv("ORVIST_DIR", "/tmp", 1);
    static RtHooks hooks;
    hooks = databaseHooks();
    hooks.startup = nullptr;
    hooks.getRuntimeDir = []() -> const char* { return LU_OSGEARTH_DIS_SOURCE_DIR; };
    if (!full)
        hooks.newNetwork = nullptr;
    QuietSystem sys;
    std::FILE* saved = stdout;
    stdout = std::fopen("/dev/null", "w");
    int entities = 0;
    {
        Ov_RTC rtc(hooks, sys);
        if (ScnRep* s = rtc.database() ? rtc.database()->findScenario("test_dis") : nullptr) {
            for (int i = s->entities.count; i < 500; ++i) {
                const std::string name = "demo" + std::to_string(i);
                addDemoEntity(*rtc.database(), s, name.c_str(), 2000 + i, 10.0 * (i % 25), 10.0 * (i / 25), full);
            }
            if (!full)
                for (int i = 0; i < s->entities.count; ++i)
                    s->entities.items[i]->clearPlan();
        }
        rtc.opts.timeControl = 2;
        rtc.opts.noPacing = 1;
        rtc.selectScenario("test_dis");
        rtc.rtc().setState(Ov_RTC::kStart);
        rtc.step(1.0 / 30);
        // Past the Creates and the first states: the stream and the lists are warm.
        for (int i = 0; i < 900; ++i)
            rtc.step(1.0 / 30);
        rtc.rtc().setFreeRun(1);  // no once-a-second line inside the measure
        const std::uint64_t start = bench::allocCount();
        for (auto _ : state)
            benchmark::DoNotOptimize(rtc.step(1.0 / 30));
        bench::reportAllocs(state, start);
        entities = rtc.currentScenario ? rtc.currentScenario->entities.count() : -1;
        rtc.close();
    }
    std::fclose(stdout);
    stdout = saved;
    state.counters["entities"] = entities;
    ShmManager::releaseAll();
    for (int k = 0; k < 4; ++k)
        shmRemove(base + k);
    shmRemove(base + 53);
}

void BM_DemoTick(benchmark::State& state) { demoTick(state, true); }
void BM_DemoTick_Baseline(benchmark::State& state) { demoTick(state, false); }

}  // namespace

BENCHMARK(BM_DemoTick);
BENCHMARK(BM_DemoTick_Baseline);
