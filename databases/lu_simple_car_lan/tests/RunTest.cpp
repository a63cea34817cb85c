// The controller with this database's hooks over the committed runtime file, inside a
// network namespace of the test's own: the cars drive under their logic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "Entity.h"
#include "Hooks.h"
#include "common/tests/RuntimeRun.h"
#include "rtc/RtInterface.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/LandDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

const char* runtimeDir() { return LU_SIMPLE_CAR_LAN_SOURCE_DIR; }

class CarRun : public RuntimeRun {
protected:
    CarRun() : RuntimeRun(databaseHooks, runtimeDir, 0x3e300000) {}
};

TEST_F(CarRun, EveryCarTakesASpeedAndKeepsSwingingAndTurning)
{
    std::set<double> speeds;
    eachCarPastTheFirstTasks(100, [&](Ov_Entity&, BasicDyn& motion) {
        BasicDyn* dyn = &motion;
        const double speed = dyn->getSpeedTarget();
        EXPECT_TRUE(speed >= 2 && speed <= 6 && speed == std::floor(speed)) << speed;
        speeds.insert(speed);
        // A quarter turn each time the turn task runs, from heading 0, kept within [-pi, pi].
        const double quarters = dyn->getHeadingTarget() / 1.5707963267948966;
        EXPECT_NE(quarters, 0.0);
        EXPECT_NEAR(quarters, std::round(quarters), 1e-6) << "within the heading's f32 rounding";
        if (dynamic_cast<LandDyn*>(dyn)) {
            // The ground holds a land vehicle's attitude: it levels the tasks' swings.
            EXPECT_EQ(dyn->getPitchTarget(), 0.0);
            EXPECT_EQ(dyn->getRollTarget(), 0.0);
        } else {
            EXPECT_DOUBLE_EQ(std::fabs(dyn->getPitchTarget()), 0.7853981633974483);
            EXPECT_DOUBLE_EQ(std::fabs(dyn->getRollTarget()), 1.5707963267948966);
        }
    });
    EXPECT_GT(speeds.size(), 1u) << "every car drew its own speed";
}

// The helicopter's own selection of the proxy names its model over the definition's.
TEST_F(CarRun, EachProxyOfSimpleSendsItsEntitysOwnModel)
{
    Ov_RTC& r = running("Simple");
    ASSERT_NE(r.currentScenario, nullptr);
    for (const auto& [name, model] : {std::pair{"car", "car"}, std::pair{"helo", "helo"}}) {
        SCOPED_TRACE(name);
        auto* e = dynamic_cast<Entity*>(r.currentScenario->findEntity(name));
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->lanProxy(), nullptr);
        EXPECT_STREQ(e->lanProxy()->modelName, model);
    }
}

}  // namespace
