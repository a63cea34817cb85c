// The scenario's wind runtime: run-time wind objects made by a test factory over the
// definition's areas and tubes, the winds they give, and the finds by kind.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "EntityDoubles.h"
#include "environment/WindMgr.h"
#include "simobjects/ScnWinds.h"

namespace {

// Shared by the factory and WindWorld, which sets it back to 0 so that ids start at 101 in each
// test.
int made = 0;

// The database's factory as a test has it: one object per definition, numbered.
Ov_Wind* makeWind(WindRep* definition)
{
    ++made;
    // The definition's run-time type decides which object is made; a definition that is neither
    // tube nor area gives null.
    if (auto* tube = dynamic_cast<WindTube*>(definition))
        return new Ov_WindTube(100 + made, tube);
    if (auto* area = dynamic_cast<WindArea*>(definition))
        return new Ov_WindArea(100 + made, area);
    return nullptr;
}

// Gives every layer point of a tube one wind.
void setWind(WindTube* tube, float direction, float speed)
{
    for (int i = 0; i < tube->layers.count; ++i) {
        tube->layers.items[i]->direction = direction;
        tube->layers.items[i]->speed = speed;
    }
}

// Does the same for an area, whose points are reached through its own walk and not through a layer
// list.
void setWind(WindArea* area, float direction, float speed)
{
    area->forEachPoint([&](WindPoint* p) {
        p->direction = direction;
        p->speed = speed;
    });
}

// Holds both sides of the runtime: the manager with the definitions and the winds with the objects
// made from them. Tests add definitions first and call bind() afterwards. As the later member,
// winds is destroyed before the definitions that its objects refer to.
struct WindWorld {
    WindWorld()
    {
        resetRunContext();
        made = 0;
        runContext().newWindObject = makeWind;
    }
    ~WindWorld() { runContext().newWindObject = nullptr; }
    WindTube* tube(double x, double y, float direction, float speed)
    {
        WindTube* t = manager.newTube(WCoord(x, y, 0, 0));
        // The extent and step must be set before buildLayers(), and the wind after it, because
        // setWind() writes into the layers that the call has made.
        t->bottom = 0;
        t->top = 2000;
        t->layerStep = 1000;
        EXPECT_EQ(t->buildLayers(), 0);
        setWind(t, direction, speed);
        return t;
    }
    WindArea* area(double x, double y, float direction, float speed)
    {
        WindArea* a = manager.newArea(WCoord(x, y, 0, 0), 1000, 1000);
        // The cell size likewise has to be known before the layers are built.
        a->cellSize = 100;
        EXPECT_EQ(a->buildLayers(), 0);
        setWind(a, direction, speed);
        return a;
    }
    WindMgr manager;
    ScnWinds winds;
};

}  // namespace

