// Leg ends, courses, distances, times and turn angles of a plan, and its screen points,
// held against GeodSolve (on the spheres of the distance and the projection formulas)
// and against numpy for the legs computed in the plane.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "FlightPlanTestSupport.h"
#include "RNavTestSupport.h"
#include "foundation/AngleConstants.h"
#include "foundation/Units.h"
#include "orbit/tests/PythonPeer.h"
#include "terrain/TerrainRep.h"

using namespace fplantest;
using namespace rnavtest;

namespace {

// System 2 is geographic: x holds the latitude and y the longitude, both in degrees. The plans'
// own points are in the flat system 0.
WCoord geo(const WCoord& p) { return p.convertedTo(2); }

std::string latLon(const WCoord& p)
{
    const WCoord g = geo(p);
    std::ostringstream s;
    // 17 significant digits carry a double through text and back unchanged, so the peer computes
    // from the very same points.
    s.precision(17);
    s << g.x << " " << g.y;
    return s.str();
}

// Metres between two points given in degrees, near enough for a millimetre check.
double gapMetres(const WCoord& p, double lat, double lon)
{
    const WCoord g = geo(p);
    // Metres per degree on the projection's sphere, about 111319.5. Degrees of longitude shrink
    // with the cosine of the latitude. Treating the gap as flat holds just for points lying close
    // together.
    const double m = 6378137 * kDegToRad;
    return std::hypot((g.x - lat) * m, (g.y - lon) * m * std::cos(lat * kDegToRad));
}

FlightPoint* at(FlightPlan& plan, const char* name, int legType, double lat, double lon)
{
    const WCoord flat = flatOf(lat, lon);
    return addPoint(plan, name, kRNavWaypoint, legType, flat.x, flat.y);
}

}  // namespace

TEST(FlightPlanLegs, CoursesDistancesAndTimesAgainstGeodSolve)
{
    Navigation nav;
    FlightPlan plan(&nav, "Route");
    FlightPoint* a = at(plan, "A", kLegIF, 45.0, 1.0);
    FlightPoint* b = at(plan, "B", kLegTF, 45.6, 1.7);
    FlightPoint* c = at(plan, "C", kLegDF, 46.1, 1.2);
    FlightPoint* d = at(plan, "D", kLegTF, 45.8, 0.4);
    a->speed = 200;  // the first point's values are not carried
    b->speed = 100;
    b->altitude = 1000;
    d->speed = 150;
    d->altitude = 2000;
    plan.recompute();

    // With -i each input line is a pair of points, and each output line gives the azimuth at the
    // first, the azimuth at the second and the distance in metres. The flattening of 0 makes the
    // ellipsoid a sphere.
    const std::string out = rnavtest::runPeer("GeodSolve -i -e 6378137.109 0 -p 9",
                                              latLon(a->position) + " " + latLon(b->position) + "\n" +
                                                  latLon(c->position) + " " + latLon(d->position) + "\n");
    std::istringstream lines(out);
    // The two Back values are read to step over the second azimuth; nothing compares them.
    double abAzimuth, abBack, abDistance, cdAzimuth, cdBack, cdDistance;
    ASSERT_TRUE(lines >> abAzimuth >> abBack >> abDistance >> cdAzimuth >> cdBack >> cdDistance) << out;
    struct Row {
        const char* name;
        const FlightPoint* point;
        double azimuth, distance;
    };
    // Two solutions serve four points. A borrows the leg to B, and C, a direct leg, takes the one
    // from C to D, so the stretch from B to C shows up in no row.
    for (const Row& r :
         {Row{"first point, step 1", a, abAzimuth, abDistance}, Row{"a track leg", b, abAzimuth, abDistance},
          Row{"a direct leg takes the next leg, step 4", c, cdAzimuth, cdDistance},
          Row{"the last leg", d, cdAzimuth, cdDistance}}) {
        SCOPED_TRACE(r.name);
        // The course is signed like GeodSolve's azimuth: C to D runs west-southwest and comes out
        // negative in both. The distance tolerance below, 1.2e-7 of the value, is about one step
        // of a float.
        EXPECT_NEAR(r.point->course, r.azimuth * kDegToRad, 4e-7);
        EXPECT_NEAR(r.point->distance, r.distance, r.distance * 1.2e-7);
    }
    EXPECT_EQ(c->leg.legAltitude, d->altitude) << "a direct leg takes the next altitude";

    // Times on the foundation's true airspeed, the carried speed and altitude in between.
    const float tb = static_cast<float>(0 + b->distance / speedAtAltitude(100, 1000 / 0.3048));
    // C has no speed or altitude of its own and flies with B's 100 m/s and 1000 m; D's 150 and
    // 2000 take over from D on. Dividing by 0.3048 turns metres into feet, 1000 into 3280.84. Each
    // sum is rounded to float before the next one adds to it, as in the points' fields.
    const float tc = static_cast<float>(tb + c->distance / speedAtAltitude(100, 1000 / 0.3048));
    const float td = static_cast<float>(tc + d->distance / speedAtAltitude(150, 2000 / 0.3048));
    EXPECT_EQ(a->time, 0.0f);
    EXPECT_FLOAT_EQ(b->time, tb);
    EXPECT_FLOAT_EQ(c->time, tc);
    EXPECT_FLOAT_EQ(d->time, td);

    // From point 2 on with an entity on its way to B.
    FlightState state;
    state.position = flatOf(45.3, 1.3);
    state.speed = 120;
    state.altitude = 500;
    // Steps count from 1, so 2 means B, which is plan.at(1).
    plan.computeTiming(2, &state);
    const double toB = state.position.geoDistanceTo(b->leg.legEnd);
    EXPECT_FLOAT_EQ(b->distance, static_cast<float>(toB));
    // The time at B is the flying time from the entity with its sign turned: 1000 m at a true 100
    // m/s would read -10. C adds its leg to that, still at the entity's speed and altitude and not
    // at B's.
    EXPECT_FLOAT_EQ(b->time, static_cast<float>(-toB / speedAtAltitude(120, 500 / 0.3048)));
    EXPECT_FLOAT_EQ(c->time, static_cast<float>(b->time + c->distance / speedAtAltitude(120, 500 / 0.3048)));
    state.speed = 0.5f;
    plan.computeTiming(2, &state);
    EXPECT_EQ(b->time, -1.0f) << "an entity below 1 m/s";
    // D has a speed of its own, 150, but that does not start the count again.
    EXPECT_EQ(d->time, -1.0f) << "the -1 passes on";
}

