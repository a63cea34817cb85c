// Editing a road network on the scenario's map: a map view at 4 pixels per metre turns
// clicks into points; snapping, the sharp-turn rule, crossings, merges, splits, removals,
// appends and new roads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "environment/tests/RoadTestSupport.h"
#include "dbmodel/ScnRep.h"
#include "terrain/TerrainRep.h"

using roadtest::chain;

namespace {

// A manager on a scenario whose map shows 4 pixels per metre, the origin at pixel 0.
struct MapNetwork {
    MapNetwork()
    {
        map.zoom = 4;
        map.scale = 1;
        map.centre = WCoord(0, 0, 0, 0);
        scenario.terrain = &map;
        manager.setScenario(&scenario);
    }
    ~MapNetwork() { scenario.terrain = nullptr; }

    TerrainRep map;
    ScnRep scenario;
    RoadMgr manager;
};

}  // namespace

TEST(RoadEditing, ClicksDrawARoadAndSnapToPoints)
{
    MapNetwork t;
    RoadMgr& m = t.manager;
    EXPECT_EQ(m.newRoad(""), "Name the Road!");
    EXPECT_EQ(m.newRoad("Main"), "");
    EXPECT_EQ(m.newRoad("Main"), "Already exist with this name!");
    EXPECT_EQ(m.editMode, 1);
    EXPECT_EQ(roadDrawing, 1);
    RoadRep* road = m.findRoad("Main");
    ASSERT_NE(road, nullptr);

    RoadPoint* first = road->addPointAtScreen(0, 0);
    ASSERT_EQ(road->strips.count, 1);
    EXPECT_EQ(road->strips.items[0]->to, nullptr);
    RoadPoint* second = road->addPointAtScreen(400, 0);
    EXPECT_DOUBLE_EQ(second->position.x, 100);
    RoadPoint* third = road->addPointAtScreen(400, 400);
    EXPECT_EQ(road->strips.count, 2);
    EXPECT_EQ(m.points.count, 3);
    EXPECT_EQ(road->strips.items[1]->from, second);
    EXPECT_EQ(second->uses(), 2);
    EXPECT_EQ(third->isSelected(), third);
    EXPECT_EQ(first->isSelected(), nullptr);
    EXPECT_EQ(third->position.ctype, 0);

    // Within 7 pixels: the point itself; 16 pixels (4 m) away: the snap distance of 5 m.
    EXPECT_EQ(road->addPointAtScreen(405, 406), third);
    const int points = m.points.count;
    EXPECT_EQ(road->addPoint(WCoord(100, 104, 0, 0), m.snapDistance, 1, 1), third);
    EXPECT_EQ(m.points.count, points);
    RoadPoint* fresh = road->addPoint(WCoord(100, 106, 0, 0), m.snapDistance, 1, 1);
    EXPECT_NE(fresh, third);
    EXPECT_EQ(m.points.count, points + 1);

    // Inserting next to the selected point: a strip before the road's first strip.
    m.setEditMode(2);
    first->select(1);
    RoadPoint* before = road->addPointAtScreen(-400, 0);
    EXPECT_EQ(road->strips.items[0]->from, before);
    EXPECT_EQ(road->strips.items[0]->to, first);
    EXPECT_EQ(road->firstPoint(), before);
    // With nothing selected the insert falls back to appending.
    m.deselectAll();
    RoadPoint* end = road->addPointAtScreen(1200, 1200);
    EXPECT_EQ(m.editMode, 1);
    EXPECT_EQ(road->lastPoint(), end);

    // A first click alone leaves a strip without an end, which ending the drawing removes.
    EXPECT_EQ(m.newRoad("Spur"), "");
    RoadRep* spur = m.findRoad("Spur");
    spur->addPointAtScreen(-800, -800);
    ASSERT_EQ(spur->strips.count, 1);
    spur->setEditMode(0);
    EXPECT_EQ(roadDrawing, 0);
    EXPECT_EQ(m.editMode, 0);
    EXPECT_EQ(m.findRoad("Spur"), nullptr);  // renumbering dropped the empty road
    EXPECT_EQ(m.findRoad("Main")->strips.count, road->strips.count);
    RoadRep bare("Bare", &m);
    bare.setEditMode(0);  // no strip to look at
}

