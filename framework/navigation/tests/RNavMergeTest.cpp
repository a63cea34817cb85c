/*
 * Exercises the calls that fold a newly read record into an RNavDb and checks who owns the record
 * afterwards. The fixtures put target records into the db's sections first, then hand over heap
 * records and look at both the answer and the stored target. Plain merges copy a few text fields
 * onto a record with the same key, holdings widen an altitude band, and airspaces collect one
 * boundary point per record. The answer steers ownership: after 0 the test still has to free its
 * record, after any other value it must not touch it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RNavTestSupport.h"
#include "navigation/RNavDb.h"

using namespace rnavtest;

// Each merge owns the record it is given once it answers non-zero: merged input is
// deleted (LeakSanitizer and ASan see to the rest), filed input stays in its list.

TEST(RNavMerge, NavaidsWaypointsAirportsAndRunwaysMergeOnTheirKeys)
{
    RNavDb db;
    addNavaid(db, "ABC", "LF", 1, 1);
    // Two navaids share the key ABC/LF, so the checks below can tell which of them a merge
    // reaches: the later one takes the texts and items[0] stays as it was.
    GeoRefNavaid* lastAbc = addNavaid(db, "ABC", "LF", 2, 2);
    GeoRefWaypoint* wpt = addWaypoint(db, "WPT", "LF", 3, 3);
    GndRefAirport* airport = addAirport(db, "LFAA", "LF", 4, 4);
    GndRefRunway* runway = addRunway(db, "RW09", "LFAA", "LF", 90);

    auto* navaid = new GeoRefNavaid;
    setText(navaid->ident, "abc");  // compared loosely
    setText(navaid->text6, "T6");
    setText(navaid->text7, "T7");
    setText(navaid->text5, "not copied");
    EXPECT_EQ(db.mergeNavaid(navaid), 1);
    EXPECT_STREQ(lastAbc->text6, "T6") << "searched from the last record";
    EXPECT_STREQ(lastAbc->text7, "T7");
    EXPECT_STREQ(lastAbc->text5, "");
    EXPECT_STREQ(db.geoRef->navaids.items[0]->text6, "");

    auto* waypoint = new GeoRefWaypoint;
    setText(waypoint->ident, "WPT");
    setText(waypoint->text9, "T9");
    setText(waypoint->text10, "T10");
    EXPECT_EQ(db.mergeWaypoint(waypoint), 1);
    EXPECT_STREQ(wpt->text9, "T9");
    EXPECT_STREQ(wpt->text10, "T10");

    auto* again = new GndRefAirport;
    setText(again->ident, "LFAA");
    setText(again->text7, "T7");
    setText(again->text8, "T8");
    again->runways.add(runway);  // a reference list: emptied, never deleted through
    EXPECT_EQ(db.mergeAirport(again), 1);
    EXPECT_STREQ(airport->text7, "T7");
    EXPECT_STREQ(airport->text8, "T8");
    // The temporary airport listed this runway too. Had its deletion freed the runway, the db
    // would now hold a dangling pointer, which the runway merges below would run into.
    EXPECT_EQ(db.gndRef->runways.count, 1);

    struct RunwayRow {
        const char* ident;
        const char* airport;
        const char* icao;
        int expected;
    };
    // The first two rows match, the second only because case is ignored. Each later row changes
    // one of ident, airport and ICAO code, so a match needs all three.
    const RunwayRow runways[] = {{"RW09", "LFAA", "LF", 1},
                                 {"rw09", "lfaa", "lf", 1},
                                 {"RW27", "LFAA", "LF", 0},
                                 {"RW09", "LFBB", "LF", 0},
                                 {"RW09", "LFAA", "XX", 0}};
    for (const RunwayRow& row : runways) {
        SCOPED_TRACE(std::string(row.ident) + " " + row.airport + " " + row.icao);
        auto* r = new GndRefRunway;
        setText(r->ident, row.ident);
        setText(r->airport, row.airport);
        setText(r->icao, row.icao);
        // The answer is kept because r may already be deleted here: only a 0 leaves it valid, and
        // only then may the loop delete it.
        const int merged = db.mergeRunway(r);
        EXPECT_EQ(merged, row.expected);
        if (!merged)
            delete r;  // left to the caller
    }
    EXPECT_EQ(db.gndRef->runways.count, 1);

    // Without a match each answers 0 and the caller files the record itself.
    std::unique_ptr<GeoRefNavaid> other(new GeoRefNavaid);
    setText(other->ident, "NEW");
    EXPECT_EQ(db.mergeNavaid(other.get()), 0);
    std::unique_ptr<GeoRefWaypoint> otherWaypoint(new GeoRefWaypoint);
    EXPECT_EQ(db.mergeWaypoint(otherWaypoint.get()), 0);
    std::unique_ptr<GndRefAirport> otherAirport(new GndRefAirport);
    EXPECT_EQ(db.mergeAirport(otherAirport.get()), 0);
}

TEST(RNavMerge, WithoutTheirSectionMergesLeaveTheRecordToTheCaller)
{
    // A fresh db has no section to search. The unique_ptrs free the records at the end of the
    // test, so a call that took one despite answering 0 would show up as a double delete.
    RNavDb db;
    std::unique_ptr<GeoRefNavaid> navaid(new GeoRefNavaid);
    std::unique_ptr<GndRefRunway> runway(new GndRefRunway);
    std::unique_ptr<GeoRefHolding> holding(new GeoRefHolding);
    std::unique_ptr<AirRefRegion> region(new AirRefRegion);
    std::unique_ptr<AirRefRestrict> restricted(new AirRefRestrict);
    EXPECT_EQ(db.mergeNavaid(navaid.get()), 0);
    EXPECT_EQ(db.mergeRunway(runway.get()), 0);
    EXPECT_EQ(db.addHolding(holding.get()), 0);
    EXPECT_EQ(db.addRegionPoint(region.get()), 0);
    EXPECT_EQ(db.addRestrictPoint(restricted.get()), 0);
}

TEST(RNavMerge, HoldingsAtOneFixWidenTheirAltitudeBand)
{
    RNavDb db;
    db.geoRef = std::make_unique<GeoRefSection>();
    // Starts from the linked state so that the reset to 0 by the first addHolding can be seen.
    db.styles[kStyleHolding].state = kStateLinked;
    auto holding = [](const char* fix, const char* text, float low, float high, float course) {
        auto* h = new GeoRefHolding;
        setText(h->fixIdent, fix);
        setText(h->fixIcao, "LF");
        setText(h->text5, text);
        h->altitude = low;
        h->maxAltitude = high;
        h->inboundCourse = course;
        return h;
    };
    EXPECT_EQ(db.addHolding(holding("ABC", "T", 5000, 9000, 90)), 1);
    EXPECT_EQ(db.styles[kStyleHolding].state, 0) << "a filed holding is linked next time";
    ASSERT_EQ(db.geoRef->holdings.count, 1);
    // Another course still merges: the fix and the text decide.
    EXPECT_EQ(db.addHolding(holding("abc", "t", 3000, 7000, 270)), 1);
    // The band becomes the union of both: min(5000, 3000) = 3000 and max(9000, 7000) = 9000. The
    // course keeps the first record's 90, not the 270 of the merged one.
    ASSERT_EQ(db.geoRef->holdings.count, 1);
    EXPECT_EQ(db.geoRef->holdings.items[0]->altitude, 3000);
    EXPECT_EQ(db.geoRef->holdings.items[0]->maxAltitude, 9000);
    EXPECT_EQ(db.geoRef->holdings.items[0]->inboundCourse, 90);
    EXPECT_EQ(db.addHolding(holding("ABC", "other", 1000, 2000, 90)), 1);
    // Filing and merging both answer 1, so only the count shows that the different text made a
    // second holding.
    EXPECT_EQ(db.geoRef->holdings.count, 2);
}

TEST(RNavMerge, AirspacesGrowOnePointPerRecord)
{
    RNavDb db;
    db.airspace = std::make_unique<AirspaceSection>();
    auto region = [](double lat, double lon, std::int16_t sequence) {
        auto* r = new AirRefRegion;
        setText(r->ident, "RG1");
        r->latitude = lat;
        r->longitude = lon;
        r->centreLatitude = lat + 1;
        r->centreLongitude = lon + 1;
        r->sequence = sequence;
        r->arcDistance = 2;
        r->arcBearing = 30;
        r->lowerLimit = 100;
        r->limitA = 9000;
        r->limitB = 4000;
        return r;
    };
    // 1 means the record was filed as a new region, 2 that its point joined the region already
    // stored under the same ident.
    EXPECT_EQ(db.addRegionPoint(region(45, 5, 1)), 1);
    EXPECT_EQ(db.addRegionPoint(region(46, 5, 2)), 2);
    EXPECT_EQ(db.addRegionPoint(region(46, 6, 3)), 2);
    ASSERT_EQ(db.airspace->regions.count, 1);
    const AirRefRegion& stored = *db.airspace->regions.items[0];
    EXPECT_EQ(stored.regionClass, 211);
    EXPECT_EQ(stored.point.position.x, 45);
    EXPECT_EQ(stored.point.position.y, 5);
    EXPECT_EQ(stored.point.position.ctype, 2);
    // The filed record contributes its own point as well, so three records give three points, not
    // two.
    ASSERT_EQ(stored.points.count, 3);
    for (int i = 0; i < 3; ++i) {
        const AirBoundaryPoint& p = *stored.points.items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.sequence, i + 1);
        EXPECT_EQ(p.point.position.ctype, 2);
        // In these positions x is the latitude and y the longitude. The lambda puts the centre one
        // degree further on, hence the + 1.
        EXPECT_EQ(p.centre.x, p.point.position.x + 1);
        EXPECT_EQ(p.arcDistance, 2);
        EXPECT_EQ(p.arcBearing, 30);
        EXPECT_EQ(p.lowerLimit, 100);
        EXPECT_EQ(p.upperLimit, 9000) << "the larger of the two limits";
    }
    EXPECT_EQ(stored.points.items[1]->point.position.x, 46);
    EXPECT_EQ(stored.points.items[2]->point.position.y, 6);

    auto restricted = [](const char* designation, const char* icao, double lat, float upper) {
        auto* r = new AirRefRestrict;
        setText(r->designation, designation);
        setText(r->icao, icao);
        r->latitude = lat;
        r->upperLimit = upper;
        return r;
    };
    // Designation and ICAO code together form the key, both compared without case: r-1/lf joins
    // R-1/LF, while R-1/ED starts a second area. The first area keeps the position of its first
    // record, latitude 45.
    EXPECT_EQ(db.addRestrictPoint(restricted("R-1", "LF", 45, 5000)), 1);
    EXPECT_EQ(db.addRestrictPoint(restricted("r-1", "lf", 46, 6000)), 2);
    EXPECT_EQ(db.addRestrictPoint(restricted("R-1", "ED", 47, 7000)), 1) << "another ICAO region";
    ASSERT_EQ(db.airspace->restricts.count, 2);
    const AirRefRestrict& first = *db.airspace->restricts.items[0];
    ASSERT_EQ(first.points.count, 2);
    EXPECT_EQ(first.points.items[1]->point.position.x, 46);
    EXPECT_EQ(first.points.items[1]->upperLimit, 6000);
    EXPECT_EQ(first.point.position.x, 45);
}
