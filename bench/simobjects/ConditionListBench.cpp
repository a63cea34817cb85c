// An entity's condition wait list on every tick: 500 entities with 100 waiting points
// each whose condition stays false, served by the entities, against a loop making the
// same virtual condition calls over the same points. Neither may touch the heap.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/AllocCounter.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"

namespace {

constexpr int kEntities = 500;
constexpr int kPoints = 100;

struct Waiting : Ov_Point {
    Waiting(int id) : Ov_Point(2, id, 15, 1) {}
    int accepts(Ov_Event*) override { return 1; }
    int testCondition() override
    {
        ++tested;
        return 0;
    }
    int tested = 0;
};

struct World {
    World()
    {
        resetRunContext();
        for (int e = 0; e < kEntities; ++e) {
            auto ent = std::make_unique<Ov_Entity>(e + 1, kEntityType);
            for (int p = 0; p < kPoints; ++p) {
                auto* point = new Waiting(p + 1);
                point->setRate(0, 0, 1);
                ent->points.add(point);
                ent->waitCondition(point);
                all.push_back(point);
            }
            entities.push_back(std::move(ent));
        }
        runContext().tickCount = 10;
    }
    ~World() { resetRunContext(); }
    std::vector<std::unique_ptr<Ov_Entity>> entities;
    std::vector<Ov_Point*> all;
};

void BM_ConditionList(benchmark::State& state)
{
    World w;
    for (auto& e : w.entities)
        e->serveConditionList();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        ++runContext().tickCount;
        for (auto& e : w.entities)
            e->serveConditionList();
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kEntities * kPoints);
}
BENCHMARK(BM_ConditionList);

void BM_ConditionList_Baseline(benchmark::State& state)
{
    World w;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        for (Ov_Point* p : w.all)
            benchmark::DoNotOptimize(p->testCondition());
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kEntities * kPoints);
}
BENCHMARK(BM_ConditionList_Baseline);

}  // namespace