TEST(RoadEditing, MovesRefuseSharpTurns)
{
    MapNetwork t;
    RoadMgr& m = t.manager;
    auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 100, 0), *c = new RoadPoint(&m, 200, 0);
    chain(m, "Line", {a, b, c});
    m.relink();
    // Folding the road back at 30 degrees at b is refused.
    const double fold = 100 * std::tan(75 * M_PI / 180);
    b->moveTo(WCoord(100, fold, 0, 0));
    EXPECT_DOUBLE_EQ(b->position.y, 0);
    EXPECT_EQ(b->moved, 0);
    // A wide bend is taken, stored as type 0.
    b->moveTo(2, 0.0009, 0.0009);  // latitude and longitude
    EXPECT_EQ(b->position.ctype, 0);
    EXPECT_NEAR(b->position.x, 100.19, 0.01);
    EXPECT_NEAR(b->position.y, 100.19, 0.01);
    EXPECT_EQ(b->moved, 1);
    EXPECT_EQ(m.hasSharpTurnAt(b), 0);
    b->lock(0);
    b->moveBy(5, 5);
    EXPECT_NEAR(b->position.x, 100.19, 0.01);  // locked points stay
}

TEST(RoadEditing, CrossingRoadsShareOnePoint)
{
    MapNetwork t;
    RoadMgr& m = t.manager;
    RoadRep* east = chain(m, "East", {new RoadPoint(&m, 0, 0), new RoadPoint(&m, 100, 0)});
    RoadRep* north = chain(m, "North", {new RoadPoint(&m, 40, -50), new RoadPoint(&m, 40, 50)});
    m.relink();
    EXPECT_EQ(east->intersectWith(north), 1);
    ASSERT_EQ(east->strips.count, 2);
    ASSERT_EQ(north->strips.count, 2);
    RoadPoint* shared = east->strips.items[0]->to;
    EXPECT_EQ(north->strips.items[0]->to, shared);
    EXPECT_EQ(north->strips.items[1]->from, shared);
    EXPECT_EQ(shared->uses(), 4);
    EXPECT_STREQ(shared->junctionName(), "Intersect");
    EXPECT_DOUBLE_EQ(shared->position.x, 40);
    EXPECT_DOUBLE_EQ(shared->position.y, 0);
    EXPECT_EQ(m.points.count, 5);
    EXPECT_EQ(m.intersectAll(), 0);  // touching is not crossing, a road with itself neither
}

