// The GUI's radio-navigation command reaches the database's navigation section through
// the controller's loop.
#include "rtc/tests/ControllerFixture.h"
#include "dbmodel/Database.h"
#include "navigation/Navigation.h"
#include "navigation/tests/RNavTestSupport.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class ControllerNavigationTest : public ControllerTest {
protected:
    // A controller of the test database running in step mode.
    Ov_RTC& running()
    {
        installDatabase();
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        r.step(1.0 / 30);
        r.step(1.0 / 30);
        EXPECT_EQ(r.rtc().state(), Ov_RTC::kRunning);
        return r;
    }
};

TEST_F(ControllerNavigationTest, TheGuisRadioNavCommandMovesAWaypointOfTheDatabase)
{
    Ov_RTC& r = running();
    Navigation* nav = databaseNavigation(r.database());
    ASSERT_NE(nav, nullptr);
    GeoRefWaypoint* waypoint = rnavtest::addWaypoint(*nav, "WPT", "LF", 1, 1, 1500);

    // The payload: kind, code 25 (move), ident of five bytes, icao of three, latitude and
    // longitude as floats.
    unsigned char payload[RtEvents::kPayloadSize] = {};
    const int kind = kRNavWaypoint, code = 25;
    const float lat = 10.5f, lon = 20.25f;
    std::memcpy(payload, &kind, 4);
    std::memcpy(payload + 4, &code, 4);
    std::memcpy(payload + 8, "WPT", 3);
    std::memcpy(payload + 13, "LF", 2);
    std::memcpy(payload + 16, &lat, 4);
    std::memcpy(payload + 20, &lon, 4);
    ASSERT_EQ(r.guiEvents.push("__RNav", "", payload, sizeof payload, 0, 0), 1);
    r.step(1.0 / 30);
    EXPECT_EQ(r.guiEvents.ring().pending(), 0);
    EXPECT_EQ(waypoint->latitude, 10.5);
    EXPECT_EQ(waypoint->longitude, 20.25);
}

TEST_F(ControllerNavigationTest, TheGuisFlightPlanCommandsBuildAPlanOfTheDatabase)
{
    Ov_RTC& r = running();
    Navigation* nav = databaseNavigation(r.database());
    ASSERT_NE(nav, nullptr);
    const int before = nav->flightPlans.count();

    // The payload: id, a spare word, the command, the plan's name (80), the point's text
    // line (128) and its x, y, z.
    auto post = [&](int id, int command, const std::string& plan, const std::string& line, bool fill) {
        unsigned char payload[RtEvents::kPayloadSize] = {};
        std::memcpy(payload, &id, 4);
        std::memcpy(payload + 8, &command, 4);
        std::memcpy(payload + 12, plan.data(), std::min<std::size_t>(plan.size(), 80));
        if (fill)
            std::memset(payload + 92, 'X', 128);  // no terminator anywhere
        else
            std::memcpy(payload + 92, line.data(), std::min<std::size_t>(line.size(), 128));
        const float xyz[3] = {10, 20, 30};
        std::memcpy(payload + 220, xyz, sizeof xyz);
        ASSERT_EQ(r.guiEvents.push("__FlightPlan", "", payload, sizeof payload, 0, 0), 1);
        r.step(1.0 / 30);
        EXPECT_EQ(r.guiEvents.ring().pending(), 0);
    };
    post(77, 22, "GuiPlan", "", false);
    ASSERT_EQ(nav->flightPlans.count(), before + 1);
    FlightPlan* plan = nav->flightPlans.find("GuiPlan");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->id, 77);
    post(5, 20, "GuiPlan", "WPT\tLF\tlabel\t2302\t0\t0\t100\t0\t0\t300\t0\t1\t1\t0\t0\t0\t0\t1000\t2000", false);
    ASSERT_EQ(plan->count(), 1);
    EXPECT_STREQ(plan->at(0)->name, "WPT");
    EXPECT_EQ(plan->at(0)->position.y, 2000);
    post(0, 20, "GuiPlan", "", true);
    EXPECT_EQ(std::string(plan->at(0)->name), std::string(128, 'X'));
    post(1, 20, "NoSuchPlan", "A\tLF", false);
    EXPECT_EQ(plan->count(), 1);
}

}  // namespace