TEST(FlightPlanLegs, HoldingsAndTheClimbProjectionAgainstGeodSolve)
{
    Navigation nav;
    FlightPlan plan(&nav, "Hold");
    FlightPoint* start = at(plan, "S", kLegIF, 44.9, 0.8);
    FlightPoint* h = at(plan, "H", kLegHA, 45.0, 1.0);
    h->leg.turn = 1;
    h->leg.legCourse = 2000;  // the racetrack's width
    h->leg.legRadial = 0.7f;
    h->speed = 100;  // no leg length: one minute at 100 m/s
    FlightPoint* climb = addPoint(plan, "--", kRNavNoSelection, kLegCA);
    start->speed = 100;
    start->course = 0.6f;
    // 1000 m are 3280.84 ft, which take 65.6 s at 3000 ft a minute and so 6561.7 m of path at 100
    // m/s. On a 15 degree slope that covers 6561.7 * cos 15 = 6338.1 m of ground, the length the
    // drawing uses.
    climb->altitude = 1000;
    // The order matters: project draws the climb from the distance that computeTiming stores, and
    // the holding from the corners that computeLegs stores.
    plan.computeLegs();
    plan.computeTiming(0, nullptr);
    TerrainRep terrain;
    terrain.centre = h->position;
    plan.project(&terrain);

    const WCoord c1 = h->leg.holdCorner1, c2 = h->leg.holdCorner2, c3 = h->leg.holdCorner3;
    // 0.7 rad is 40.1 degrees. For a right turn corner 1 lies 90 degrees further round, at 130.1,
    // and two radii away, 4000 m. Corners 2 and 3 lie 6000 m from corner 1 and from the point, in
    // the direction opposite to the radial, 220.1.
    const double radial = 0.7f / kDegToRad;
    std::ostringstream in;
    in.precision(17);
    in << latLon(h->position) << " " << 90 + radial << " " << 4000 << "\n"
       << latLon(c1) << " " << radial + 180 << " " << 6000 << "\n"
       << latLon(h->position) << " " << radial + 180 << " " << 6000 << "\n"
       << latLon(h->position) << " " << 0.6f / kDegToRad << " " << climb->distance * std::cos(15 * kDegToRad) << "\n";
    // Without -i GeodSolve goes forward: a point, an azimuth and a distance give the end point and
    // the azimuth there. The radius is the projection's, 6378137, not the 6378137.109 of the
    // distances.
    const std::string out = rnavtest::runPeer("GeodSolve -e 6378137 0 -p 12", in.str());
    std::istringstream lines(out);
    double lat[4], lon[4], azi;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(lines >> lat[i] >> lon[i] >> azi) << out;
    EXPECT_LT(gapMetres(c1, lat[0], lon[0]), 1e-3);
    EXPECT_LT(gapMetres(c2, lat[1], lon[1]), 1e-3);
    EXPECT_LT(gapMetres(c3, lat[2], lon[2]), 1e-3);
    // The corners were laid out on the smaller sphere and are measured here on the larger one.
    // Over 6000 m that makes 6000 * 0.109 / 6378137, about 0.0001 m, well inside the tolerance.
    EXPECT_NEAR(c1.geoDistanceTo(c2), 6000, 1e-3) << "100 m/s without a leg length: 6000 m legs";
    EXPECT_EQ(h->leg.holdRadius, 2000.0f);
    // The turns are half circles over the short sides, so their centres are the middles of point
    // to corner 1 and of corner 2 to corner 3.
    EXPECT_DOUBLE_EQ(h->leg.turnCentre1.x, (h->position.x + c1.x) / 2);
    EXPECT_DOUBLE_EQ(h->leg.turnCentre2.y, (c2.y + c3.y) / 2);
    EXPECT_EQ(h->distance, static_cast<float>(start->position.geoDistanceTo(h->position)))
        << "a holding adds four leg lengths, none here";

    // The climb: 3000 ft a minute at the previous speed, drawn on a 15 degree path.
    EXPECT_FLOAT_EQ(climb->distance, static_cast<float>(100 * (1000 / 0.3048 / 3000) * 60));
    EXPECT_EQ(climb->course, 0.6f);
    WCoord top(lat[3], lon[3], 0, 2);
    // The terrain is given flat coordinates, so the peer's degrees are converted first.
    top.convertTo(0);
    const Coord3D expected = terrain.worldToScreen(top);
    EXPECT_NEAR(climb->screen.x, expected.x, 2e-3);
    EXPECT_NEAR(climb->screen.y, expected.y, 2e-3);
    EXPECT_EQ(h->leg.holdScreen[1].x, terrain.worldToScreen(c2).x);

    // With a holding record the racetrack is the record's.
    GeoRefHolding record;
    record.turn = 'L';
    record.point.position = WCoord(100, 200, 0, 0);
    record.corner1 = WCoord(100, 300, 0, 0);
    record.corner2 = WCoord(-900, 300, 0, 0);
    record.corner3 = WCoord(-900, 200, 0, 0);
    // Linked by hand, because the record is in no list: recompute would look the point's name up
    // and find nothing. For the same reason the steps below are called singly.
    h->refKind = kRNavHolding;
    h->rnavRecord = &record;
    h->leg.legDistance = 500;
    plan.computeLegs();
    plan.computeTiming(0, nullptr);
    EXPECT_EQ(h->leg.turn, -1);
    EXPECT_EQ(h->leg.legEnd.y, 200);
    // Half the distance from the point at y = 200 to corner 1 at y = 300. The width of 2000 set
    // earlier no longer counts.
    EXPECT_EQ(h->leg.holdRadius, 50.0f);
    EXPECT_EQ(h->leg.holdCorner2.x, -900);
    EXPECT_EQ(h->leg.turnCentre1.y, 250);
    EXPECT_EQ(h->leg.turnCentre2.x, -900);
    // The approach plus four leg lengths of 500 m.
    EXPECT_FLOAT_EQ(h->distance, static_cast<float>(start->position.geoDistanceTo(h->position) + 2000));
}

