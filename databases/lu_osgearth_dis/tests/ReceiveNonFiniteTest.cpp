// A state whose location, orientation or velocity holds a NaN or an infinity is refused
// whole and counted: an entity it names keeps its last state and moves on from it, and an
// id it would introduce makes no entity until a sound state of it comes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DisEntityFixture.h"
#include "DisMgr.h"
#include "DisPdu_rEntityState.h"
#include "EntityState.h"
#include "Net.h"
#include "simobjects/RunContext.h"

namespace {

DIS::EntityStatePdu stateOf(uint16_t entity, double x)
{
    DIS::EntityStatePdu p;
    p.getEntityID().setSite(3);
    p.getEntityID().setApplication(4);
    p.getEntityID().setEntity(entity);
    p.getMarking().setByStringCharacters(("e" + std::to_string(entity)).c_str());
    p.getEntityLocation().setX(x);
    p.getEntityLocation().setY(60);
    p.getEntityLocation().setZ(10);
    p.getEntityOrientation().setPsi(0.5f);
    p.getEntityLinearVelocity().setY(3);
    return p;
}

TEST(ReceiveNonFinite, AStateWithANonFiniteValueIsRefusedWhole)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        void (*spoil)(DIS::EntityStatePdu&);
    };
    const std::vector<Row> rows = {
        {"x NaN", [](DIS::EntityStatePdu& p) { p.getEntityLocation().setX(kNaN); }},
        {"y infinite", [](DIS::EntityStatePdu& p) { p.getEntityLocation().setY(kInf); }},
        {"z below every number", [](DIS::EntityStatePdu& p) { p.getEntityLocation().setZ(-kInf); }},
        {"psi NaN", [](DIS::EntityStatePdu& p) { p.getEntityOrientation().setPsi(static_cast<float>(kNaN)); }},
        {"theta infinite", [](DIS::EntityStatePdu& p) { p.getEntityOrientation().setTheta(static_cast<float>(kInf)); }},
        {"phi NaN", [](DIS::EntityStatePdu& p) { p.getEntityOrientation().setPhi(static_cast<float>(kNaN)); }},
        {"velocity x infinite",
         [](DIS::EntityStatePdu& p) { p.getEntityLinearVelocity().setX(static_cast<float>(kInf)); }},
        {"velocity y NaN", [](DIS::EntityStatePdu& p) { p.getEntityLinearVelocity().setY(static_cast<float>(kNaN)); }},
        {"velocity z NaN", [](DIS::EntityStatePdu& p) { p.getEntityLinearVelocity().setZ(static_cast<float>(kNaN)); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetRunContext();
        receivedEntities().clear();
        DisPdu_rEntityState::entityMaker = makeReceivedEntity;
        DisMgr dis{disPduTable()};
        DisPdu_rEntityState receiver(&dis);
        receiver.notify(kNotifyEnter, nullptr);

        // A known entity: the spoilt state leaves it where the last one put it, and its
        // motion carries it on from there.
        receiver.receive(stateOf(1, 30));
        ASSERT_EQ(receivedEntities().size(), 1u);
        DisEntity& known = *receivedEntities()[0];
        DIS::EntityStatePdu spoilt = stateOf(1, 500);
        r.spoil(spoilt);
        receiver.receive(spoilt);
        EXPECT_EQ(receiver.refusedCount(), 1u);
        EXPECT_EQ(known.position.x, 30);
        EXPECT_EQ(known.position.y, 60);
        EXPECT_FLOAT_EQ(static_cast<float>(known.dyn.getHeadingTarget()), 0.5f);
        EXPECT_FLOAT_EQ(static_cast<float>(known.dyn.getSpeedTarget()), 3.0f);
        for (int i = 0; i < 30; ++i) {
            runContext().simTime += 1.0 / 30;
            known.dyn.cycle();
        }
        EXPECT_TRUE(std::isfinite(known.position.x) && std::isfinite(known.position.y) &&
                    std::isfinite(known.position.z));
        EXPECT_GT(known.position.y, 60);

        // An unknown id: nothing is made from it, and its first sound state makes it.
        DIS::EntityStatePdu first = stateOf(2, 40);
        r.spoil(first);
        receiver.receive(first);
        EXPECT_EQ(receiver.refusedCount(), 2u);
        EXPECT_EQ(receivedEntities().size(), 1u);
        EXPECT_EQ(receiver.ownState->knownCount(), 1);
        receiver.receive(stateOf(2, 40));
        ASSERT_EQ(receivedEntities().size(), 2u);
        EXPECT_EQ(receivedEntities()[1]->position.x, 40);
        EXPECT_EQ(receiver.refusedCount(), 2u);
        DisPdu_rEntityState::entityMaker = nullptr;
    }
}

}  // namespace
