/*
 * Checks how RNavDb turns stored positions into screen points and how a click is matched against
 * them. Scene and the small builders fill a db with records at known flat points; project() then
 * writes screen points, label points, angles and outline buffers into those records, and pick()
 * searches what project() left there. That makes the order fixed: build, project, pick. Display
 * modes, switches and scale decide which records take part in either step. The remaining tests
 * cover symbol sizing, selection flags and outline buffers that have to grow or cannot be
 * allocated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "RNavTestSupport.h"
#include "navigation/RNavDb.h"
#include "terrain/TerrainRep.h"

using namespace rnavtest;

namespace {

// About 111319.49 metres, the length of the equator divided by 360. So lonOf(50) is roughly
// 0.00045 degrees, and projecting it gives x = 50 again within the tolerance of expectScreen.
constexpr double kMetresPerDegree = 40075016.6856 / 360;

// Latitude and longitude of the flat point (x, y) near the origin: on a terrain at the
// origin with scale and zoom 1 the screen point is (x, y).
double latOf(double y) { return y / kMetresPerDegree; }
double lonOf(double x) { return x / kMetresPerDegree; }

// A position already in flat metres, for records whose point is read directly. Navaids, waypoints,
// airports and runway thresholds are given latitude and longitude instead.
WCoord flat(double x, double y, double z = 0) { return WCoord(x, y, z, 0); }

// Mode 3 ignores both minScale and the selection flag, so tests that are not about visibility see
// their records projected and pickable.
void showEveryKind(RNavDb& db)
{
    for (RNavStyle& s : db.styles)
        s.displayMode = 3;
}

// Works for airway and procedure legs alike, since both carry a point. The caller adds the result
// to a leg list and does not delete it.
template <class Leg>
Leg* legAt(double x, double y)
{
    auto* leg = new Leg;
    leg->point.position = flat(x, y);
    return leg;
}

// The sequence number matters as much as the place: where it falls back to 1 in a list of points,
// the projection begins a new ring.
AirBoundaryPoint* boundaryAt(std::int16_t sequence, double x, double y)
{
    auto* b = new AirBoundaryPoint;
    b->sequence = sequence;
    b->point.position = flat(x, y);
    return b;
}

// Puts the region straight into the list instead of going through addRegionPoint(), so a test can
// choose the exact point order, repeated sequences and a region with no points. An existing
// section is reused, so earlier regions stay.
AirRefRegion* addRegion(RNavDb& db, const char* ident, std::vector<AirBoundaryPoint*> points, WCoord position = {})
{
    if (!db.airspace)
        db.airspace = std::make_unique<AirspaceSection>();
    auto* r = new AirRefRegion;
    setText(r->ident, ident);
    r->point.position = position;
    for (AirBoundaryPoint* b : points)
        r->points.add(b);
    db.airspace->regions.add(r);
    return r;
}

AirRefEnroute* addAirway(RNavDb& db, const char* name, std::vector<std::pair<double, double>> points)
{
    if (!db.airRef)
        db.airRef = std::make_unique<AirRefSection>();
    auto* a = new AirRefEnroute;
    setText(a->name, name);
    for (auto [x, y] : points)
        a->legs.add(legAt<AirRouteLeg>(x, y));
    db.airRef->airways.add(a);
    return a;
}

// List and type are separate arguments so that a procedure can be filed in a list that does not
// fit its type, as Scene does with stray.
AirRefProcedure* addProcedureTo(DArray<AirRefProcedure>& list, const char* name, int type,
                                std::vector<std::pair<double, double>> points)
{
    auto* p = newProcedure(name, "AAAA", "LF", type);
    for (auto [x, y] : points)
        p->legs.add(legAt<AirProcLeg>(x, y));
    list.add(p);
    return p;
}

// One record of every kind at known flat points, every kind shown.
struct Scene {
    // The db holds the records; the raw pointers below only give the tests direct access and are
    // valid as long as this db is.
    RNavDb db;
    TerrainRep terrain;
    GeoRefNavaid* navaid;
    GeoRefWaypoint* waypoint;
    GeoRefHolding* holding;
    GndRefAirport* airport;
    GndRefRunway* runway;
    AirRefEnroute* airway;
    AirRefProcedure* sid;
    AirRefProcedure* stray;  // a STAR filed among the SIDs
    AirRefProcedure* star;
    AirRefProcedure* approach;
    AirRefProcedure* final;
    AirRefRegion* region;
    AirRefRegion* bare;
    AirRefRestrict* restricted;

    Scene()
    {
        showEveryKind(db);
        navaid = addNavaid(db, "NAV", "LF", latOf(100), lonOf(50));
        navaid->point.position = flat(-7777, -7777);  // the projection reads latitude and longitude
        waypoint = addWaypoint(db, "WPT", "LF", latOf(300), lonOf(200), 1500);
        holding = addHoldingAt(db, "NAV", "LF", 'D');
        // Fix and corners form a box 20 wide and 50 high. They are set by hand, so the test relies
        // on no computed holding geometry.
        holding->point.position = flat(400, 400, 900);
        holding->corner1 = flat(420, 400, 900);
        holding->corner2 = flat(420, 350, 900);
        holding->corner3 = flat(400, 350, 900);
        airport = addAirport(db, "AAAA", "LF", latOf(-100), lonOf(-200), 120);
        runway = addRunway(db, "RW09", "AAAA", "LF", 90, latOf(-110), lonOf(-210));
        runway->farEnd = flat(-150, -110);
        // This call also makes sure db.airRef exists, which the procedure lines below dereference.
        // The repeated point (30, 40) gives a segment of zero length for the angle check.
        airway = addAirway(db, "J60", {{0, 0}, {30, 40}, {30, 40}, {60, 40}});
        sid = addProcedureTo(db.airRef->sids, "SID1", kProcSid, {{100, -50}, {100, -80}});
        stray = addProcedureTo(db.airRef->sids, "ODD", kProcStar, {{100, -50}, {100, -80}});
        star = addProcedureTo(db.airRef->stars, "STAR1", kProcStar, {{-10, 5}, {-20, 5}});
        approach = addProcedureTo(db.airRef->approaches, "APP1", kProcApproach, {{0, -10}, {0, -30}});
        final = addProcedureTo(db.airRef->finals, "FIN1", kProcFinal, {{5, 5}, {5, 5}});
        // Likewise ensures db.airspace for the restricted area below. The position (5, 5) lies far
        // from the points, so a region left at its own point could not pass for one moved to the
        // centroid.
        region = addRegion(db, "REG1",
                           {boundaryAt(1, 1000, 1000), boundaryAt(2, 1030, 1000), boundaryAt(3, 1030, 1060),
                            boundaryAt(1, 2000, 2000), boundaryAt(2, 2010, 2000)},
                           flat(5, 5));
        bare = addRegion(db, "REG2", {}, flat(700, 800));
        restricted = new AirRefRestrict;
        setText(restricted->designation, "R1");
        restricted->point.position = flat(-500, -500);
        for (auto* b : {boundaryAt(1, -500, -500), boundaryAt(2, -400, -500), boundaryAt(3, -400, -400)})
            restricted->points.add(b);
        db.airspace->restricts.add(restricted);
    }
};

void expectScreen(const RNavPoint& p, double x, double y, const char* what)
{
    EXPECT_NEAR(p.screenX, x, 1e-3) << what;
    EXPECT_NEAR(p.screenY, y, 1e-3) << what;
}

// The arguments of atan2 are swapped, x difference first, so the angle is counted from the y axis,
// and it points from the second point back to the first. For (0, 0) and (30, 40) that is
// atan2(-30, -40), about -143.13 degrees.
float angleOf(float px, float py, float cx, float cy)
{
    return static_cast<float>(std::atan2(double(px) - cx, double(py) - cy) * 57.29577951308232);
}

}  // namespace

TEST(RNavProjection, EveryKindGetsItsScreenPoints)
{
    Scene s;
    s.db.project(&s.terrain);

    expectScreen(s.navaid->point, 50, 100, "navaid from latitude and longitude");
    expectScreen(s.waypoint->point, 200, 300, "waypoint");
    expectScreen(s.holding->point, 400, 400, "holding fix");
    // The fix is corner 0, followed by corner1 to corner3, in the order in which screen[] stores
    // them.
    const float racetrack[4][2] = {{400, 400}, {420, 400}, {420, 350}, {400, 350}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(s.holding->screen[k][0], racetrack[k][0], 1e-3) << k;
        EXPECT_NEAR(s.holding->screen[k][1], racetrack[k][1], 1e-3) << k;
    }
    expectScreen(s.airport->point, -200, -100, "airport");
    expectScreen(s.runway->point, -210, -110, "runway threshold");
    EXPECT_FLOAT_EQ(s.runway->farScreen[0], -150);
    EXPECT_FLOAT_EQ(s.runway->farScreen[1], -110);

    // Legs: label midpoints and angles toward the next leg; the last keeps its own.
    const auto& legs = s.airway->legs;
    // Expected points are (0, 0), twice (30, 40), then (60, 40).
    for (int j = 0; j < 4; ++j)
        expectScreen(legs.items[j]->point, j == 0 ? 0 : j == 3 ? 60 : 30, j == 0 ? 0 : 40, "airway leg");
    // Halfway to the next leg: (0 + 30) / 2 = 15 and (0 + 40) / 2 = 20. For leg 2 it is (30 + 60)
    // / 2 = 45. The last leg has no next one, so its label point stays 0.
    EXPECT_FLOAT_EQ(legs.items[0]->point.labelX, 15);
    EXPECT_FLOAT_EQ(legs.items[0]->point.labelY, 20);
    EXPECT_FLOAT_EQ(legs.items[0]->point.screenAngle, angleOf(0, 0, 30, 40));
    // With no direction between equal points the angle is set to 90; a bare atan2(0, 0) would give
    // 0.
    EXPECT_FLOAT_EQ(legs.items[1]->point.screenAngle, 90) << "coincident points";
    EXPECT_FLOAT_EQ(legs.items[2]->point.screenAngle, angleOf(30, 40, 60, 40));
    EXPECT_FLOAT_EQ(legs.items[2]->point.labelX, 45);
    EXPECT_FLOAT_EQ(legs.items[3]->point.labelX, 0);
    EXPECT_FLOAT_EQ(legs.items[3]->point.screenAngle, 0);

    expectScreen(s.sid->legs.items[1]->point, 100, -80, "SID leg");
    EXPECT_FLOAT_EQ(s.sid->legs.items[0]->point.screenAngle, angleOf(100, -50, 100, -80));
    EXPECT_FLOAT_EQ(s.star->legs.items[0]->point.screenAngle, angleOf(-10, 5, -20, 5));
    expectScreen(s.stray->legs.items[1]->point, 0, 0, "a procedure in a list of another type is skipped");
    expectScreen(s.star->legs.items[1]->point, -20, 5, "STAR leg");
    expectScreen(s.approach->legs.items[1]->point, 0, -30, "approach leg");
    EXPECT_FLOAT_EQ(s.final->legs.items[0]->point.screenAngle, 90);

    // Boundary sequences 1 2 3 1 2: two rings; the region sits at the first ring's centroid.
    ASSERT_EQ(s.region->outlines.count, 2);
    // An outline buffer starts with its number of points, and the x, y pairs begin at index 2.
    // Point i therefore has its x at 2 + 2 * i, which is why ring2[4] is the x of the second
    // point.
    const float* ring1 = s.region->outlines.items[0];
    const float* ring2 = s.region->outlines.items[1];
    EXPECT_EQ(ring1[0], 3);
    EXPECT_EQ(ring2[0], 2);
    const float expected1[] = {1000, 1000, 1030, 1000, 1030, 1060};
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(ring1[2 + k], expected1[k]);
    EXPECT_FLOAT_EQ(ring2[2], 2000);
    EXPECT_FLOAT_EQ(ring2[4], 2010);
    // The mean of the ring's three corners, (1020, 1020). The second ring around 2000 does not
    // count towards it.
    expectScreen(s.region->point, (1000 + 1030 + 1030) / 3.0, (1000 + 1000 + 1060) / 3.0, "centroid");
    expectScreen(s.region->points.items[4]->point, 2010, 2000, "boundary point");
    expectScreen(s.bare->point, 700, 800, "a region without points keeps its own point");
    EXPECT_EQ(s.bare->outlines.count, 0);
    ASSERT_EQ(s.restricted->outlines.count, 1);
    expectScreen(s.restricted->point, -1300 / 3.0, -1400 / 3.0, "restricted centroid");
}

TEST(RNavProjection, GoesThroughTheTerrainTransform)
{
    Scene s;
    s.terrain.scale = 2;
    s.terrain.centre = flat(10, 20);
    s.terrain.offsetX = 5;
    s.db.project(&s.terrain);
    // Longitude gives x and latitude gives y. With this view the result should be 2 * (50 - 10) +
    // 5 = 85 and 2 * (100 - 20) = 160, by the same formula that the leg check below writes out.
    const Coord2D nav = s.terrain.toScreen(lonOf(50) * kMetresPerDegree, latOf(100) * kMetresPerDegree);
    expectScreen(s.navaid->point, nav.x, nav.y, "navaid");
    expectScreen(s.airway->legs.items[1]->point, 2 * (30 - 10) + 5, 2 * (40 - 20), "leg");
}

TEST(RNavProjection, BoundaryPointWithoutPositionUsesItsCentre)
{
    RNavDb db;
    showEveryKind(db);
    TerrainRep terrain;
    // A position of (0, 0) counts as not set, so the centre (70, 80) takes its place both in the
    // screen point and in the outline, where index 3 is the first point's y.
    AirBoundaryPoint* arc = boundaryAt(1, 0, 0);
    arc->centre = flat(70, 80);
    AirRefRegion* r = addRegion(db, "R", {arc, boundaryAt(2, 0, 10)});
    db.project(&terrain);
    expectScreen(arc->point, 70, 80, "centre of the arc");
    EXPECT_FLOAT_EQ(r->outlines.items[0][3], 80);
}

TEST(RNavProjection, VisibilityDecidesWhatIsProjectedAndPicked)
{
    struct Row {
        const char* name;
        std::int16_t switchOn, mode;
        float minScale, scale;
        bool flagged;
        bool projected, picked;
    };
    // Mode 1 needs a scale of at least minScale: 1.5 is below 2, while 2 itself is enough. Mode 2
    // projects regardless of the flag but is picked only when flagged. Mode 3 shows even at scale
    // 1 with minScale 100.
    const Row rows[] = {
        {"switch 0", 0, 3, 1, 1, false, false, false},
        {"mode 0", 1, 0, 1, 1, false, false, false},
        {"mode 1 below minScale", 1, 1, 2, 1.5f, false, false, false},
        {"mode 1 at minScale", 1, 1, 2, 2, false, true, true},
        {"mode 2 unflagged", 1, 2, 1, 1, false, true, false},
        {"mode 2 flagged", 1, 2, 1, 1, true, true, true},
        {"mode 3", 1, 3, 100, 1, false, true, true},
    };
    for (const Row& row : rows) {
        RNavDb db;
        TerrainRep terrain;
        terrain.scale = row.scale;
        GeoRefNavaid* n = addNavaid(db, "NAV", "LF", latOf(10), lonOf(20));
        // A marker value: a record that project() skips still has it afterwards.
        n->point.screenX = n->point.screenY = -555;
        // Set directly and not through select(), so db.selected is still null and pick() has no
        // former selection whose flag it would clear. That is why the flagged mode 2 row can be
        // hit.
        n->point.isSelected = row.flagged;
        db.switches[0] = row.switchOn;
        db.styles[kStyleNavaid].displayMode = row.mode;
        db.styles[kStyleNavaid].minScale = row.minScale;
        db.project(&terrain);
        if (row.projected)
            expectScreen(n->point, 20 * row.scale, 10 * row.scale, row.name);
        else
            expectScreen(n->point, -555, -555, row.name);
        // Picked at its screen point (or where it would be).
        n->point.screenX = 20;
        n->point.screenY = 10;
        EXPECT_EQ(db.pick(20, 10, row.scale), row.picked ? 1 : 0) << row.name;
        EXPECT_EQ(db.selected, row.picked ? n : nullptr) << row.name;
    }
}

TEST(RNavProjection, SymbolSizeFollowsTheScale)
{
    struct Row {
        float scaleA, scaleB;
        std::int16_t sizeA, sizeB;
        float scale;
        std::int16_t size;
    };
    // Size runs linearly from sizeA at scaleA to sizeB at scaleB and is held at the end values
    // outside. At 10.5, halfway between 1 and 20, sizes 20 and 1 give 10.5, stored as 10, and
    // sizes 4 and 30 give 17. Equal scales leave no span to divide by, so sizeA is used.
    const Row rows[] = {
        {1, 20, 20, 1, 1, 20},    {1, 20, 20, 1, 10.5f, 10}, {1, 20, 20, 1, 20, 1},
        {1, 20, 20, 1, 0.5f, 20}, {1, 20, 20, 1, 25, 1},     {1, 20, 4, 30, 10.5f, 17},
        {5, 5, 12, 3, 5, 12},     {5, 5, 12, 3, 7, 12},  // equal scales: sizeA
    };
    for (const Row& row : rows) {
        RNavDb db;
        TerrainRep terrain;
        db.scaleA = row.scaleA;
        db.scaleB = row.scaleB;
        db.sizeA = row.sizeA;
        db.sizeB = row.sizeB;
        terrain.scale = row.scale;
        db.project(&terrain);
        EXPECT_EQ(db.symbolSize, row.size) << row.scaleA << " " << row.scaleB << " at " << row.scale;
    }
    RNavDb fixed;
    TerrainRep terrain;
    terrain.scale = 10.5f;
    fixed.autoSize = 0;
    fixed.symbolSize = 7;
    fixed.project(&terrain);
    EXPECT_EQ(fixed.symbolSize, 7) << "without autoSize the size stays";
}

TEST(RNavProjection, SizingIsStoredAndGiven)
{
    RNavDb db;
    // Switched off first to show that setSizing() turns automatic sizing back on.
    db.autoSize = 0;
    db.setSizing(2, 8, 1, 9);
    std::int16_t autoSize = 0, sizeA = 0, sizeB = 0;
    float scaleA = 0, scaleB = 0;
    db.getSizing(&autoSize, &scaleA, &scaleB, &sizeA, &sizeB);
    EXPECT_EQ(autoSize, 1);
    EXPECT_EQ(scaleA, 2);
    EXPECT_EQ(scaleB, 8);
    EXPECT_EQ(sizeA, 1) << "below 2 is stored as 1";
    EXPECT_EQ(sizeB, 9);
}

TEST(RNavProjection, NothingHappensWithoutViewOrWhileClearing)
{
    Scene s;
    s.db.project(nullptr);
    expectScreen(s.navaid->point, 0, 0, "no view");
    // The flag is static and so shared by every RNavDb. It has to be reset right after the call,
    // or the projections of later tests in this process would do nothing.
    RNavDb::clearing = true;
    s.db.project(&s.terrain);
    RNavDb::clearing = false;
    expectScreen(s.navaid->point, 0, 0, "clearing");
    EXPECT_EQ(s.db.symbolSize, 20);
}

TEST(RNavProjection, GrownRingGetsALargerBuffer)
{
    RNavDb db;
    showEveryKind(db);
    TerrainRep terrain;
    AirRefRegion* r = addRegion(db, "R", {boundaryAt(1, 0, 0), boundaryAt(2, 10, 0), boundaryAt(1, 50, 50)});
    db.project(&terrain);
    ASSERT_EQ(r->outlines.count, 2);
    // Kept only to compare addresses: the second ring has one point now and needs a larger buffer
    // later.
    const float* second = r->outlines.items[1];
    // Points merged into both rings since: every point must land in a buffer that holds it.
    r->points.insertAt(2, boundaryAt(3, 10, 10));
    for (int k = 0; k < 6; ++k)
        r->points.add(boundaryAt(static_cast<std::int16_t>(2 + k), 50 + k, 60));
    db.project(&terrain);
    ASSERT_EQ(r->outlines.count, 2);
    EXPECT_EQ(r->outlines.items[0][0], 3);
    EXPECT_FLOAT_EQ(r->outlines.items[0][6], 10);
    EXPECT_EQ(r->outlines.items[1][0], 7);
    // One old point plus six new ones make seven. The last has i = 6, so its x is at 2 + 2 * 6 =
    // 14, and its value is 50 + 5.
    EXPECT_FLOAT_EQ(r->outlines.items[1][2 * 7], 55);
    EXPECT_NE(r->outlines.items[1], second);
    // Unchanged rings keep their buffers.
    const float* first = r->outlines.items[0];
    db.project(&terrain);
    EXPECT_EQ(r->outlines.items[0], first);
}

namespace {

// Plays the part of an allocator that has run out of memory.
void* refuse(std::size_t, std::size_t) { return nullptr; }

}  // namespace

TEST(RNavProjection, RingWithoutBufferStoresNothing)
{
    RNavDb db;
    showEveryKind(db);
    TerrainRep terrain;
    AirRefRegion* r = addRegion(db, "R", {boundaryAt(1, 0, 0), boundaryAt(2, 10, 0)});
    // Projected once with the normal allocator, so the ring already has a buffer, for two points,
    // when allocation starts to fail.
    db.project(&terrain);
    ASSERT_EQ(r->outlines.count, 1);
    for (int k = 0; k < 4; ++k)
        r->points.add(boundaryAt(static_cast<std::int16_t>(3 + k), 20 + k, 0));
    r->points.add(boundaryAt(1, 90, 90));
    r->points.add(boundaryAt(2, 95, 90));
    // The points were added before the swap, so only project() runs without memory. The old
    // allocator returns before the first ASSERT, which could otherwise leave the test with refuse
    // still installed.
    const ArraySlotAllocator before = arraySetSlotAllocator(refuse);
    db.project(&terrain);
    arraySetSlotAllocator(before);
    ASSERT_EQ(r->outlines.count, 1) << "no buffer for the new ring";
    EXPECT_EQ(r->outlines.items[0][0], 0) << "the short buffer holds no point";
    expectScreen(r->point, 0, 0, "no centroid of an empty ring: the region's own point");
    expectScreen(r->points.items[7]->point, 95, 90, "boundary points are still projected");
    // With memory available again the next projection recovers by itself: the first ring gets its
    // six points and the second ring its buffer.
    db.project(&terrain);
    EXPECT_EQ(r->outlines.count, 2);
    EXPECT_EQ(r->outlines.items[0][0], 6);
}

namespace {

// The key of a selected record, by its kind.
std::string keyOfSelected(const RNavDb& db)
{
    const RNavRecord* r = db.selected;
    switch (db.selectedKind) {
    case kRNavNavaid: return static_cast<const GeoRefNavaid*>(r)->ident;
    case kRNavWaypoint: return static_cast<const GeoRefWaypoint*>(r)->ident;
    case kRNavHolding: return static_cast<const GeoRefHolding*>(r)->fixIdent;
    case kRNavAirport: return static_cast<const GndRefAirport*>(r)->ident;
    case kRNavRunway: return static_cast<const GndRefRunway*>(r)->ident;
    case kRNavAirway: return static_cast<const AirRefEnroute*>(r)->name;
    case kRNavSid:
    case kRNavStar:
    case kRNavApproach:
    case kRNavFinal: return static_cast<const AirRefProcedure*>(r)->name;
    case kRNavRegion: return static_cast<const AirRefRegion*>(r)->ident;
    case kRNavRestrict: return static_cast<const AirRefRestrict*>(r)->designation;
    default: return r ? "?" : "";
    }
}

}  // namespace

TEST(RNavPick, HitsAndMisses)
{
    struct Row {
        const char* name;
        int x, y;
        int kind;  // 2300: nothing
        const char* key;
    };
    // The limits are exclusive and differ by kind: 8 px misses a navaid and 7 px hits, a runway
    // line is hit at 4 px but not at 5, and an airway at 9 but not at 10. A holding answers with
    // the ident of its fix, so only the kind tells it from the navaid NAV.
    const Row rows[] = {
        {"navaid at 7.9 px", 50, 128, kRNavNavaid, "NV2"},
        {"navaid at 8 px", 58, 100, kRNavNoSelection, ""},
        {"navaid within 8 px", 57, 100, kRNavNavaid, "NAV"},
        {"waypoint", 203, 303, kRNavWaypoint, "WPT"},
        {"holding fix", 400, 406, kRNavHolding, "NAV"},
        {"holding back line", 407, 375, kRNavHolding, "NAV"},
        {"holding far line", 426, 375, kRNavHolding, "NAV"},
        {"airport", -200, -95, kRNavAirport, "AAAA"},
        {"runway line within 5 px", -180, -106, kRNavRunway, "RW09"},
        {"runway line at 5 px", -180, -105, kRNavNoSelection, ""},
        {"5 px beyond the far end", -145, -110, kRNavNoSelection, ""},
        {"airway segment", 45, 49, kRNavAirway, "J60"},
        {"airway at 10 px", 45, 50, kRNavNoSelection, ""},
        {"SID segment", 103, -60, kRNavSid, "SID1"},
        {"STAR", -15, 0, kRNavStar, "STAR1"},
        {"approach", 3, -20, kRNavApproach, "APP1"},
        {"region outline", 1015, 1005, kRNavRegion, "REG1"},
        {"region between its rings", 1500, 1500, kRNavNoSelection, ""},
        {"restricted outline", -450, -495, kRNavRestrict, "R1"},
        {"nothing", 5000, 5000, kRNavNoSelection, ""},
    };
    Scene s;
    // Clicks are whole pixels, so the fraction sits in the record: from y = 120.1 to the click at
    // 128 is 7.9 px.
    addNavaid(s.db, "NV2", "LF", latOf(120.1), lonOf(50));
    s.db.project(&s.terrain);
    // All rows use one db, so a miss after a hit also shows that pick() drops the former
    // selection.
    for (const Row& row : rows) {
        const int hit = s.db.pick(row.x, row.y, 1);
        EXPECT_EQ(hit, row.kind != kRNavNoSelection ? 1 : 0) << row.name;
        EXPECT_EQ(s.db.selectedKind, row.kind) << row.name;
        EXPECT_EQ(keyOfSelected(s.db), row.key) << row.name;
    }
}

// An airway is hit along the segments between its legs. A single leg makes no segment, so even a
// click exactly on its point finds nothing.
TEST(RNavPick, OneLegAirwayIsNeverHit)
{
    RNavDb db;
    showEveryKind(db);
    TerrainRep terrain;
    AirRefEnroute* a = addAirway(db, "J1", {{10, 10}});
    db.project(&terrain);
    expectScreen(a->legs.items[0]->point, 10, 10, "its leg is projected");
    EXPECT_FLOAT_EQ(a->legs.items[0]->point.labelX, 0) << "but gets no label point";
    EXPECT_EQ(db.pick(10, 10, 1), 0);
    EXPECT_EQ(db.selected, nullptr);
}

TEST(RNavPick, SelectionFlagsFollowThePick)
{
    Scene s;
    s.db.project(&s.terrain);
    ASSERT_EQ(s.db.pick(50, 100, 1), 1);
    EXPECT_EQ(s.navaid->point.isSelected, 1);
    // The click is 5 px from the segment between (30, 40) and (60, 40). Navaids keep the flag in
    // their point, airways and procedures in the record itself, and a change of selection has to
    // clear the right one.
    ASSERT_EQ(s.db.pick(45, 45, 1), 1);
    EXPECT_EQ(s.navaid->point.isSelected, 0) << "a new pick clears the former flag";
    EXPECT_EQ(s.airway->isSelected, 1);
    EXPECT_EQ(s.db.pick(9000, 9000, 1), 0);
    EXPECT_EQ(s.airway->isSelected, 0);
    EXPECT_EQ(s.db.selected, nullptr);
    EXPECT_EQ(s.db.selectedKind, kRNavNoSelection);

    // In display mode 2 a pick clears the flag it would need: the selection is not found again.
    s.db.styles[kStyleNavaid].displayMode = 2;
    s.db.select(s.navaid, kRNavNavaid);
    EXPECT_EQ(s.navaid->point.isSelected, 1);
    EXPECT_EQ(s.db.pick(50, 100, 1), 0);
    EXPECT_EQ(s.navaid->point.isSelected, 0);

    s.db.select(s.sid, kRNavSid);
    EXPECT_EQ(s.sid->isSelected, 1);
    // A null record clears the selection whatever kind is passed: the kind becomes
    // kRNavNoSelection, not kRNavSid.
    s.db.select(nullptr, kRNavSid);
    EXPECT_EQ(s.sid->isSelected, 0);
    EXPECT_EQ(s.db.selectedKind, kRNavNoSelection);
}