TEST(FlightPlanLegs, PlanarLegsAgainstNumpy)
{
    // Flat points; the legs of the plane: FC, FD with and without a DME hit, CR and RF.
    FlightPlan plan(nullptr, "Plane");
    addPoint(plan, "S", kRNavWaypoint, kLegIF, 1000, 2000);
    FlightPoint* fc = addPoint(plan, "FC", kRNavWaypoint, kLegFC, 5000, 6000);
    fc->course = 0.4f;
    // The end lies 3000 m from the point on course 0.4, measured from the y axis: (5000 + 3000 sin
    // 0.4, 6000 + 3000 cos 0.4), about (6168.3, 8763.2). The FD leg starts from this end and not
    // from the point itself, and CR in turn from FD's end.
    fc->leg.legDistance = 3000;
    FlightPoint* fd = addPoint(plan, "FD", kRNavWaypoint, kLegFD, 9000, 9000);
    fd->course = 1.2f;
    fd->leg.legDistance = 2500;
    FlightPoint* cr = addPoint(plan, "CR", kRNavWaypoint, kLegCR, 20000, 8000);
    cr->course = 1.0f;
    cr->leg.legRadial = 5.5f;
    FlightPoint* rf = addPoint(plan, "RF", kRNavWaypoint, kLegRF, 25000, 15000);
    rf->leg.legEnd = WCoord(22000, 12000, 0, 0);  // the arc's centre
    // The arc runs from RF to this point around (22000, 12000). The radii are 4242.6 and 5000,
    // their mean 4621.3; the bearings 45 and 126.9 degrees differ by 1.429 rad, which gives about
    // 6603 m.
    addPoint(plan, "E", kRNavWaypoint, kLegTF, 26000, 9000);
    plan.computeLegs();

    // The script follows the same chain. FD's end is the crossing of course line and circle nearer
    // to the leg's start, CR's the crossing of two lines. The bearing difference of the arc is
    // wrapped into -pi to pi so that the shorter way round is taken.
    const std::string out = orbittest::runPython(R"(
import numpy as np
def proj(p, h, d): return p + d * np.array([np.sin(h), np.cos(h)])
S = np.array([1000., 2000.]); FC = np.array([5000., 6000.])
fc = proj(FC, float(np.float32(0.4)), 3000.)
FD = np.array([9000., 9000.])
d = np.hypot(*(FD - fc)); q = proj(fc, float(np.float32(1.2)), d)
u = q - fc; w = fc - FD; r = float(np.float32(np.float32(2500.) * np.float32(1.2)))
A = u @ u; B = 2 * (w @ u); C = w @ w - r ** 2
t = np.array([(-B + np.sqrt(B * B - 4 * A * C)) / (2 * A), (-B - np.sqrt(B * B - 4 * A * C)) / (2 * A)])
hits = [fc + ti * u for ti in t]
fd = min(hits, key=lambda h: np.hypot(*(h - fc)))
CR = np.array([20000., 8000.])
d = np.hypot(*(CR - fd)); p2 = proj(fd, 1.0, d); p4 = proj(CR, float(np.float32(5.5)), d)
M = np.array([p2 - fd, -(p4 - CR)]).T; st = np.linalg.solve(M, CR - fd)
cr = fd + st[0] * (p2 - fd)
RF = np.array([25000., 15000.]); O = np.array([22000., 12000.]); E = np.array([26000., 9000.])
b1 = np.arctan2(*(RF - O)); b2 = np.arctan2(*(E - O))
diff = (b1 - b2 + np.pi) % (2 * np.pi) - np.pi
arc = (np.hypot(*(RF - O)) + np.hypot(*(E - O))) / 2 * abs(diff)
print(*fc, *fd, *cr, arc)
)",
                                                 "");
    std::istringstream values(out);
    double fcx, fcy, fdx, fdy, crx, cry, arc;
    ASSERT_TRUE(values >> fcx >> fcy >> fdx >> fdy >> crx >> cry >> arc) << out;
    EXPECT_NEAR(fc->leg.legEnd.x, fcx, 1e-6);
    EXPECT_NEAR(fc->leg.legEnd.y, fcy, 1e-6);
    EXPECT_NEAR(fd->leg.legEnd.x, fdx, 1e-2) << "intersected in f32";
    EXPECT_NEAR(fd->leg.legEnd.y, fdy, 1e-2);
    EXPECT_EQ(fd->geometryFailed, 0);
    // Floats near 20000 are about 0.002 apart, so a hundredth of a metre is as close as this check
    // can sensibly go.
    EXPECT_NEAR(cr->leg.legEnd.x, crx, 1e-2);
    EXPECT_NEAR(cr->leg.legEnd.y, cry, 1e-2);
    EXPECT_NEAR(rf->leg.legDistance, arc, arc * 1e-6);
    EXPECT_EQ(rf->leg.legEnd.x, 22000) << "the centre stays";

    // A DME circle that does not reach the course line keeps the old end.
    fd->leg.legDistance = 10;
    // Values no intersection here would give, so an x still at 1 shows that the failed leg wrote
    // nothing. The course line passes the FD point at about 805 m, far beyond so small a circle.
    fd->leg.legEnd = WCoord(1, 2, 0, 0);
    plan.computeLegs();
    EXPECT_EQ(fd->geometryFailed, 1);
    EXPECT_EQ(fd->leg.legEnd.x, 1);
}

