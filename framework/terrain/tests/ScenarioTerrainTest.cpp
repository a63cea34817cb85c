// Scenarios and entities of the database model on a real terrain: a scenario's copy gets a
// terrain of its own, an entity placed at a screen point lands where the terrain says, a
// trail turns map points into world points through the database's globe, and an entity on
// the ground follows its height.
#include <gtest/gtest.h>

#include <cmath>

#include "dbmodel/Database.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/EntPlacement.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/tests/TestRecords.h"
#include "display/GlWindowView.h"
#include "terrain/GlobeImageSet.h"
#include "terrain/TerrainRep.h"

using dbtest::addNamed;
using dbtest::IdCounter;

namespace {

// A database with one scenario "S".
struct Scene {
    Scene() : scenario(addNamed(db, "S")) {}
    IdCounter ids;
    Database db;
    ScnRep* scenario;
};

struct TrailFixture : ::testing::Test {
    EntRep entity{nullptr, 14};
    EntHTrack trail{&entity};
};

}  // namespace

TEST_F(TrailFixture, GlobeViewUsesWorldCoordinatesWithTheOrigin)
{
    ScnRep scenario;
    TerrainRep terrain;
    Database db;
    auto* globe = new GlobeImageSet;
    globe->origin = WCoord(10, 20, 0, 2);
    db.setGlobe(globe);
    terrain.database = &db;
    GlWindowView view("trail");
    view.mode = 2;
    terrain.attachView(&view);
    terrain.zoom = 2;  // so that the map point differs from the world point
    scenario.terrain = &terrain;
    entity.scenario = &scenario;
    TrailPoint* point = trail.addPoint(1000, 2000, 3000, 0);
    ASSERT_NE(point, nullptr);
    const WCoord world = terrain.localToWorld(WCoord(1000, 2000, 3000, 0), 1);
    ASSERT_GT(std::fabs(world.y - terrain.localToWorld(WCoord(1000, 2000, 3000, 0), 0).y), 100) << "the origin counts";
    EXPECT_FLOAT_EQ(point->dx, static_cast<float>(world.x));
    EXPECT_FLOAT_EQ(point->dy, static_cast<float>(world.y));
    EXPECT_FLOAT_EQ(point->dz, static_cast<float>(world.z));
    view.mode = 0;
    trail.updateScreen(&view);
    EXPECT_FLOAT_EQ(point->dx, 2000);
    EXPECT_FLOAT_EQ(point->dy, 4000);
    EXPECT_FLOAT_EQ(point->dz, 6000);
    entity.scenario = nullptr;
}

TEST(EntityGround, PlaceOnGroundRaisesAndFollowsTheSlopeAlongTheHeading)
{
    ScnRep scenario;
    TerrainRep terrain;
    // The ground rises 1 m per metre eastward.
    terrain.elev.addGeneratedGrid(WCoord(-1000, -1000, 0, 0), WCoord(1000, 1000, 0, 0), 100);
    terrain.elev.altitudeCallback = [](WCoord* p, double) { return static_cast<float>(p->x); };
    scenario.terrain = &terrain;
    EntRep e(&scenario, 14);
    e.placement->setX(10);
    e.placement->setZ(5);
    e.placeOnGround();
    EXPECT_FLOAT_EQ(e.placement->z(), 10.0f);  // 5 m below: raised
    e.placement->setZ(50);
    e.placeOnGround();
    EXPECT_FLOAT_EQ(e.placement->z(), 50.0f);  // above: left

    // Heading east: the slope is under the nose, none across.
    e.placement->setOnGround(1);
    e.placement->setHeading(static_cast<float>(M_PI / 2));
    e.placeOnGround();
    EXPECT_FLOAT_EQ(e.placement->z(), 10.0f);
    EXPECT_NEAR(e.placement->pitch(), M_PI / 4, 1e-5);
    EXPECT_NEAR(e.placement->roll(), 0.0, 1e-5);
    // Heading north: no pitch, the ground falls away to the left.
    e.placement->setHeading(0);
    e.placeOnGround();
    EXPECT_NEAR(e.placement->pitch(), 0.0, 1e-5);
    EXPECT_NEAR(e.placement->roll(), -M_PI / 4, 1e-5);
}

TEST(DatabaseEdit, ScenarioCopyOwnsCopiesOfItsParts)
{
    IdCounter ids;
    Database db;
    ScnRep* source = addNamed(db, "Orig");
    auto* tank = new EntRep(source, 14);
    tank->setNameRaw("Tank1", 0);
    source->insert(tank, 1);
    auto* truck = new EntRep(source, 63);
    truck->setNameRaw("Truck", 0);
    source->insert(truck, 1);
    source->date.year = 2031;
    source->optionC = 4;
    std::unique_ptr<ScnRep> copy(static_cast<ScnRep*>(source->clone()));
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->dbRoot, nullptr);
    EXPECT_EQ(copy->canvasX, source->canvasX + 10);
    EXPECT_EQ(copy->date.year, 2031);
    EXPECT_EQ(copy->optionC, 4);
    ASSERT_EQ(copy->entityCount(), 1);
    EXPECT_NE(copy->entities.items[0], tank);
    EXPECT_EQ(copy->entities.items[0]->scenario, copy.get());
    ASSERT_EQ(copy->catalogCount(), 1);
    EXPECT_NE(copy->catalog, source->catalog);
    EXPECT_NE(copy->terrain, source->terrain);
    EXPECT_STREQ(copy->scenarioPlayer->name, "ScnPlayer");
}

TEST(ScenarioPlacement, PlaceAtPutsAnEntityAtTheScreenPointAndSelectsIt)
{
    Scene s;
    ASSERT_NE(s.scenario->terrain, nullptr);
    auto* scout = new EntRep(s.scenario, 14);
    scout->setNameRaw("Scout", 0);
    scout->instanceWord = 0;
    scout->place().setZ(40.0f);
    const WCoord expected = s.scenario->terrain->screenToWorld(120, 80, 0);
    ASSERT_EQ(s.scenario->placeAt(scout, 120, 80, 1), 1);
    EXPECT_EQ(s.scenario->findEntity("Scout"), scout);
    EXPECT_DOUBLE_EQ(scout->place().x(), expected.x);
    EXPECT_DOUBLE_EQ(scout->place().y(), expected.y);
    EXPECT_EQ(scout->place().z(), 0.0f);  // placed at altitude 0 first
    EXPECT_EQ(scout->selectCount, 1);

    // A catalogue entry goes to the origin; a protected scenario places nothing.
    auto* spare = new EntRep(s.scenario, 63);
    spare->place().setX(500.0);
    s.scenario->place(spare, 0);
    EXPECT_EQ(spare->place().x(), 0.0);
    EXPECT_EQ(s.scenario->findCatalogEntity(spare->name), spare);
    s.scenario->Base::protection = 1;
    EntRep late(s.scenario, 14);
    late.setNameRaw("Late", 0);
    EXPECT_EQ(s.scenario->placeAt(&late, 1, 1, 0), 0);
    EXPECT_EQ(s.scenario->findEntity("Late"), nullptr);
    s.scenario->Base::protection = 0;
}
