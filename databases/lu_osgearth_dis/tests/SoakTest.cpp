// A long stepped run of the demo scenario with its DIS link while entities are made
// and removed every few ticks: every removed entity is deleted in the end, and the
// run-time objects come back to the count they started from (the sanitizer build adds
// that nothing leaks).
#include "EntityChurn.h"
#include "RuntimeFixture.h"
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

}  // namespace
