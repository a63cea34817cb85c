// A running scenario over a real terrain record: the entities it finds on the map view,
// and the ground it answers, which is its definition's terrain.
#include <gtest/gtest.h>

#include "simobjects/tests/EntityDoubles.h"
#include "terrain/TerrainRep.h"

TEST(Scenario, FindsObjectsByKindAndEntitiesOnTheView)
{
    // Declared before the World, so it outlives the scenario definition that points to it for a
    // while.
    TerrainRep view;  // at first the map draws the world one to one
    World w;
    w.scenario.activate(nullptr, nullptr);
    Ov_Entity* e1 = w.entity("E1");  // at x 1100
    Ov_Entity* e2 = w.entity("E2");  // at x 1200
    // Kept so that the definition gets its own terrain back at the end of the test.
    TerrainLink* own = w.def.scn.terrain;
    w.def.scn.terrain = nullptr;
    EXPECT_EQ(w.scenario.entityAt(1090, 10), nullptr) << "no terrain, no screen positions";
    w.def.scn.terrain = &view;
    // Hits and misses around E1 show the edges of the area that picks it: x 1090 and 1109.5 hit
    // while 1110 misses, y -9.5 and 29.5 hit while 30 misses. The upper edges are exclusive.
    struct Pick {
        double x, y;
        Ov_Entity* want;
    } picks[] = {
        {1090, 10, e1},      {1109.5, 10, e1}, {1110, 10, nullptr}, {1090, 29.5, e1},
        {1090, 30, nullptr}, {1090, -9.5, e1}, {1190, -9, e2},      {1500, 10, nullptr},
    };
    for (auto& p : picks)
        EXPECT_EQ(w.scenario.entityAt(p.x, p.y), p.want) << p.x << ", " << p.y;
    // Takes world coordinates, not screen positions.
    EXPECT_EQ(w.scenario.entityAtWorld(WCoord(1200, 0, 0, 0)), e2);

    // The kind is decided before the name: "E2" is found under 14 but not under 3. Kind 14 reaches
    // the player as well as the other entities, and a name that is not there gives null.
    struct Find {
        int kind;
        const char* name;
        void* want;
    } finds[] = {
        {14, "E2", e2},          {14, "Player", w.scenario.player},
        {14, "Nobody", nullptr}, {48, "Points", nullptr},
        {59, "Grid", nullptr},   {116, "Tube", nullptr},
        {117, "Area", nullptr},  {3, "E2", nullptr},
    };
    for (auto& f : finds)
        EXPECT_EQ(w.scenario.findObject(f.kind, f.name), f.want) << f.kind << " " << f.name;
    w.def.scn.terrain = own;
}

TEST(Scenario, TheGroundIsTheDefinitionsTerrain)
{
    World w;
    auto* terrain = dynamic_cast<TerrainRep*>(w.def.scn.terrain);
    ASSERT_NE(terrain, nullptr);
    // The fallback height differs from both 0 and 250, so each answer below shows where it came
    // from.
    terrain->centre.z = 4;
    terrain->elev.addGeneratedGrid(WCoord(0, 0, 0, 0), WCoord(100, 100, 0, 0), 10);
    terrain->elev.setHeights(250, nullptr);
    const WCoord inside(50, 50, 0, 0), outside(500, 50, 0, 0);
    EXPECT_DOUBLE_EQ(w.scenario.terrain.getAltitude(&inside), 250);
    EXPECT_DOUBLE_EQ(w.scenario.terrain.getAltitude(&outside), 4) << "the terrain's centre without data";
    // A null point gives 0, not the centre's height.
    EXPECT_DOUBLE_EQ(w.scenario.terrain.getAltitude(nullptr), 0);
    EXPECT_DOUBLE_EQ(w.scenario.terrain.groundAltitude(inside), 250);
    w.scenario.definition = nullptr;
    EXPECT_DOUBLE_EQ(w.scenario.terrain.getAltitude(&inside), 0) << "no definition, no terrain";
    // Put back so that the scenario has its definition again when the World is taken down.
    w.scenario.definition = &w.def.scn;
}
