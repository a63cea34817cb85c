// The send test of the LAN proxy, its settings and the state message it writes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "LanEntityFixture.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/UserData.h"
#include "shared/LanMessages.h"
#include "simobjects/UsrMessage.h"

namespace {

// gtest builds this fixture anew for each test, so a threshold changed in one does not reach the
// next. p is a reference into e, so e has to be declared before it.
class Proxy : public testing::Test {
protected:
    // Leaves only the named tests on.
    void only(bool pos, bool spd, bool agl, bool clk)
    {
        p.updatePos = pos;
        p.updateSpd = spd;
        p.updateAgl = agl;
        p.updateClk = clk;
    }
    // One visit of the sender: the answer, and the state recorded when due.
    int visit()
    {
        // isDue has to answer first: fillState overwrites the recorded values it compares with,
        // after which nothing would look changed.
        const int due = p.isDue();
        if (due)
            p.fillState(msg);
        return due;
    }
    SimClock clock;
    LanEntity e{7, "tank"};
    luEntProxy& p = e.proxy;
    std::array<std::uint8_t, LanStateMsg::kSize> msg{};
};

TEST_F(Proxy, FirstVisitAfterEnteringFiresEverySpeedAndAngleTest)
{
    // Entering sets the recorded speed to 1.0e9, so even a standing entity differs from it by far
    // more than the threshold.
    for (auto [pos, spd, agl] : {std::tuple{false, true, false}, {false, false, true}}) {
        p.notify(kNotifyEnter, nullptr);
        only(pos, spd, agl, false);
        EXPECT_EQ(p.isDue(), 1);
    }
    // isDue leaves the recorded values as they are; they change when fillState runs, which has not
    // happened here.
    EXPECT_FLOAT_EQ(p.lastSpeed, 1.0e9f);
    EXPECT_FLOAT_EQ(p.lastEntityMsgTime, -1.0e9f);
}

TEST_F(Proxy, WithEveryTestOffNothingIsEverDue)
{
    only(false, false, false, false);
    e.dyn.resetSpeed(10);
    e.position.x = 500;
    // Speed, position and clock have all moved a long way, so a test that ignored its switch would
    // fire here.
    for (double t : {0.0, 10.0, 1000.0}) {
        clock.set(t);
        EXPECT_EQ(p.isDue(), 0) << t;
    }
    // The stop test needs the mark, which only the speed test sets.
    e.dyn.resetSpeed(0);
    EXPECT_EQ(p.isDue(), 0);
}

TEST_F(Proxy, SlowingToAStandstillSendsTheFinalZeroOnce)
{
    only(false, true, false, false);
    struct Step {
        double speed;
        int due;
        int mark;
    };
    // With a threshold of 0.5, going from 10 to 0.3 is a change of 9.7 and is sent. From 0.3 to 0
    // is too small for the speed test, but the mark is still set, so the stop is sent and the mark
    // cleared. The second 0 finds neither a change nor a mark.
    const Step steps[] = {{10, 1, 1}, {0.3, 1, 1}, {0, 1, 0}, {0, 0, 0}};
    for (const Step& s : steps) {
        e.dyn.resetSpeed(s.speed);
        EXPECT_EQ(visit(), s.due) << s.speed;
        EXPECT_EQ(p.speedChanged, s.mark) << s.speed;
    }
}

TEST_F(Proxy, DistanceTestMeasuresByTheLastPositionsType)
{
    only(true, false, false, false);
    p.dPos = 0.5f;
    // 0.0001 degrees of longitude: a few metres on the ground, far below 0.5 as numbers.
    p.lastPosition = WCoord(10.0, 45.0, 0, 2);
    e.position = WCoord(10.0001, 45.0, 0, 2);
    EXPECT_EQ(p.isDue(), 1);
    // Just the recorded position changes its type; e.position keeps 2. The difference is now taken
    // as plain numbers, 0.0001 against 0.5.
    p.lastPosition.ctype = 0;
    EXPECT_EQ(p.isDue(), 0);
    // Flat: the 3D distance, strictly greater than the threshold.
    p.lastPosition = WCoord(0, 0, 0, 0);
    // 0.3 along x and 0.4 along z make 0.5, equal to dPos and so not due; with z at 0.41 the
    // distance is about 0.508.
    e.position = WCoord(0.3, 0.0, 0.4, 0);
    EXPECT_EQ(p.isDue(), 0);
    e.position.z = 0.41;
    EXPECT_EQ(p.isDue(), 1);
}

TEST_F(Proxy, AngleDifferencesAreNotWrapped)
{
    only(false, false, true, false);
    // The threshold is in degrees and the headings are in radians. From 3.1 to -3.1 is 6.2 rad,
    // about 355 degrees, which passes 350, though the short way round is under 5 degrees.
    p.dAgl = 350.0f;
    p.lastHeading = 3.1f;
    p.lastPitch = 0;
    p.lastRoll = 0;
    e.dyn.resetHeading(-3.1);
    EXPECT_EQ(p.isDue(), 1);
    e.dyn.resetHeading(3.1);
    EXPECT_EQ(p.isDue(), 0);
}

TEST_F(Proxy, ClockTestFiresOncePeriodHasPassed)
{
    only(false, false, false, true);
    struct Row {
        float dSec;
        double now;
        int due;
    };
    // The elapsed time must exceed dSec: with a period of 5, 5 seconds is not due and 5.01 is. A
    // period of 0 therefore fires as soon as the clock has moved at all.
    const Row rows[] = {{0, 0, 0}, {0, 0.01, 1}, {5, 5, 0}, {5, 5.01, 1}};
    for (const Row& r : rows) {
        p.dSec = r.dSec;
        p.lastStateTime = 0;
        clock.set(r.now);
        EXPECT_EQ(p.isDue(), r.due) << r.dSec << " at " << r.now;
    }
}

TEST_F(Proxy, StateMessageCarriesTheMotionModelAndRecordsTheWholePosition)
{
    e.dyn.resetSpeed(12.5);
    e.dyn.resetHeading(1.25);
    e.dyn.resetPitch(0.5);
    e.dyn.resetRoll(-0.25);
    e.position = WCoord(100.5, -200.25, 30, 0);
    e.position.zone = 31;
    clock.set(42.5);
    p.fillState(msg);
    const LanStateMsg m(msg);
    EXPECT_EQ(m.kind(), 2);
    EXPECT_EQ(m.length(), 40);
    EXPECT_FLOAT_EQ(m.time(), 42.5f);
    EXPECT_EQ(m.entity(), 7);
    EXPECT_EQ(m.coordSystem(), 0);
    EXPECT_FLOAT_EQ(m.speed(), 12.5f);
    EXPECT_FLOAT_EQ(m.x(), 100.5f);
    EXPECT_FLOAT_EQ(m.y(), -200.25f);
    EXPECT_FLOAT_EQ(m.z(), 30.0f);
    EXPECT_FLOAT_EQ(m.heading(), 1.25f);
    EXPECT_FLOAT_EQ(m.pitch(), 0.5f);
    EXPECT_FLOAT_EQ(m.roll(), -0.25f);
    EXPECT_EQ(p.lastPosition.zone, 31);
    EXPECT_DOUBLE_EQ(p.lastPosition.y, -200.25);
    EXPECT_FLOAT_EQ(p.lastSpeed, 12.5f);
    EXPECT_FLOAT_EQ(p.lastStateTime, 42.5f);
    // fillState has just recorded the current speed, angles, position and time, so the four tests
    // find no difference.
    EXPECT_EQ(p.isDue(), 0);
}

TEST_F(Proxy, WithoutMotionModelTheEntitysOwnPositionAndZeroesGoOut)
{
    LanEntity still(9, "post", true, false);
    still.position = WCoord(5, 6, 7, 0);
    still.proxy.fillState(msg);
    const LanStateMsg m(msg);
    EXPECT_FLOAT_EQ(m.x(), 5.0f);
    EXPECT_FLOAT_EQ(m.z(), 7.0f);
    EXPECT_FLOAT_EQ(m.speed(), 0.0f);
    EXPECT_FLOAT_EQ(m.heading(), 0.0f);
}

// User data: a group of the given (key, value) pairs.
struct Settings {
    explicit Settings(const std::vector<std::pair<const char*, std::string>>& pairs, const char* group = "luEntProxy")
    {
        auto* g = new CInterface(group);
        for (const auto& [k, v] : pairs)
            g->setVariable(k, v.c_str());
        ui.addGroup(g);
    }
    UsrInterface ui{nullptr, "Tank_ui"};
};

TEST_F(Proxy, UserDataAppliesNonEmptyValuesAndCutsTheModelName)
{
    const std::string longName(100, 'm');
    // The 100 letters are cut to 79. An empty update_pos leaves the default of 1 in place, and
    // "No" and "YES" show that case does not matter.
    Settings s({{"mdl_name", longName},
                {"smooth", "off"},
                {"update_pos", ""},
                {"d_pos", "2.5"},
                {"update_clk", "No"},
                {"d_sec", "1.5"},
                {"trace", "YES"}});
    p.setUserData(&s.ui);
    EXPECT_EQ(std::string(p.modelName), longName.substr(0, 79));
    EXPECT_EQ(p.smooth, 0);
    EXPECT_EQ(p.updatePos, 1);
    EXPECT_FLOAT_EQ(p.dPos, 2.5f);
    EXPECT_EQ(p.updateClk, 0);
    EXPECT_FLOAT_EQ(p.dSec, 1.5f);
    EXPECT_EQ(p.traceOn, 1);
    EXPECT_FLOAT_EQ(p.dSpd, 0.5f);
    p.reset();
    EXPECT_EQ(p.modelName[0], '\0');
    EXPECT_EQ(p.traceOn, 0);
}

TEST_F(Proxy, MissingGroupKeepsTheDefaultsAfterItsLine)
{
    Settings s({{"d_pos", "9"}}, "Other");
    // The capture must start before setUserData, which prints the line; GetCapturedStdout also
    // ends it.
    testing::internal::CaptureStdout();
    p.setUserData(&s.ui);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error luEntProxy::setUserData() with Tank_ui!\n");
    EXPECT_FLOAT_EQ(p.dPos, 0.5f);
}

TEST_F(Proxy, ReportListsEveryKeyInOrder)
{
    std::snprintf(p.modelName, sizeof p.modelName, "%s", "tank.osgt");
    p.dSec = 2.5f;
    UsrRecordQueue sim;
    setUserDataSink(&sim);
    p.getUserData(nullptr);
    // sim is a local, so the sink is taken away before it goes out of scope.
    setUserDataSink(nullptr);
    std::vector<std::pair<std::string, std::string>> got;
    char v[kUsrRecTextSize], n[kUsrRecTextSize];
    for (const UsrRecord& r : sim.records)
        if (r.code() == 84)
            got.emplace_back(r.name(n), r.value(v));
    const std::vector<std::pair<std::string, std::string>> want = {
        {"mdl_name", "tank.osgt"}, {"smooth", "true"}, {"update_pos", "true"}, {"d_pos", "0.5"},
        {"update_spd", "true"},    {"d_spd", "0.5"},   {"update_agl", "true"}, {"d_agl", "0.5"},
        {"update_clk", "true"},    {"d_sec", "2.5"},   {"trace", "false"}};
    EXPECT_EQ(got, want);
}

}  // namespace
