// The coordinate choice of this build's LAN proxy: the "coords" word it reads and
// reports, and the position of the state message converted into the chosen system,
// held against CartConvert for the geocentric one.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GeoPeer.h"
#include "LanEntityFixture.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "shared/LanMessages.h"
#include "simobjects/UsrMessage.h"

namespace {

// The equatorial circumference over 360, about 111319.49 m, serves both axes: flat y is not scaled
// by the cosine of the latitude.
constexpr double kMetresPerDegree = 40075016.6856 / 360;

// The caller owns the result; the tests hold it in a unique_ptr. The settings sit in a group named
// "luEntProxy" with "coords" as the one variable set.
UsrInterface* settings(const char* coords)
{
    auto* ui = new UsrInterface(nullptr, "Jet_ui");
    auto* g = new CInterface("luEntProxy");
    g->setVariable("coords", coords);
    ui->addGroup(g);
    return ui;
}

// The (key, value) pairs of one report of the proxy.
std::vector<std::pair<std::string, std::string>> report(luEntProxy& p)
{
    UsrRecordQueue sim;
    // getUserData is handed no queue here: its records reach sim through this global sink.
    setUserDataSink(&sim);
    p.getUserData(nullptr);
    // The sink must be cleared before sim, a local, goes out of scope, or it would keep a dangling
    // pointer.
    setUserDataSink(nullptr);
    std::vector<std::pair<std::string, std::string>> got;
    char v[kUsrRecTextSize], n[kUsrRecTextSize];
    for (const UsrRecord& r : sim.records)
        if (r.code() == 84)
            got.emplace_back(r.name(n), r.value(v));
    return got;
}

// "(none)" tells a missing key apart from one reported with an empty value.
std::string coordsPair(luEntProxy& p)
{
    for (const auto& [k, v] : report(p))
        if (k == "coords")
            return v;
    return "(none)";
}

class FlightProxy : public testing::Test {
protected:
    FlightProxy() { e.proxy.hasCoords = true; }
    // Each call fills the same msg buffer again, so check one result before sending the next.
    LanStateMsg send()
    {
        e.proxy.fillState(msg);
        return LanStateMsg(msg);
    }
    SimClock clock;
    LanEntity e{9, "jet"};
    std::array<std::uint8_t, LanStateMsg::kSize> msg{};
};

// The order of the rows matters. "LLAX" comes while the choice is 2, so a match on its first three
// letters would show as 1; "XyZ" then proves that 0 can be chosen again and is not just the
// starting value.
TEST_F(FlightProxy, CoordsWordsSelectInAnyCaseAndOtherWordsKeepTheChoice)
{
    luEntProxy& p = e.proxy;
    EXPECT_EQ(coordsPair(p), "XYZ") << "never set";
    struct Row {
        const char* word;
        int want;
    };
    // Each row starts from the choice the row before left.
    const Row rows[] = {{"lla", 1}, {"", 1}, {"Mercator", 1}, {"ecef", 2}, {"LLAX", 2}, {"XyZ", 0}, {"ECEF", 2}};
    for (const Row& r : rows) {
        std::unique_ptr<UsrInterface> ui(settings(r.word));
        p.setUserData(ui.get());
        EXPECT_EQ(p.coords, r.want) << "'" << r.word << "'";
    }
    const std::vector<std::pair<std::string, std::string>> got = report(p);
    std::vector<std::string> keys;
    for (const auto& [k, v] : got)
        keys.push_back(k);
    // Comparing vectors checks the order too: "coords" comes between "d_sec" and "trace".
    EXPECT_EQ(keys, (std::vector<std::string>{"mdl_name", "smooth", "update_pos", "d_pos", "update_spd", "d_spd",
                                              "update_agl", "d_agl", "update_clk", "d_sec", "coords", "trace"}));
    EXPECT_EQ(coordsPair(p), "ECEF");
    p.coords = 7;
    EXPECT_EQ(coordsPair(p), "(none)") << "a value outside the three words is not reported";
    // Reset starts from the out-of-range 7, so the 0 cannot be left over from an earlier row.
    p.reset();
    EXPECT_EQ(p.coords, 0);
}

TEST_F(FlightProxy, AProxyWithoutTheSettingNeitherReadsNorReportsNorConvertsIt)
{
    luEntProxy& p = e.proxy;
    // Cleared before the settings are read, so the "ECEF" word must leave the choice at 0.
    p.hasCoords = false;
    std::unique_ptr<UsrInterface> ui(settings("ECEF"));
    p.setUserData(ui.get());
    EXPECT_EQ(p.coords, 0);
    EXPECT_EQ(coordsPair(p), "(none)");
    e.position = WCoord(1000, 2000, 300, 0);
    const LanStateMsg m = send();
    EXPECT_EQ(m.coordSystem(), 0);
    EXPECT_FLOAT_EQ(m.x(), 1000.0f);
}

TEST_F(FlightProxy, AFlatEntityGoesOutGeodeticOrGeocentricAndItsOwnPositionStays)
{
    // A flat point of the Gulf of Lion: latitude 42.9, longitude 4.0 at 1500 m.
    const double lat = 42.9, lon = 4.0, alt = 1500;
    // Flat x comes from the longitude and y from the latitude, while the geodetic row below
    // expects latitude in x: 4.0 degrees gives x of about 445278 m.
    const WCoord at(lon * kMetresPerDegree, lat * kMetresPerDegree, alt, 0);
    ASSERT_TRUE(geopeer::installed("CartConvert")) << "CartConvert (package geographiclib-tools) is needed";
    char line[96];
    std::snprintf(line, sizeof line, "%.12f %.12f %.3f\n", lat, lon, alt);
    const std::vector<std::string> out = geopeer::run("CartConvert -p 3", line);
    ASSERT_EQ(out.size(), 1u);
    const std::vector<double> ecef = geopeer::numbers(out[0]);
    ASSERT_EQ(ecef.size(), 3u) << out[0];

    struct Row {
        int coords;
        double x, y, z, tolerance;
    };
    // The geocentric metres round to f32 (about 0.5 m at the Earth's radius).
    const Row rows[] = {{luEntProxy::kXyz, at.x, at.y, alt, 0.5},
                        {luEntProxy::kLla, lat, lon, alt, 1e-5},
                        {luEntProxy::kEcef, ecef[0], ecef[1], ecef[2], 0.5}};
    for (const Row& r : rows) {
        // Set again for each row, so that no row depends on what the one before left in the
        // entity.
        e.position = at;
        e.proxy.coords = r.coords;
        const LanStateMsg m = send();
        EXPECT_EQ(m.coordSystem(), r.coords);
        EXPECT_NEAR(m.x(), r.x, r.tolerance) << r.coords;
        EXPECT_NEAR(m.y(), r.y, r.tolerance) << r.coords;
        // The geodetic tolerance of 1e-5 is in degrees, about 1.1 m on the ground; altitude stays
        // in metres and so gets its own limit.
        EXPECT_NEAR(m.z(), r.z, r.coords == luEntProxy::kLla ? 1e-3 : r.tolerance) << r.coords;
        // The entity and the last-sent record keep the flat metres.
        EXPECT_EQ(e.position.ctype, 0);
        EXPECT_DOUBLE_EQ(e.position.x, at.x);
        EXPECT_EQ(e.proxy.lastPosition.ctype, 0);
        EXPECT_DOUBLE_EQ(e.proxy.lastPosition.y, at.y);
    }
}

TEST_F(FlightProxy, AGeodeticEntityGoesOutInFlatMetresAndIsRecordedGeodetic)
{
    // With ctype 2, x is latitude and y longitude, so the flat message must swap them.
    e.position = WCoord(42.9, 4.0, 1500, 2);
    e.proxy.coords = luEntProxy::kXyz;
    const LanStateMsg m = send();
    EXPECT_EQ(m.coordSystem(), 0);
    EXPECT_NEAR(m.x(), 4.0 * kMetresPerDegree, 0.5);
    EXPECT_NEAR(m.y(), 42.9 * kMetresPerDegree, 0.5);
    EXPECT_FLOAT_EQ(m.z(), 1500.0f);
    const WCoord& last = e.proxy.lastPosition;
    EXPECT_EQ(last.ctype, 2);
    EXPECT_DOUBLE_EQ(last.x, 42.9);
    EXPECT_DOUBLE_EQ(last.y, 4.0);
    // The distance test then measures on the globe: 0.1 degree of latitude is far.
    e.proxy.updateSpd = e.proxy.updateAgl = e.proxy.updateClk = 0;
    // The send above recorded this same position, so the distance is zero, and with the other
    // three triggers off nothing else can make a state due.
    EXPECT_EQ(e.proxy.isDue(), 0);
    // 42.9 to 43.0 is about 11 km on the globe, but taken as flat metres it would be a move of
    // only 0.1 m.
    e.position.x = 43.0;
    EXPECT_EQ(e.proxy.isDue(), 1);
}

}  // namespace
