// Wind tubes and areas: layers from the standard atmosphere, the point that governs a
// position, the map projection, moves and copies; the wind manager's names, lists and
// answer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "EnvTestSupport.h"
#include "dbmodel/ScnRep.h"
#include "environment/WindMgr.h"

using envtest::TestTerrain;

namespace {

// The tube belongs to the manager and has no layers until the caller builds them, so other fields
// can still be set first. The radius is left at its default, 500.
WindTube* tubeOf(WindMgr& manager, float bottom, float top, float step)
{
    WindTube* tube = manager.newTube(WCoord(1000, 2000, 0, 0));
    tube->bottom = bottom;
    tube->top = top;
    tube->layerStep = step;
    return tube;
}

// A manager whose scenario stands on the test terrain.
struct OnTerrain {
    // The links are plain pointers to the members below, so the fixture must stay where it is
    // while a test uses it.
    OnTerrain()
    {
        scenario.terrain = &terrain;
        manager.scenario = &scenario;
    }
    // The winds go first, while the scenario and terrain they project through still exist. The
    // terrain is a member here and only lent to the scenario, so the pointer is taken back before
    // the scenario is destroyed.
    ~OnTerrain()
    {
        manager.clear();
        scenario.terrain = nullptr;
    }
    TestTerrain terrain;
    ScnRep scenario;
    WindMgr manager;
};

}  // namespace

TEST(Wind, TubeLayersFollowTheStepAndTheStandardAtmosphere)
{
    struct Case {
        const char* what;
        float bottom, top, step;
        int result;
        std::vector<float> altitudes;
        // A successful build moves top to the end of the last whole step; a refused one leaves it
        // alone.
        float topAfter;
    };
    // Layers stand at the bottom of each step. From 0 to 1000 by 300, three whole steps fit, so
    // they are at 0, 300 and 600 and top drops to 900. With top equal to bottom there is one
    // layer, and top goes to 1000 above it. More than 1000 layers are refused with result 1, and
    // no layer is made.
    const std::vector<Case> cases = {
        {"0 to 1000 by 300", 0, 1000, 300, 0, {0, 300, 600}, 900},
        {"top equal to bottom", 200, 200, 300, 0, {200}, 1200},
        {"exact steps", 100, 1100, 500, 0, {100, 600}, 1100},
        {"1001 layers", 0, 1001, 1, 1, {}, 1001},
        {"a step of 0 passes the limit", 0, 1000, 0, 1, {}, 1000},
        {"a step that cancels the tolerance", 0, 1000, -0.0000001f, 1, {}, 1000},
    };
    WindMgr manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindTube* tube = tubeOf(manager, c.bottom, c.top, c.step);
        EXPECT_EQ(tube->buildLayers(), c.result);
        // This has to stop the test on a mismatch, since the loop below indexes the layers by the
        // expected count.
        ASSERT_EQ(tube->layers.count, static_cast<int>(c.altitudes.size()));
        for (size_t i = 0; i < c.altitudes.size(); ++i) {
            EXPECT_FLOAT_EQ(tube->layers.items[i]->position.z, c.altitudes[i]);
            EXPECT_FLOAT_EQ(tube->layers.items[i]->radius, 500);
        }
        EXPECT_FLOAT_EQ(tube->top, c.topAfter);
    }

    // The layers are at 250 and 1250. Temperature falls by 6 degrees per 1000 m counted from the
    // bottom of the tube, so 15 becomes 9 one step up. Speed and direction are the same in every
    // layer.
    WindTube* air = tubeOf(manager, 250, 2250, 1000);
    air->pressure = 90000;
    air->temperature = 15;
    air->speed = 7;
    air->direction = 1.5f;
    ASSERT_EQ(air->buildLayers(), 0);
    ASSERT_EQ(air->layers.count, 2);
    EXPECT_EQ(air->layers.items[0]->pressure, 90000.0f);  // exactly, at bottom
    EXPECT_FLOAT_EQ(air->layers.items[1]->temperature, 9.0f);
    // The expected pressure follows the standard curve, shifted by the difference between the
    // tube's own pressure and the standard one at its bottom. At the bottom itself the two
    // standard terms cancel, which is why 90000 is expected exactly there.
    const float p = [](float h) { return std::pow(1 - h * 0.0065f / 288.15f, 5.255f); }(1250) * 101325.0f;
    const float p0 = [](float h) { return std::pow(1 - h * 0.0065f / 288.15f, 5.255f); }(250) * 101325.0f;
    EXPECT_NEAR(air->layers.items[1]->pressure, p + (90000 - p0), 0.05);
    EXPECT_FLOAT_EQ(air->layers.items[1]->speed, 7);
    EXPECT_FLOAT_EQ(air->layers.items[1]->direction, 1.5f);
    EXPECT_DOUBLE_EQ(air->layers.items[1]->position.x, 1000);

    // Nothing but the extent is set, so this shows the defaults: 101325 and 25 degrees at the
    // bottom, and 25 - 6 = 19 at 1000 m.
    WindTube* standard = tubeOf(manager, 0, 2000, 1000);
    ASSERT_EQ(standard->buildLayers(), 0);
    EXPECT_EQ(standard->layers.items[0]->pressure, 101325.0f);
    EXPECT_FLOAT_EQ(standard->layers.items[1]->temperature, 19.0f);
}

