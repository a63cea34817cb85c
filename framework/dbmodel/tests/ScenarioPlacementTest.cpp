// Placing entities in a scenario, moving them into its catalogue, and making run-time
// definitions of them with their units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"

using namespace dbtest;

namespace {

struct Scene {
    Scene()
    {
        scenario = new ScnRep(&db);
        scenario->setName("S");
        db.addScenario(scenario);
    }
    EntRep* add(const char* name, int kind = 14)
    {
        auto* e = new EntRep(scenario, kind);
        e->setNameRaw(name, 0);
        scenario->insert(e, 0);
        return e;
    }
    EntRep* unit(const char* name, std::vector<EntRep*> members)
    {
        EntRep* u = add(name);
        u->makeUnit(1);
        for (EntRep* m : members)
            u->addMember(m);
        return u;
    }
    std::vector<std::string> names(const Array<EntRep>* list) const
    {
        std::vector<std::string> out;
        for (int i = 0; list && i < list->count; ++i)
            out.emplace_back(list->items[i]->name);
        return out;
    }
    IdCounter ids;
    Database db;
    ScnRep* scenario = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

TEST(ScenarioPlacement, MoveToCatalogTakesAUnitWithItsMembersOutOfItsOwnUnit)
{
    Scene s;
    EntRep* tank1 = s.add("Tank1");
    EntRep* tank2 = s.add("Tank2");
    EntRep* platoon = s.unit("Platoon", {tank1, tank2});
    EntRep* company = s.unit("Company", {platoon});
    s.add("Reserve", 63);
    ASSERT_EQ(platoon->unit, company);

    ASSERT_EQ(s.scenario->moveToCatalog(platoon, "Reserve"), 1);
    EXPECT_EQ(s.names(&s.scenario->entities), Names{"Company"});
    Names catalogue = s.names(s.scenario->catalog);
    ASSERT_EQ(catalogue.size(), 4u);
    EXPECT_EQ(catalogue[0], "Reserve");
    // The name is taken in the catalogue: the platoon gets a numbered form of it.
    EXPECT_NE(catalogue[1], "Reserve");
    EXPECT_EQ(catalogue[1].rfind("Reserve", 0), 0u) << catalogue[1];
    EXPECT_EQ((Names{catalogue[2], catalogue[3]}), (Names{"Tank1", "Tank2"}));
    for (EntRep* e : {platoon, tank1, tank2})
        EXPECT_EQ(e->kind, 63) << e->name;
    EXPECT_EQ(platoon->unit, nullptr);
    EXPECT_FALSE(company->members.contains(platoon));
    EXPECT_EQ(tank1->unit, platoon);
    EXPECT_EQ(platoon->members.count, 2);

    // Without a name the entity's own is kept when free.
    EntRep* jeep = s.add("Jeep");
    s.scenario->moveToCatalog(jeep, nullptr);
    EXPECT_STREQ(jeep->name, "Jeep");
    EXPECT_EQ(s.scenario->findCatalogEntity("Jeep"), jeep);
}

TEST(ScenarioPlacement, InstantiateAnswersTheKnownEntityOrMakesOneJoinedToItsUnit)
{
    Scene s;
    EntRep* tank = s.add("Tank1");
    EXPECT_EQ(s.scenario->instantiate(tank, 2), tank);
    EXPECT_EQ(s.scenario->instantiate(nullptr, 2), nullptr);

    // A unit record of id 500 in the units; a record of another scenario names it.
    auto* unitRecord = new EntRep(s.scenario, 14);
    unitRecord->setNameRaw("Convoy", 0);
    unitRecord->id = 500;
    unitRecord->makeUnit(1);
    s.scenario->units.add(unitRecord);

    Scene other;
    EntRep* outside = other.add("Truck7");
    outside->id = 777;
    outside->place().setUnitId(500);
    outside->unit = unitRecord;
    EntRep* made = s.scenario->instantiate(outside, 2);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, outside);
    EXPECT_EQ(made->id, 777);
    EXPECT_EQ(made->instanceMode, 2);
    EXPECT_EQ(s.scenario->findEntityById(777), made);
    EXPECT_TRUE(unitRecord->members.contains(made));
    EXPECT_EQ(made->place().unitId(), 500);

    // Leaving the units: the unit record goes, its members leave it.
    EXPECT_EQ(s.scenario->removeFromUnits(unitRecord), 1);
    EXPECT_EQ(s.scenario->units.count, 0);
    EXPECT_EQ(made->unit, nullptr);
    EntRep stranger(s.scenario, 14);
    stranger.id = 4242;
    EXPECT_EQ(s.scenario->removeFromUnits(&stranger), 0);
}
