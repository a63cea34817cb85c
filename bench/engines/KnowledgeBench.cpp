// The knowledge engine's step in every entity's cycle: 500 entities, each with one
// knowledge base of two running contexts at rate 1 and an empty behaviour-tree holder,
// through the knowledge list's cycle and the holder's tick; against the same number of
// the generated code's own virtual calls. None may touch the heap.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/AllocCounter.h"
#include "engines/Ov_Knowledge.h"
#include "engines/Ov_KnowledgeList.h"
#include "logicdefs/CntxtRep.h"
#include "logicdefs/KnowRep.h"
#include "simobjects/Ov_BehaviorTree.h"
#include "simobjects/RunContext.h"

namespace {

constexpr int kEntities = 500;
constexpr int kContexts = 2;

struct Running : Ov_Context {
    using Ov_Context::Ov_Context;
    int userCycle() override { return ++runs > 0 ? 0 : 1; }
    int runs = 0;
};

struct Rules : Ov_Knowledge {
    Rules() : Ov_Knowledge(1) {}
    int userCycle() override { return ++runs > 0 ? 0 : 1; }
    int runs = 0;
};

// What one entity holds of the engines.
struct EntityEngines {
    Ov_KnowledgeList knowledge;
    Ov_BehaviorTree tree;
};

struct KnowledgeWorld {
    KnowledgeWorld()
    {
        resetRunContext();
        for (const char* name : {"Scan", "Track"}) {
            auto* c = static_cast<CntxtRep*>(def.newItem(29, 0, 0, name));
            c->rate.rate = 1.0f;
            defs.push_back(c);
        }
        for (int e = 0; e < kEntities; ++e) {
            auto engines = std::make_unique<EntityEngines>();
            auto* k = new Rules;
            k->definition = &def;
            k->disabled = 0;
            bases.push_back(k);
            for (int i = 0; i < kContexts; ++i) {
                auto* c = new Running(i + 10);
                c->definition = defs[static_cast<size_t>(i)];
                c->knowledge = k;
                k->contexts.add(c);
                c->activate(nullptr, k);
                contexts.push_back(c);
            }
            engines->knowledge.bases.add(k);
            entities.push_back(std::move(engines));
        }
        runContext().tickCount = 10;
    }
    ~KnowledgeWorld() { resetRunContext(); }
    KnowRep def{"Rules"};
    std::vector<CntxtRep*> defs;  // owned by the definition
    std::vector<std::unique_ptr<EntityEngines>> entities;
    std::vector<Ov_Knowledge*> bases;
    std::vector<Ov_Context*> contexts;
};

void BM_KnowledgeCycle(benchmark::State& state)
{
    KnowledgeWorld w;
    int n = 1;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        ++runContext().tickCount;
        for (auto& e : w.entities) {
            benchmark::DoNotOptimize(e->knowledge.cycle(n));
            benchmark::DoNotOptimize(e->tree.tick(n));
        }
        ++n;
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_KnowledgeCycle);

void BM_KnowledgeCycle_Baseline(benchmark::State& state)
{
    KnowledgeWorld w;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        for (Ov_Knowledge* k : w.bases)
            benchmark::DoNotOptimize(k->userCycle());
        for (Ov_Context* c : w.contexts)
            benchmark::DoNotOptimize(c->userCycle());
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_KnowledgeCycle_Baseline);

}  // namespace