TEST(Wind, TubeWindIsStrictInRadiusInclusiveInAltitudeAndTiesGoLow)
{
    WindMgr manager;
    WindTube* tube = tubeOf(manager, 0, 1000, 300);
    ASSERT_EQ(tube->buildLayers(), 0);  // layers at 0, 300, 600; top 900
    struct Case {
        const char* what;
        WCoord at;
        int layer;  // -1: none
    };
    // The build lowered top to 900, so 900.5 is already outside although the tube was asked to
    // reach 1000. At 900 the nearest layer is the one at 600. With a radius of 500, a distance of
    // 499.9 counts and exactly 500 does not. An altitude of 150 is as far from 0 as from 300 and
    // goes to the lower layer, while 151 goes to the upper.
    const std::vector<Case> cases = {
        {"on the axis at bottom", WCoord(1000, 2000, 0, 0), 0},
        {"at top", WCoord(1000, 2000, 900, 0), 2},
        {"above top", WCoord(1000, 2000, 900.5, 0), -1},
        {"below bottom", WCoord(1000, 2000, -0.5, 0), -1},
        {"just inside the radius", WCoord(1499.9, 2000, 10, 0), 0},
        {"exactly at the radius", WCoord(1000, 2500, 10, 0), -1},
        {"halfway between two layers", WCoord(1000, 2000, 150, 0), 0},
        {"nearer the upper layer", WCoord(1000, 2000, 151, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindPoint* point = tube->windAt(c.at);
        EXPECT_EQ(point, c.layer < 0 ? nullptr : tube->layers.items[c.layer]);
    }
    // Its layers are never built, so even a position well inside it gets no answer.
    WindTube* bare = tubeOf(manager, 0, 1000, 300);
    EXPECT_EQ(bare->windAt(WCoord(1000, 2000, 10, 0)), nullptr);
}

TEST(Wind, AreaLayersAndTheirLimits)
{
    WindMgr manager;
    WindArea* area = manager.newArea(WCoord(100, 200, 0, 0), 1000, 500);
    area->cellSize = 100;
    // The area is 1000 high by default, which gives two layers of 500. With 10 columns and 5 rows
    // each, that makes 100 points.
    area->layerStep = 500;
    ASSERT_EQ(area->buildLayers(), 0);
    ASSERT_EQ(area->layers.count, 2);
    EXPECT_EQ(area->columnsOf(0), 10);
    EXPECT_EQ(area->rowsOf(1), 5);
    EXPECT_EQ(area->pointCount(), 100);
    // The table is indexed by row and then column: x is 100 + 7 * 100 and y is 200 + 3 * 100.
    // Unlike a tube's layer, which stands at the bottom of its step, this one is in the middle,
    // here of 500 to 1000.
    const WindPoint* p = area->layers.items[1]->table[3][7];  // row 3, column 7
    EXPECT_FLOAT_EQ(p->position.x, 800);
    EXPECT_FLOAT_EQ(p->position.y, 500);
    EXPECT_FLOAT_EQ(p->position.z, 750);  // the middle of the layer
    EXPECT_FLOAT_EQ(p->radius, 100);
    EXPECT_FLOAT_EQ(p->temperature, 25 - 0.75f * 6);

    // A NaN compares false with everything, so a plain test for a size of 0 or less would let it
    // through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int width, height;
        float size, step;
        // 0 when built, 1 for too many layers, 2 for a cell size that gives no usable number of
        // columns, 3 for too many rows.
        int result;
        int widthAfter;
        int points;
    };
    // Sides are rounded to whole cells: 1040 by 460 at 100 becomes 10 by 5 cells, so the width is
    // 1000. A side far below one cell rounds to 0 and still counts as built, with no points.
    // Columns are settled before rows, so a refusal for rows comes after the width was set. A step
    // of 0.999 just passes the limit, as 1000 / 0.999 is a little over 1001.
    const std::vector<Case> cases = {
        {"uneven sides are rounded and the extent follows", 1040, 460, 100, 1000, 0, 1000, 50},
        {"no column", 10, 500, 100, 1000, 0, 0, 0},
        {"cell size 0", 1000, 500, 0, 1000, 2, 1000, 0},
        {"cell size NaN", 1000, 500, nan, 1000, 2, 1000, 0},
        {"1001 columns", 1001, 500, 1, 1000, 2, 1001, 0},
        {"1001 rows, the width already adjusted", 300, 1001, 1, 1000, 3, 300, 0},
        {"1001 layers", 1000, 500, 100, 0.999f, 1, 1000, 0},
        {"whole-number radius", 700, 500, 233.5f, 1000, 0, 700, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindArea* a = manager.newArea(WCoord(0, 0, 0, 0), static_cast<float>(c.width), static_cast<float>(c.height));
        a->cellSize = c.size;
        a->layerStep = c.step;
        EXPECT_EQ(a->buildLayers(), c.result);
        EXPECT_EQ(a->width, c.widthAfter);
        EXPECT_EQ(a->pointCount(), c.points);
        // At 233.5 a cell, 700 gives 3 columns and 500 gives 2 rows, so the extent becomes 700 by
        // 467. Both quotients are cut to 233, and so is their mean.
        if (c.points == 6) {  // (700 / 3 + 467 / 2) / 2 in whole numbers
            EXPECT_FLOAT_EQ(a->layers.items[0]->table[1][2]->radius, 233);
        }
    }
}

TEST(Wind, AreaWindIsTheNearestPointInsideTheBox)
{
    WindMgr manager;
    WindArea* area = manager.newArea(WCoord(0, 0, 0, 0), 1000, 1000);
    area->cellSize = 100;
    ASSERT_EQ(area->buildLayers(), 0);  // 2 layers at 250 and 750, 10 x 10
    // Reads the built tables directly, so it can be used only once the layers have been built.
    auto at = [&](int layer, int row, int column) { return area->layers.items[layer]->table[row][column]; };
    struct Case {
        const char* what;
        WCoord position;
        WindPoint* expected;
    };
    // Flat (11, 100) as a geodetic position: a great circle picks row 1, the raw
    // numbers would pick the origin.
    const WCoord geo = WCoord(11, 100, 250, 0).convertedTo(2);
    // In the first case the altitude of 700 is 50 from the upper layer and 450 from the lower. In
    // the second, x = 260 is 40 from column 3 and 60 from column 2. The far corner belongs to the
    // box although the last points stand at 900, because the box reaches one cell past them.
    const std::vector<Case> cases = {
        {"3D: the altitude decides the layer", WCoord(30, 40, 700, 0), at(1, 0, 0)},
        {"3D: the nearest column", WCoord(260, 40, 300, 0), at(0, 0, 3)},
        {"a tie goes to the first point", WCoord(50, 0, 250, 0), at(0, 0, 0)},
        {"on the far corner of the box", WCoord(1000, 1000, 1000, 0), at(1, 9, 9)},
        {"great circle for a geodetic position", geo, at(0, 1, 0)},
        {"outside in x", WCoord(1000.5, 10, 250, 0), nullptr},
        {"outside in y", WCoord(10, -0.5, 250, 0), nullptr},
        {"above the box", WCoord(10, 10, 1000.5, 0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(area->windAt(c.position), c.expected);
    }

    // The manager asks the areas before the tubes.
    WindTube* tube = manager.newTube(WCoord(50, 50, 0, 0));
    // The tube's circle overlaps the area. At (50, 50) both have an answer and the area's wins; at
    // x = -100 the position has left the area but is 150 from the axis, so the tube answers.
    ASSERT_EQ(tube->buildLayers(), 0);
    EXPECT_EQ(manager.windAt(WCoord(50, 50, 250, 0)), area->windAt(WCoord(50, 50, 250, 0)));
    EXPECT_EQ(manager.windAt(WCoord(-100, 50, 250, 0)), tube->layers.items[0]);
    EXPECT_EQ(manager.windAt(WCoord(5000, 50, 250, 0)), nullptr);
}

TEST(Wind, ProjectionArrowsFramesAndMoves)
{
    OnTerrain t;
    t.terrain.factor = 2;
    WindTube* tube = t.manager.newTube(WCoord(10, 20, 0, 0));
    tube->speed = 1;
    // A direction of half pi points along x, so the arrow's y stays at that of its foot.
    tube->direction = static_cast<float>(M_PI / 2);
    ASSERT_EQ(tube->buildLayers(), 0);
    const WindPoint* point = tube->layers.items[0];
    EXPECT_FLOAT_EQ(point->screenX, 20);
    EXPECT_FLOAT_EQ(point->screenY, 40);
    EXPECT_NEAR(point->arrowX, 24, 1e-4);  // int(1 * 100 / 25) = 4 east
    EXPECT_NEAR(point->arrowY, 40, 1e-4);
    // A speed read from a file beyond what an arrow's length can be stops at the int
    // range's ends, for tubes and areas alike; one that is not a number draws none.
    struct Far {
        float speed;
        // The arrow's length is a whole number. Converting a float outside the int range to int is
        // undefined in C++, so the limits have to be applied before the conversion.
        double length;
    } far[] = {{-3e9f, -2147483648.0}, {3e38f, 2147483647.0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Far& f : far) {
        SCOPED_TRACE(f.speed);
        WindTube* fast = t.manager.newTube(WCoord(10, 20, 0, 0));
        fast->speed = f.speed;
        fast->direction = static_cast<float>(M_PI / 2);
        ASSERT_EQ(fast->buildLayers(), 0);
        const WindPoint* p = fast->layers.items[0];
        // The tube's arrow runs along x because of the direction set above. The area keeps its
        // default direction, whose arrow runs along y, so the other coordinate is measured there.
        EXPECT_FLOAT_EQ(p->arrowX - p->screenX, static_cast<float>(f.length));
        WindArea* wide = t.manager.newArea(WCoord(0, 0, 0, 0), 100, 100);
        wide->cellSize = 100;
        wide->speed = f.speed;
        wide->layerStep = 1000;
        ASSERT_EQ(wide->buildLayers(), 0);
        const WindPoint* q = wide->layers.items[0]->table[0][0];
        EXPECT_FLOAT_EQ(q->arrowY - q->screenY, static_cast<float>(f.length));
    }

    WindArea* area = t.manager.newArea(WCoord(0, 0, 0, 0), 400, 200);
    area->cellSize = 100;
    // Chosen just below 4 to show that the length is cut, not rounded.
    area->speed = 3.99f;
    area->layerStep = 1000;
    ASSERT_EQ(area->buildLayers(), 0);
    const WindPoint* corner = area->layers.items[0]->table[0][0];
    EXPECT_NEAR(corner->arrowY - corner->screenY, 3, 1e-4);  // int(3.99 * 100 / 100)
    // The frame: A = (-50, -50), B = (350, 150) in metres, twice that on the screen.
    const ScreenPoint expected[8] = {{-100, -100}, {300, -100}, {700, -100}, {700, -300},
                                     {700, 300},   {300, 300},  {-100, 300}, {-100, -300}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(area->screenFrame[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(area->screenFrame[i].y, expected[i].y);
    }
    // Heights are scaled like positions on the map: a top of 1000 m at two pixels per metre.
    EXPECT_EQ(area->screenTop, 2000);
    EXPECT_EQ(area->screenBottom, 0);
    // Heights and a cell read from a file beyond what a screen height or an extent can be
    // stop at the int range's ends; a height that is not a number is at 0.
    area->top = 3e38f;
    area->bottom = -3e9f;
    // The screen values are worked out from the fields as they stand when this is called, so a
    // changed height shows only after another call, and no rebuild is needed.
    area->project();
    EXPECT_EQ(area->screenTop, INT32_MAX);
    EXPECT_EQ(area->screenBottom, INT32_MIN);
    area->top = std::numeric_limits<float>::quiet_NaN();
    area->project();
    EXPECT_EQ(area->screenTop, 0);
    area->top = 1000;
    area->bottom = 0;
    area->project();
    // 2e9 / 3e9 rounds to one column, and one column of 3e9 is more than an int holds. The result
    // of the build is left unchecked, since only the width matters here.
    WindArea* huge = t.manager.newArea(WCoord(0, 0, 0, 0), 2e9f, 100);
    huge->cellSize = 3e9f;
    huge->buildLayers();
    EXPECT_EQ(huge->width, INT32_MAX);

    // Moves: the tube's points follow its axis; the area moves every point.
    tube->moveTo(100, 60);
    EXPECT_DOUBLE_EQ(tube->position.x, 50);
    EXPECT_DOUBLE_EQ(tube->layers.items[0]->position.y, 30);
    // This one takes world metres. The pointer to the corner point from above stays good because a
    // move shifts the points and does not build them again.
    area->moveToWorld(WCoord(10, -5, 0, 0));
    EXPECT_DOUBLE_EQ(area->origin.x, 10);
    EXPECT_DOUBLE_EQ(corner->position.y, -5);
    EXPECT_FLOAT_EQ(corner->screenX, 20);
    area->moveTo(0, 0);
    EXPECT_DOUBLE_EQ(corner->position.x, 0);

    // Without a terrain the screen fields stay as they are.
    WindMgr bare;
    WindTube* alone = bare.newTube(WCoord(10, 20, 0, 0));
    alone->speed = 5;
    ASSERT_EQ(alone->buildLayers(), 0);
    EXPECT_FLOAT_EQ(alone->layers.items[0]->screenX, 0);
    EXPECT_FLOAT_EQ(alone->layers.items[0]->arrowY, 0);
    // Without a map scale the pixels cannot be turned into metres, so the move does nothing.
    alone->moveTo(5, 5);
    EXPECT_DOUBLE_EQ(alone->position.x, 10);
}

TEST(Wind, CopiesResetsAndIds)
{
    WindMgr manager;
    WindTube* tube = tubeOf(manager, 0, 2000, 1000);
    tube->speed = 4;
    tube->code.append("x = 1;");
    tube->displayValue = 12;
    ASSERT_EQ(tube->buildLayers(), 0);
    // The clone is not in the manager's lists, so the test has to free it. It still points to the
    // manager, and being declared later it is destroyed before it.
    std::unique_ptr<WindTube> tubeCopy(static_cast<WindTube*>(tube->clone()));
    // A clone has no id of its own until check gives it one. Its code is left behind, while plain
    // values such as displayValue and the built layers come along.
    EXPECT_EQ(tubeCopy->id, -1);
    EXPECT_EQ(tubeCopy->code.text, nullptr);
    EXPECT_EQ(tubeCopy->displayValue, 12);
    ASSERT_EQ(tubeCopy->layers.count, 2);
    EXPECT_NE(tubeCopy->layers.items[0], tube->layers.items[0]);
    EXPECT_FLOAT_EQ(tubeCopy->layers.items[1]->speed, 4);
    EXPECT_EQ(tubeCopy->manager, &manager);
    EXPECT_EQ(tubeCopy->check(), 1);
    EXPECT_GT(tubeCopy->id, 0);

    WindArea* area = manager.newArea(WCoord(0, 0, 0, 0), 300, 300);
    area->cellSize = 100;
    area->speed = 2;
    ASSERT_EQ(area->buildLayers(), 0);
    std::unique_ptr<WindArea> areaCopy(static_cast<WindArea*>(area->clone()));
    EXPECT_EQ(areaCopy->pointCount(), area->pointCount());
    // The points themselves must be new. With shared points, the reset below would also wipe the
    // copy.
    EXPECT_NE(areaCopy->layers.items[0]->table[2][2], area->layers.items[0]->table[2][2]);
    EXPECT_FLOAT_EQ(areaCopy->layers.items[0]->table[2][2]->speed, 2);

    // A reset keeps the points and sets their values back. Speed goes to 0 and temperature to 25
    // in the upper layer too, where the build had put 19.
    area->resetValues();
    tube->resetValues();
    EXPECT_FLOAT_EQ(area->layers.items[0]->table[1][1]->speed, 0);
    EXPECT_FLOAT_EQ(tube->layers.items[1]->temperature, 25);
    EXPECT_FLOAT_EQ(areaCopy->layers.items[0]->table[1][1]->speed, 2);
    tube->clear();
    EXPECT_EQ(tube->layers.count, 0);
    EXPECT_STREQ(tube->code.text, "x = 1;");  // a tube's clear keeps its code
}

TEST(Wind, ManagerNamesListsAndCopies)
{
    WindMgr manager;
    WindArea* first = manager.newArea(WCoord(0, 0, 0, 0), 100, 100);
    WindArea* second = manager.newArea(WCoord(0, 0, 0, 0), 100, 100);
    EXPECT_STREQ(first->name, "Area_1");
    EXPECT_STREQ(second->name, "Area_2");
    EXPECT_FLOAT_EQ(first->cellSize, 10);
    EXPECT_FLOAT_EQ(first->layerStep, 500);
    manager.removeWind(first);
    // One area is left, so its count would suggest "Area_2". That name is held by the other area,
    // and the name just freed is used instead.
    WindArea* third = manager.newArea(WCoord(0, 0, 0, 0), 100, 100);
    EXPECT_STREQ(third->name, "Area_1");  // "Area_2" was taken
    WindTube* tube = manager.newTube(WCoord(0, 0, 0, 0));
    EXPECT_STREQ(tube->name, "Tube_1");
    EXPECT_GT(tube->id, 0);
    // Setting a name does not check the other winds, so a tube can carry an area's name. The
    // search then depends on the order in which the lists are looked through.
    tube->setName("Area_2");
    EXPECT_EQ(manager.findByName("Area_2"), second);  // areas first

    // Adding a wind that is already listed answers 0 as a success would, but does not list it
    // twice.
    EXPECT_EQ(manager.addWind(second), 0);
    EXPECT_EQ(manager.areas.count, 2);
    std::unique_ptr<WindTube> stranger(new WindTube(WCoord(0, 0, 0, 0), &manager));
    // No list exists for this kind, so the wind is refused and stays with the caller, which is why
    // a unique_ptr holds it.
    stranger->kind = 5;
    EXPECT_EQ(manager.addWind(stranger.get()), 1);  // not taken
    EXPECT_EQ(manager.tubes.count, 1);

    Array<WindRep>* areas = manager.windsOfKind(kWindAreaKind);
    ASSERT_EQ(areas->count, 2);
    // This has to be checked before the next call, which refills the same array. The older area
    // comes first, as the third was added at the end.
    EXPECT_EQ(areas->items[0], second);
    Array<WindRep>* tubes = manager.windsOfKind(kWindTubeKind);
    EXPECT_EQ(tubes, areas);  // one array, emptied at each call
    ASSERT_EQ(tubes->count, 1);
    EXPECT_EQ(tubes->items[0], tube);
    // An unknown kind gives an empty array, not null.
    EXPECT_EQ(manager.windsOfKind(59)->count, 0);

    third->select(1);
    tube->select(1);
    // With an area and a tube both selected, the area is the one answered.
    EXPECT_EQ(manager.firstSelected(), third);
    manager.deselectAll();
    EXPECT_EQ(manager.firstSelected(), nullptr);

    WindMgr copy;
    manager.copyTo(&copy);
    ASSERT_EQ(copy.areas.count, 2);
    ASSERT_EQ(copy.tubes.count, 1);
    EXPECT_EQ(copy.areas.items[1]->manager, &copy);
    EXPECT_STREQ(copy.tubes.items[0]->name, "Area_2");
    // The copied winds get their ids from this call, so it has to come before the id is looked at.
    copy.checkAll();
    EXPECT_GT(copy.areas.items[0]->id, 0);
    // Removing a wind from one manager must leave the other's list as it was, since the copy holds
    // winds of its own.
    manager.removeWind(tube);
    EXPECT_EQ(manager.tubes.count, 0);
    EXPECT_EQ(copy.tubes.count, 1);
}
