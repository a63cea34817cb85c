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
// its pool record.
std::vector<std::string> entityStates(Ov_Scenario* scn)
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
        out.push_back(state);
    }
    return out;
}

TEST_F(RuntimeTest, TheScenarioArenaAndTheHeapRunTheSameEntitiesTickByTick)
{
    const std::string err = NetNamespace::enterPrivate();
    ASSERT_TRUE(err.empty()) << "no private network namespace: " << err;
    // The demo's plans, entities made and removed, and a snapshot taken at 10 s and
    // restored at 16 s; the same run with the scenario's objects in its arena and on the
    // heap.
    std::vector<std::vector<std::string>> runs[2];
    for (int arena = 0; arena < 2; ++arena) {
        resetRunContext();
        runContext().scenarioArenas = arena == 1;
        Ov_RTC& r = running();
        r.deleteSnapshots();
        Ov_Scenario* scn = r.currentScenario;
        ASSERT_NE(scn, nullptr);
        EXPECT_EQ(scn->arena.liveBlocks() > 0, arena == 1);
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
            runs[arena].push_back(entityStates(scn));
        }
        r.deleteSnapshots();
        rtc.reset();
        ShmManager::releaseAll();
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t t = 0; t < runs[0].size(); ++t)
        ASSERT_EQ(runs[1][t], runs[0][t]) << "tick " << t;
}

}  // namespace
