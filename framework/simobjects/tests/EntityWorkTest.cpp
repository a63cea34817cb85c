#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EntityDoubles.h"
#include "ModelDoubles.h"
#include "PointDoubles.h"
#include "dbmodel/ModelList.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "simobjects/EngineList.h"
#include "simobjects/Ov_Plan.h"
#include "simobjects/Ov_EntityList.h"
#include "simobjects/SnapshotStream.h"

// An idle entity is passed by with a stamp; whatever gives it work must make its next
// cycles run that work again, however the work arrived.

namespace {

// An entity class that keeps the base's empty user cycle, so that it can go idle; its
// points collection holds one point for relinked wait lists.
struct PlainEntity : Ov_Entity {
    using Ov_Entity::Ov_Entity;
    Ov_Base* pointById(int wanted) override { return wanted == point.id ? &point : nullptr; }
    Ent_PntDef point{kTypeEntryPoint, 77, 0, 0};
};

struct CountingList : PlainEngineList {
    explicit CountingList(int kind_) : kind(kind_) {}
    int cycle(int) override { return ++cycles(kind), 0; }
    static int& cycles(int kind)
    {
        static int logics = 0, knowledge = 0;
        return kind == 1 ? logics : knowledge;
    }
    int kind;
};

struct WorkFixture : ::testing::Test {
    void SetUp() override
    {
        installEngineLists([](int kind) -> EngineList* { return new CountingList(kind); });
        CountingList::cycles(1) = CountingList::cycles(28) = 0;
        runContext().modelClasses = kTestModels;
        runContext().newModel = newTestModel;
        truck.plan = new PlanDef;
        truck.plan->addPoint(new PlanPoint("P"));  // no routine class: passed over, then the plan ends
        auto* def = new ModelRep("Dynamic_Mdl");
        def->addRecord(compDef("Fast", 1));
        defs.add(def);
        e = new PlainEntity(50);
        e->scenario = &w.scenario;
        list.add(e);
        // Into the middle of a second, past the first cycles that find the lists empty.
        runContext().simTime = 1.4;
        tick(3);
        ASSERT_EQ(e->work, 0u) << "an entity without work goes idle";
    }
    void TearDown() override
    {
        list.release();
        installEngineLists(nullptr);
    }
    void tick(int n)
    {
        for (int i = 0; i < n; ++i) {
            ++runContext().tickCount;
            runContext().simTime += 1.0 / 30;
            list.cycle(static_cast<int>(runContext().simTime));
        }
    }
    World w;
    ModelList defs;
    Ov_EntityList list;
    PlainEntity* e = nullptr;
    MadeEngine logic{1, "Patrol"}, knowledge{28, "Rules"};
    ScriptedComponent* component = nullptr;
    RootNodeDouble* root = nullptr;
    EntRep truck{nullptr, 14, "Truck1"};
};

using EntityWork = WorkFixture;

TEST_F(EntityWork, AnIdleEntityIsOnlyStampedUntilTheSecondChanges)
{
    const int second = e->lastCycleSecond;
    tick(2);
    EXPECT_DOUBLE_EQ(e->lastCycleTime, runContext().simTime);
    EXPECT_EQ(e->lastCycleSecond, second);
    tick(30);
    EXPECT_EQ(e->lastCycleSecond, second + 1) << "the once-a-second pass still runs";
    EXPECT_EQ(e->work, 0u);
}

// Each row gives the idle entity one kind of work in the middle of a second and tells
// whether the next cycles ran it.
struct WorkCase {
    const char* kind;
    void (*give)(WorkFixture&);
    bool (*ran)(WorkFixture&);
    int ticks;
};

const WorkCase kWorkCases[] = {
    {"Fact", [](WorkFixture& f) { f.e->facts.touchFact("Alarm", 1, nullptr); },
     [](WorkFixture& f) { return f.e->facts.count() == 0; }, 90},
    {"ConditionWait",
     [](WorkFixture& f) {
         f.e->point.setRate(0, 0, 1);  // tested every cycle; its condition stays false
         f.e->waitCondition(&f.e->point);
     },
     [](WorkFixture& f) { return f.e->point.runs > 1; }, 2},
    {"CycleWait", [](WorkFixture& f) { f.e->waitCycle(&f.e->point); },
     [](WorkFixture& f) { return f.e->cycleWait.count == 0; }, 2},
    {"Logic", [](WorkFixture& f) { f.e->logics.add(&f.logic); },
     [](WorkFixture&) { return CountingList::cycles(1) > 0; }, 2},
    {"KnowledgeBase", [](WorkFixture& f) { f.e->knowledgeBases.add(&f.knowledge); },
     [](WorkFixture&) { return CountingList::cycles(28) > 0; }, 2},
    {"Model",
     [](WorkFixture& f) {
         f.component = static_cast<ScriptedComponent*>(
             f.e->models.create("Dynamic_Mdl", "Fast", 18, &f.defs, &f.w.scenario, f.e));
         f.e->models.activateAll(nullptr, f.e);
     },
     [](WorkFixture& f) { return f.component && f.component->ran > 0; }, 2},
    {"BehaviourTree",
     [](WorkFixture& f) {
         f.root = new RootNodeDouble;
         f.e->behaviorTree.addRoot(f.root);
     },
     [](WorkFixture& f) { return f.root->ticks > 0; }, 2},
    {"Behaviour", [](WorkFixture& f) { f.e->behaviors.add(new Ov_Behavior(15, 3)); },
     [](WorkFixture& f) { return (f.e->work & kWorkBehaviors) != 0; }, 2},
    {"Plan",
     [](WorkFixture& f) {
         f.e->definition = &f.truck;
         f.e->attachPlan();
         ASSERT_NE(f.e->plan, nullptr);
     },
     [](WorkFixture& f) { return f.e->plan == nullptr; }, 3},
    {"End", [](WorkFixture& f) { f.e->ended = 1; }, [](WorkFixture& f) { return f.list.count() == 0; }, 1},
    {"SnapshotLoadAndRelink",
     [](WorkFixture& f) {
         SnapshotStream s;
         f.e->waitCycle(&f.e->point);
         f.e->save(s);
         f.e->cycleWait.removeAll();
         f.tick(1);
         ASSERT_EQ(f.e->work, 0u);
         f.e->load(s);
         f.e->relink();
         ASSERT_EQ(f.e->cycleWait.count, 1);
     },
     [](WorkFixture& f) { return f.e->cycleWait.count == 0; }, 2},
};

void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.kind; }