TEST(FlightPlanLegs, TimingAndTurnEdgeCases)
{
    FlightPlan lone(nullptr, "One");
    FlightPoint* only = addPoint(lone, "A", kRNavWaypoint, kLegTF, 10, 10);
    // A marker: a plan of one point has no leg to time, and the 7 must still be there after all
    // three calls.
    only->time = 7;
    lone.computeLegs();
    lone.computeTiming(0, nullptr);
    lone.recompute();
    EXPECT_EQ(only->leg.legType, kLegIF) << "check ran";
    EXPECT_EQ(only->time, 7.0f);
    EXPECT_EQ(only->turnAngle, 180);

    // Speeds of 0 take the latest one before them; a speed below 1 m/s gives -1 from there on.
    Navigation nav;
    FlightPlan plan(&nav, "Speeds");
    const double lats[] = {45.0, 45.1, 45.2, 45.3, 45.4};
    // P2's 0 means no speed given and takes P1's 100. P3's 0.5 is a speed of its own, is used as
    // it stands and falls below the limit. P4's 200 comes too late to matter.
    const float speeds[] = {0, 100, 0, 0.5f, 200};
    for (int i = 0; i < 5; ++i)
        at(plan, ("P" + std::to_string(i)).c_str(), kLegTF, lats[i], 1.0)->speed = speeds[i];
    plan.recompute();
    EXPECT_GT(plan.at(1)->time, 0);
    EXPECT_FLOAT_EQ(plan.at(2)->time,
                    static_cast<float>(plan.at(1)->time + plan.at(2)->distance / speedAtAltitude(100, 0)));
    EXPECT_EQ(plan.at(3)->time, -1.0f);
    EXPECT_EQ(plan.at(4)->time, -1.0f) << "a -1 before passes on";
    EXPECT_EQ(plan.at(0)->turnAngle, 180);
    EXPECT_EQ(plan.at(2)->turnAngle, 180) << "on a straight line";

    // Turn angles in the plane; a neighbour on the point itself is looked past.
    FlightPlan turns(nullptr, "Turns");
    addPoint(turns, "A", kRNavWaypoint, kLegTF, 0, 0);
    addPoint(turns, "B", kRNavWaypoint, kLegTF, 1000, 0);
    addPoint(turns, "C", kRNavWaypoint, kLegTF, 1000, 1000);
    addPoint(turns, "D", kRNavWaypoint, kLegTF, 1000, 1000);
    addPoint(turns, "E", kRNavWaypoint, kLegTF, 1000, 3000);
    for (int i = 0; i < 5; ++i)
        turns.at(i)->time = 3;
    turns.recompute();
    // The angle is the one between the two legs at the point, so 180 is straight on and smaller
    // values are sharper turns. At B the legs to (0, 0) and (1000, 1000) meet at a right angle.
    EXPECT_EQ(turns.at(1)->turnAngle, 90);
    EXPECT_EQ(turns.at(2)->turnAngle, 180) << "D lies on C: the angle at C is taken to E";
    EXPECT_EQ(turns.at(3)->turnAngle, 180) << "C lies on D: the angle at D is taken from B";
    EXPECT_EQ(turns.at(4)->time, 3.0f) << "without a navigation only the turn angles";

    // With a half chord of 0.1 and the centre on the chord the arc is a half circle of 0.314. The
    // 5 asked for is longer still, and the answer is 0.
    EXPECT_EQ(arcOffset(0.1, 5), 0);
    // Worked backwards from the answer: a centre 3 away from a chord of half length 2 gives the
    // radius sqrt(13) and an angle of 2 atan(2/3) = 67.4 degrees, hence an arc of about 4.24.
    EXPECT_EQ(arcOffset(2, 2 * kPi * std::sqrt(9.0 + 4) * (2 * std::atan(2.0 / 3) / kDegToRad) / 360), 3);
}
