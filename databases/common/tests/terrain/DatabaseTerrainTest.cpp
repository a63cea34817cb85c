// The database root and its scenarios with real terrains: runtime files with a database
// terrain and with terrains of their own, copies, and files whose terrain is cut or that a
// program without the terrain library reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "terrain/tests/TerrainTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "foundation/IdCounter.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// Null both when the scenario has no terrain and when its terrain is of another type, so the tests
// check the result before they rely on it.
TerrainRep* terrainOf(ScnRep* scenario) { return dynamic_cast<TerrainRep*>(scenario->terrain); }

// Settings a saved terrain must keep.
void shape(TerrainRep& t, double x, float rotation)
{
    // The corners make a square of 1000 around the centre: x = 1000 gives 500 to 1500 across and
    // 1500 to 2500 along y.
    t.centre = WCoord(x, 2000, 15, 0);
    t.minCorner = WCoord(x - 500, 1500, 0, 0);
    t.maxCorner = WCoord(x + 500, 2500, 0, 0);
    // Works from the two corners, so it has to follow them.
    t.setExtentFromCorners();
    t.rotation = rotation;
    t.coast.step = 3;
    std::snprintf(t.elev.displayName, sizeof t.elev.displayName, "%s", "Hills");
    std::snprintf(t.elev.filePath, sizeof t.elev.filePath, "%s", "/missing/hills.elev");
    t.reference.setName("Ref");
}

// The id counter in use is a process-wide pointer to a member of some Database. Each test points
// it at the database it is working on and sets it back to null before that database goes out of
// scope; TearDown then restores what was there before the test, even after an ASSERT has returned
// early.
class DatabaseTerrain : public ::testing::Test {
protected:
    void SetUp() override { before = idSetCounter(nullptr); }
    void TearDown() override { idSetCounter(before); }

    // Saved and loaded: the loaded database saves as the file it came from. (A database
    // made in memory gains the options' default lists on its first reading.)
    void roundTrip(Database& db, const char* name)
    {
        EXPECT_EQ(db.saveRt(dir.path.c_str(), name), 1);
        Database loaded;
        idSetCounter(&loaded.idCounter);
        EXPECT_EQ(loaded.loadRt(dir.path.c_str(), name), 1);
        // Overwrites the first file, so the text compared below is that of a database that has
        // already been read once, default lists included.
        EXPECT_EQ(loaded.saveRt(dir.path.c_str(), name), 1);
        const std::string file = slurp((dir.path / (std::string(name) + ".rt")).string());
        Database back;
        idSetCounter(&back.idCounter);
        EXPECT_EQ(back.loadRt(dir.path.c_str(), name), 1);
        // Goes under a second name, so that it can't replace the file it is compared with.
        EXPECT_EQ(back.saveRt(dir.path.c_str(), "again"), 1);
        EXPECT_EQ(slurp((dir.path / "again.rt").string()), file);
        // Both counters set above die with this function's locals; a caller that goes on to load
        // sets its own.
        idSetCounter(nullptr);
    }

    TempDir dir;
    int* before = nullptr;
};

}  // namespace

