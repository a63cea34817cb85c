// What a strip allows and measures: travel by direction, lengths of lines and arcs,
// positions along them, and the altitude from the samples or, without samples, from
// the running scenario.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "RoadTestSupport.h"
#include "dbmodel/ScnRep.h"

using roadtest::chain;

namespace {

// Answers 1040 at x = 40, where the test terrain gives 20, so the result tells which source was
// asked.
float fromRunningScenario(const RoadStrip*, const WCoord& at) { return static_cast<float>(1000 + at.x); }

}  // namespace

TEST(RoadGeometry, CanTravelByDirectionAndPair)
{
    RoadMgr m;
    // c belongs to the manager but not to the strip, which gives a pair that no direction may
    // allow.
    auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 10, 0), *c = new RoadPoint(&m, 20, 0);
    RoadStrip* s = chain(m, "Lane", {a, b})->strips.items[0];
    struct Case {
        int direction;
        int forward, backward;
        const char* name;
    };
    const Case cases[] = {{0, 1, 0, "Forward"}, {1, 0, 1, "Backward"}, {2, 1, 1, "Two Ways"},
                          {3, 0, 0, "No Way"},  {7, 0, 0, "???"},      {-1, 0, 0, "???"}};
    for (const Case& k : cases) {
        s->direction = k.direction;
        EXPECT_EQ(s->canTravel(a, b), k.forward) << k.direction;
        EXPECT_EQ(s->canTravel(b, a), k.backward) << k.direction;
        EXPECT_EQ(s->canTravel(a, c), 0) << k.direction;
        EXPECT_EQ(s->canTravel(a, a), 0) << k.direction;
        EXPECT_STREQ(RoadStrip::directionName(k.direction), k.name);
    }
}

TEST(RoadGeometry, AltitudeFromSamplesStaysInsideThem)
{
    RoadMgr m;
    auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 100, 0);
    RoadStrip* s = chain(m, "Lane", {a, b})->strips.items[0];
    // The length must be known before altitudes are asked for, since it sets how far apart the
    // samples lie.
    s->computeLength();
    ASSERT_FLOAT_EQ(s->length, 100);
    struct Case {
        const char* what;
        std::vector<float> samples;
        double x;
        float expected;
    };
    // Samples are spread evenly from end to end: five over 100 m lie 25 m apart, so 12.5 is
    // halfway between 10 and 20 and gives 15. The end point has no sample after it and must not
    // read one, and a single sample has no interval at all.
    const std::vector<Case> cases = {
        {"at the end point, the last sample", {10, 20, 30, 40, 50}, 100, 50},
        {"past the end, the last sample", {10, 20, 30, 40, 50}, 250, 50},
        {"on a sample", {10, 20, 30, 40, 50}, 50, 30},
        {"between samples", {10, 20, 30, 40, 50}, 12.5, 15},
        {"falling samples", {50, 10}, 25, 40},
        {"at the start", {10, 20, 30}, 0, 10},
        {"a single sample", {7}, 60, 7},
    };
    for (const Case& c : cases) {
        s->setAltitudes(c.samples.data(), static_cast<int>(c.samples.size()));
        EXPECT_FLOAT_EQ(s->altitudeAt(WCoord(c.x, 0, 0, 0)), c.expected) << c.what;
    }
    // A strip of no length answers a sample of its own.
    const float three[] = {4, 5, 6};
    s->setAltitudes(three, 3);
    // With length 0 a position can't be turned into a share of the strip, so the first sample is
    // the answer wherever the point lies.
    s->length = 0;
    EXPECT_FLOAT_EQ(s->altitudeAt(WCoord(50, 0, 0, 0)), 4);
}

