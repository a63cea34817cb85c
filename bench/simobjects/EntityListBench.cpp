// One scenario tick over 500 entities without engines against 500 plain virtual calls,
// and the entity find by name against a strcmp scan; neither may touch the heap.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/AllocCounter.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

// A fixture builds one scenario of idle entities over an in-memory slot pool, activates it once
// and copies the entities' names. The tick benchmark then steps that scenario with a steadily
// advancing clock, and the find benchmark asks its entity list for one name after another. Both
// reach the controller through the global run context, which points into the fixture, so two
// fixtures must not be alive at the same time. The baselines visit objects or names in the same
// numbers through a plain virtual call or a string compare.
constexpr int kEntities = 500;

struct PoolController : ControllerLink {
    PoolController() : pool(static_cast<size_t>(kEntities) * EntPlacement::kSize, 0)
    {
        // Slots lie back to back, so slot i starts at i * kSize and this sets its byte 22; all
        // other bytes stay 0.
        for (int i = 0; i < kEntities; ++i)
            pool[static_cast<size_t>(i) * EntPlacement::kSize + 22] = 1;
    }
    void postMessage(const char*, const char*) override {}
    void postSim(const char*, const void*, int) override {}
    int poolOn() override { return 1; }
    int poolSize() override { return kEntities; }
    uint8_t* poolSlot(int i) override { return pool.data() + static_cast<size_t>(i) * EntPlacement::kSize; }
    // Hands out 0 to 499 in turn, then keeps answering kEntities, which is one past the last slot,
    // without raising the counter further.
    int allocSlot() override { return next < kEntities ? next++ : kEntities; }
    void resetPoolNext() override { next = 0; }
    std::vector<uint8_t> pool;
    int next = 0;
};

struct BenchEntity : Ov_Entity {
    using Ov_Entity::Ov_Entity;
};

struct BenchScenario : Ov_Scenario {
    BenchScenario() : Ov_Scenario(1) {}
    Ov_Entity* newEntity(const char*, int type, int id) override { return new BenchEntity(id, type); }
};

struct Fixture {
    Fixture()
    {
        // The context outlives each benchmark, so it is reset before this fixture's controller
        // goes in, and the controller is in place before the scenario is activated.
        resetRunContext();
        runContext().controller = &ctl;
        def.setName("Bench");
        for (int i = 0; i < kEntities; ++i) {
            auto* e = new EntRep(&def, 14, ("Ent" + std::to_string(i)).c_str());
            e->id = 100 + i;
            def.entities.add(e);
        }
        scn.definition = &def;
        ctl.currentScenario = &scn;
        scn.activate(nullptr, nullptr);
        // The names are read after activation and copied into strings, so a look-up compares
        // characters held at another address than the entity's own name.
        for (int i = 0; i < kEntities; ++i)
            names.push_back(scn.entities.at(i)->name());
    }
    ~Fixture()
    {
        // Deactivation runs while the controller is still registered; the pointer is cleared
        // before ctl is destroyed.
        scn.deactivate(2);
        runContext().controller = nullptr;
    }
    // The order of declaration matters: members are destroyed in reverse, so the scenario goes
    // before the definition it points to.
    PoolController ctl;
    ScnRep def;
    BenchScenario scn;
    std::vector<std::string> names;
};

// The cache lines of the entity that the list walk reads for an idle entity: one
// while the words stay together.
double idleLines(const Ov_Entity& e)
{
    // Dividing an address by 64 numbers its cache line: 4096 and 4156 both give 64, while 4160
    // gives 65. The set keeps distinct numbers, and only the first byte of each word is looked at.
    const void* words[] = {&e.disabled, &e.lastCycleTime, &e.lastCycleSecond, &e.ended, &e.work};
    std::set<uintptr_t> lines;
    for (const void* w : words)
        lines.insert(reinterpret_cast<uintptr_t>(w) / 64);
    return static_cast<double>(lines.size());
}

void BM_EntityListCycle(benchmark::State& state)
{
    Fixture f;
    double t = 1.0;
    for (int i = 0; i < 100; ++i)  // past the start event and a whole-second change
        f.scn.tick(static_cast<float>(t += 1.0 / 30));
    auto start = bench::allocCount();
    for (auto _ : state) {
        t += 1.0 / 30;
        runContext().simTime = t;
        benchmark::DoNotOptimize(f.scn.tick(static_cast<float>(t)));
    }
    bench::reportAllocs(state, start);
    state.counters["idleLines"] = idleLines(*f.scn.entities.at(0));
}
BENCHMARK(BM_EntityListCycle);

struct Plain {
    virtual ~Plain() = default;
    virtual int run(int second) = 0;
};
struct PlainImpl : Plain {
    // The result is always 0, but the increment still writes to the object, so a call has a real
    // effect.
    int run(int second) override { return second & counter++ & 0; }
    int counter = 0;
};

void BM_EntityListCycle_Baseline(benchmark::State& state)
{
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < kEntities; ++i)
        objects.push_back(std::make_unique<PlainImpl>());
    int second = 1;
    for (auto _ : state) {
        int r = 0;
        for (auto& o : objects)
            r |= o->run(second);
        benchmark::DoNotOptimize(r);
        ++second;
    }
}
BENCHMARK(BM_EntityListCycle_Baseline);

void BM_FindEntity(benchmark::State& state)
{
    Fixture f;
    int i = 0;
    auto start = bench::allocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.scn.entities.findByName(f.names[static_cast<size_t>(i)].c_str()));
        // 97 and 500 share no factor, so the index visits all 500 names before it repeats: 0, 97,
        // up to 485, then 82.
        i = (i + 97) % kEntities;
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_FindEntity);

void BM_FindEntity_Baseline(benchmark::State& state)
{
    Fixture f;
    std::vector<const char*> plain;
    // These pointers reach into f.names, which must not change while they are in use. The scan
    // needs about 250 compares on average.
    for (auto& n : f.names)
        plain.push_back(n.c_str());
    int i = 0;
    for (auto _ : state) {
        const char* wanted = f.names[static_cast<size_t>(i)].c_str();
        const char* hit = nullptr;
        for (const char* n : plain)
            if (std::strcmp(n, wanted) == 0) {
                hit = n;
                break;
            }
        benchmark::DoNotOptimize(hit);
        i = (i + 97) % kEntities;
    }
}
BENCHMARK(BM_FindEntity_Baseline);

}  // namespace