TEST_F(DatabaseTerrain, ScenariosWithTerrainsOfTheirOwnSaveAndLoadWhole)
{
    Database db;
    idSetCounter(&db.idCounter);
    for (const char* name : {"North", "South"}) {
        auto* s = new ScnRep(&db);
        s->setName(name);
        db.addScenario(s);
        ASSERT_NE(terrainOf(s), nullptr);
        EXPECT_EQ(terrainOf(s)->scenario, s);
        EXPECT_EQ(terrainOf(s)->database, &db);
    }
    // Different centres and rotations, so that terrains swapped between the scenarios would show
    // after loading.
    shape(*terrainOf(db.scenarios.items[0]), 1000, 0.5f);
    shape(*terrainOf(db.scenarios.items[1]), 9000, -0.25f);
    db.scenarios.items[1]->setTerrainFactor(2.5f);
    EXPECT_FLOAT_EQ(terrainOf(db.scenarios.items[1])->scale, 2.5f);
    roundTrip(db, "own");

    Database back;
    idSetCounter(&back.idCounter);
    // Reads the file roundTrip left behind, which is its second save.
    ASSERT_EQ(back.loadRt(dir.path.c_str(), "own"), 1);
    EXPECT_EQ(back.hasTerrain, 0);
    ScnRep* south = back.findScenario("South");
    ASSERT_NE(south, nullptr);
    TerrainRep* t = terrainOf(south);
    ASSERT_NE(t, nullptr);
    // ownTerrain holds the object and terrain points at the same one; with a database terrain,
    // ownTerrain stays null.
    EXPECT_EQ(south->ownTerrain.get(), t);
    EXPECT_DOUBLE_EQ(t->centre.x, 9000);
    EXPECT_FLOAT_EQ(t->rotation, -0.25f);
    EXPECT_FLOAT_EQ(t->scale, 2.5f) << "the scenario's factor at relink";
    EXPECT_STREQ(t->elev.displayName, "Hills");
    EXPECT_STREQ(t->reference.name, "Ref");
    EXPECT_EQ(t->scenario, south);
    idSetCounter(nullptr);
}

TEST_F(DatabaseTerrain, ADatabaseTerrainServesEveryScenario)
{
    Database db;
    idSetCounter(&db.idCounter);
    // The terrain and its flag are set before any scenario is made, so that the scenarios below
    // take this one instead of making their own.
    db.terrain = terrainMake(&db, nullptr);
    db.hasTerrain = 1;
    shape(*dynamic_cast<TerrainRep*>(db.terrain), 4000, 0.1f);
    for (const char* name : {"One", "Two"}) {
        auto* s = new ScnRep(&db);
        s->setName(name);
        db.addScenario(s);
        EXPECT_EQ(s->terrain, db.terrain);
        EXPECT_EQ(s->ownTerrain, nullptr);
    }
    roundTrip(db, "shared");
    Database back;
    idSetCounter(&back.idCounter);
    ASSERT_EQ(back.loadRt(dir.path.c_str(), "shared"), 1);
    ASSERT_EQ(back.hasTerrain, 1);
    auto* t = dynamic_cast<TerrainRep*>(back.terrain);
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->centre.x, 4000);
    EXPECT_EQ(t->database, &back);
    for (int i = 0; i < back.scenarios.count; ++i)
        EXPECT_EQ(back.scenarios.items[i]->terrain, back.terrain);
    // One terrain serves both scenarios, so its scenario pointer names whichever was set last.
    back.setTerrainScenario(back.scenarios.items[1]);
    EXPECT_EQ(t->scenario, back.scenarios.items[1]);
    idSetCounter(nullptr);
}

TEST_F(DatabaseTerrain, AFileCutAnywhereInItsTerrainStopsWithTheTerrainNamed)
{
    Database db;
    idSetCounter(&db.idCounter);
    db.terrain = terrainMake(&db, nullptr);
    db.hasTerrain = 1;
    ASSERT_EQ(db.saveRt(dir.path.c_str(), "whole"), 1);
    idSetCounter(nullptr);
    const std::string text = slurp((dir.path / "whole.rt").string());
    const std::string section = sectionOf(*dynamic_cast<TerrainRep*>(db.terrain));
    // The section follows a line holding the flag 1. The match starts at the newline before that
    // flag, so three characters are skipped: a match at 100 puts the section's first character at
    // 103.
    const std::size_t start = text.find("\n1\n" + section);
    ASSERT_NE(start, std::string::npos);
    const std::size_t first = start + 3, end = first + section.size();
    int cuts = 0;
    // Cuts at the start of each line of the section: the first file ends right after the flag, the
    // last lacks only the section's final line.
    for (std::size_t at = first; at < end; at = text.find('\n', at) + 1) {
        SCOPED_TRACE(at);
        spill(dir.path / "cut.rt", text.substr(0, at));
        Database cut;
        idSetCounter(&cut.idCounter);
        const std::string out = printedBy([&] { EXPECT_EQ(cut.loadRt(dir.path.c_str(), "cut"), 0); });
        idSetCounter(nullptr);
        EXPECT_NE(out.find("reading stopped in the terrain"), std::string::npos) << out;
        ++cuts;
    }
    // One cut per line of the section, so this number changes whenever the writer adds or drops a
    // line. It also shows that the loop ran.
    EXPECT_EQ(cuts, 88);
}

