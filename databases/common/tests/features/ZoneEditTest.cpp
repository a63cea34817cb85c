/*
 * Drives the zone edit functions by zone and shape name, then checks both the fields of the
 * resulting shapes and the messages the fixture's ring has collected. In these checks code 8 goes
 * with a new shape, 6 with a changed one and 12 with a zone's style. The ring keeps adding to what
 * it has seen, so a test clears it before a step whose messages it compares. Within a test the
 * steps build on the state left by earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZoneTestSupport.h"
#include "features/ZoneEdits.h"

namespace {

using ztest::Zones;

TEST(ZoneEdits, SetAndUpdateShapesByName)
{
    Zones z;
    ZoneMgr* m = &z.mgr;
    // Makes the zone and the shape in one call. The numbers after the position are width, height,
    // angle, top and bottom, and later steps read them back from the same shape.
    ASSERT_EQ(zoneSetRectangle(m, "Port", "Dock", WCoord(1, 2, 0, 0), 30, 10, 0.25f, 50, 5), 1);
    ShapeRep* dock = zoneFindShape(m, "Port", "Dock");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->type, Rectangle);
    EXPECT_EQ(z.ring.codes(), std::vector<std::string>{"_UpdateFea 8"}) << "a new zone has nothing to post";

    // A circle set on a rectangle's name moves it and sets its width.
    z.ring.seen.clear();
    ASSERT_EQ(zoneSetCircle(m, "Port", "Dock", WCoord(7, 8, 9, 0), 12), 1);
    EXPECT_EQ(dock->type, Rectangle);
    EXPECT_FLOAT_EQ(dock->width, 12);
    EXPECT_DOUBLE_EQ(dock->center.z, 9) << "an existing shape takes the position whole";
    EXPECT_EQ(z.ring.codes(), std::vector<std::string>{"_UpdateFea 6"});

    // -1 keeps what the shape has.
    ASSERT_EQ(zoneUpdateRectangle(m, "Port", "Dock", WCoord(3, 3, 0, 0), -1, -1, -1, -1, -1), 1);
    // The width is 12 from the circle call, no longer the 30 it was made with. The position has no
    // such keep value: the centre moves to 3 in the same call.
    EXPECT_FLOAT_EQ(dock->width, 12);
    EXPECT_FLOAT_EQ(dock->height, 10);
    EXPECT_FLOAT_EQ(dock->angle, 0.25f);
    EXPECT_FLOAT_EQ(dock->top, 50);
    EXPECT_DOUBLE_EQ(dock->center.x, 3);
    ASSERT_EQ(zoneSetCircle(m, "Port", "Ring", WCoord(0, 0, 0, 0), 4), 1);
    ASSERT_EQ(zoneUpdateCircle(m, "Port", "Ring", WCoord(5, 6, 0, 0), -1), 1);
    EXPECT_FLOAT_EQ(zoneFindShape(m, "Port", "Ring")->radius, 4);
    EXPECT_DOUBLE_EQ(zoneFindShape(m, "Port", "Ring")->center.x, 5);

    // Updates change only what exists.
    EXPECT_EQ(zoneUpdateCircle(m, "Port", "None", WCoord(), 1), 0);
    // A missing zone and a missing shape both answer 0.
    EXPECT_EQ(zoneUpdateRectangle(m, "Nowhere", "Dock", WCoord(), 1, 1, 1, 1, 1), 0);
    EXPECT_EQ(zoneUpdateSegment(m, "Port", "None", WCoord(), WCoord()), 0);
    EXPECT_EQ(zoneMoveShape(m, "Port", "None", WCoord(), -1, -1), 0);
    EXPECT_EQ(zoneSetStyle(m, "Nowhere", 1, 1), 0);
    EXPECT_EQ(zoneRemoveShape(m, "Port", "None"), 0);
    EXPECT_EQ(zoneRemove(m, "Nowhere"), 0);
    // Still only "Port": a failed update must not create the zone it was asked for.
    EXPECT_EQ(m->features.count, 1);

    // A segment set twice is one segment, added then moved.
    z.ring.seen.clear();
    ASSERT_EQ(zoneSetSegment(m, "Port", "Boom", WCoord(0, 0, 0, 0), WCoord(10, 0, 0, 0)), 1);
    ASSERT_EQ(zoneSetSegment(m, "Port", "Boom", WCoord(1, 1, 0, 0), WCoord(20, 5, 3, 0)), 1);
    ShapeRep* boom = zoneFindShape(m, "Port", "Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->type, Segment);
    EXPECT_DOUBLE_EQ(boom->to->z, 3);
    // Filtering by the segment's id leaves just its own messages: 8 when the first call adds it, 6
    // when the second moves it.
    std::vector<std::string> segmentCodes;
    for (const ztest::Posted& p : z.ring.seen)
        if (p.m.id == boom->id)
            segmentCodes.push_back(std::to_string(p.m.code));
    EXPECT_EQ(segmentCodes, (std::vector<std::string>{"8", "6"}));

    // The last two arguments are top and bottom: 80 replaces the top of 50, while -1 keeps the
    // bottom at 5.
    zoneMoveShape(m, "Port", "Dock", WCoord(40, 40, 0, 0), 80, -1);
    EXPECT_FLOAT_EQ(dock->top, 80);
    EXPECT_FLOAT_EQ(dock->bottom, 5);
    EXPECT_DOUBLE_EQ(dock->center.x, 40);
    EXPECT_EQ(zoneRemoveShape(m, "Port", "Ring"), 1);
    EXPECT_EQ(zoneFindShape(m, "Port", "Ring"), nullptr);
    // Removes the zone with the shapes still in it, so dock and boom are not read after this.
    EXPECT_EQ(zoneRemove(m, "Port"), 1);
    EXPECT_EQ(m->features.count, 0);
}

TEST(ZoneEdits, PolygonPoints)
{
    Zones z;
    ZoneMgr* m = &z.mgr;
    // Point i is (i, i * i), so index 10 must hold y = 100. Each point passes 3 as its last
    // coordinate value, yet the stored ctype is expected to be 0.
    for (int i = 0; i < 11; ++i)
        ASSERT_EQ(zoneAddPolygonPoint(m, "Lake", "Shore", WCoord(i, i * i, 2, 3), 30, 10), 1);
    ShapeRep* shore = zoneFindShape(m, "Lake", "Shore");
    ASSERT_NE(shore, nullptr);
    EXPECT_EQ(shore->type, Polygon);
    EXPECT_EQ(shore->numPoints, 11);
    EXPECT_EQ(shore->maxPoints, 20) << "the eleventh point grows the room by ten";
    EXPECT_EQ(shore->points[10].ctype, 0);
    EXPECT_DOUBLE_EQ(shore->points[10].y, 100);
    // selPoint counts from 1: the last point has index 10 and gives 11, and setting index 2
    // further down gives 3.
    EXPECT_EQ(shore->selPoint, 11);
    EXPECT_FLOAT_EQ(shore->top, 30);
    // The point itself is still added, making twelve; only the limits of 99 are ignored.
    zoneAddPolygonPoint(m, "Lake", "Shore", WCoord(0, 0, 0, 0), 99, 99);
    EXPECT_FLOAT_EQ(shore->top, 30) << "an existing polygon keeps its limits";

    z.ring.seen.clear();
    // Index 50 is beyond the twelve points: the call answers 1 but adds nothing, so the count
    // stays.
    EXPECT_EQ(zoneSetPolygonPoint(m, "Lake", "Shore", 50, WCoord(1, 1, 1, 0)), 1);
    EXPECT_EQ(shore->numPoints, 12);
    EXPECT_EQ(z.ring.codes(), std::vector<std::string>{"_UpdateFea 6"}) << "out of range still posts";
    ASSERT_EQ(zoneSetPolygonPoint(m, "Lake", "Shore", 2, WCoord(-5, -6, 7, 2)), 1);
    EXPECT_DOUBLE_EQ(shore->points[2].x, -5);
    EXPECT_EQ(shore->points[2].ctype, 0);
    EXPECT_EQ(shore->selPoint, 3);

    // A name with a blank finds the shape it made, stored with '_'.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(zoneAddPolygonPoint(m, "Lake", "North shore", WCoord(i, 0, 0, 0), 0, 0), 1);
    // The lookup takes the name with its blank too. Had the repeated adds missed the stored name,
    // the three points would not have gathered in one shape.
    ShapeRep* north = zoneFindShape(m, "Lake", "North shore");
    ASSERT_NE(north, nullptr);
    EXPECT_STREQ(north->name, "North_shore");
    EXPECT_EQ(north->numPoints, 3);
}

TEST(ZoneEdits, ASilentManagerPostsOnlyANewPolygon)
{
    Zones z;
    ZoneMgr* m = &z.mgr;
    zoneSetCircle(m, "Quiet", "C", WCoord(0, 0, 0, 0), 5);
    // Drops the messages from making the circle, which was done before the manager fell silent.
    z.ring.seen.clear();
    m->silent = 1;
    zoneSetStyle(m, "Quiet", 3, 255);
    zoneSetFill(m, "Quiet", 2, 0x00FF00, 25);
    zoneSetVisible(m, "Quiet", 0);
    zoneMoveShape(m, "Quiet", "C", WCoord(1, 1, 0, 0), -1, -1);
    zoneAddPolygonPoint(m, "Quiet", "P", WCoord(1, 1, 0, 0), 0, 0);
    zoneAddPolygonPoint(m, "Quiet", "P", WCoord(2, 1, 0, 0), 0, 0);
    zoneSetPolygonPoint(m, "Quiet", "P", 0, WCoord(3, 3, 0, 0));
    // The one message comes from the first point of "P", which creates the polygon. The second
    // point, the moved point, the style calls and the moved circle post nothing.
    EXPECT_EQ(z.ring.codes(), std::vector<std::string>{"_UpdateFea 8"});
    auto* zone = static_cast<ZoneRep*>(m->findByName("Quiet"));
    // Silence holds back messages, not edits: the values set meanwhile are all in the zone.
    EXPECT_EQ(zone->lineWidth, 3);
    EXPECT_EQ(zone->fillMode, 2);
    EXPECT_EQ(zone->transparency, 25);
    EXPECT_EQ(zone->visible, 0);

    m->silent = 0;
    z.ring.seen.clear();
    zoneSetFill(m, "Quiet", 1, 7, 10);
    ASSERT_EQ(z.ring.seen.size(), 1u);
    EXPECT_EQ(z.ring.seen[0].m.code, 12);
    // The text carries the zone's whole style, not just the fill that changed: visible 0, line
    // width 3 and 255 were set during the silence, then come the new fill values 1, 7 and 10.
    EXPECT_STREQ(z.ring.seen[0].m.text, "0\t3\t255\t1\t7\t10");
}

}  // namespace
