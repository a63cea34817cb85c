/*
 * Builds zones from circles, rectangles, polygons and segments, then checks what the geometry
 * queries answer and what drawing sends to a view. The query tests put known figures into one zone
 * and also spread them over two, so the same question can be asked of a zone and of the manager
 * above it. The drawing tests set a map scale of 2 and use a view that records each primitive with
 * its numbers, colour and width. A draw there normally projects the zone first and then compares
 * the recorded list, so the expected numbers are shape coordinates times the scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ZoneTestSupport.h"
#include "foundation/Random.h"

namespace {

using ztest::Prim;
using ztest::ShapeView;
using ztest::Zones;

ShapeRep* circle(ZoneRep* zone, const char* name, double x, double y, float r)
{
    ShapeRep* s = zone->addShape(WCoord(x, y, 0, 0), name);
    s->type = Circle;
    s->radius = r;
    return s;
}

// Width runs along x and height along y before the angle, in radians, is applied about the centre.
ShapeRep* rectangle(ZoneRep* zone, const char* name, double x, double y, float w, float h, float angle)
{
    ShapeRep* s = zone->addShape(WCoord(x, y, 0, 0), name);
    s->type = Rectangle;
    s->width = w;
    s->height = h;
    s->angle = angle;
    return s;
}

ShapeRep* polygon(ZoneRep* zone, const char* name, std::initializer_list<std::pair<double, double>> pts)
{
    ShapeRep* s = zone->addShape(WCoord(0, 0, 0, 0), name);
    s->type = Polygon;
    s->initPoints();
    for (const auto& [x, y] : pts)
        s->addPoint(WCoord(x, y, 0, 0));
    s->setSelected(0);
    return s;
}

// A circle, a rotated rectangle and an L-shaped polygon; the expected answers below are
// those of the same figures in the shapely geometry library.
struct Figures {
    // Every figure exists twice: split over A and B, and together in All. All is made last, so a
    // manager query that goes through the zones in order meets the shapes of A and B first.
    Figures()
    {
        a = z.zone("A");
        b = z.zone("B");
        c = circle(a, "C", 0, 0, 10);
        r = rectangle(a, "R", 50, 0, 20, 10, 0.5f);
        p = polygon(b, "P", {{100, 0}, {140, 0}, {140, 10}, {110, 10}, {110, 40}, {100, 40}});
        // One zone holding all three, in that order.
        all = z.zone("All");
        circle(all, "C", 0, 0, 10);
        rectangle(all, "R", 50, 0, 20, 10, 0.5f);
        polygon(all, "P", {{100, 0}, {140, 0}, {140, 10}, {110, 10}, {110, 40}, {100, 40}});
    }
    // The pointers below lead to zones and shapes made through this member, so they are good only
    // as long as the Figures object lives.
    Zones z;
    ZoneRep *a, *b, *all;
    ShapeRep *c, *r, *p;
};

TEST(ZoneQueries, ContainmentAndDistanceAgreeWithShapely)
{
    Figures f;
    // A positive angle turns the rectangle clockwise when y points up. The point (57, 4) lies (7,
    // 4) from its centre; turned back by 0.5 that is about (4.225, 6.866), which is 1.866 beyond
    // the half height of 5. Turned the other way, the point would be inside. The point (125, 25)
    // sits in the notch of the L, 15 from both arms.
    struct Case {
        double x, y;
        const char* containing;  // in the zone of all three, null for none
        const char* nearest;
        float distance;
    } cases[] = {
        {3, 4, "C", "C", 0},           {55, -3, "R", "R", 0},      {44, 5, "R", "R", 0},
        {57, 4, nullptr, "R", 1.8663}, {105, 30, "P", "P", 0},     {125, 25, nullptr, "P", 15},
        {25, 0, nullptr, "R", 13.833}, {-30, 0, nullptr, "C", 20}, {50, 40, nullptr, "R", 31.4710},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const WCoord pt(c.x, c.y, 0, 0);
        ShapeRep* in = f.all->shapeContaining(pt);
        if (c.containing) {
            ASSERT_NE(in, nullptr);
            EXPECT_STREQ(in->name, c.containing);
        } else {
            EXPECT_EQ(in, nullptr);
        }
        ASSERT_NE(f.all->nearestShape(pt), nullptr);
        EXPECT_STREQ(f.all->nearestShape(pt)->name, c.nearest);
        EXPECT_NEAR(f.all->distanceTo(pt), c.distance, 2e-3);
        // Only whether a shape was found is compared, because the manager may answer with the copy
        // in A or B and not the one in All.
        EXPECT_EQ(f.z.mgr.shapeContaining(pt) != nullptr, c.containing != nullptr);
    }
    // The manager form answers the first zone's shape in list order.
    EXPECT_EQ(f.z.mgr.shapeContaining(WCoord(105, 30, 0, 0)), f.p);
    EXPECT_FLOAT_EQ(f.b->distanceTo(WCoord(105, 30, 0, 0)), 0);
    // This zone is built with the manager but not added to its list. With no shapes there is
    // nothing to measure to, so the distance stays at 1e9 and the nearest shape is null.
    ZoneRep empty("E", &f.z.mgr);
    EXPECT_FLOAT_EQ(empty.distanceTo(WCoord(1, 1, 0, 0)), 1e9f);
    EXPECT_EQ(empty.nearestShape(WCoord(1, 1, 0, 0)), nullptr);

    // Two shapes at the same distance: the first is kept.
    ZoneRep* twins = f.z.zone("Twins");
    circle(twins, "Left", -20, 0, 5);
    circle(twins, "Right", 20, 0, 5);
    EXPECT_STREQ(twins->nearestShape(WCoord(0, 0, 0, 0))->name, "Left");
}

TEST(ZoneQueries, CrossingsAgreeWithShapely)
{
    Figures f;
    struct Case {
        float ax, ay, bx, by;
        int crossed;
        float x, y;  // the crossing nearest to a
    } cases[] = {
        {160, 5, 30, 5, 1, 140, 5},  // the polygon is last in the list but nearest to a
        {20, -20, 60, 20, 1, 39.848f, -0.152f},
        {-20, 0, 160, 5, 1, -9.996f, 0.278f},
        {20, 30, 30, 40, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ax) + "," + std::to_string(c.ay));
        const Coord2D a{c.ax, c.ay}, b{c.bx, c.by};
        Coord2D hit{};
        ASSERT_EQ(f.all->firstCrossing(a, b, hit), c.crossed);
        EXPECT_EQ(f.all->crosses(a, b), c.crossed);
        Coord2D fromMgr{};
        // The manager has to weigh its zones against each other. In the first case the line also
        // cuts the rectangle in zone A, first in the list, yet the answer must be the polygon's
        // edge at x = 140, since that is nearer to a.
        EXPECT_EQ(f.z.mgr.firstCrossing(a, b, fromMgr), c.crossed);
        EXPECT_EQ(f.z.mgr.crosses(a, b), c.crossed);
        if (c.crossed) {
            EXPECT_NEAR(hit.x, c.x, 0.05);
            EXPECT_NEAR(hit.y, c.y, 0.05);
            EXPECT_NEAR(fromMgr.x, c.x, 0.05);
            EXPECT_NEAR(fromMgr.y, c.y, 0.05);
        }
    }
}

TEST(ZoneQueries, CentreRadiusRandomPointsAndMoves)
{
    Zones z;
    ZoneRep* zone = z.zone("Z");
    EXPECT_DOUBLE_EQ(zone->centre().x, 0) << "no shapes: the plane origin";
    EXPECT_FLOAT_EQ(zone->boundingRadius(), 0);
    ShapeRep* c = circle(zone, "C", 0, 0, 10);
    ShapeRep* r = rectangle(zone, "R", 30, 0, 20, 10, 0);
    c->center.z = 5;
    r->center.z = 15;
    // The zone's centre is the plain mean of the shape centres: (0 + 30) / 2 = 15 in x and (5 +
    // 15) / 2 = 10 in height, whatever the shapes' sizes.
    EXPECT_DOUBLE_EQ(zone->centre().x, 15);
    EXPECT_DOUBLE_EQ(zone->centre().z, 10);
    EXPECT_NEAR(zone->boundingRadius(), std::sqrt(15.0 * 15.0 + 5.0 * 5.0) + 20, 1e-4)
        << "the straight distance to the rectangle plus its larger side";

    // The move is target less centre, (115, 50, 20) - (15, 0, 10) = (100, 50, 10), added to each
    // shape. The circle goes from height 5 to 15 and the rectangle from 15 to 25.
    zone->moveTo(WCoord(115, 50, 20, 0));
    EXPECT_DOUBLE_EQ(c->center.x, 100);
    EXPECT_DOUBLE_EQ(c->center.y, 50);
    EXPECT_DOUBLE_EQ(c->center.z, 15);
    zone->moveTo2D(WCoord(15, 0, 500, 0));
    EXPECT_DOUBLE_EQ(c->center.x, 0);
    EXPECT_DOUBLE_EQ(c->center.z, 15) << "heights stay";
    zone->moveToAltitude(WCoord(15, 0, 0, 0), 100);
    EXPECT_DOUBLE_EQ(c->center.z, 95) << "the centre, at 20, goes to 100";
    EXPECT_DOUBLE_EQ(r->center.z, 105);
    WCoord geo(0.001, 0.002, 0, 2);
    WCoord flat = geo;
    flat.geoToFlat();
    // The target is in degrees and has to be converted to the plane first. Used as it stands, it
    // would put the centre within millimetres of the origin.
    zone->moveTo2D(geo);
    EXPECT_NEAR(zone->centre().x, flat.x, 1e-6);
    EXPECT_NEAR(zone->centre().y, flat.y, 1e-6);

    Figures f;
    // A fixed seed gives the same thousand points on every run, so a failure can be repeated.
    randSeed(7);
    for (int i = 0; i < 1000; ++i) {
        const WCoord pt = f.all->randomPoint();
        ASSERT_NE(f.all->shapeContaining(pt), nullptr) << i << ": " << pt.x << "," << pt.y;
    }
    // A polygon that holds no point gives its centroid.
    ZoneRep* thin = f.z.zone("Thin");
    // Three points on one line enclose no area, so no random point can fall inside. The result is
    // the mean, (0 + 50 + 100) / 3 = 50.
    polygon(thin, "Line", {{0, 0}, {50, 0}, {100, 0}});
    const WCoord fallback = thin->randomPoint();
    EXPECT_DOUBLE_EQ(fallback.x, 50);
    EXPECT_DOUBLE_EQ(fallback.y, 0);
    ZoneRep empty("E", &f.z.mgr);
    EXPECT_DOUBLE_EQ(empty.randomPoint().x, 0);
}

// Drawing: the map doubles metres, the zone outlines in green and fills in 0x123456.
struct Drawing {
    Drawing()
    {
        z.onMap();
        z.terrain.scale = 2;
        zone = z.zone("Z");
        zone->color = 0x00FF00;
        zone->lineWidth = 2;
        zone->fillMode = 1;
        zone->fillColor = 0x563412;
    }
    // project() has to run before draw(), since drawing works on scaled screen values. The
    // recorded list is cleared so that it holds this draw alone. The reference returned is to the
    // view's own list, which the next draw overwrites. Mode 0 is 2D, 1 is 3D and 2 is the globe.
    const std::vector<Prim>& draw(ShapeRep* s, int mode)
    {
        s->setSelected(0);
        zone->project();
        view.prims.clear();
        view.mode = mode;
        zone->draw(&view);
        return view.prims;
    }
    Zones z;
    ZoneRep* zone;
    ShapeView view;
};

TEST(ZoneDrawing, EveryTypeAndVolumeIn2DAnd3D)
{
    // The shapes sit at (5, 5) with bottom 5 and top 20, all doubled by the map scale. The
    // rectangle of 20 by 4 thus spans x from -10 to 30 and y from 6 to 14. The cylinder carries
    // its bottom 10 and its top 40, while the box carries its bottom 10 and the difference, 30.
    struct Case {
        const char* label;
        int type, volume, mode;
        std::vector<std::string> prims;
        std::vector<float> outline;  // the numbers of the last primitive
    } cases[] = {
        {"circle 2D", Circle, 0, 0, {"fillCircle", "circle"}, {10, 10, 20}},
        {"ground circle 3D", Circle, 0, 1, {"disc3D", "circle3D"}, {10, 10, 0, 21}},
        {"cylinder 3D", Circle, 1, 1, {"fillCylinder", "cylinder"}, {10, 10, 10, 40, 20}},
        {"sphere 3D", Circle, 2, 1, {"sphere", "wireSphere"}, {10, 10, 0, 20}},
        {"rectangle 2D", Rectangle, 0, 0, {"fillQuad", "quad"}, {-10, 6, 30, 6, 30, 14, -10, 14, 0}},
        {"ground rectangle 3D", Rectangle, 0, 1, {"fillRect", "rect"}, {10, 10, 40, 8, 0}},
        {"box 3D", Rectangle, 1, 2, {"fillBox", "box"}, {10, 10, 10, 40, 8, 30, 0}},
        {"polygon 2D", Polygon, 0, 0, {"fillPolygon", "polyline"}, {0, 1, 0, 0, 20, 0, 0, 20}},
        {"ground polygon 3D", Polygon, 0, 1, {"fillPolygon", "polyline"}, {1, 1, 0, 0, 20, 0, 0, 20}},
        {"polygon volume 3D",
         Polygon,
         1,
         1,
         {"fillPolygon", "polyline", "fillPolygon", "polyline"},
         {40, 1, 0, 0, 20, 0, 0, 20}},
        {"segment 2D", Segment, 0, 0, {"line"}, {0, 0, 20, 10}},
        {"segment 3D", Segment, 0, 1, {"line3D"}, {0, 0, 1, 20, 10, 3}},
        {"sphere of another volume", Circle, 3, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Drawing d;
        ShapeRep* s = d.zone->addShape(WCoord(5, 5, 0, 0), "S");
        s->volume = c.volume;
        s->bottom = 5;
        s->top = 20;
        if (c.type == Circle) {
            s->type = Circle;
            s->radius = 10;
        } else if (c.type == Rectangle) {
            s->type = Rectangle;
            s->width = 20;
            s->height = 4;
        } else if (c.type == Polygon) {
            s->type = Polygon;
            s->initPoints();
            for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}})
                s->addPoint(WCoord(x, y, 0, 0));
        } else {
            s->type = Segment;
            // The type was assigned directly and not through setType(), so the two end points have
            // to be made here.
            s->from = new WCoord(0, 0, 0, 0);
            s->to = new WCoord(10, 5, 2, 0);
        }
        const std::vector<Prim>& drawn = d.draw(s, c.mode);
        EXPECT_EQ(d.view.names(), c.prims);
        if (drawn.empty())
            continue;
        const Prim& last = drawn.back();
        EXPECT_EQ(last.v, c.outline);
        EXPECT_FLOAT_EQ(last.g, 1) << "the zone's colour";
        EXPECT_FLOAT_EQ(last.width, 2);
        if (drawn.size() > 1 && c.type != Circle) {
            EXPECT_NEAR(drawn[0].r, 0x12 / 255.0, 1e-6) << "the fill colour, red from the lowest byte";
            EXPECT_NEAR(drawn[0].b, 0x56 / 255.0, 1e-6);
            EXPECT_FLOAT_EQ(drawn[0].width, 1);
        }
        EXPECT_FLOAT_EQ(d.view.colorG, 1) << "the fill colour is popped";
    }
}

TEST(ZoneDrawing, SelectionFillTexturesAndRotation)
{
    Drawing d;
    ShapeRep* r = rectangle(d.zone, "R", 5, 5, 20, 4, 0.5f);
    r->rotMode = 0;
    d.draw(r, 0);
    EXPECT_EQ(d.view.first("quad")->v, (std::vector<float>{-10, 6, 30, 6, 30, 14, -10, 14, 0}))
        << "rotation mode 0 draws unrotated";
    EXPECT_FLOAT_EQ(r->angle, 0.5f) << "the angle is restored";

    r->rotMode = 1;
    d.zone->fillMode = 0;
    // The zone is drawn directly from here because Drawing::draw() would first set the selection
    // back to 0.
    r->setSelected(1);
    d.view.prims.clear();
    d.zone->draw(&d.view);
    ASSERT_EQ(d.view.names(), std::vector<std::string>{"quad"});
    EXPECT_FLOAT_EQ(d.view.prims[0].width, 3) << "one wider when selected";
    EXPECT_FLOAT_EQ(d.view.prims[0].r, 1) << "in the selection colour";
    EXPECT_FLOAT_EQ(d.view.prims[0].g, 0);

    // Fills only where the view fills areas; mode 2 draws see-through, for the zone only.
    r->setSelected(0);
    d.zone->fillMode = 2;
    d.zone->transparency = 40;
    d.view.fillAreas = 0;
    d.draw(r, 0);
    EXPECT_EQ(d.view.names(), std::vector<std::string>{"quad"});
    EXPECT_FLOAT_EQ(d.view.prims[0].transparency, 0.4f);
    EXPECT_FLOAT_EQ(d.view.transparency, 0);
    d.view.fillAreas = 1;

    // The texture loads once, sizes the shapes and replaces outline and fill in 2D only.
    ftest::TempDir dir;
    const std::string image = (dir.path() / "chart.png").string();
    orvtest::writeFile(image, "png");
    auto* ref = new TextureRef();
    ref->setPath(image.c_str());
    d.zone->textures.add(ref);
    d.zone->textured = 1;
    d.zone->fitShapesToTexture = 1;
    d.zone->fillMode = 1;
    // Two draws but one request to the view: once the reference holds a texture number it is not
    // loaded again. The shape's 20 by 4 gives way to the 32 by 16 that came with the texture.
    d.draw(r, 0);
    d.draw(r, 0);
    EXPECT_EQ(d.view.textureAsks.size(), 1u);
    EXPECT_EQ(ref->texture, 7u);
    EXPECT_FLOAT_EQ(r->width, 32);
    EXPECT_FLOAT_EQ(r->height, 16);
    EXPECT_EQ(d.view.names(), std::vector<std::string>{"texturedQuad"});
    EXPECT_FLOAT_EQ(d.view.prims[0].v[8], 7);
    d.draw(r, 1);
    EXPECT_EQ(d.view.names(), (std::vector<std::string>{"fillRect", "rect"}));

    // A file that is not there is looked for beside the program; failing turns textures off.
    ref->setPath("/no/such/folder/sea.png");
    // Clearing the number makes the next draw load again. With the old number still held, the new
    // path would not be tried.
    ref->texture = 0;
    d.draw(r, 0);
    EXPECT_EQ(d.view.textureAsks.back(), "./sea.png");
    EXPECT_EQ(d.zone->textured, 0);
    EXPECT_EQ(d.view.names(), (std::vector<std::string>{"fillQuad", "quad"}));

    // Hidden outside a globe: the map scale is still taken, nothing is drawn.
    d.zone->visible = 0;
    d.z.terrain.scale = 3;
    d.draw(r, 0);
    EXPECT_TRUE(d.view.prims.empty());
    EXPECT_FLOAT_EQ(d.zone->mapScale, 3);
    // The zone is still marked hidden, yet in mode 2 it is drawn.
    d.draw(r, 2);
    EXPECT_FALSE(d.view.prims.empty());
}

TEST(ZoneDrawing, ARotatedPolygonShowsRotatedFromItsSecondDraw)
{
    Drawing d;
    d.zone->fillMode = 0;
    ShapeRep* p = polygon(d.zone, "P", {{0, 0}, {10, 0}, {0, 10}});
    p->rotCenter = WCoord(0, 0, 0, 0);
    p->rotMode = 2;
    p->angle = static_cast<float>(M_PI / 2);
    // The stored screen points are marked stale and the zone is drawn without project(), so the
    // first draw has to build them itself. It shows the corners unrotated, as (0, 0), (20, 0) and
    // (0, 20).
    p->screenValid = 0;
    d.view.mode = 0;
    d.zone->draw(&d.view);
    ASSERT_EQ(d.view.names(), std::vector<std::string>{"polyline"});
    EXPECT_EQ(d.view.prims[0].v, (std::vector<float>{0, 1, 0, 0, 20, 0, 0, 20}));
    d.view.prims.clear();
    d.zone->draw(&d.view);
    ASSERT_EQ(d.view.names(), std::vector<std::string>{"polyline"});
    // Two leading numbers and the first point come before index 4, so v[4] and v[5] are the second
    // point, (10, 0) at scale 2. Only the size of its y is checked, so the test does not fix the
    // direction of the turn.
    const std::vector<float>& v = d.view.prims[0].v;
    EXPECT_NEAR(v[4], 0, 1e-4) << "(10, 0) turned a quarter about the origin";
    EXPECT_NEAR(std::fabs(v[5]), 20, 1e-4);
    EXPECT_EQ(p->screenValid, 1);
}

}  // namespace
