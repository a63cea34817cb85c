// The GUI's radio-navigation command reaches the database's navigation section through
// the controller's loop.
#include "ControllerFixture.h"
#include "dbmodel/Database.h"
#include "navigation/Navigation.h"
#include "navigation/tests/RNavTestSupport.h"

#include <cstring>

namespace {

class ControllerNavigationTest : public ControllerTest {};

TEST_F(ControllerNavigationTest, TheGuisRadioNavCommandMovesAWaypointOfTheDatabase)
{
    installDatabase();
    Ov_RTC& r = make();
    r.opts.timeControl = 2;
    r.step(1.0 / 30);
    r.step(1.0 / 30);
    ASSERT_EQ(r.rtc().state(), Ov_RTC::kRunning);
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

}  // namespace
