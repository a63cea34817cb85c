// Editing operations of the root and of scenarios: names, defaults, removal, clear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "foundation/IdCounter.h"

using namespace dbtest;

namespace {

// Copies the names in list order, so the result stays valid when scenarios are renamed or removed.
std::vector<std::string> namesOf(const Database& db)
{
    std::vector<std::string> out;
    for (int i = 0; i < db.scenarios.count; ++i)
        out.emplace_back(db.scenarios.items[i]->name);
    return out;
}

}  // namespace

TEST(DatabaseEdit, AddedScenariosGetFreeNamesAndTheFirstBecomesDefault)
{
    IdCounter ids;
    Database db;
    addNamed(db, "Alpha1");
    addNamed(db, "Alpha2");
    EXPECT_STREQ(db.defaultName, "Alpha1");
    // A taken name is replaced, not refused: Alpha1 and Alpha2 exist, so the new scenario becomes
    // Alpha3. The default stays with the first one added.
    addNamed(db, "Alpha1");
    EXPECT_EQ(namesOf(db), (std::vector<std::string>{"Alpha1", "Alpha2", "Alpha3"}));
    EXPECT_EQ(db.modified, 1);

    struct Case {
        const char* name;
        const char* next;
    };
    addNamed(db, "2024");
    addNamed(db, "Beta");
    // A name without digits starts at 1. Alpha2 skips the taken Alpha3 and gives Alpha4. A name of
    // digits only is not counted up: 2024 gets a 2 appended. An empty name stays empty.
    for (const Case& c : std::vector<Case>{{"2024", "20242"}, {"Beta", "Beta1"}, {"Alpha2", "Alpha4"}, {"", ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(db.nextScenarioName(c.name), c.next);
    }
    // The .db ending is dropped before the suffix goes on, and the result starts with a slash,
    // ready to follow a folder.
    EXPECT_STREQ(Database::headerFileName("demo.db"), "/demo_hdr.h");
    EXPECT_STREQ(Database::codeFileName("demo.db"), "/demo_code.cpp");
    EXPECT_STREQ(Database::interfaceFileName("demo"), "/demo_intf.cpp");
}

TEST(DatabaseEdit, EntityNamesAdvanceTheirNumber)
{
    IdCounter ids;
    Database db;
    ScnRep* scenario = addNamed(db, "S");
    for (const char* name : {"Tank1", "Tank2"}) {
        // Allocated because insert hands the entity to the scenario. The ones on the stack below
        // are only asked for a name and never inserted.
        auto* entity = new EntRep(scenario, 14);
        entity->setNameRaw(name, 0);
        scenario->insert(entity, 1);
    }
    EntRep fresh(scenario, 14);
    fresh.setNameRaw("Tank1", 0);
    // Tank1 and Tank2 are taken, so the number advances to 3. The call only proposes a name; fresh
    // keeps its own.
    EXPECT_STREQ(scenario->uniqueEntityName(&fresh), "Tank3");
    fresh.setNameRaw("Jeep", 0);
    EXPECT_STREQ(scenario->uniqueEntityName(&fresh), "Jeep");  // free names stay
    // A name without a number continues the process-wide counter, whatever it is now.
    auto* truck = new EntRep(scenario, 14);
    truck->setNameRaw("Truck", 0);
    scenario->insert(truck, 1);
    EntRep second(scenario, 14);
    second.setNameRaw("Truck", 0);
    // Read before the call, which counts on from it. Other tests move the same counter, so a fixed
    // number would depend on the order they run in.
    const int counter = scnNameCounter();
    EXPECT_EQ(std::string(scenario->uniqueEntityName(&second)), "Truck" + std::to_string(counter + 1));
    // Tank1, Tank2 and Truck; asking for names added nothing.
    EXPECT_EQ(scenario->entityCount(), 3);
    EXPECT_STREQ(scenario->entities.items[0]->name, "Tank1");
}

TEST(DatabaseEdit, BorrowedTerrainIsForgottenNeverDeleted)
{
    IdCounter ids;
    Database db;
    ScnRep* a = addNamed(db, "a");
    ScnRep* b = addNamed(db, "b");
    // The database now points at the terrain of a without owning it. That pointer must be cleared
    // when a goes, or it would lead to freed memory.
    db.setTerrainScenario(a);
    EXPECT_EQ(db.terrain, a->terrain);
    // Removing a scenario that did not lend the terrain must leave the pointer alone.
    db.removeScenario(b);
    EXPECT_EQ(db.terrain, a->terrain);
    db.removeScenario(a);
    EXPECT_EQ(db.terrain, nullptr);
    EXPECT_EQ(db.scenarios.count, 0);

    ScnRep* c = addNamed(db, "c");
    db.setTerrainScenario(c);
    std::snprintf(db.name, sizeof db.name, "kept");
    // The id and the counter get values that would not arise by themselves here, so finding them
    // after clear shows they were kept.
    db.id = 77;
    db.idCounter = 5;
    db.addText("note");
    db.clear();  // the scenario and its terrain go; the root keeps its identity
    EXPECT_EQ(db.terrain, nullptr);
    EXPECT_STREQ(db.name, "kept");
    EXPECT_EQ(db.id, 77);
    EXPECT_EQ(db.idCounter, 5);
    EXPECT_EQ(db.hasText("note"), 1);
    EXPECT_EQ(db.defaultName, nullptr);
}

// A database whose field the ids count in takes the counting with it when it goes: the
// ids that follow count in the process's own field, not in the freed database.
TEST(DatabaseEdit, ADatabaseThatGoesTakesItsIdCountingWithIt)
{
    // Switches counting to the process's own field and returns the field used before, which is put
    // back at the end.
    int* before = idSetCounter(nullptr);
    const int own = idCurrent();
    auto db = std::make_unique<Database>();
    idSetCounter(&db->idCounter);
    db->idCounter = 500;
    EXPECT_EQ(idNext(), 501);
    // This is the pointer's reset: it destroys the database, unlike Database::reset, which only
    // empties one.
    db.reset();
    // Counting goes on where the process's own field stood; the 501 reached in the database leaves
    // no trace.
    EXPECT_EQ(idNext(), own + 1);
    // One that goes while another's field counts leaves that one counting.
    Database kept;
    idSetCounter(&kept.idCounter);
    kept.idCounter = 7;
    // Creates a second database and destroys it at once. It is not the one being counted in, so
    // the 7 in kept goes on to 8.
    std::make_unique<Database>().reset();
    EXPECT_EQ(idNext(), 8);
    idSetCounter(before);
}

TEST(DatabaseEdit, DefaultScenarioNeedsItsFirstOptionWord)
{
    IdCounter ids;
    Database db;
    ScnRep* a = addNamed(db, "a");
    // The first scenario added is the default by name, but with optionA at 0 it is not handed out.
    // Callers must be ready for null.
    EXPECT_EQ(db.defaultScenario(), nullptr);
    a->optionA = 1;
    EXPECT_EQ(db.defaultScenario(), a);
    db.setDefaultScenario(nullptr);
    EXPECT_EQ(db.defaultScenario(), nullptr);
}

TEST(DatabaseEdit, SideFileNamesStayInTheFolder)
{
    TempDir dir;
    // A side file is named by a bare file name. One with a slash, a backslash or a step up, and
    // the *** mark, must leave readOk false.
    for (const char* token : {"../x.scn", "sub/x.scn", "a\\b.scn", "***"}) {
        SCOPED_TRACE(token);
        Database db;
        ScnRep scenario(&db);
        FILE* f = streamOf(std::string(token) + "\n");
        scenario.load(f, 687, dir.str().c_str());
        std::fclose(f);
        EXPECT_FALSE(scenario.readOk());
    }
}

TEST(DatabaseEdit, LinkGivesEveryScenarioTheDatabaseTerrain)
{
    IdCounter ids;
    Database db;
    ScnRep* a = addNamed(db, "a");  // made before the database had a terrain: its own
    db.terrain = terrainMake(&db, nullptr);
    // Set by hand because the terrain was assigned directly to the field.
    db.hasTerrain = 1;
    db.link();
    EXPECT_EQ(a->terrain, db.terrain);
    // After linking, the scenario holds no terrain of its own, only the shared one.
    EXPECT_EQ(a->ownTerrain, nullptr);
}

TEST(DatabaseEdit, AResetDatabaseHoldsTheClassListOfANewOne)
{
    IdCounter ids;
    // Compares class lists through their written form, which covers what a field by field check
    // might forget.
    const auto classes = [](Database& db) { return writeToString([&](FILE* f) { db.classes.write(f, nullptr); }); };
    Database fresh;
    Database db;
    addNamed(db, "Alpha");
    // Three kinds of change, an added class, an altered built-in one and the protection flag, so
    // that a reset which only shortens the lists would fail.
    db.classes.scopes[2].add(new ClassDef(32, "Tank"));
    db.classes.scopes[0].items[0]->x = 40;
    db.classes.protection = 1;
    db.reset();
    for (int s = 0; s < ClassList::kScopeCount; ++s) {
        SCOPED_TRACE(s);
        // One class per scope is the starting state, so reset must rebuild the lists and not just
        // empty them.
        ASSERT_EQ(db.classes.scopes[s].count, 1);
        EXPECT_EQ(db.classes.scopes[s].items[0]->x, 0);
    }
    EXPECT_EQ(db.classes.protection, 0);
    EXPECT_EQ(classes(db), classes(fresh));
    // Reset again, as a harness does between two files.
    db.reset();
    EXPECT_EQ(classes(db), classes(fresh));
}