TEST_F(DatabaseTerrain, WithoutTheTerrainLibraryTheRootSaysSoAndStops)
{
    Database db;
    idSetCounter(&db.idCounter);
    db.terrain = terrainMake(&db, nullptr);
    db.hasTerrain = 1;
    ASSERT_EQ(db.saveRt(dir.path.c_str(), "terrain"), 1);
    idSetCounter(nullptr);
    // Taken away only after the file is written, since making the terrain above needs it. The
    // checks from here on are EXPECTs: an ASSERT could return before the maker is put back and
    // leave later tests without one.
    const TerrainMaker maker = terrainSetMaker(nullptr);
    Database bare;
    idSetCounter(&bare.idCounter);
    const std::string out = printedBy([&] { EXPECT_EQ(bare.loadRt(dir.path.c_str(), "terrain"), 0); });
    EXPECT_NE(out.find("no reader of the terrain"), std::string::npos) << out;
    ScnRep scenario(&bare);
    EXPECT_EQ(scenario.terrain, nullptr) << "a scenario then has none";
    idSetCounter(nullptr);
    terrainSetMaker(maker);
}

TEST_F(DatabaseTerrain, TheRepositorysRuntimeFilesHoldTerrainsAsTheWriterWritesThem)
{
    for (const char* fixture :
         {"/../../dbmodel/tests/fixtures/shared_catalog_687.rt", "/../../rtc/tests/fixtures/rtdemo.rt"}) {
        SCOPED_TRACE(fixture);
        const std::string text = slurp(std::string(ORV_TESTS_DIR) + fixture);
        ASSERT_FALSE(text.empty());
        // Copied under a plain name because loadRt takes a directory and a name without its
        // extension.
        spill(dir.path / "fixture.rt", text);
        Database db;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadRt(dir.path.c_str(), "fixture"), 1);
        ASSERT_GT(db.scenarios.count, 0);
        for (int i = 0; i < db.scenarios.count; ++i) {
            auto* t = terrainOf(db.scenarios.items[i]);
            ASSERT_NE(t, nullptr);
            // Compared with the fixture's own text, not with a new save: the flag, the section and
            // the ScnPlayer line must follow one another with no byte between.
            EXPECT_NE(text.find("\n1\n" + sectionOf(*t) + "ScnPlayer\n"), std::string::npos)
                << db.scenarios.items[i]->name;
        }
        idSetCounter(nullptr);
    }
}

TEST_F(DatabaseTerrain, ACopiedScenarioSavesTheSameTerrain)
{
    Database db;
    idSetCounter(&db.idCounter);
    auto* source = new ScnRep(&db);
    source->setName("Source");
    db.addScenario(source);
    shape(*terrainOf(source), 3000, 0.75f);
    terrainOf(source)->horizonCheck = 1;
    // Never added to the database, so the test owns it; declared after db, it is destroyed first.
    std::unique_ptr<ScnRep> copy(new ScnRep(*source));
    ASSERT_NE(terrainOf(copy.get()), nullptr);
    // The copy has a terrain object of its own, equal in what is saved but pointing back at the
    // copy.
    EXPECT_NE(copy->terrain, source->terrain);
    EXPECT_EQ(sectionOf(*terrainOf(copy.get())), sectionOf(*terrainOf(source)));
    EXPECT_EQ(terrainOf(copy.get())->scenario, copy.get());
    idSetCounter(nullptr);
}