// Direction 0 points along y and pi/2 along x. The two tubes near the origin therefore give (0,
// 10) and (10, 0), which add up to (10, 10). The areas overlap too, but only the first one bound
// answers, with (7, 0).
TEST(WindRuntime, TubesAddUpAndAreasGiveTheFirstOnly)
{
    constexpr float pi = std::numbers::pi_v<float>;
    WindWorld w;
    w.tube(0, 0, 0, 10);
    w.tube(100, 0, pi / 2, 10);
    w.tube(5000, 0, pi, 99);  // elsewhere
    w.area(-500, -500, pi / 2, 7);
    w.area(-400, -400, 0, 3);
    w.winds.bind(&w.manager);
    ASSERT_EQ(w.winds.tubes.count, 3);
    ASSERT_EQ(w.winds.areas.count, 2);

    struct Case {
        const char* name;
        WCoord at;
        WindVector tube, area;
    };
    // The heights and edges matter: 2500 lies above the tubes' top of 2000, and x = 550 is past
    // the first area's edge at 500 but inside the second, which reaches 600.
    const Case cases[] = {
        {"in both tubes and both areas", WCoord(50, 0, 500, 0), {10, 10, 0}, {7, 0, 0}},
        {"above every tube and area", WCoord(50, 0, 2500, 0), {0, 0, 0}, {0, 0, 0}},
        {"outside the radii and boxes", WCoord(2500, 2500, 500, 0), {0, 0, 0}, {0, 0, 0}},
        {"in the second area only", WCoord(550, 550, 500, 0), {0, 0, 0}, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindVector tube = w.winds.tubeWind(c.at), area = w.winds.areaWind(c.at);
        // A tolerance is needed because the float pi / 2 is not exact, so the component that
        // should vanish is only nearly zero.
        EXPECT_NEAR(tube.x, c.tube.x, 1e-5);
        EXPECT_NEAR(tube.y, c.tube.y, 1e-5);
        EXPECT_EQ(tube.z, 0);
        EXPECT_NEAR(area.x, c.area.x, 1e-5);
        EXPECT_NEAR(area.y, c.area.y, 1e-5);
        EXPECT_EQ(area.z, 0);
    }
}

TEST(WindRuntime, FindsByKindNameAndId)
{
    WindWorld w;
    WindArea* area = w.area(0, 0, 0, 1);
    WindTube* tube = w.tube(0, 0, 0, 1);
    // An area and a tube share one name on purpose, so that only the kind can tell them apart in
    // find().
    area->setName("Gust");
    tube->setName("Gust");
    WindTube* other = w.tube(0, 0, 0, 1);
    other->setName("Breeze");
    w.winds.bind(&w.manager);
    ASSERT_EQ(w.winds.areas.count, 1);
    ASSERT_EQ(w.winds.tubes.count, 2);
    Ov_Wind* areaObject = w.winds.areas.items[0];
    Ov_Wind* tubeObject = w.winds.tubes.items[0];

    EXPECT_EQ(w.winds.find(kWindAreaKind, "Gust"), areaObject);
    EXPECT_EQ(w.winds.find(kWindTubeKind, "Gust"), tubeObject);
    EXPECT_EQ(w.winds.find(kWindAreaKind, "Breeze"), nullptr) << "116 never answers a tube";
    EXPECT_EQ(w.winds.find(kWindTubeKind, "Breeze"), w.winds.tubes.items[1]);
    EXPECT_EQ(w.winds.find(59, "Gust"), nullptr);
    EXPECT_EQ(w.winds.find(kWindTubeKind, "gust"), nullptr) << "names are matched with case";
    EXPECT_EQ(w.winds.findByName("Gust"), areaObject) << "areas first";
    EXPECT_EQ(w.winds.findById(tubeObject->id), tubeObject);
    EXPECT_EQ(w.winds.findById(7), nullptr);
    EXPECT_STREQ(tubeObject->name(), "Gust");

    // The scenario's lookup by kind: 116 an area, 117 a tube.
    World world;
    // bind() makes its objects through this factory, so it has to be in place before the call.
    runContext().newWindObject = makeWind;
    world.scenario.winds.bind(&w.manager);
    EXPECT_EQ(world.scenario.findObject(116, "Gust"), world.scenario.winds.areas.items[0]);
    EXPECT_EQ(world.scenario.findObject(117, "Gust"), world.scenario.winds.tubes.items[0]);
    EXPECT_EQ(world.scenario.findObject(116, "Breeze"), nullptr);
    // Frees the scenario's wind objects while the manager in w, which owns their definitions,
    // still exists.
    world.scenario.winds.free();
}

TEST(WindRuntime, WithoutAFactoryTheListsStayEmpty)
{
    WindWorld w;
    w.tube(0, 0, 0, 10);
    w.area(0, 0, 0, 10);
    // The definitions are built without the factory; only bind() needs it. With none set, it must
    // make no objects, and asking for the wind must still give zero.
    runContext().newWindObject = nullptr;
    w.winds.bind(&w.manager);
    EXPECT_EQ(w.winds.tubes.count + w.winds.areas.count, 0);
    const WindVector none = w.winds.tubeWind(WCoord(0, 0, 100, 0));
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}
