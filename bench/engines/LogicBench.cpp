// The logic engine's hot paths: one engine step over 200 waiting nodes, an entity's list
// of 500 logics of ten running tasks each, an event offered to 100 waiting points, and a
// fact base refreshing one of its facts, each against the plain work it cannot avoid
// (the nodes' own virtual calls, a strcmp over the names). None may touch the heap.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/AllocCounter.h"
#include "dbmodel/PointRep.h"
#include "engines/Ov_Logic.h"
#include "engines/Ov_LogicList.h"
#include "logicdefs/LogkRep.h"
#include "logicdefs/TaskRep.h"
#include "simobjects/RunContext.h"

namespace {

// Each pair of benchmarks builds the same world twice: one drives it through the engine, the other
// goes straight over the world's own vector of nodes or names. The node types override the
// engine's virtual calls with fixed answers, so the load stays the same from pass to pass. The run
// context is shared by the whole process, so every world resets it when built and again when
// destroyed. The engine side makes one call before the allocation count is read, which keeps
// first-use work out of it.
constexpr int kNodes = 200;
constexpr int kPoints = 100;
constexpr int kFacts = 50;

// A task that keeps running and a link whose condition keeps failing.
struct Running : Ov_Task {
    using Ov_Task::Ov_Task;
    // The count starts at 0 and is raised before the test, so the answer is 0; going through the
    // counter keeps the call from being a bare constant.
    int cycle() override { return ++runs > 0 ? 0 : 1; }
    int runs = 0;
};

struct Waiting : Ov_Link {
    using Ov_Link::Ov_Link;
    // The reverse test on a rising count: never below zero, so the condition answers 0 and the
    // link goes on waiting.
    int condition() override { return ++asked < 0 ? 1 : 0; }
    int asked = 0;
};

struct Listening : Ov_Point {
    using Ov_Point::Ov_Point;
    int accepts(Ov_Event*) override { return 0; }
};

struct Logic : Ov_Logic {
    Logic() : Ov_Logic(1) {}
};

// Half the nodes tasks on the Cycle Wait List, half links on the Condition Wait List.
struct CycleWorld {
    CycleWorld()
    {
        resetRunContext();
        logic.definition = &def;
        for (int i = 0; i < kNodes; ++i) {
            Ov_Base* node;
            // Even i makes a task and odd i a link, so 100 of each alternate in the logic's node
            // order with ids 1 to 200.
            if (i % 2 == 0) {
                auto* t = new Running(i + 1);
                t->setRate(1, 0, 1);
                tasks.push_back(t);
                node = t;
                logic.addNode(t);
                // Put on the wait list directly: these nodes have no definition, so they are not
                // activated as those of ListWorld are and take their rate from setRate.
                logic.waitCycle(t);
            } else {
                auto* l = new Waiting(i + 1);
                l->setRate(1, 0, 1);
                links.push_back(l);
                node = l;
                logic.addNode(l);
                logic.waitCondition(l);
            }
            node->logic = &logic;
        }
        runContext().tickCount = 10;
    }
    ~CycleWorld() { resetRunContext(); }
    // Must stay ahead of the logic, which points at it: members are destroyed in reverse order, so
    // the definition goes last.
    LogkRep def{"Bench"};
    Logic logic;
    std::vector<Ov_Task*> tasks;
    std::vector<Ov_Link*> links;
};

void BM_RunCycle(benchmark::State& state)
{
    CycleWorld w;
    int n = 1;
    w.logic.runCycle(n++);
    const auto start = bench::allocCount();
    for (auto _ : state) {
        // The run context's tick and the number passed in advance together: the warm call ran with
        // 10 and 1, the first timed one has 11 and 2.
        ++runContext().tickCount;
        benchmark::DoNotOptimize(w.logic.runCycle(n++));
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_RunCycle);

void BM_RunCycle_Baseline(benchmark::State& state)
{
    CycleWorld w;
    const auto start = bench::allocCount();
    for (auto _ : state) {
        // The same 200 virtual calls as there are nodes, but grouped by kind rather than
        // alternating.
        for (Ov_Task* t : w.tasks)
            benchmark::DoNotOptimize(t->cycle());
        for (Ov_Link* l : w.links)
            benchmark::DoNotOptimize(l->condition());
    }
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_RunCycle_Baseline);

// 500 logics of ten tasks each, activated on their definitions' rates of 1, 3 and 30
// ticks; the monitor is off. The baseline makes the tasks' own virtual calls.
constexpr int kLogics = 500;
constexpr int kTasksPerLogic = 10;

struct ListWorld {
    ListWorld()
    {
        resetRunContext();
        const int periods[] = {1, 3, 30};
        for (int i = 0; i < 3; ++i) {
            rates.push_back(std::make_unique<TaskRep>(0, 0, "Run"));
            rates.back()->rate.rate = static_cast<float>(periods[i]);
            rates.back()->rate.active = 1;
        }
        for (int l = 0; l < kLogics; ++l) {
            auto* logic = new Logic;
            logic->definition = &def;
            for (int t = 0; t < kTasksPerLogic; ++t) {
                auto* task = new Running(t + 1);
                // Tasks 0, 3, 6 and 9 get period 1, tasks 1, 4 and 7 period 3, and tasks 2, 5 and
                // 8 period 30. By those periods 4 + 1 + 0.1, about five of the ten, fall due per
                // tick on average, while the baseline calls all ten.
                task->definition = rates[static_cast<size_t>(t % 3)].get();
                task->logic = logic;
                logic->addNode(task);
                // Activated only after the task has its definition, its logic and its place among
                // the nodes; the definition carries the rate.
                task->activate(nullptr, logic);
                tasks.push_back(task);
            }
            list.logics.add(logic);
        }
        runContext().tickCount = 10;
    }
    ~ListWorld() { resetRunContext(); }
    LogkRep def{"Bench"};
    // Declared before the list, so these definitions outlive the logics and tasks in it that point
    // at them.
    std::vector<std::unique_ptr<TaskRep>> rates;
    Ov_LogicList list;
    std::vector<Ov_Task*> tasks;
};

void BM_LogicListCycle(benchmark::State& state)
{
    ListWorld w;
    int n = 1;
    w.list.cycle(n++);
    const auto start = bench::allocCount();
    for (auto _ : state) {
        ++runContext().tickCount;
        benchmark::DoNotOptimize(w.list.cycle(n++));
    }
    bench::reportAllocs(state, start);
    // Counts all 5,000 tasks, due or not, so the item rate compares directly with the baseline's.
    state.SetItemsProcessed(state.iterations() * kLogics * kTasksPerLogic);
}
BENCHMARK(BM_LogicListCycle);

void BM_LogicListCycle_Baseline(benchmark::State& state)
{
    ListWorld w;
    const auto start = bench::allocCount();
    for (auto _ : state)
        for (Ov_Task* t : w.tasks)
            benchmark::DoNotOptimize(t->cycle());
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kLogics * kTasksPerLogic);
}
BENCHMARK(BM_LogicListCycle_Baseline);

// 100 entry points waiting for events, on lists of four names, one in ten on "*"; none
// takes the event, so every offer walks them all.
struct DispatchWorld {
    DispatchWorld()
    {
        resetRunContext();
        logic.definition = &def;
        for (int i = 0; i < kPoints; ++i) {
            auto rep = std::make_unique<PointRep>(0, 0, 2, &owner);
            // Points 0, 10, 20 and so on get "*", ten in all; point 7 gets "Ev7,Alarm,Stop,Go".
            // The offered name "Go" stands last, so a search from the front passes three other
            // names first. The temporary string lives until snprintf has copied it.
            std::snprintf(rep->trigger.name, sizeof rep->trigger.name, "%s",
                          i % 10 == 0 ? "*" : ("Ev" + std::to_string(i) + ",Alarm,Stop,Go").c_str());
            auto* p = new Listening(2, i + 1, 5, 1);
            p->definition = rep.get();
            p->logic = &logic;
            logic.addNode(p);
            logic.waitEvent(p);
            // Cleared after waitEvent, so the stamp is 0 whatever that call left in it.
            p->stamp = 0;
            // Taken before the move below, which empties rep. The pointer stays valid because
            // moving a unique_ptr does not move the PointRep it owns.
            names.push_back(rep->trigger.name);
            reps.push_back(std::move(rep));
        }
        event = new Ov_Event("Go", 0, nullptr, nullptr);
    }
    ~DispatchWorld()
    {
        // The event is held by a raw pointer, so it is let go by hand, while the logic and the
        // definitions still exist.
        event->release();
        resetRunContext();
    }
    LogkRep def{"Bench"};
    // Every PointRep is given this object's address, so it is declared ahead of them and destroyed
    // after them.
    TaskRep owner{0, 0, "Owner"};
    Logic logic;
    std::vector<std::unique_ptr<PointRep>> reps;
    std::vector<const char*> names;
    Ov_Event* event;
};

void BM_DispatchEvent(benchmark::State& state)
{
    DispatchWorld w;
    w.logic.dispatchEvent(w.event, 3, nullptr);
    const auto start = bench::allocCount();
    for (auto _ : state)
        w.logic.dispatchEvent(w.event, 3, nullptr);
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_DispatchEvent);

void BM_DispatchEvent_Baseline(benchmark::State& state)
{
    DispatchWorld w;
    const auto start = bench::allocCount();
    // One strcmp per point against the whole list text; "Ev7,Alarm,Stop,Go" and "*" both differ
    // from "Go" at the first character, so each comparison ends there.
    for (auto _ : state)
        for (const char* name : w.names)
            benchmark::DoNotOptimize(std::strcmp(name, w.event->name));
    bench::reportAllocs(state, start);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_DispatchEvent_Baseline);

// 50 stored facts; the one in the middle is asserted again and again.
struct FactWorld {
    FactWorld()
    {
        resetRunContext();
        for (int i = 0; i < kFacts; ++i) {
            names.push_back("Fact" + std::to_string(i));
            base.assertFact(new Ov_Fact(names.back().c_str(), 0, nullptr));
        }
    }
    ~FactWorld() { resetRunContext(); }
    Ov_FactBase base;
    std::vector<std::string> names;
};

void BM_AssertFact(benchmark::State& state)
{
    FactWorld w;
    // "Fact25", the 26th of the 50 names put in.
    const char* wanted = w.names[kFacts / 2].c_str();
    w.base.assertFact(new Ov_Fact(wanted, 0, nullptr));
    const auto start = bench::allocCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(w.base.assertFact(new Ov_Fact(wanted, 0, nullptr)));
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_AssertFact);

void BM_AssertFact_Baseline(benchmark::State& state)
{
    FactWorld w;
    const char* wanted = w.names[kFacts / 2].c_str();
    const auto start = bench::allocCount();
    for (auto _ : state) {
        int at = -1;
        // Stops at the first match: 26 comparisons for "Fact25". The names share the prefix
        // "Fact", so each has to read at least five characters to find a difference.
        for (int i = 0; i < kFacts && at < 0; ++i)
            if (std::strcmp(w.names[i].c_str(), wanted) == 0)
                at = i;
        benchmark::DoNotOptimize(at);
    }
    bench::reportAllocs(state, start);
}
BENCHMARK(BM_AssertFact_Baseline);

}  // namespace
