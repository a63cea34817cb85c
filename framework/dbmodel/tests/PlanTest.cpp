/*
 * Checks plans and their points: reading the line layouts of several versions, editing the point
 * list, sharing interfaces between plans, linking points to routines and measuring length.
 * legacyPoint writes a point as a given version stored it, and the layout tests read it back and
 * look for the word END right behind it. The editing tests build points with pointWith and follow
 * ids, positions and the change counter. SharedPlan supplies a plan of two points with interfaces,
 * on which the tests follow share count and owner as copies are made, changed and deleted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EntityTestSupport.h"
#include "dbmodel/ClassList.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/RoutineList.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/UsrInterface.h"

using namespace dbtest;

namespace {

// One point record of version v, by hand.
std::string legacyPoint(int v, int routineId, int usePosition, int routineOption, int featureId, int manager,
                        int option)
{
    // The version tests decide which values are written at all; an argument that has no place in
    // version v is silently left out. At 139, for example, the extra pair is written and just the
    // routine id follows the position block, while 259 writes all three routine values.
    std::string s = legacyBase(v, "P", 0, 93);
    if (v < 140)
        s += "1.000000\t2.000000\n";
    s += "10.000000\t20.000000\t30.000000\n0\t24\t78\n0.000000\n";
    if (v <= 140)
        s += fmt("%d\n", routineId);
    else if (v <= 258)
        s += fmt("%d\t%d\n", routineId, usePosition);
    else
        s += fmt("%d\t%d\t%d\n", routineId, usePosition, routineOption);
    s += "0\n";
    if (v >= 457)
        s += fmt("%d\t%d\t%d\n", featureId, manager, option);
    else if (v >= 243)
        s += fmt("%d\t%d\n", featureId, manager);
    return s;
}

// The fields after version are the values expected after reading, not the ones written.
struct PointRow {
    const char* name;
    int version;
    int routineId, usePosition, routineOption, featureId, featureManager, featureOption;
};

// Googletest finds this by argument type and prints the row's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

class PlanPointLayout : public ::testing::TestWithParam<PointRow> {};

TEST_P(PlanPointLayout, ReadsItsLayout)
{
    const PointRow& row = GetParam();
    // Each row writes from the same values, which differ from the defaults 1, 1, -1, 0 and 1 of
    // the fields after the routine id. A field that the version lacks must therefore show its
    // default: at 243 the feature pair reads 5 and 3, but routineOption stays 1 and not 7.
    const std::string text = legacyPoint(row.version, 42, 0, 7, 5, 3, 0) + "END\n";
    FILE* file = streamOf(text);
    PlanPoint point(static_cast<const char*>(nullptr));
    point.read(file, row.version);
    char rest[8] = {};
    // The width of 7 leaves room for the terminator in the eight-byte buffer.
    EXPECT_EQ(fscanf(file, "%7s", rest), 1);
    fclose(file);
    EXPECT_STREQ(rest, "END");
    // The 20 comes from the position line; the older pair written before 140 has 2 in its second
    // place and must not end up here.
    EXPECT_DOUBLE_EQ(point.position.y, 20.0);
    EXPECT_EQ(point.routineId, row.routineId);
    EXPECT_EQ(point.usePosition, row.usePosition);
    EXPECT_EQ(point.routineOption, row.routineOption);
    EXPECT_EQ(point.featureId, row.featureId);
    EXPECT_EQ(point.featureManager, row.featureManager);
    EXPECT_EQ(point.featureOption, row.featureOption);
    EXPECT_EQ(point.interface, nullptr);
}

// The versions come mostly in neighbouring pairs around each layout change, such as 242 and 243 or
// 456 and 457. The names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Versions, PlanPointLayout,
                         ::testing::Values(PointRow{"v139_dropped_pair", 139, 42, 1, 1, -1, 0, 1},
                                           PointRow{"v140_routine_only", 140, 42, 1, 1, -1, 0, 1},
                                           PointRow{"v141_use_position", 141, 42, 0, 1, -1, 0, 1},
                                           PointRow{"v242_no_feature", 242, 42, 0, 1, -1, 0, 1},
                                           PointRow{"v243_feature_pair", 243, 42, 0, 1, 5, 3, 1},
                                           PointRow{"v258_no_routine_option", 258, 42, 0, 1, 5, 3, 1},
                                           PointRow{"v259_routine_option", 259, 42, 0, 7, 5, 3, 1},
                                           PointRow{"v456_no_feature_option", 456, 42, 0, 7, 5, 3, 1},
                                           PointRow{"v457_feature_option", 457, 42, 0, 7, 5, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlanDefLayout, FlagLineByVersion)
{
    struct Row {
        const char* name;
        int version;
        const char* flags;
        int active, option, loop;
    };
    // Before 139 there is no flag line, and active and option keep 1 while loop keeps 0. The
    // written 0 and 5 differ from these defaults, so a skipped line would be noticed.
    const Row rows[] = {
        {"v138_none", 138, "", 1, 1, 0},
        {"v139_two", 139, "0\t5\n", 0, 5, 0},
        {"v305_two", 305, "0\t5\n", 0, 5, 0},
        {"v306_three", 306, "0\t5\t1\n", 0, 5, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The leading 1 is the number of points; the flag line comes after the last point.
        const std::string text = "1\n" + legacyPoint(row.version, 1, 1, 1, -1, 0, 1) + row.flags + "END\n";
        FILE* file = streamOf(text);
        PlanDef plan;
        plan.read(file, row.version);
        char rest[8] = {};
        EXPECT_EQ(fscanf(file, "%7s", rest), 1);
        fclose(file);
        EXPECT_STREQ(rest, "END");
        EXPECT_EQ(plan.points.count, 1);
        EXPECT_EQ(plan.active, row.active);
        EXPECT_EQ(plan.option, row.option);
        EXPECT_EQ(plan.loop, row.loop);
    }
}

// The null argument is cast because a bare nullptr could fit more than one pointer constructor;
// PlanPoint also has to be told apart from a copy.
PlanPoint* pointWith(int id, int usePosition)
{
    auto* point = new PlanPoint(static_cast<const char*>(nullptr));
    point->id = id;
    point->usePosition = usePosition;
    return point;
}

TEST(PlanDefEdit, InsertSkipsPointsWithoutPositionAndRenumbers)
{
    PlanDef plan;
    // Points 2 and 3 have no position of their own. A point inserted with id 2 passes over them
    // and lands at index 4, and the former points 4 and 5 become 5 and 6.
    const int use[] = {1, 1, 0, 0, 1, 1};
    for (int u : use)
        plan.points.add(pointWith(0, u));
    plan.renumber();
    PlanPoint* inserted = pointWith(2, 1);
    const int before = plan.changes;
    plan.insertPoint(inserted);
    ASSERT_EQ(plan.points.count, 7);
    EXPECT_EQ(plan.points.items[4], inserted);
    for (int i = 0; i < plan.points.count; ++i)
        EXPECT_EQ(plan.points.items[i]->id, i);
    EXPECT_EQ(inserted->added, 1);
    EXPECT_EQ(inserted->selectCount, 1);
    EXPECT_EQ(plan.changes, before + 1);

    // An id past the end appends the point.
    PlanPoint* beyond = pointWith(99, 1);
    plan.insertPoint(beyond);
    EXPECT_EQ(plan.points.items[plan.points.count - 1], beyond);
    const int count = plan.points.count;
    // Adding a point that the plan already holds does not list it twice. Together with the
    // insertion before it, this call raises the change counter by two.
    plan.addPoint(beyond);
    EXPECT_EQ(plan.points.count, count);
    EXPECT_EQ(plan.changes, before + 3);
}

TEST(PlanDefEdit, RemoveByIdRenumbersAndMovesSwapWithoutRenumbering)
{
    PlanDef plan;
    for (int i = 0; i < 3; ++i)
        plan.addPoint(pointWith(0, 1));
    PlanPoint* last = plan.points.items[2];
    // Removal goes by id and closes the gap, so the last point drops from id 2 to 1. An id that no
    // point has leaves the list as it was.
    plan.removePoint(1);
    ASSERT_EQ(plan.points.count, 2);
    EXPECT_EQ(last->id, 1);
    plan.removePoint(7);
    EXPECT_EQ(plan.points.count, 2);
    // moveUp swaps places but keeps ids: the point now stands at index 0 and still has id 1. It
    // returns 0 when the point is already first.
    EXPECT_EQ(plan.moveUp(last), 1);
    EXPECT_EQ(plan.points.items[0], last);
    EXPECT_EQ(last->id, 1);
    EXPECT_EQ(plan.moveUp(last), 0);
}

struct SharedPlan : ::testing::Test {
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            PlanPoint* point = plan.addPoint(pointWith(0, 1));
            // The interface is created with the point as its owner; the tests below follow how
            // that ownership moves.
            point->interface = new UsrInterface(point, "Data");
        }
    }
    PlanDef plan;
};

TEST_F(SharedPlan, DuplicateSharesInterfacesAndItsDeletionLeavesThem)
{
    PlanDef* copy = plan.duplicate();
    EXPECT_EQ(copy->changes, 3);
    ASSERT_EQ(copy->points.count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(copy->points.items[i]->id, i);
        // Both plans point at the same interface objects, so deleting one plan must not destroy
        // them for the other.
        EXPECT_EQ(copy->points.items[i]->interface, plan.points.items[i]->interface);
        EXPECT_EQ(copy->points.items[i]->plan, copy);
    }
    // shareCount counts the holders beyond the first: 1 with two plans, and 0 again once the copy
    // is gone.
    EXPECT_EQ(plan.points.items[0]->interface->shareCount, 1);
    delete copy;
    UsrInterface* kept = plan.points.items[0]->interface;
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->shareCount, 0);
    // The deleted holder is not left as the owner of what it no longer holds.
    EXPECT_EQ(kept->owner, nullptr);
    EXPECT_EQ(std::string(kept->name), "Data");
}

TEST_F(SharedPlan, ReleaseByTheOwningHolderClearsTheOwner)
{
    PlanDef* copy = plan.duplicate();
    UsrInterface* shared = plan.points.items[0]->interface;
    // The latest holder becomes the owner, so after duplicate it is the copy's point and no longer
    // the original's.
    EXPECT_EQ(shared->owner, copy->points.items[0]);
    copy->removePoint(0);
    EXPECT_EQ(shared->owner, nullptr);
    plan.points.items[0]->check();  // no routine: nothing changes
    EXPECT_EQ(shared->owner, nullptr);
    // The owner stays null after the release until relink lets the remaining holder claim the
    // interface.
    plan.points.items[0]->relink();
    EXPECT_EQ(shared->owner, plan.points.items[0]);
    delete copy;
}

TEST_F(SharedPlan, CopyConstructorGivesOwnInterfaces)
{
    // In contrast to duplicate, the copy constructor makes a separate interface for each point,
    // owned by the new point.
    PlanDef copy(&plan);
    EXPECT_NE(copy.points.items[0]->interface, plan.points.items[0]->interface);
    EXPECT_EQ(copy.points.items[0]->interface->owner, copy.points.items[0]);
}

// Stands in as the accessor for a state in which no database is loaded.
Database* noDatabase() { return nullptr; }

TEST(PlanPointRoutine, RoutineIdSurvivesLoadAndSaveWithoutAController)
{
    DatabaseAccessor previous = setDatabaseAccessor(noDatabase);
    const std::string text = "1\n" + legacyPoint(687, 42, 1, 1, -1, 0, 1) + "1\t1\t0\n";
    FILE* file = streamOf(text);
    PlanDef plan;
    plan.read(file, 687);
    fclose(file);
    plan.relink();
    ASSERT_EQ(plan.points.count, 1);
    EXPECT_EQ(plan.points.items[0]->routine, nullptr);
    const std::string out = writeToString([&](FILE* f) { plan.write(f); });
    // The routine pointer could not be resolved, so the written 42 has to come from the id that
    // was read. Losing it here would cut the link on the next save.
    EXPECT_NE(out.find("42\t1\t1\n"), std::string::npos) << out;
    setDatabaseAccessor(previous);
}

TEST(PlanPointRoutine, RelinkFindsTheRoutineAndClonesItsInterface)
{
    IdCounter ids;
    TestDatabase root;
    ClassList& classes = root.db.classes;
    ClassDef* owner = classes.scopes[2].items[0];
    // The class holds its routine list through a plain pointer, so the old list is deleted before
    // a new one takes its place.
    delete owner->routines;
    owner->routines = new RoutineList(owner, "Cls");
    RoutineRep* routine = owner->routines->addRoutine("GoTo");
    routine->id = 42;
    routine->interface = std::make_unique<UsrInterface>(routine, "GoTo_Data");
    PlanPoint point(static_cast<const char*>(nullptr));
    point.routineId = 42;
    point.relink();
    EXPECT_EQ(point.routine, routine);
    ASSERT_NE(point.interface, nullptr);
    // The point gets its own clone, leaving the routine's interface as the untouched pattern for
    // others.
    EXPECT_NE(point.interface, routine->interface.get());
    EXPECT_EQ(point.interface->owner, &point);
    // With the stored id cleared, the 42 in the output can only come from the linked routine.
    point.routineId = 0;
    const std::string out = writeToString([&](FILE* f) { point.write(f); });
    EXPECT_NE(out.find("42\t1\t1\n"), std::string::npos) << out;
}

TEST(PlanLength, LegsFlatAndGeodetic)
{
    EntRep owner(nullptr, 14);
    owner.placement->setX(0);
    owner.placement->setY(0);
    PlanDef plan(&owner);
    PlanPoint* a = plan.addPoint(pointWith(0, 1));
    a->position = WCoord(3, 4, 0, 0);
    PlanPoint* b = plan.addPoint(pointWith(0, 1));
    b->position = WCoord(3, 14, 0, 0);
    // The first leg runs from the owner's start: (0, 0) to (3, 4) is 5, and on to (3, 14) is 10,
    // which gives 15.
    EXPECT_FLOAT_EQ(plan.length(), 15.0f);

    // A geodetic first leg is measured over the globe from the owner's start.
    EntRep geoOwner(nullptr, 14);
    geoOwner.placement->setX(45.0);
    geoOwner.placement->setY(5.0);
    PlanDef geo(&geoOwner);
    PlanPoint* g1 = geo.addPoint(pointWith(0, 1));
    g1->position = WCoord(45.0, 5.01, 0, 2);
    PlanPoint* g2 = geo.addPoint(pointWith(0, 1));
    g2->position = WCoord(45.01, 5.01, 0, 2);
    const double first = WCoord(45.0, 5.0, 0, 2).geoDistanceTo(g1->position);
    const double second = g1->position.geoDistanceTo(g2->position);
    EXPECT_NEAR(geo.length(), first + second, 0.01);
    // The coordinates differ by just 0.01, so a flat measure would give 0.01; a result above 700
    // shows that the distance was taken over the globe.
    EXPECT_GT(first, 700.0);
    // A plan with neither owner nor points has length zero.
    EXPECT_EQ(PlanDef().length(), 0.0f);
}

}  // namespace
