// The entity tick against bare dead-reckoning steps and against the memory it walks,
// and the entity look-up against a scan of plain numbers.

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

// The tick beside a drawn scene: the frame's cull has measured every bound since the last
// tick, so each move marks its transform's bound and its parents' stale again.
void BM_EntityTick_Drawn(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    const std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        state.PauseTiming();
        benchmark::DoNotOptimize(scene.placement.entities->getBound());
        state.ResumeTiming();
        scene.mgr.tick(1.0f / 30);
    }
    bench::reportAllocs(state, start);
    reportPerEntity(state);
}
BENCHMARK(BM_EntityTick_Drawn)->Arg(1000)->Arg(10000);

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

// What the tick's walk over memory alone costs: the same entities, each cache line of
// the blocks the tick reads (the entity's leading members, its dead-reckoning or
// smoothing state, its two transforms) read once and the transforms written, in the
// tick's order and with its look-ahead, without its arithmetic. Where BM_EntityTick
// grows with the count, this grows as much: the tick then waits on memory that is
// shared with the rest of the machine, not on how much it computes.
void BM_EntityTick_Memory(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    const DArray<rtEntity>& list = scene.mgr.entities;
    constexpr int kAhead = 8;
    constexpr std::size_t kLine = 64;
    auto lines = [](const void* first, std::size_t bytes, unsigned& sum) {
        for (std::size_t at = 0; at < bytes; at += kLine)
            sum += static_cast<const unsigned char*>(first)[at];
    };
    auto ahead = [](const void* first, std::size_t bytes) {
        for (std::size_t at = 0; at < bytes; at += kLine)
            __builtin_prefetch(static_cast<const char*>(first) + at);
    };
    unsigned sum = 0;
    double step = 0;
    for (auto _ : state) {
        step += 1.0 / 30;
        const osg::Vec3d at(step, 0, 0);
        const osg::Quat turn(step, osg::Z_AXIS);
        for (int i = 0; i < list.count; ++i) {
            if (i + kAhead < list.count) {
                const rtEntity* next = list.items[i + kAhead];
                ahead(next, sizeof(rtEntity));
            }
            if (i + kAhead / 2 < list.count) {
                const rtEntity* next = list.items[i + kAhead / 2];
                if (next->deadReckoning)
                    ahead(next->deadReckoning.get(), sizeof(DeadReckoning));
                if (next->smoothing)
                    ahead(next->smoothing.get(), sizeof(SmoothingCalculator));
                ahead(next->positionTransform.get(), sizeof(osg::PositionAttitudeTransform));
                ahead(next->attitudeTransform.get(), sizeof(osg::PositionAttitudeTransform));
            }
            rtEntity* e = list.items[i];
            lines(e,
                  static_cast<std::size_t>(reinterpret_cast<const char*>(&e->groundAsked + 1) -
                                           reinterpret_cast<const char*>(e)),
                  sum);
            if (e->deadReckoning)
                lines(e->deadReckoning.get(), sizeof(DeadReckoning), sum);
            if (e->smoothing)
                lines(e->smoothing.get(), sizeof(SmoothingCalculator), sum);
            lines(e->positionTransform.get(), sizeof(osg::PositionAttitudeTransform), sum);
            lines(e->attitudeTransform.get(), sizeof(osg::PositionAttitudeTransform), sum);
            e->positionTransform->setPosition(at);
            e->attitudeTransform->setAttitude(turn);
        }
        benchmark::DoNotOptimize(sum);
    }
    reportPerEntity(state);
}
BENCHMARK(BM_EntityTick_Memory)->Arg(100)->Arg(1000)->Arg(10000);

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
