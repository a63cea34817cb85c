// One tick of 500 entities moved by a motion model and exported into their pool
// slots, against the bare kinematics plus a copy of the same fields into 92-byte
// records. The tick must not touch the heap.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchMotionHost.h"
#include "common/AllocCounter.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/ModelRep.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_ModelMgr.h"
#include "simobjects/Export.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/MotionHost.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"
#include "simobjects/WingDyn.h"

namespace {

// Compares three ways to move a fleet and write its positions out. One calls a motion model and an
// exporter directly for each host, one does bare arithmetic on plain structs, and one lets each
// entity's model manager run the same two classes as components. In the first and last the
// simulation clock in the run context is advanced before the entities are visited. Set-up ends
// before the allocation count is taken, so only the ticks are measured.
constexpr int kEntities = 500;
constexpr double kDt = 1.0 / 30;

double slopedGround(const WCoord& at) { return 0.001 * at.x; }

struct BenchHost : BenchMotionHost {
    BenchHost() : BenchMotionHost(slopedGround) {}
};

// Models and exporters hold plain pointers to their hosts. Members are destroyed in reverse order,
// so both go before the hosts.
struct Fleet {
    std::vector<std::unique_ptr<BenchHost>> hosts;
    std::vector<std::unique_ptr<LinearDyn>> dyns;
    std::vector<std::unique_ptr<Export>> exports;
};

template <class Model>
Fleet makeFleet()
{
    resetRunContext();
    Fleet f;
    for (int i = 0; i < kEntities; ++i) {
        auto h = std::make_unique<BenchHost>();
        h->image.setSpeed(60);
        h->image.setHeading(static_cast<float>(0.01 * i));
        h->image.setZ(1000);
        auto d = std::make_unique<Model>(h.get());
        d->reset();
        d->resetSpeed(60);
        // The commanded heading lies 1.0 beyond the one in the image, and the commanded altitude
        // is 1500 against 1000, so the models start with a turn and a climb to make.
        d->setHeading(0.01 * i + 1.0);
        d->setAltitude(1500);
        d->computeVelocityFlag = 1;
        h->motion = d.get();
        auto e = std::make_unique<Export>(h.get());
        e->autoDelete = 0;
        f.hosts.push_back(std::move(h));
        f.dyns.push_back(std::move(d));
        f.exports.push_back(std::move(e));
    }
    return f;
}

template <class Model>
void motionTick(benchmark::State& state)
{
    Fleet f = makeFleet<Model>();
    std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        runContext().simTime += kDt;
        for (int i = 0; i < kEntities; ++i) {
            // The model runs before the exporter, so the exporter sees the position of this tick.
            // Both lastRun stamps follow, so each cycle still finds the time of its previous run
            // there.
            f.dyns[i]->cycle();
            f.exports[i]->cycle();
            f.dyns[i]->lastRun = f.exports[i]->lastRun = runContext().simTime;
        }
        benchmark::ClobberMemory();
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kEntities);
}

struct Bare {
    double x, y, z;
    float heading, pitch, roll, speed;
};

void bareTick(benchmark::State& state)
{
    std::vector<Bare> bodies(kEntities);
    std::vector<EntPlacement> records(kEntities);
    for (int i = 0; i < kEntities; ++i)
        bodies[i] = Bare{0, 0, 1000, static_cast<float>(0.01 * i), 0, 0, 60};
    std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        for (int i = 0; i < kEntities; ++i) {
            Bare& b = bodies[i];
            // Heading 0 points along +y and grows towards +x. At heading 0 and speed 60 a tick
            // adds 60 / 30 = 2 to y and nothing to x.
            b.x += std::sin(b.heading) * b.speed * kDt;
            b.y += std::cos(b.heading) * b.speed * kDt;
            uint8_t* r = records[i].data();
            // The record keeps z in four bytes but x and y in eight, so z has to be narrowed
            // first; copying four bytes of the double would give a wrong value.
            float z = static_cast<float>(b.z);
            // memcpy places each field at its byte offset without asking for any alignment of the
            // record.
            std::memcpy(r + EntPlacement::kX, &b.x, 8);
            std::memcpy(r + EntPlacement::kY, &b.y, 8);
            std::memcpy(r + EntPlacement::kZ, &z, 4);
            std::memcpy(r + EntPlacement::kSpeed, &b.speed, 4);
            std::memcpy(r + EntPlacement::kHeading, &b.heading, 4);
            std::memcpy(r + EntPlacement::kPitch, &b.pitch, 4);
            std::memcpy(r + EntPlacement::kRoll, &b.roll, 4);
        }
        benchmark::ClobberMemory();
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kEntities);
}

// The same tick as the runtime makes it: each entity's models run its motion model
// and exporter as components, over the entity's own position and slot.
const ClassEntry kParts[] = {{1, 63, "LinearDyn"}, {1, 66, "WingDyn"}, {1, 77, "Export"}, {0, 0, ""}};
const ClassEntry kModels[] = {{1, 7, "Mdl"}, {0, 0, ""}};

