/*
 * Checks what RNavDb::link makes of records built in memory: flat positions, runway pairs, holding
 * corners, leg fallbacks and unit conversions. A typical test adds records through the support
 * helpers, calls link() and then reads results through the record pointers it kept, so a record
 * that linking deletes must not be read afterwards. Expected positions come from flatOf, and
 * expected bearings and distances from the external GeodSolve tool, so the geometry is checked
 * against a separate implementation. Several tests also write the database as text, read it into a
 * second one and link that, to show that saved and linked data agree. Two tests call the lookups
 * findOppositeRunway and resolveFix directly, without link().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "RNavTestSupport.h"
#include "foundation/AngleConstants.h"
#include "navigation/RNavDb.h"

using namespace rnavtest;

namespace {

// The points GeodSolve reaches on the sphere of the projection (a = 6378137, f = 0),
// one "lat lon azimuth distance" line each; answers (lat, lon) pairs.
std::vector<std::pair<double, double>> geodDirect(const std::vector<std::vector<double>>& rows)
{
    // 17 significant digits carry a double through text without loss, so rounding of the input
    // cannot use up the millimetre tolerance of expectAtFlat.
    std::ostringstream input;
    input.precision(17);
    for (const auto& r : rows)
        input << r[0] << ' ' << r[1] << ' ' << r[2] << ' ' << r[3] << '\n';
    // Without -i the tool solves the direct problem and answers each input line with latitude,
    // longitude and the azimuth at the reached point.
    std::istringstream out(runPeer("GeodSolve -e 6378137 0 -p 9", input.str()));
    std::vector<std::pair<double, double>> points;
    double lat, lon, azi;
    // The azimuth has to be read although it is dropped, or it would be taken as the next
    // latitude. Reading stops at the first text that is not a number.
    while (out >> lat >> lon >> azi)
        points.emplace_back(lat, lon);
    // This check does not stop the test, so callers assert the size themselves before they index
    // the result.
    EXPECT_EQ(points.size(), rows.size());
    return points;
}

// The initial azimuth from the first point to the second, in [0, 360).
double geodAzimuth(double lat1, double lon1, double lat2, double lon2)
{
    std::ostringstream input;
    input.precision(17);
    input << lat1 << ' ' << lon1 << ' ' << lat2 << ' ' << lon2 << '\n';
    // With -i the answer is the azimuth at the first point, the azimuth at the second and the
    // distance; reading one number takes just the first.
    std::istringstream out(runPeer("GeodSolve -i -e 6378137 0 -p 9", input.str()));
    double azi1 = 0;
    out >> azi1;
    // The tool gives western bearings as negative numbers, while runway headings run from 0 to
    // 360: -4.4 becomes 355.6.
    return azi1 < 0 ? azi1 + 360 : azi1;
}

// Compares x and y to a millimetre and requires coordinate type 0, flat metres. Height is not
// compared, so tests that care about z check it separately.
void expectAtFlat(const WCoord& c, double lat, double lon, const char* what)
{
    const WCoord want = flatOf(lat, lon);
    EXPECT_EQ(c.ctype, 0) << what;
    EXPECT_NEAR(c.x, want.x, 1e-3) << what;
    EXPECT_NEAR(c.y, want.y, 1e-3) << what;
}

}  // namespace

TEST(RNavLink, PointRecordsGetFlatPositionsWithTheirElevation)
{
    RNavDb db;
    GeoRefNavaid* navaid = addNavaid(db, "ABC", "LF", 45.5, 5.25);
    // The elevation is expected in z as the number given here, 480, with no factor applied. Leg
    // and holding altitudes differ: those are multiplied by 0.3048 on their way into z.
    GeoRefWaypoint* waypoint = addWaypoint(db, "WPT", "LF", -33.25, -70.5, 480);
    GndRefAirport* airport = addAirport(db, "SCEL", "SC", -33.39, -70.79, 1555);
    db.link();
    expectAtFlat(navaid->point.position, 45.5, 5.25, "navaid");
    EXPECT_EQ(navaid->point.position.z, 0);
    expectAtFlat(waypoint->point.position, -33.25, -70.5, "waypoint");
    EXPECT_EQ(waypoint->point.position.z, 480);
    expectAtFlat(airport->point.position, -33.39, -70.79, "airport");
    EXPECT_EQ(airport->point.position.z, 1555);
    EXPECT_EQ(db.loadState, 2);
    EXPECT_EQ(db.styles[kStyleNavaid].state & kStateLinked, kStateLinked);
    EXPECT_EQ(db.styles[kStyleRegion].state & kStateLinked, kStateLinked) << "an empty kind still gets its bit";
}

// Calls findOppositeRunway directly on unlinked records. The headings accepted depend on whether
// an airport is passed: 94 and 276 lie 182 degrees apart and pair without an airport but not
// within one, while 360 and 180 do the reverse.
TEST(RNavLink, OppositeRunwayByHeadingAndSide)
{
    struct Row {
        const char* name;
        const char* ident;
        float heading;
        std::vector<std::pair<const char*, float>> others;  // at the same airport
        bool withAirport;
        int expected;  // index into others, -1 none
    };
    // In the first row RW09L comes first and has the right heading, but the partner of RW27L must
    // be RW09R, so index 1 is expected. A search that took the first reciprocal heading would fail
    // here.
    const std::vector<Row> rows = {
        {"left pairs with right beside left", "RW27L", 270, {{"RW09L", 90}, {"RW09R", 90}}, true, 1},
        {"no side pairs with any", "RW27", 270, {{"RW09L", 90}}, true, 0},
        {"94 and 276 without an airport", "RW09", 94, {{"RW27", 276}}, false, 0},
        {"94 and 276 within an airport", "RW09", 94, {{"RW27", 276}}, true, -1},
        {"360 and 180 within an airport", "RW36", 360, {{"RW18", 180}}, true, 0},
        {"0 and 180 within an airport", "RW36", 0, {{"RW18", 180}}, true, 0},
        {"0 and 190 within an airport", "RW36", 0, {{"RW19", 190}}, true, -1},
        {"360 and 180 without an airport", "RW36", 360, {{"RW18", 180}}, false, -1},
        {"side compared upper-cased", "rw27l", 270, {{"rw09r", 90}}, true, 0},
        {"not itself", "RW09", 90, {}, true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RNavDb db;
        GndRefAirport* airport = addAirport(db, "AAAA", "LF", 45, 5);
        GndRefRunway* runway = addRunway(db, row.ident, "AAAA", "LF", row.heading);
        std::vector<GndRefRunway*> others;
        for (const auto& [ident, heading] : row.others)
            others.push_back(addRunway(db, ident, "AAAA", "LF", heading));
        // A reciprocal runway of another airport never pairs.
        addRunway(db, "RW09R", "BBBB", "LF", 90);
        // These runways of BBBB carry headings that would fit several rows, such as RW36 with 180,
        // so a search that ignored the airport ident would return one of them.
        addRunway(db, "RW18", "BBBB", "LF", 180);
        // link() has not run, so the airport's runway list is filled by hand. It includes the
        // runway being searched for, which gives the "not itself" row its meaning: the list holds
        // that one entry and the answer is still null.
        if (row.withAirport)
            for (int i = 0; i < db.gndRef->runways.count; ++i)
                if (std::strcmp(db.gndRef->runways.items[i]->airport, "AAAA") == 0)
                    airport->runways.add(db.gndRef->runways.items[i]);
        const GndRefRunway* found = db.findOppositeRunway(*runway, row.withAirport ? airport : nullptr);
        EXPECT_EQ(found, row.expected < 0 ? nullptr : others[static_cast<std::size_t>(row.expected)]);
    }
}

TEST(RNavLink, RunwaysPairFarEndsAndHeadingsAgreeWithGeodSolve)
{
    RNavDb db;
    GndRefAirport* airport = addAirport(db, "LFLL", "LF", 45.7256, 5.0811);
    // A pair whose headings are only near the true bearing, and an end without a partner.
    GndRefRunway* west = addRunway(db, "RW35L", "LFLL", "LF", 356, 45.7066, 5.0869, 13123);
    // The two thresholds are about 3.9 km apart, while 13123 ft is about 4.0 km. A far end
    // projected from the length would therefore miss the partner's threshold by far more than the
    // tolerance.
    GndRefRunway* east = addRunway(db, "RW17R", "LFLL", "LF", 176, 45.7417, 5.0830, 13123);
    GndRefRunway* single = addRunway(db, "RW22", "LFLL", "LF", 222.5, 45.7300, 5.1000, 8000);
    db.link();
    ASSERT_EQ(db.gndRef->runways.count, 3);
    EXPECT_EQ(airport->runways.count, 3);
    EXPECT_EQ(west->point.target, airport);
    EXPECT_EQ(west->point.targetKind, kRNavAirport);
    expectAtFlat(west->farEnd, 45.7417, 5.0830, "paired far end");
    // Pairing replaces the stored heading with the bearing between the thresholds: 356 turns into
    // about 355.6 here, and 176 into about 175.6 for the other end.
    EXPECT_NEAR(west->heading, geodAzimuth(45.7066, 5.0869, 45.7417, 5.0830), 1e-4);
    EXPECT_NEAR(east->heading, geodAzimuth(45.7417, 5.0830, 45.7066, 5.0869), 1e-4);
    // With no partner, the far end is projected from the threshold along the stored heading by the
    // runway length in feet: 8000 * 0.3048 = 2438.4 m.
    const auto reached = geodDirect({{45.7300, 5.1000, 222.5, 8000 * 0.3048}});
    ASSERT_EQ(reached.size(), 1u);
    expectAtFlat(single->farEnd, reached[0].first, reached[0].second, "projected far end");
    EXPECT_FLOAT_EQ(single->heading, 222.5f);
    expectAtFlat(single->point.position, 45.7300, 5.1000, "threshold");
}

TEST(RNavLink, RunwayOfAMissingAirportIsDeletedAndLeavesNoSelection)
{
    RNavDb db;
    addAirport(db, "AAAA", "LF", 45, 5);
    GndRefRunway* kept = addRunway(db, "RW09", "AAAA", "LF", 90);
    // Placed between two runways that stay, and sharing its ident with the next one, so the checks
    // below also show that removal closes the gap, keeps the order and takes the right record.
    GndRefRunway* orphan = addRunway(db, "RW27", "ZZZZ", "LF", 270);
    GndRefRunway* next = addRunway(db, "RW27", "AAAA", "LF", 270);
    // The airport ident exists but its region code differs. The count of 2 after linking shows
    // that both must match.
    GndRefRunway* wrongIcao = addRunway(db, "RW01", "AAAA", "XX", 10);
    db.selected = orphan;
    db.selectedKind = kRNavRunway;
    orphan->point.isSelected = 1;
    db.link();
    // From here orphan and wrongIcao point to deleted records and must not be dereferenced. The
    // selection has to be cleared too, or db.selected would dangle.
    ASSERT_EQ(db.gndRef->runways.count, 2);
    EXPECT_EQ(db.gndRef->runways.items[0], kept);
    EXPECT_EQ(db.gndRef->runways.items[1], next);
    EXPECT_EQ(db.selected, nullptr);
    EXPECT_EQ(db.selectedKind, kRNavNoSelection);
    (void)wrongIcao;
}

TEST(RNavLink, HoldingRacetracksAgreeWithGeodSolve)
{
    struct Row {
        const char* name;
        float speed, legLength, legTime, turnRadius, altitude, inbound;
        char turn;
        double leg, width;  // metres
    };
    // Speeds in metres per second for holdings that give none. The width is twice the turn radius,
    // and a half turn of one minute covers pi * radius, hence 2 * 60 * speed / pi. For the first
    // row the leg is 60 * 118.32212 = 7099.3 m and the width 4519.6 m. From 14000 ft the leg lasts
    // 90 s, but the turn still 60 s.
    const double low = 118.32212, high = 141.4721;
    const std::vector<Row> rows = {
        {"defaults below 14000 ft", 0, 0, 0, 0, 10000, 90, 'R', 60 * low, 2 * 60 * low / kPi},
        {"defaults from 14000 ft", 0, 0, 0, 0, 20000, 90, 'R', 90 * high, 2 * 60 * high / kPi},
        {"given leg and radius, left", 210, 4, 0, 1.5, 6000, 270, 'L', 4 * 1852, 1.5 * 1852 * 2},
        {"leg from time at speed", 200, 0, 1.5, 0, 6000, 33, 'R', 1.5 * 60 * 200 * 0.514444,
         200 * 0.514444 * 60 * 2 / kPi},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RNavDb db;
        addNavaid(db, "ABC", "LF", 45.5, 5.25);
        GeoRefHolding* h = addHoldingAt(db, "ABC", "LF", 0);  // an empty section means 'D'
        h->speed = row.speed;
        h->legLength = row.legLength;
        h->legTime = row.legTime;
        h->turnRadius = row.turnRadius;
        h->altitude = row.altitude;
        h->inboundCourse = row.inbound;
        h->turn = row.turn;
        db.link();
        ASSERT_EQ(h->point.targetKind, kRNavNavaid);
        EXPECT_EQ(h->fixSection, 'D');
        EXPECT_NEAR(h->point.position.z, row.altitude * 0.3048, 1e-9);
        // The racetrack lies on the side of the turn. In the third row the inbound course is 270
        // with left turns, so the outbound track lies at 270 - 90 = 180, south of the fix.
        const double side = row.turn == 'L' ? -90 : 90;
        // The first point is across the width from the fix, the second out along the reciprocal of
        // the inbound course; they are corners 1 and 3.
        const auto c =
            geodDirect({{45.5, 5.25, row.inbound + side, row.width}, {45.5, 5.25, row.inbound + 180.0, row.leg}});
        ASSERT_EQ(c.size(), 2u);
        // Corner 2 is reached from corner 1, not from corner 3. On a sphere the two ways do not
        // end at quite the same point, so the order matters at this tolerance.
        const auto c2 = geodDirect({{c[0].first, c[0].second, row.inbound + 180.0, row.leg}});
        ASSERT_EQ(c2.size(), 1u);
        expectAtFlat(h->point.position, 45.5, 5.25, "fix");
        expectAtFlat(h->corner1, c[0].first, c[0].second, "corner 1");
        expectAtFlat(h->corner2, c2[0].first, c2[0].second, "corner 2");
        expectAtFlat(h->corner3, c[1].first, c[1].second, "corner 3");
    }
}

TEST(RNavLink, HoldingWithoutFixUsesItsStoredPositionOrGetsNoRacetrack)
{
    RNavDb db;
    GeoRefNavaid* navaid = addNavaid(db, "ABC", "LF", 45.5, 5.25);
    GeoRefHolding* h = addHoldingAt(db, "ABC", "LF", 'D');
    h->altitude = 5000;
    db.link();
    // Copied by value as the reference, since the track of the second database has to match it.
    const WCoord corner = h->corner2;

    // Written and read back without its navaid, the stored fix position still gives the track.
    navaid->ident[0] = 'X';
    RNavDb back;
    // The saved text now names a fix ABC that no navaid has, so linking can only use the position
    // written with the holding.
    ASSERT_EQ(readBytes(back, rnavText(db)), 1);
    back.link();
    const GeoRefHolding& b = *back.geoRef->holdings.items[0];
    EXPECT_EQ(b.point.targetKind, kRNavNoSelection);
    EXPECT_NEAR(b.corner2.x, corner.x, 1e-3);
    EXPECT_NEAR(b.corner2.y, corner.y, 1e-3);

    RNavDb none;
    GeoRefHolding* lost = addHoldingAt(none, "NOWHERE", "LF", 'D');
    none.link();
    // With neither a fix nor a stored position no racetrack is computed, and the corners stay at
    // zero.
    EXPECT_EQ(lost->corner1.x, 0);
    EXPECT_EQ(lost->corner1.y, 0);
}

// The codes are not simply case-blind: "pa", "pc" and "pN" work like their upper-case forms, but
// "dB" finds nothing where "DB" finds a navaid.
TEST(RNavLink, FixCodesResolveToTheirKinds)
{
    struct Row {
        const char* codes;
        const char* ident;
        int kind;
    };
    const std::vector<Row> rows = {
        {"PA", "LFAA", kRNavAirport},    {"pa", "LFAA", kRNavAirport},    {"EA", "FIX", kRNavWaypoint},
        {"PC", "FIX", kRNavWaypoint},    {"pc", "FIX", kRNavWaypoint},    {"D", "FIX", kRNavNavaid},
        {"DB", "FIX", kRNavNavaid},      {"PN", "FIX", kRNavNavaid},      {"pN", "FIX", kRNavNavaid},
        {"dB", "FIX", kRNavNoSelection}, {"PA", "FIX", kRNavNoSelection}, {"EA", "", kRNavNoSelection},
        {"ER", "FIX", kRNavNoSelection},
    };
    RNavDb db;
    addAirport(db, "LFAA", "LF", 45, 5);
    // FIX exists both as a waypoint and as a navaid, so the section codes alone decide which is
    // found. No airport has that name, so "PA" with FIX must fail rather than fall back to another
    // kind.
    addWaypoint(db, "FIX", "LF", 45.1, 5.1);
    addNavaid(db, "FIX", "LF", 45.2, 5.2);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.codes) + " " + row.ident);
        RNavPoint p;
        // Stale values set on purpose: resolveFix has to reset these fields even when it finds no
        // fix.
        p.flag = 3;
        p.isSelected = 1;
        p.screenX = 7;
        p.screenAngle = 9;
        // For a one-letter code such as "D", codes[1] is the terminating zero, which stands for no
        // subsection.
        const int found = db.resolveFix(p, row.codes[0], row.codes[1], row.ident, "LF", nullptr);
        EXPECT_EQ(found, row.kind != kRNavNoSelection ? 1 : 0);
        EXPECT_EQ(p.targetKind, row.kind);
        EXPECT_EQ(p.target != nullptr, found == 1);
        EXPECT_EQ(p.flag, 0);
        EXPECT_EQ(p.isSelected, 0);
        EXPECT_EQ(p.screenX, 0);
        EXPECT_EQ(p.screenAngle, 0);
    }
}

TEST(RNavLink, FixPositionPicksTheNearestOfEqualIdents)
{
    RNavDb db;
    // The distant navaid of the same ident is added first, so taking the first match would give
    // the wrong one.
    addNavaid(db, "VOR", "LF", 10, 10);
    GeoRefNavaid* near = addNavaid(db, "VOR", "LF", 45, 5);
    db.link();  // the navaids get their positions first
    RNavPoint p;
    // The reference for the distance is the point's own position, here in degrees (type 2).
    // resolveFix converts it to flat metres in place but does not move it onto the navaid found at
    // (45, 5).
    p.position = WCoord(45.01, 5.01, 0, 2);
    ASSERT_EQ(db.resolveFix(p, 'D', 0, "VOR", "LF", nullptr), 1);
    EXPECT_EQ(p.target, near);
    EXPECT_EQ(p.position.ctype, 0) << "the reference is taken in flat metres";
    expectAtFlat(p.position, 45.01, 5.01, "the point keeps its position");
}

// An unresolved leg without a position takes that of the leg before it, or the airport's if it is
// the first. Only the airport fallback also sets a target; the leg placed at the previous one
// stays without.
TEST(RNavLink, ProcedureLegsFallBackToTheAirportAndThePreviousLeg)
{
    RNavDb db;
    GndRefAirport* airport = addAirport(db, "LFAA", "LF", 45.5, 5.0);
    addWaypoint(db, "WPT", "LF", 45.75, 5.5);
    AirRefProcedure* sid = newProcedure("DEP1", "LFAA", "LF", kProcSid);
    AirProcLeg* first = addProcLeg(db, sid, "GONE", 'D', 0, 1);
    AirProcLeg* resolved = addProcLeg(db, sid, "WPT", 'E', 'A', 2);
    AirProcLeg* lost = addProcLeg(db, sid, "LOST", 'D', 0, 1);
    // The borrowed position must not bring the previous leg's height along: z comes from this
    // leg's own altitude, 4000 * 0.3048 = 1219.2 m.
    lost->altitude1 = 4000;
    AirRefProcedure* orphan = newProcedure("DEP2", "NONE", "LF", kProcSid);
    AirProcLeg* nowhere = addProcLeg(db, orphan, "GONE", 'D', 0, 5);
    db.link();
    EXPECT_EQ(first->point.target, airport);
    EXPECT_EQ(first->point.targetKind, kRNavAirport);
    expectAtFlat(first->point.position, 45.5, 5.0, "first leg at its airport");
    EXPECT_EQ(resolved->point.targetKind, kRNavWaypoint);
    expectAtFlat(resolved->point.position, 45.75, 5.5, "resolved leg");
    EXPECT_EQ(lost->point.targetKind, kRNavNoSelection);
    expectAtFlat(lost->point.position, 45.75, 5.5, "lost leg at the previous one");
    EXPECT_NEAR(lost->point.position.z, 4000 * 0.3048, 1e-9);
    EXPECT_EQ(nowhere->point.targetKind, kRNavNoSelection);
    EXPECT_EQ(sid->branches, 2);  // the third leg starts again at 1
    // A single leg numbered 5 still makes one branch, so counting must not rely on meeting a leg
    // numbered 1.
    EXPECT_EQ(orphan->branches, 1);
    ASSERT_EQ(airport->sids.count, 1);
    EXPECT_EQ(airport->sids.items[0], sid);
}

// A leg's fix position is linked as its save, read back and linked again, has it: one that
// reaches degrees beyond a turn (a UTM point far outside its zone or at (0, 0) of a zone far
// out, flat metres far out) within one turn, and one
// whose degrees the save writes as (0, 0), which reads back as no position, as none.
TEST(RNavLink, AFixPositionLinksAsItsSaveReadsBack)
{
    struct Case {
        const char* what;
        WCoord position;
    };
    // The last constructor argument is the coordinate type: 0 flat metres, 1 geocentric, 2
    // degrees, 3 UTM. In degrees x is the latitude and y the longitude: 725 is the same meridian
    // as 5, and -685.5 the same as 34.5.
    const std::vector<Case> cases = {
        {"a UTM point far east of its zone", WCoord(2147483647, 4.75, 0, 3)},
        {"a UTM point far west of its zone", WCoord(-2e9, 5e6, 0, 3)},
        {"degrees beyond a turn", WCoord(45, 725, 0, 2)},
        {"flat metres beyond a turn and a half", WCoord(0, -685.5, 0, 2).convertedTo(0)},
        {"a geocentric point that saves as (0, 0)", WCoord(4.575e13, 5.5, 6096, 1)},
        {"degrees that save as (0, 0)", WCoord(4e-7, -3e-7, 0, 2)},
        {"a UTM point at (0, 0) of a zone far out",
         [] {
             // The zone is not among the constructor arguments used here, so it is set afterwards;
             // the lambda lets that happen inside the table.
             WCoord c(0, 0, 0, 3);
             c.zone = -23;
             return c;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RNavDb db;
        addNavaid(db, "XYZ", "LF", 45.25, 4.75);
        addAirport(db, "LFAA", "LF", 45.5, 5.0);
        AirRefProcedure* sid = newProcedure("DEP1", "LFAA", "LF", kProcSid);
        addProcLeg(db, sid, "WPT", 'E', 'A', 1);
        AirProcLeg* leg = addProcLeg(db, sid, "XYZ", 'D', 0, 2);
        // The position is stored before link(), as if it had been read from a file, on legs with a
        // known fix and on legs without one.
        leg->point.position = c.position;
        auto* airway = new AirRefEnroute;
        setText(airway->name, "J60");
        AirRouteLeg* hop = addRouteLeg(db, airway, "XYZ", 'D', 0, 'H');
        hop->point.position = c.position;
        // And where no fix of that name is known.
        AirProcLeg* lost = addProcLeg(db, sid, "NONE", 'D', 0, 3);
        lost->point.position = c.position;
        AirRouteLeg* astray = addRouteLeg(db, airway, "NONE", 'D', 0, 'H');
        astray->point.position = c.position;
        db.link();
        for (const WCoord* linked :
             {&leg->point.position, &hop->point.position, &lost->point.position, &astray->point.position}) {
            // Both bounds are tested in a form that also fails for a longitude that is not a
            // number.
            const double lon = linked->convertedTo(2).y;
            EXPECT_TRUE(lon >= -180 && lon <= 180) << lon;
        }
        const std::string once = rnavText(db);
        RNavDb back;
        ASSERT_EQ(readBytes(back, once), 1);
        back.link();
        // Comparing whole texts demands a fixed point: saving, reading and linking once more may
        // not change a single digit.
        EXPECT_EQ(rnavText(back), once);
    }
}

TEST(RNavLink, AirwayLegsTakeTheirFixAndTheLastLevelLegSetsTheLevel)
{
    RNavDb db;
    addNavaid(db, "ABC", "LF", 45.5, 5.25);
    auto* airway = new AirRefEnroute;
    setText(airway->name, "J60");
    AirRouteLeg* high = addRouteLeg(db, airway, "ABC", 'D', 0, 'H');
    high->altitude = 30000;
    AirRouteLeg* unknown = addRouteLeg(db, airway, "NOPE", 'D', 0, 0);
    unknown->point.position = WCoord(46, 6, 0, 2);
    // The second leg gives no level (0), so it must leave the 1 set by the 'H' leg before it. This
    // holds before link() runs.
    EXPECT_EQ(airway->level, 1);
    db.link();
    expectAtFlat(high->point.position, 45.5, 5.25, "resolved leg");
    EXPECT_NEAR(high->point.position.z, 30000 * 0.3048, 1e-9);
    EXPECT_EQ(high->point.lonSign, 1);
    expectAtFlat(unknown->point.position, 46, 6, "unresolved leg keeps its position");
}

TEST(RNavLink, BoundaryPointsTurnIntoMetresAndRadiansOnce)
{
    RNavDb db;
    db.airspace = std::make_unique<AirspaceSection>();
    auto* region = new AirRefRegion;
    setText(region->ident, "RG1");
    region->centreLatitude = 44;
    region->centreLongitude = 4;  // its own point is (0, 0): the centre stands for it
    // Nautical miles before linking, metres after: 2.5 * 1852 = 4630. The bearing goes from 45
    // degrees to about 0.785 radians.
    region->arcDistance = 2.5f;
    region->arcBearing = 45;
    region->lowerLimit = 1000;
    region->limitA = 3000;
    // The upper limit is expected from this value, 5000 * 0.3048 = 1524 m, and not from limitA.
    region->limitB = 5000;
    // The region record also supplies its own first boundary point, which is why points.items[0]
    // exists after a single call.
    db.addRegionPoint(region);
    db.link();
    const AirBoundaryPoint& p = *region->points.items[0];
    EXPECT_FLOAT_EQ(p.arcDistance, 2.5f * 1852);
    EXPECT_FLOAT_EQ(p.arcBearing, static_cast<float>(45 * kDegToRad));
    EXPECT_FLOAT_EQ(p.lowerLimit, 1000 * 0.3048f);
    EXPECT_FLOAT_EQ(p.upperLimit, 5000 * 0.3048f);
    EXPECT_EQ(p.point.position.ctype, 0);
    EXPECT_EQ(p.centre.ctype, 0);
    expectAtFlat(region->point.position, 44, 4, "region at its centre");

    // A point merged in after linking is converted with the next link, the first one not again.
    auto* more = new AirRefRegion;
    setText(more->ident, "RG1");
    more->arcDistance = 1;
    // The same ident merges this record into the first region as its second point instead of
    // making a new region.
    db.addRegionPoint(more);
    db.link();
    ASSERT_EQ(region->points.count, 2);
    // A second conversion would give 4630 * 1852 = 8574760, so points already converted have to be
    // told apart from new ones.
    EXPECT_FLOAT_EQ(region->points.items[0]->arcDistance, 2.5f * 1852);
    EXPECT_FLOAT_EQ(region->points.items[1]->arcDistance, 1852);
}

TEST(RNavLink, RelinkingChangesNothing)
{
    RNavDb db;
    ASSERT_EQ(db.readFile(fixturePath("every_kind_130.rnav").c_str()), 1);
    db.link();
    const std::string once = rnavText(db);
    const GndRefAirport& airport = *db.gndRef->airports.items[0];
    // Counts are copied now because linking works on the same airport. Lists that were appended to
    // without being emptied or checked first would grow with each link.
    const int lists[] = {airport.runways.count, airport.sids.count, airport.stars.count, airport.approaches.count,
                         airport.finals.count};
    // Every kind linked again, as after reading one more record of each.
    for (RNavStyle& style : db.styles)
        style.state = 0;
    // The first call meets cleared state bits over records that are already linked and converted;
    // the second follows with no reset in between. Neither may alter the saved text.
    db.link();
    db.link();
    EXPECT_EQ(rnavText(db), once);
    const int again[] = {airport.runways.count, airport.sids.count, airport.stars.count, airport.approaches.count,
                         airport.finals.count};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(again[i], lists[i]) << "airport list " << i;
    // Guards the comparison above, which would also pass if the fixture's airport had empty lists.
    EXPECT_EQ(lists[0], 2);
    EXPECT_EQ(lists[1], 1);
}

// The navaid itself survives linking, unlike the deleted runway above, so its own flag must be
// cleared along with the database's pointer and kind.
TEST(RNavLink, LinkingDropsTheSelection)
{
    RNavDb db;
    GeoRefNavaid* navaid = addNavaid(db, "ABC", "LF", 45, 5);
    db.selected = navaid;
    db.selectedKind = kRNavNavaid;
    navaid->point.isSelected = 1;
    db.link();
    EXPECT_EQ(navaid->point.isSelected, 0);
    EXPECT_EQ(db.selected, nullptr);
    EXPECT_EQ(db.selectedKind, kRNavNoSelection);
}
