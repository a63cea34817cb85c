// The entity tick against bare dead-reckoning steps, and the entity look-up against a
// scan of plain numbers.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/AllocCounter.h"
#include "common/QuietOutput.h"
#include "core/EntityManager.h"
#include "core/EntityPlacement.h"
#include "shared/LanMessages.h"
#include "core/ModelCache.h"
#include "shared/ViewerDatabase.h"
#include "foundation/StringHelpers.h"

namespace {

class BenchPlacement : public rtScenePlacement {
public:
    osg::ref_ptr<osg::Group> entities = new osg::Group;
    osg::ref_ptr<osg::Group> labels = new osg::Group;
    osg::Group* sceneEntityGroup() override { return entities.get(); }
    osg::Group* sceneLabelGroup() override { return labels.get(); }
    osg::Node* sceneTerrainGroup() override { return nullptr; }
    bool screenPoint(const osg::Vec3d&, osg::Vec2d&) override { return false; }
    bool forgetEntityOf(rtEntity*) override { return false; }
};

// n built entities: half dead-reckon with algorithm 4, a quarter with 8, a quarter smooth.
struct Scene {
    luDatabase db;
    rtModelCache cache;
    BenchPlacement placement;
    rtEntityMgr mgr;
    float runTime = 0;

    explicit Scene(int n)
    {
        bench::QuietOutput quiet;
        auto* box = new luModel;
        box->name = strDup("box");
        box->file = strDup((std::string(LU_BENCH_HOME) + "/Data/Models/box.osgt").c_str());
        box->preload = 1;
        db.models.models.add(box, 0);
        db.lan.ghostTime = 0;
        db.dis.ghostTime = 0;
        db.dis.coordType = 0;
        cache.bind(&db.models);
        cache.preload();
        mgr.bind(&db.models);
        mgr.bindDatabase(&db);
        mgr.bindCache(&cache);
        mgr.bindPlacement(&placement);
        mgr.bindClock(&runTime);
        for (int i = 0; i < n; ++i) {
            std::uint8_t bytes[LanEntityMsg::kSize] = {};
            LanEntityMsgWriter w(bytes);
            w.setEntity(static_cast<std::uint16_t>(i + 1));
            w.setName("e");
            w.setModelName("box");
            w.setSmoothing(i % 4 == 3 ? 1 : 0);
            rtEntity* e = mgr.createFromLan(LanEntityMsg(bytes));
            if (i % 4 != 3) {
                e->drAlgorithm = i % 4 == 2 ? 8 : 4;
                e->deadReckoning = std::make_unique<DeadReckoning>();
                const double v[3] = {10, 1, 0}, a[3] = {0, 0.5, 0}, w3[3] = {0.01, 0.02, 0.1}, o[3] = {0.3, 0, 0};
                e->deadReckoning->restart(e->drAlgorithm, v, a, w3, WCoord(i, 0, 0, 0), o);
            } else {
                e->smoothing->speed.setTarget(10);
                e->smoothing->heading.setTarget(0.5f);
            }
        }
        mgr.tick(1.0f / 30);  // builds every entity
    }
    ~Scene()
    {
        bench::QuietOutput quiet;
        mgr.clear();
        mgr.entities.clear(1);
    }
};

// The time of one tick over the entities, shared out: flat when the tick does not
// grow faster than the count.
void reportPerEntity(benchmark::State& state)
{
    state.counters["per_entity"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EntityTick(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state)
        scene.mgr.tick(1.0f / 30);
    bench::reportAllocs(state, start);
    reportPerEntity(state);
}
BENCHMARK(BM_EntityTick)->Arg(100)->Arg(1000)->Arg(10000);

void BM_EntityTick_Baseline(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<DeadReckoning> states(static_cast<std::size_t>(n));
    const double v[3] = {10, 1, 0}, a[3] = {0, 0.5, 0}, w[3] = {0.01, 0.02, 0.1}, o[3] = {0.3, 0, 0};
    for (int i = 0; i < n; ++i)
        states[static_cast<std::size_t>(i)].restart(i % 2 ? 8 : 4, v, a, w, WCoord(i, 0, 0, 0), o);
    WCoord p;
    double orientation[3];
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 30;
        for (const DeadReckoning& dr : states) {
            dr.step(t, p, orientation);
            benchmark::DoNotOptimize(p);
        }
    }
    reportPerEntity(state);
}
BENCHMARK(BM_EntityTick_Baseline)->Arg(100)->Arg(1000)->Arg(10000);

// Every received update looks its entity up by number: flat with the count.
void BM_EntityFind(benchmark::State& state)
{
    const auto n = static_cast<std::uint32_t>(state.range(0));
    Scene scene(static_cast<int>(n));
    const std::uint64_t start = bench::allocCount();
    std::uint32_t number = 0;
    for (auto _ : state) {
        number = number % n + 1;
        benchmark::DoNotOptimize(scene.mgr.find(number));
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_EntityFind)->Arg(1000)->Arg(10000);

void BM_EntityFind_Baseline(benchmark::State& state)
{
    const auto n = static_cast<std::uint32_t>(state.range(0));
    std::vector<std::uint16_t> numbers;
    for (std::uint32_t i = 0; i < n; ++i)
        numbers.push_back(static_cast<std::uint16_t>(i + 1));
    std::uint32_t number = 0;
    for (auto _ : state) {
        number = number % n + 1;
        const std::uint16_t* found = nullptr;
        for (const std::uint16_t& k : numbers)
            if (k == number) {
                found = &k;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_EntityFind_Baseline)->Arg(1000)->Arg(10000);

// Taking every entity out of the scene and deleting it: per entity flat with the count
// (from 10,000 on, where the entities no longer fit in the last-level cache).
void BM_EntityClear(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    bench::QuietOutput quiet;  // every entity says when it goes
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(n);
        state.ResumeTiming();
        scene->mgr.clear();
        scene->mgr.entities.clear(1);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    reportPerEntity(state);
}
BENCHMARK(BM_EntityClear)->Arg(1000)->Arg(10000)->Arg(40000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