TEST(RoadGeometry, WithoutSamplesTheRunningScenarioAnswers)
{
    envtest::TestTerrain terrain;
    terrain.altitude = [](float x, float) { return x / 2; };
    ScnRep scenario;
    scenario.terrain = &terrain;
    RoadMgr m;
    m.setScenario(&scenario);
    auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 100, 0);
    // No altitudes are set on this road, so every query below has to take the way without samples.
    RoadRep* road = chain(m, "Main", {a, b});
    m.relink();
    RoadStrip* s = road->strips.items[0];
    struct Case {
        int mode;
        bool hook;
        float expected;
        bool message;
    };
    // The hook, when set, wins over the manager's own terrain. The mode changes only the message:
    // 1 and 2 print it, 0 stays silent, and the altitude is the same.
    for (const Case& c :
         {Case{1, true, 1040, true}, Case{0, true, 1040, false}, Case{2, false, 20, true}, Case{0, false, 20, false}}) {
        m.altitudeMode = static_cast<int16_t>(c.mode);
        // The hook is global, so the former one is kept and put back after the query; otherwise it
        // would leak into later tests.
        RoadAltitudeFallback before = roadSetAltitudeFallback(c.hook ? fromRunningScenario : nullptr);
        ::testing::internal::CaptureStdout();
        const float got = s->altitudeAt(WCoord(40, 0, 0, 0));
        const std::string out = ::testing::internal::GetCapturedStdout();
        roadSetAltitudeFallback(before);
        EXPECT_FLOAT_EQ(got, c.expected) << c.mode << c.hook;
        // The strip is counted from 1 in the message, although it is item 0 of the list.
        EXPECT_EQ(out, c.message ? "Road Main strip 1 : no cached alt!\n" : "") << c.mode << c.hook;
    }
}

TEST(RoadGeometry, ArcsTurnByTheirSenseAndKeepTheirLength)
{
    RoadMgr m;
    auto *a = new RoadPoint(&m, 0, 100), *b = new RoadPoint(&m, 100, 0);
    a->position.z = 8;
    RoadStrip* s = chain(m, "Bend", {a, b})->strips.items[0];
    // The centre has to be set before setGeometry(1), which derives the radius and the arc
    // parameter from it. Both ends lie 100 from the origin; the chord is about 141.42, and three
    // times that, 424.26, is the expected parameter.
    s->centre = WCoord(0, 0, 0, 0);
    s->setGeometry(1);
    EXPECT_FLOAT_EQ(s->arcParam, static_cast<float>(3 * std::sqrt(2.0) * 100));
    EXPECT_FLOAT_EQ(s->radius, 100);
    s->computeLength();
    // A quarter of a circle of radius 100, about 157.08.
    const float quarter = static_cast<float>(100 * M_PI / 2);
    EXPECT_NEAR(s->length, quarter, 1e-3);
    const double r2 = 100 / std::sqrt(2.0);
    struct Case {
        float sign;
        double s;
        double x, y;
    };
    // Sign 1 turns clockwise from (0, 100) through (70.7, 70.7) to (100, 0). Sign -1 turns the
    // other way and after the same distance stands at (-100, 0), not at b.
    for (const Case& c : {Case{1, quarter / 2, r2, r2}, Case{1, quarter, 100, 0}, Case{-1, quarter / 2, -r2, r2},
                          Case{-1, quarter, -100, 0}}) {
        s->arcSign = c.sign;
        const WCoord at = s->positionAt(c.s);
        EXPECT_NEAR(at.x, c.x, 1e-3) << c.sign << " " << c.s;
        EXPECT_NEAR(at.y, c.y, 1e-3) << c.sign << " " << c.s;
        // An arc keeps the height of its first point: b lies at 0, yet z stays 8 along the whole
        // way.
        EXPECT_DOUBLE_EQ(at.z, 8);
        s->computeLength();
        EXPECT_NEAR(s->length, quarter, 1e-3);
    }
    // A line interpolates all three coordinates.
    s->setGeometry(0);
    b->position.z = 28;
    // Both the geometry and the height of b have changed, so the length is computed anew before
    // half of it is used. Halfway between heights 8 and 28 is 18.
    s->computeLength();
    const WCoord half = s->positionAt(s->length / 2);
    EXPECT_NEAR(half.x, 50, 1e-4);
    EXPECT_NEAR(half.y, 50, 1e-4);
    EXPECT_NEAR(half.z, 18, 1e-4);
}
