/*
 * Exercises what happens to an entity around its plain record: loading from a side file, damaged
 * counts, clearing, and the values kept and reset around a run. The loading tests build their text
 * with legacyEntity or legacyBase and feed it through a stream, while the others change an EntRep
 * directly and look at its fields. An IdCounter is set up before the test that adds a logic
 * definition.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EntityTestSupport.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/PlanDef.h"

using namespace dbtest;

namespace {

TEST(EntityLifecycle, ReadsFromItsSideFileWithTheSideFileVersion)
{
    TempDir dir;
    LegacyEntity fields;
    fields.name = "Jeep";
    {
        std::ofstream side(dir.str() + "/Jeep.ent", std::ios::binary);
        // The side file starts with its own version, 300, which must win over the 687 passed for
        // the main file.
        side << "14\t300\n" << legacyEntity(300, fields);
    }
    EntRep entity(nullptr, 14);
    // AFTER proves that only the file name is taken from the main stream.
    FILE* main = streamOf("Jeep.ent\nAFTER\n");
    entity.readFromSideFile(main, 687, dir.str().c_str());
    char rest[16] = {};
    EXPECT_EQ(fscanf(main, "%15s", rest), 1);
    fclose(main);
    EXPECT_STREQ(rest, "AFTER");
    EXPECT_STREQ(entity.getName(), "Jeep");
    EXPECT_EQ(entity.viewWord, 9);  // present from 300 on

    // A side file that cannot be opened leaves the entity as it was.
    EntRep untouched(nullptr, 14, "Kept");
    FILE* missing = streamOf("Nowhere.ent\n");
    untouched.readFromSideFile(missing, 687, dir.str().c_str());
    fclose(missing);
    EXPECT_STREQ(untouched.getName(), "Kept");
}

TEST(EntityLifecycle, HostileCountsStopAtTheEndOfTheFile)
{
    struct Row {
        const char* name;
        std::string text;
    };
    LegacyEntity fields;
    const std::string whole = legacyEntity(687, fields);
    // Cut right after the line holding the logic selection count, then lie about it.
    const std::string head = whole.substr(0, whole.find("Tank_Class"));
    const Row rows[] = {
        {"members", legacyBase(687, "U", 1, 14) + "0\t0\t0\t0\t0\n0\t0\t0\t0\n1\t1\t0\t1\n1\t0\t0\t0\n999999999\nA\n"},
        {"selections", head.substr(0, head.rfind("0\n0\n0\n")) + "999999999\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto entity = readEntity(row.text, 687);
        // Only one name follows the claimed 999999999, so reading must stop there instead of
        // trusting the count.
        EXPECT_LE(entity->pendingMembers().count, 1);
        EXPECT_EQ(entity->slct_logk.count, 0);
    }
}

TEST(EntityLifecycle, DeletedMarkedRecordIgnoresClear)
{
    IdCounter ids;
    TestObj logic(1, "L");
    EntRep entity(nullptr, 14);
    entity.addLogic(&logic, 0, 0, 0);
    // While this mark is set, clear returns with the selections and the placed part intact.
    entity.deleted = 1;
    entity.clear();
    EXPECT_EQ(entity.slct_logk.count, 1);
    EXPECT_NE(entity.placement, nullptr);
    entity.deleted = 0;
}

TEST(EntityLifecycle, ValuesKeptBeforeARunAndResetAfterIt)
{
    EntRep entity(nullptr, 14);
    entity.setHistoryTrack(1, 15, 1, 1);
    entity.trail->addPoint(0, 0, 0, 1);
    auto* point = new PlanPoint(static_cast<const char*>(nullptr));
    entity.addPlanPoint(point);
    entity.plan->markAll();
    entity.plan->held = 1;
    point->mark1 = 1;
    // Clears the plan's held flag and both marks on its points, so a run starts unmarked.
    entity.keepValues();
    EXPECT_EQ(entity.plan->held, 0);
    EXPECT_EQ(point->mark1, 0);
    EXPECT_EQ(point->mark2, 0);
    entity.plan->markPoint(0);
    // Undoes what the run left behind: the point's mark and the recorded trail points.
    entity.resetValues();
    EXPECT_EQ(point->mark2, 0);
    EXPECT_EQ(entity.trail->points.count, 0);
}

TEST(EntityLifecycle, InsertPlanPointNeedsARoutine)
{
    EntRep entity(nullptr, 14);
    PlanPoint point(static_cast<const char*>(nullptr));
    // Unlike addPlanPoint, inserting does not create a missing plan; it returns null and leaves
    // the point with the caller.
    EXPECT_EQ(entity.insertPlanPoint(&point), nullptr);
    EXPECT_EQ(entity.plan, nullptr);
}

}  // namespace