TEST(RoadEditing, SplitMergeAndRemove)
{
    MapNetwork t;
    RoadMgr& m = t.manager;
    auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 100, 0), *c = new RoadPoint(&m, 200, 0);
    RoadRep* road = chain(m, "Line", {a, b, c});
    m.relink();
    RoadPoint* middle = road->strips.items[0]->splitAtMiddle();
    EXPECT_DOUBLE_EQ(middle->position.x, 50);
    EXPECT_EQ(middle->uses(), 2);
    EXPECT_EQ(a->uses(), 1);
    EXPECT_EQ(b->uses(), 2);
    ASSERT_EQ(road->strips.count, 3);
    EXPECT_EQ(road->strips.items[1]->from, middle);
    EXPECT_FLOAT_EQ(road->strips.items[0]->length, 50);

    // Two points 3 apart merge; 6 apart they stay.
    struct Case {
        float gap;
        int merges;
    };
    for (const Case& k : {Case{3, 1}, Case{6, 0}}) {
        RoadMgr n;
        auto *p = new RoadPoint(&n, 0, 0), *q = new RoadPoint(&n, 100, 0);
        auto *r = new RoadPoint(&n, 100 + k.gap, 0), *s = new RoadPoint(&n, 200, 0);
        chain(n, "West", {p, q});
        chain(n, "East", {r, s});
        n.relink();
        EXPECT_EQ(n.mergeClosePoints(), k.merges) << k.gap;
        EXPECT_EQ(n.points.count, 4 - k.merges) << k.gap;
        EXPECT_EQ(n.findRoad("East")->firstPoint() == n.findRoad("West")->lastPoint(), k.merges == 1) << k.gap;
    }

    // Removing the middle point joins its strips; the ends drop their strips.
    struct Removal {
        const char* what;
        int at;  // index of the point in a five-point road
        int strips;
        double firstX, lastX;
    };
    for (const Removal& k :
         {Removal{"start", 0, 3, 10, 40}, Removal{"middle", 2, 3, 0, 40}, Removal{"end", 4, 3, 0, 30}}) {
        RoadMgr n;
        RoadPoint* pts[5];
        for (int i = 0; i < 5; ++i)
            pts[i] = new RoadPoint(&n, static_cast<float>(10 * i), 0);
        RoadRep* line = chain(n, "Line", {pts[0], pts[1], pts[2], pts[3], pts[4]});
        n.relink();
        n.removePoint(pts[k.at]);
        ASSERT_EQ(line->strips.count, k.strips) << k.what;
        EXPECT_DOUBLE_EQ(line->firstPoint()->position.x, k.firstX) << k.what;
        EXPECT_DOUBLE_EQ(line->lastPoint()->position.x, k.lastX) << k.what;
        EXPECT_EQ(n.points.count, 4) << k.what;
        for (int i = 0; i + 1 < line->strips.count; ++i)
            EXPECT_EQ(line->strips.items[i]->to, line->strips.items[i + 1]->from) << k.what;
    }
    RoadMgr n;
    RoadRep* lone = chain(n, "Lone", {new RoadPoint(&n, 0, 0), new RoadPoint(&n, 5, 0)});
    EXPECT_EQ(lone->removePoint(new RoadPoint(&n, 9, 9)), 0);
}

TEST(RoadEditing, AppendCopiesAndCrops)
{
    MapNetwork t;
    RoadMgr& m = t.manager;
    auto *a = new RoadPoint(&m, 0, 0), *b = new RoadPoint(&m, 100, 0);
    auto *c = new RoadPoint(&m, 103, 0), *d = new RoadPoint(&m, 200, 0), *e = new RoadPoint(&m, 300, 0);
    RoadRep* head = chain(m, "Head", {a, b});
    RoadRep* tail = chain(m, "Tail", {c, d, e});
    m.relink();
    head->appendRoad(tail, 5);
    ASSERT_EQ(head->strips.count, 3);
    EXPECT_EQ(head->strips.items[1]->from, b);  // within 5: joined at the head's last point
    EXPECT_EQ(head->strips.items[2]->from, d);  // the clones share the tail's points
    EXPECT_EQ(head->strips.items[1]->road, head);
    EXPECT_EQ(d->uses(), 4);
    RoadRep* other = chain(m, "Other", {new RoadPoint(&m, 500, 500), new RoadPoint(&m, 600, 500)});
    RoadRep* apart = m.createRoad("Apart");
    apart->appendRoad(tail, 5);  // no strips: no snapping
    EXPECT_EQ(apart->firstPoint(), c);

    // Moving the whole network moves each point and arc once.
    m.moveAllBy(10, -10);
    EXPECT_DOUBLE_EQ(d->position.x, 210);
    EXPECT_DOUBLE_EQ(d->position.y, -10);
    head->moveBy(4, 0);  // 4 pixels: 1 m
    EXPECT_DOUBLE_EQ(a->position.x, 11);
    EXPECT_DOUBLE_EQ(d->position.x, 211);

    EXPECT_EQ(m.selectRoadOfPoint(e), head);  // the first road through it
    EXPECT_EQ(head->selectCount, 1);
    EXPECT_EQ(tail->selectCount, 0);
    EXPECT_EQ(m.cropToBox(WCoord(400, 400, 0, 0), WCoord(700, 700, 0, 0)), &m);
    ASSERT_EQ(m.roads.count, 1);
    EXPECT_EQ(m.roads.items[0], other);
    EXPECT_EQ(m.points.count, 2);
}