struct MotionModel : Ov_Model {
    explicit MotionModel(int code) : Ov_Model(code) {}
    const ClassEntry* componentClasses() override { return kParts; }
    // The codes must agree with those in kParts; a code that is none of the three gives null.
    Ov_Component* newComponent(int code) override
    {
        if (code == 63)
            return new LinearDyn(code);
        if (code == 66)
            return new WingDyn(code);
        return code == 77 ? new Export(code) : nullptr;
    }
};

Ov_Model* newMotionModel(int code) { return new MotionModel(code); }

struct BenchEntity : Ov_Entity {
    using Ov_Entity::Ov_Entity;
    // Answers the motion model that managedTick stores here. The pointer does not own it and is
    // null until then.
    BasicDyn* getDyn() override { return dyn; }
    BasicDyn* dyn = nullptr;
};

template <class Model>
void managedTick(benchmark::State& state, const char* modelName)
{
    resetRunContext();
    // Table and factory must be in place before the first create below, which needs them to turn
    // the names into objects.
    runContext().modelClasses = kModels;
    runContext().newModel = newMotionModel;
    ModelList defs;
    auto* def = new ModelRep("Mdl");
    // The motion model's record comes before the exporter's, the same order in which the
    // components are created for each entity.
    for (const char* name : {modelName, "Export"}) {
        auto* c = new CompRep(0, 0, name);
        c->Root::setName(name);
        c->rate = 1;
        c->componentFlag = 0;
        c->randomPhase = 0;
        def->addRecord(c);
    }
    defs.add(def);
    // Both vectors get their full size here and never grow, since the views point into slots and
    // the entities into views. Declared before entities, they also outlive them.
    std::vector<EntPlacement> slots(kEntities);
    std::vector<EntRecordView> views(kEntities);
    std::vector<std::unique_ptr<BenchEntity>> entities;
    for (int i = 0; i < kEntities; ++i) {
        auto e = std::make_unique<BenchEntity>(i + 1);
        views[i].bindTo(slots[i].data());
        e->poolRecord = &views[i];
        e->recordImage.setSpeed(60);
        e->recordImage.setHeading(static_cast<float>(0.01 * i));
        e->recordImage.setZ(1000);
        Ov_ModelMgr& m = e->models;
        // The cast is unchecked, so modelName has to name a motion model; \"Export\" would make it
        // invalid.
        auto* dyn = static_cast<BasicDyn*>(m.create("Mdl", modelName, 18, &defs, nullptr, e.get()));
        m.create("Mdl", "Export", 18, &defs, nullptr, e.get());
        // Set before activation, so getDyn already answers the model while the components are
        // being activated.
        e->dyn = dyn;
        m.activateAll(nullptr, nullptr);
        dyn->setHeading(0.01 * i + 1.0);
        dyn->setAltitude(1500);
        dyn->computeVelocityFlag = 1;
        entities.push_back(std::move(e));
    }
    std::uint64_t start = bench::allocCount();
    for (auto _ : state) {
        // Two clocks move together: the managers are handed the tick count, while simTime carries
        // the seconds.
        ++runContext().tickCount;
        runContext().simTime += kDt;
        for (auto& e : entities)
            e->models.cycle(runContext().tickCount);
        benchmark::ClobberMemory();
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kEntities);
    // The entities are destroyed by hand so that they are gone before the run context is reset.
    entities.clear();
    resetRunContext();
}

void BM_LinearDynTick(benchmark::State& state) { motionTick<LinearDyn>(state); }
void BM_LinearDynTick_Baseline(benchmark::State& state) { bareTick(state); }
void BM_WingDynTick(benchmark::State& state) { motionTick<WingDyn>(state); }
void BM_WingDynTick_Baseline(benchmark::State& state) { bareTick(state); }
// The string picks the class, by way of kParts and newComponent, so it must match a name in that
// table exactly.
void BM_LinearDynModelTick(benchmark::State& state) { managedTick<LinearDyn>(state, "LinearDyn"); }
void BM_LinearDynModelTick_Baseline(benchmark::State& state) { bareTick(state); }
void BM_WingDynModelTick(benchmark::State& state) { managedTick<WingDyn>(state, "WingDyn"); }
void BM_WingDynModelTick_Baseline(benchmark::State& state) { bareTick(state); }
BENCHMARK(BM_LinearDynModelTick);
BENCHMARK(BM_LinearDynModelTick_Baseline);
BENCHMARK(BM_WingDynModelTick);
BENCHMARK(BM_WingDynModelTick_Baseline);
BENCHMARK(BM_LinearDynTick);
BENCHMARK(BM_LinearDynTick_Baseline);
BENCHMARK(BM_WingDynTick);
BENCHMARK(BM_WingDynTick_Baseline);

}  // namespace