struct WorkKinds : WorkFixture, ::testing::WithParamInterface<WorkCase> {};

TEST_P(WorkKinds, WorkJustGivenToAnIdleEntityRuns)
{
    const WorkCase& c = GetParam();
    c.give(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(list.count() == 0 || e->workWordHolds());
    tick(c.ticks);
    EXPECT_TRUE(c.ran(*this));
    EXPECT_TRUE(list.count() == 0 || e->workWordHolds());
}

INSTANTIATE_TEST_SUITE_P(EntityWork, WorkKinds, ::testing::ValuesIn(kWorkCases),
                         [](const ::testing::TestParamInfo<WorkCase>& i) { return std::string(i.param.kind); });

TEST_F(EntityWork, ABitOfWorkGoneIsLoweredByTheNextCycle)
{
    e->waitCycle(&e->point);
    tick(1);
    EXPECT_EQ(e->cycleWait.count, 0) << "served and dropped";
    tick(1);
    EXPECT_EQ(e->work, 0u) << "the entity is idle again";
}

// The behaviours' bit is kept true where the list changes, not by the cycle (which
// reads the count only while the GUI watches the entity): set while there are
// behaviours, gone once they are, and not set by an activation without any.
TEST_F(EntityWork, TheBehavioursBitFollowsTheListWatchedOrNot)
{
    e->behaviors.add(new Ov_Behavior(15, 3));
    tick(2);
    EXPECT_NE(e->work & kWorkBehaviors, 0u);
    e->enginesClear();
    tick(1);
    EXPECT_EQ(e->work, 0u) << "idle again without behaviours";
    e->activate(nullptr, nullptr, 0);
    tick(3);
    EXPECT_EQ(e->work, 0u) << "an activation leaves no behaviours' bit behind";
}

}  // namespace
