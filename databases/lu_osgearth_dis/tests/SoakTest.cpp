// A long stepped run of the demo scenario with its DIS link while entities are made
// and removed every few ticks: every removed entity is deleted in the end, and the
// run-time objects come back to the count they started from (the sanitizer build adds
// that nothing leaks).
#include <cstdio>
#include <string>
#include <vector>

#include "EntityChurn.h"
#include "RuntimeFixture.h"
#include "simobjects/BasicDyn.h"
#include "net/NetNamespace.h"
#include "simobjects/LiveObjects.h"
#include "simobjects/Ov_Scenario.h"

namespace {

TEST_F(RuntimeTest, TenThousandTicksOfMadeAndRemovedEntitiesComeBackToTheStart)
{
    const std::string err = NetNamespace::enterPrivate();
    ASSERT_TRUE(err.empty()) << "no private network namespace: " << err;
    Ov_RTC& r = running();
    Ov_Scenario* scn = r.currentScenario;
    ASSERT_NE(scn, nullptr);
    const int entitiesAtStart = scn->entities.count();
    const long objectsAtStart = liveObjects();
    const int deletedAtStart = r.deletedEntities;

    EntityChurn churn(3, 8);
    for (long tick = 0; tick < 10000; ++tick) {
        churn.onTick(scn, tick);
        ASSERT_EQ(r.step(kDt), Ov_RTC::kRunning) << "tick " << tick;
    }
    EXPECT_EQ(churn.failed(), 0);
    EXPECT_EQ(churn.made(), 10000 / 3 + 1);
    EXPECT_EQ(scn->entities.count(), entitiesAtStart + churn.live());

    // The last ones go too; the deferred deletions are served every eleventh cycle
    // and wait ten of those.
    churn.removeAll(scn);
    for (int tick = 0; tick < 11 * 12; ++tick)
        r.step(kDt);
    EXPECT_EQ(scn->entities.count(), entitiesAtStart);
    EXPECT_EQ(scn->entities.deferred.count, 0);
    EXPECT_EQ(r.deletedEntities - deletedAtStart, churn.made());
    EXPECT_EQ(liveObjects(), objectsAtStart);
}

// Every listed entity's state after a tick, to the bit: id, name, position, motion and
// its pool record; with `models`, also what each of its models' ticks keep (the models
// passed over take their ticks back to be read).
std::vector<std::string> entityStates(Ov_Scenario* scn, bool models)
{
    std::vector<std::string> out;
    for (int i = 0; i < scn->entities.count(); ++i) {
        Ov_Entity* e = scn->entities.at(i);
        char line[256];
        BasicDyn* d = e->getDyn();
        std::snprintf(line, sizeof line, "%d %s %a %a %a %a %a ", e->id, e->name(), e->position.x, e->position.y,
                      e->position.z, d ? d->getSpeed() : 0.0, d ? d->getHeading() : 0.0);
        std::string state = line;
        if (e->poolRecord)
            for (int b = 0; b < EntPlacement::kSize; ++b) {
                std::snprintf(line, sizeof line, "%02x", e->poolRecord->data()[b]);
                state += line;
            }
        for (int k = 0; models && k < e->models.models.count; ++k) {
            Ov_Model* m = e->models.models.items[k];
            m->wakeTicks();
            std::snprintf(line, sizeof line, " m%d:%d,%d,%d,%d,%d", k, m->lastCycle, m->ended, m->traceCountdown,
                          m->firstCycle, m->cycleList.size());
            state += line;
        }
        out.push_back(state);
    }
    return out;
}

// Two ways of running the same entities, told apart by one switch of the run context.
struct SameRun {
    const char* name;
    void (*choose)(RunContext& rc, bool second);
    bool (*chosenHolds)(Ov_Scenario* scn, bool second);
};

const SameRun kSameRuns[] = {
    {"the scenario arena and the heap", [](RunContext& rc, bool arena) { rc.scenarioArenas = arena; },
     [](Ov_Scenario* scn, bool arena) { return (scn->arena.liveBlocks() > 0) == arena; }},
    {"idle models passed over and every model ticked",
     [](RunContext& rc, bool passing) { rc.passIdleModels = passing; }, [](Ov_Scenario*, bool) { return true; }},
};

TEST_F(RuntimeTest, TheTwoWaysOfRunningRunTheSameEntitiesTickByTick)
{
    const std::string err = NetNamespace::enterPrivate();
    ASSERT_TRUE(err.empty()) << "no private network namespace: " << err;
    // The demo's plans, entities made and removed, and a snapshot taken at 10 s and
    // restored at 16 s; the same run both ways. The models' own words are read every
    // eighth tick: reading wakes the models passed over.
    for (const SameRun& way : kSameRuns) {
        SCOPED_TRACE(way.name);
        std::vector<std::vector<std::string>> runs[2];
        for (int second = 0; second < 2; ++second) {
            resetRunContext();
            way.choose(runContext(), second == 1);
            Ov_RTC& r = running();
            r.deleteSnapshots();
            Ov_Scenario* scn = r.currentScenario;
            ASSERT_NE(scn, nullptr);
            EXPECT_TRUE(way.chosenHolds(scn, second == 1));
            EntityChurn churn(4, 6);
            for (long tick = 0; tick < 720; ++tick) {
                churn.onTick(scn, tick);
                if (tick == 300) {
                    ASSERT_EQ(r.snapshotNow(), 1);
                }
                if (tick == 480) {
                    ASSERT_EQ(r.restoreById(10), 1);
                }
                ASSERT_EQ(r.step(kDt), Ov_RTC::kRunning) << "tick " << tick;
                runs[second].push_back(entityStates(scn, tick % 8 == 7));
            }
            r.deleteSnapshots();
            rtc.reset();
            ShmManager::releaseAll();
        }
        ASSERT_EQ(runs[0].size(), runs[1].size());
        for (size_t t = 0; t < runs[0].size(); ++t)
            ASSERT_EQ(runs[1][t], runs[0][t]) << "tick " << t;
    }
}

}  // namespace
