// The models' share of a tick: 500 entities with three components each (periods 1, 1
// and 30) run through their model managers, against a loop making the same virtual
// cycle calls directly. Neither may touch the heap per tick.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/AllocCounter.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/CompRep.h"
#include "simobjects/Ov_ModelMgr.h"
#include "simobjects/RunContext.h"

namespace {

// Builds one model definition with three component records and creates it in each of 500 managers,
// then times the managers' cycle calls. The class tables and factories placed in the run context
// let a manager turn the names into objects, so they must be set before the first create. The
// baseline builds the same world but walks a flat list of the components and decides itself which
// are due.
constexpr int kEntities = 500;

// The counter gives cycle a small side effect, so what is timed is the dispatch and not the
// component's own work.
struct Work : Ov_Component {
    explicit Work(int code) : Ov_Component(code) {}
    int cycle() override
    {
        ++ran;
        return 0;
    }
    void onReset() override {}
    int handleEvent(int, Ov_Event*) override { return 0; }
    int ran = 0;
};

const ClassEntry kParts[] = {{1, 1, "A"}, {1, 2, "B"}, {1, 3, "C"}, {0, 0, ""}};
const ClassEntry kModels[] = {{1, 7, "Mdl"}, {0, 0, ""}};

struct BenchModel : Ov_Model {
    explicit BenchModel(int code) : Ov_Model(code) {}
    const ClassEntry* componentClasses() override { return kParts; }
    Ov_Component* newComponent(int code) override { return new Work(code); }
};

Ov_Model* newBenchModel(int code) { return new BenchModel(code); }

struct World {
    World()
    {
        resetRunContext();
        // The table and the factory belong together: newBenchModel builds the models that kModels
        // names, and BenchModel in turn supplies kParts.
        runContext().modelClasses = kModels;
        runContext().newModel = newBenchModel;
        auto* def = new ModelRep("Mdl");
        const float periods[] = {1, 1, 30};
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            auto* c = new CompRep(0, 0, names[i]);
            c->Root::setName(names[i]);
            // The managers are all given this one definition list, so a period set here holds for
            // all 500 entities.
            c->rate = periods[i];
            c->componentFlag = 0;
            c->randomPhase = 0;
            def->addRecord(c);
        }
        defs.add(def);
        for (auto& m : mgrs) {
            // The manager answers the first component, whose model pointer leads to the model made
            // for it; the other two are added straight to that model's list.
            Ov_Base* first = m.create("Mdl", "A", 18, &defs, nullptr, nullptr);
            Ov_Model* model = first->model;
            model->components.create(model, "B", 18);
            model->components.create(model, "C", 18);
            m.activateAll(nullptr, nullptr);
            for (int i = 0; i < model->components.all.count; ++i)
                comps.push_back(model->components.all.items[i]);
        }
    }
    ~World() { resetRunContext(); }
    ModelList defs;
    // Entities hold their model manager by value: one array of managers, as the
    // entities' own storage would give them.
    std::vector<Ov_ModelMgr> mgrs = std::vector<Ov_ModelMgr>(kEntities);
    std::vector<Ov_Component*> comps;
};

void BM_ModelMgrCycle(benchmark::State& state)
{
    World w;
    int tick = 0;
    // Three passes run before the allocation count is taken, so what the first cycles allocate is
    // not reported.
    for (int warm = 0; warm < 3; ++warm)
        for (auto& m : w.mgrs)
            m.cycle(++tick);
    const auto start = bench::allocCount();
    for (auto _ : state) {
        ++tick;
        for (auto& m : w.mgrs)
            m.cycle(tick);
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_ModelMgrCycle);

void BM_ModelMgrCycle_Baseline(benchmark::State& state)
{
    World w;
    const auto start = bench::allocCount();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (size_t i = 0; i < w.comps.size(); ++i) {
            Ov_Component* c = w.comps[i];
            // comps holds three components per entity in the order of creation, so index % 3 == 2
            // picks the one with period 30. Most ticks make 1000 calls; tick 30 makes all 1500.
            if (i % 3 != 2 || tick % 30 == 0)
                benchmark::DoNotOptimize(c->cycle());
        }
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_ModelMgrCycle_Baseline);

}  // namespace
