// The controller with this database's hooks over the committed runtime file, inside a
// network namespace of the test's own: the cars of "Many_Cars" drive under their logic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Hooks.h"
#include "common/tests/RuntimeRun.h"
#include "engines/Ov_Logic.h"
#include "rtc/RtInterface.h"
#include "rtc/ShmField.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

namespace {

const char* runtimeDir() { return LU_SIMPLE_CAR_DIS_SOURCE_DIR; }

class CarRun : public RuntimeRun {
protected:
    CarRun() : RuntimeRun(databaseHooks, runtimeDir, 0x3e200000) {}
};

TEST_F(CarRun, EveryCarTakesASpeedAndKeepsSwingingAndTurning)
{
    std::set<double> speeds;
    eachCarPastTheFirstTasks(100, [&](Ov_Entity&, BasicDyn& motion) {
        BasicDyn* dyn = &motion;
        const double speed = dyn->getSpeedTarget();
        EXPECT_TRUE(speed == 3 || speed == 4 || speed == 5 || speed == 6) << speed;
        speeds.insert(speed);
        EXPECT_DOUBLE_EQ(std::fabs(dyn->getPitchTarget()), 0.7853981633974483);
        EXPECT_DOUBLE_EQ(std::fabs(dyn->getRollTarget()), 1.5707963267948966);
        EXPECT_NE(dyn->getHeadingTarget(), 0.0);
    });
    EXPECT_GT(speeds.size(), 1u) << "every car drew its own speed";
}

// The user-data records on the "sim" ring, as the GUI's client reads them.
std::vector<std::string> userRecords(Ov_RTC& r)
{
    std::vector<std::string> out;
    while (const unsigned char* rec = r.simInterface.pop())
        out.push_back(std::to_string(shm::load<std::int32_t>(rec, RtInterface::kCode)) + " " +
                      reinterpret_cast<const char*>(rec + RtInterface::kValue) + "|" +
                      reinterpret_cast<const char*>(rec + RtInterface::kName));
    return out;
}

TEST_F(CarRun, TheLogicReportsTheGivenTextAndAnEmptyBlock)
{
    Ov_RTC& r = running("Many_Cars");
    Ov_Entity* car = r.currentScenario->findEntity("car2");
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->logics.count(), 1);
    auto* lgk = dynamic_cast<Ov_Logic*>(car->logics.at(0));
    ASSERT_NE(lgk, nullptr);
    for (const char* target : {"Header", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(target ? target : "no text");
        userRecords(r);
        lgk->getUserData(target);
        const std::vector<std::string> sent = userRecords(r);
        // The car and its selection name the block; the block has no pairs.
        std::vector<std::string> expected{"14 car2|", "15 Lgk|", "82 Lgk|", "0 |"};
        if (target)
            expected.insert(expected.begin(), "83 Header|");
        EXPECT_EQ(sent, expected);
    }
}

}  // namespace
