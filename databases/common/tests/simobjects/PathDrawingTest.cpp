// Routes and mesh paths drawn into a 2D view: what is drawn, in which colour and at
// which screen point, through a view that records its calls instead of drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "simobjects/tests/EntityDoubles.h"
#include "dbmodel/ScnRep.h"
#include "display/GlWindowView.h"
#include "environment/MeshMgr.h"
#include "environment/RoadMgr.h"
#include "environment/tests/EnvTestSupport.h"
#include "environment/tests/RoadTestSupport.h"
#include "simobjects/ScnMesh.h"
#include "simobjects/ScnRoads.h"

namespace {

using Calls = std::vector<std::string>;

// Turns each drawing call into one line of text, so that a test compares colours, shapes and their
// order as a list of strings.
class RecordingView : public GlWindowView {
public:
    RecordingView() : GlWindowView("map") {}
    using GlWindowView::pushColor;
    // An override here hides the base class's other pushColor overloads; the using declaration
    // above keeps them callable.
    void pushColor(float r, float g, float b) override { say("colour %g %g %g", r, g, b); }
    void popColor() override { calls.push_back("pop"); }
    void drawCircle(float x, float y, float r) override { say("circle %g %g r%g", x, y, r); }
    void drawLine(float x1, float y1, float x2, float y2) override { say("line %g %g - %g %g", x1, y1, x2, y2); }
    void drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2) override
    {
        say("line %g %g %g - %g %g %g", x1, y1, z1, x2, y2, z2);
    }
    Calls calls;

private:
    // %g drops trailing zeros, so 200.0f is recorded as "200" and the expected texts stay short. A
    // text longer than 127 characters would be cut, not written past the buffer.
    template <class... T>
    void say(const char* format, T... values)
    {
        char text[128];
        std::snprintf(text, sizeof text, format, values...);
        calls.emplace_back(text);
    }
};

// Screen points: world metres less (100, 0), times 2.
struct ScreenTerrain : envtest::TestTerrain {
    ScreenTerrain()
    {
        factor = 2;
        offsetX = 100;
    }
};

// Makes the cost of an edge its length. The second argument is ignored, so the weights do not
// depend on it.
void lengthIsCost(RoadEdge* e, int) { e->cost = e->length; }

}  // namespace

TEST(PathDrawing, ARouteInMagentaThenItsStartInBlueAndItsGoalInGreen)
{
    RoadMgr m;
    auto* a = new RoadPoint(&m, 100, 0);
    auto* b = new RoadPoint(&m, 200, 0);
    auto* c = new RoadPoint(&m, 200, 50);
    RoadRep* road = roadtest::addRoad(m, "Main", kRoadTwoWays);
    roadtest::addStrip(road, a, b);
    roadtest::addStrip(road, b, c);
    m.relink();
    ScnRoads roads;
    roads.bind(&m);
    roads.weightFunction = lengthIsCost;
    ScreenTerrain terrain;
    RecordingView view;

    // Neither end set: nothing is drawn and the route comes back.
    roads.fillCosts();
    // From node 2 to node 0, which are c and a: the two edges run back through b.
    RoadRoute route = roads.route(2, 0);
    ASSERT_EQ(route.size(), 2u);
    // Getting the same pointer back means the route was not drawn. The calls below return null,
    // both after drawing and when the view or the terrain is missing.
    EXPECT_EQ(roads.drawPath(&view, &route, &terrain), &route);
    EXPECT_TRUE(view.calls.empty());

    roads.startNode = c;
    roads.goalNode = a;
    EXPECT_EQ(roads.drawPath(&view, &route, &terrain), nullptr);
    // On the screen c (200, 50) becomes (200, 100), b (200, 0) stays (200, 0) and a (100, 0)
    // becomes (0, 0). Each edge gives a line and a circle at its far end, all under one magenta
    // colour. The start and the goal are drawn afterwards, over the route, and each pushed colour
    // is popped again.
    EXPECT_EQ(view.calls,
              (Calls{"colour 1 0 1", "line 200 100 - 200 0", "circle 200 0 r5", "line 200 0 - 0 0", "circle 0 0 r5",
                     "pop", "colour 0 0 1", "circle 200 100 r5", "pop", "colour 0 1 0", "circle 0 0 r5", "pop"}));

    // Without a route only the two ends; without a view nothing at all.
    view.calls.clear();
    // The start stays set, so its blue circle is the one thing left to draw.
    roads.goalNode = nullptr;
    EXPECT_EQ(roads.drawPath(&view, nullptr, &terrain), nullptr);
    EXPECT_EQ(view.calls, (Calls{"colour 0 0 1", "circle 200 100 r5", "pop"}));
    view.calls.clear();
    EXPECT_EQ(roads.drawPath(nullptr, &route, &terrain), nullptr);
    EXPECT_EQ(roads.drawPath(&view, &route, nullptr), nullptr);
    EXPECT_TRUE(view.calls.empty());
}

TEST(PathDrawing, AMeshPathInTheDefaultViewRedPointsJoinedInBlack)
{
    // The run context is global and gets pointers to the local controller and view, so it is reset
    // here and again at the end, before another test could use them.
    resetRunContext();
    FakeController ctl;
    runContext().controller = &ctl;
    ScnRep scenario;
    ScreenTerrain terrain;
    scenario.terrain = &terrain;
    MeshMgr manager;
    manager.scenario = &scenario;
    ScnMesh meshes;
    meshes.bind(&manager);
    // The path below is made by hand, not found by this finder; the mesh only has to exist for
    // drawPath to draw.
    MeshPathFinder* f = meshes.newPathMesh(WCoord(0, 100, 0, 0), WCoord(100, 0, 0, 0), 10);
    ASSERT_NE(f, nullptr);

    MeshPath path(3);
    // These become the screen points (10, 10), (110, 10) and (110, 190).
    path[0].position = WCoord(105, 5, 0, 0);
    path[1].position = WCoord(155, 5, 1, 0);
    path[2].position = WCoord(155, 95, 0, 0);
    RecordingView view;
    meshes.drawPath(path);  // no default view: nothing to draw into
    runContext().defaultView = &view;
    meshes.drawPath(path);
    // The first point gives only its circle. Each later one gives its circle and then a black line
    // from itself back to the point before. The height is scaled like x and y: z = 1 of the middle
    // point is drawn as 2.
    EXPECT_EQ(view.calls, (Calls{"colour 1 0 0", "circle 10 10 r5", "pop", "colour 1 0 0", "circle 110 10 r5", "pop",
                                 "colour 0 0 0", "line 110 10 2 - 10 10 0", "pop", "colour 1 0 0", "circle 110 190 r5",
                                 "pop", "colour 0 0 0", "line 110 190 0 - 110 10 2", "pop"}));

    // Without a path mesh there is nothing to measure the circles by.
    view.calls.clear();
    meshes.free();
    meshes.drawPath(path);
    EXPECT_TRUE(view.calls.empty());
    resetRunContext();
}
