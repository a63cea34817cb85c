// Ground altitude over the terrain's sources, line of sight and the Earth's horizon.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "terrain/TerrainRep.h"
#include "TerrainTestSupport.h"

namespace {

const WCoord kLow(-1000, -1000, 0, 0);
const WCoord kHigh(1000, 1000, 0, 0);

// Gives one of the five altitude sources a box of ground.
using Source = std::function<void(TerrainRep&, float height)>;

const std::vector<std::pair<const char*, Source>>& sources()
{
    static const std::vector<std::pair<const char*, Source>> list = {
        {"elevation", [](TerrainRep& t, float h) { terraintest::giveElevGround(t.elev, kLow, kHigh, h); }},
        {"wire frame", [](TerrainRep& t, float h) { terraintest::giveWFrameGround(t.wFrame, kLow, kHigh, h); }},
        {"OpenFlight", [](TerrainRep& t, float h) { terraintest::giveModelGround(t.openFlt, kLow, kHigh, h); }},
        {"navigation chart",
         [](TerrainRep& t, float h) { terraintest::giveSoundingChart(t.navChart, kLow, kHigh, h); }},
    };
    return list;
}

}  // namespace

TEST(TerrainAltitude, TheHighestSourceWinsAndWithoutOneTheCentreAnswers)
{
    TerrainRep t;
    t.centre.z = 17;
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(5, 5, 0, 0)), 17) << "no layer data";
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(45, 5, 0, 2)), 17);
    for (const auto& [name, give] : sources()) {
        SCOPED_TRACE(name);
        TerrainRep alone;
        give(alone, 42);
        EXPECT_FLOAT_EQ(alone.getAltitude(WCoord(3, 4, 0, 0)), 42);
        EXPECT_FLOAT_EQ(alone.getAltitudeAt(3, 4), 42);
        EXPECT_FLOAT_EQ(alone.getAltitude(WCoord(5000, 0, 0, 0)), 0) << "outside: the centre's z, not -9999999";
    }
    terraintest::giveElevGround(t.elev, kLow, kHigh, 120);
    terraintest::giveModelGround(t.openFlt, kLow, kHigh, 135);
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(0, 0, 0, 0)), 135);
    t.openFlt.useForAltitude = 0;
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(0, 0, 0, 0)), 120);
    // A deep chart does not lower the ground.
    terraintest::giveSoundingChart(t.navChart, kLow, kHigh, -300);
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(0, 0, 0, 0)), 120);
    // Frames are drawings, no ground: even asked, they answer nothing.
    auto* frame = new OsgFrameObject("frame", &t.osgFrame);
    frame->polylines.push_back({FramePoint{0, 0, 500}, FramePoint{10, 10, 500}});
    t.osgFrame.objects.add(frame);
    t.osgFrame.useForAltitude = 1;
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(0, 0, 0, 0)), 120) << "the scene-graph frame is no source";
}

TEST(TerrainAltitude, ACallbackAnswersForItsSourceUnlessItHasNoData)
{
    TerrainRep t;
    t.centre.z = 3;
    terraintest::giveElevGround(t.elev, kLow, kHigh, 100);
    static float answer = 0;
    t.elev.altitudeCallback = [](WCoord*, double) { return answer; };
    // The layer's last own lookup found nothing: that no longer silences the callback.
    t.elev.notFound = 1;
    answer = 250;
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(0, 0, 0, 0)), 250) << "its grids are not consulted";
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(9000, 0, 0, 0)), 250) << "the callback decides where there is ground";
    answer = -9999999.0f;
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(0, 0, 0, 0)), 3) << "its no-data value counts for nothing";
    answer = -2e7f;
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(0, 0, 0, 0)), 3);
    t.elev.clear();
    answer = 250;
    EXPECT_FLOAT_EQ(t.getAltitude(WCoord(0, 0, 0, 0)), 3) << "a source without data is not asked";
}

TEST(TerrainAltitude, LineOfSightByCase)
{
    struct Case {
        const char* name;
        WCoord from, to;
        float step;
        float ridge;  // height of a ridge from x 400 to 600, 0 for none
        int horizonCheck;
        int visible;
        double outX;  // of the blocking point
    };
    const std::vector<Case> cases = {
        {"shorter than a metre", WCoord(0, 0, 0, 0), WCoord(0.5, 0.2, 0, 0), 10, 200, 0, 1, 0},
        {"flat ground at the ends' height", WCoord(-900, 0, 0, 0), WCoord(900, 0, 0, 0), 50, 0, 0, 1, 0},
        {"a ridge blocks at its first sample", WCoord(0, 0, 10, 0), WCoord(1000, 0, 10, 0), 50, 200, 0, 0, 400},
        {"a ridge below the line", WCoord(0, 0, 300, 0), WCoord(1000, 0, 300, 0), 50, 200, 0, 1, 0},
        {"a step past the target still samples once", WCoord(0, 0, 10, 0), WCoord(450, 0, 10, 0), 500, 200, 0, 0, 500},
        {"the default step of a new terrain", WCoord(0, 0, 10, 0), WCoord(1000, 0, 10, 0), 0, 200, 0, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainRep t;
        terraintest::giveElevGround(t.elev, kLow, kHigh, 0);
        if (c.ridge)
            terraintest::giveWFrameGround(t.wFrame, WCoord(400, -50, 0, 0), WCoord(600, 50, 0, 0), c.ridge);
        t.horizonCheck = c.horizonCheck;
        WCoord out(7, 7, 7, 0);
        EXPECT_EQ(t.lineOfSight(c.from, c.to, &out, c.step), c.visible);
        if (c.visible) {
            EXPECT_EQ(out.ctype, kNoPoint);
            EXPECT_EQ(out.x, 0);
        } else {
            EXPECT_NEAR(out.x, c.outX, 1e-6);
            EXPECT_NEAR(out.z, 11, 1e-6) << "the sample on the raised line";
        }
    }
}

TEST(TerrainAltitude, AMarchWithoutAnyStepStillEnds)
{
    TerrainRep t;  // no extent measured yet: no step of its own
    ASSERT_EQ(t.sightStep, 0);
    WCoord out;
    EXPECT_EQ(t.lineOfSight(WCoord(0, 0, 10, 0), WCoord(1000, 0, 10, 0), &out, 0), 1);
    EXPECT_EQ(out.ctype, kNoPoint);
    // Once measured, the step is a hundredth of the span.
    t.setExtentFromCorners();
    EXPECT_NEAR(t.sightStep, 1.1, 1e-4);
}

TEST(TerrainAltitude, TheHorizonHidesLowTargetsFarAway)
{
    struct Case {
        double altitude;
        int visible;
    };
    for (const Case& c : std::vector<Case>{{10, 0}, {1000, 1}, {-50, 1}}) {
        SCOPED_TRACE(c.altitude);
        TerrainRep t;
        t.horizonCheck = 1;
        t.centre.z = -1000;  // the ground, well below every observer
        // 30 km apart on the equator, geodetic.
        const WCoord from(0, 0, c.altitude, 2);
        const WCoord to = *from.projectGeo(M_PI / 2, 0, 30000);
        WCoord out;
        EXPECT_EQ(t.lineOfSight(from, to, &out, 1000), c.visible);
        if (!c.visible) {
            // The horizon point lies at B from the observer: about 11.3 km.
            EXPECT_EQ(out.ctype, 2);
            EXPECT_NEAR(from.geoDistanceTo(WCoord(out.x, out.y, from.z, 2)), 11288, 5);
        }
        WCoord a = from, b = to;
        EXPECT_EQ(t.horizonPoint(a, b, &out), c.visible ? 0 : 1);
    }
    // Flat points are turned geodetic in the caller's copies.
    TerrainRep t;
    WCoord a(0, 0, 10, 0), b(30000, 0, 10, 0);
    WCoord out;
    EXPECT_EQ(t.horizonPoint(a, b, &out), 1);
    EXPECT_EQ(a.ctype, 2);
    EXPECT_EQ(b.ctype, 2);
}

TEST(TerrainAltitude, SphericalFormulas)
{
    TerrainRep t;
    EXPECT_FLOAT_EQ(t.horizonDistance(WCoord(0, 0, 0, 0)), 0);
    EXPECT_NEAR(t.horizonDistance(WCoord(0, 0, 100, 0)), 35716, 0.5);
    EXPECT_NEAR(t.horizonDistance(WCoord(0, 0, 10000, 0)), std::sqrt(2 * 6378137.0 * 10000 + 1e8), 0.5);
    EXPECT_FLOAT_EQ(t.horizonDistance(WCoord(0, 0, -20, 0)), 0) << "below the sphere";
    // The grazing ray from 100 m reaches the ground at the horizon and rises beyond it.
    const WCoord eye(0, 0, 100, 2);
    EXPECT_NEAR(t.grazingHeight(eye, *eye.projectGeo(0, 0, 35716)), 0, 0.5);
    EXPECT_NEAR(t.grazingHeight(eye, *eye.projectGeo(0, 0, 60000)), 46.24, 0.05);
}
