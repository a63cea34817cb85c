// The list of flight plans: the GUI's "__FlightPlan" command, names, purging, deletions
// of the radio-navigation records its points refer to, and the old scenario section.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FlightPlanTestSupport.h"
#include "RNavTestSupport.h"
#include "NavigationSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "navigation/FPlanList.h"
#include "navigation/FlightPlanSection.h"
#include "terrain/TerrainRep.h"

using namespace fplantest;
using namespace rnavtest;

namespace {

// Installs the sections while static objects are initialised, so the tests need no fixture. The
// factory call at the end of the last test relies on it.
const bool installed = [] {
    installNavigationTestSections();
    return true;
}();

// A "__FlightPlan" event record.
struct Command {
    // Zero-filled, so a text shorter than its field ends in a terminator. A text that fills its
    // field has none of its own.
    unsigned char record[384] = {};
    Command(int command, int id, const std::string& plan, const std::string& line = "", float x = 0, float y = 0,
            float z = 0)
    {
        // Twelve characters, without the terminator. The numbers below go in by memcpy because
        // their offsets in a byte array promise no alignment.
        std::memcpy(record, "__FlightPlan", 12);
        std::memcpy(record + fplancmd::kId, &id, 4);
        std::memcpy(record + fplancmd::kCommand, &command, 4);
        std::memcpy(record + fplancmd::kName, plan.data(), std::min<std::size_t>(plan.size(), fplancmd::kNameSize));
        std::memcpy(record + fplancmd::kLine, line.data(), std::min<std::size_t>(line.size(), fplancmd::kLineSize));
        std::memcpy(record + fplancmd::kX, &x, 4);
        std::memcpy(record + fplancmd::kY, &y, 4);
        std::memcpy(record + fplancmd::kZ, &z, 4);
    }
};

}  // namespace

TEST(FPlanList, TheGuiCommandCreatesPlansAndUpdatesPoints)
{
    ASSERT_TRUE(installed);
    Navigation nav;
    FPlanList& list = nav.flightPlans;
    list.onGuiCommand(Command(22, 42, "Route").record);
    ASSERT_EQ(list.count(), 1);
    FlightPlan* plan = list.find("Route");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->id, 42);
    EXPECT_EQ(plan->x, 0);
    EXPECT_EQ(plan->navigation, &nav);
    list.onGuiCommand(Command(22, 42, "").record);
    ASSERT_EQ(list.count(), 2);
    // The test does not rely on where a new plan is placed: the unnamed one is whichever entry is
    // not Route.
    FlightPlan* unnamed =
        static_cast<FlightPlan*>(list.plans.items[0] == plan ? list.plans.items[1] : list.plans.items[0]);
    EXPECT_GT(std::strlen(unnamed->name), 0u) << "an empty name leaves the default";
    EXPECT_EQ(unnamed->id, 42) << "the GUI's id, even when another plan has it";

    const char* line = "WPT\tLF\tlabel\t2302\t0\t0\t100\t0\t0\t300\t0\t1\t1\t0\t0\t0\t0\t1000\t2000";
    // No point has id 7, so the command appends one. The line carries its own position, 1000 and
    // 2000, which wins over the 5, 6, 7 of the record.
    list.onGuiCommand(Command(20, 7, "Route", line, 5, 6, 7).record);
    ASSERT_EQ(plan->count(), 1);
    FlightPoint* p = plan->at(0);
    EXPECT_STREQ(p->name, "WPT");
    EXPECT_EQ(p->id, 0) << "a new point's id becomes its index";
    EXPECT_EQ(p->position.x, 1000);
    EXPECT_EQ(p->speed, 100.0f);
    EXPECT_STREQ(p->getError(), "FlightPoint WPT unknown!") << "recomputed: linked, nothing found";
    list.onGuiCommand(
        Command(20, 9, "Route", "SEC\t???\t???\t2302\t0\t0\t100\t0\t0\t300\t0\t1\t1\t0\t0\t0\t0\t1000\t3000").record);
    ASSERT_EQ(plan->count(), 2);
    EXPECT_EQ(plan->at(1)->id, 1);
    EXPECT_GT(plan->at(1)->time, 0) << "the plan was recomputed";
    // Id 0 is now the first point's, so no third one appears. This line stops after four fields,
    // before any position, and the point takes the record's x, y and z instead: x becomes 1.
    list.onGuiCommand(Command(20, 0, "Route", "NEW\tLF\t???\t2302", 1, 2, 3).record);
    EXPECT_EQ(plan->count(), 2) << "an existing id updates its point";
    EXPECT_STREQ(plan->at(0)->name, "NEW");
    EXPECT_EQ(plan->at(0)->position.x, 1);

    // Comparing the whole written list catches a change in any saved field without naming the
    // fields one by one.
    const std::string before = writeToString([&](FILE* f) { list.write(f); });
    list.onGuiCommand(Command(20, 0, "Nobody", line).record);
    list.onGuiCommand(Command(21, 0, "Route", line).record);
    EXPECT_EQ(writeToString([&](FILE* f) { list.write(f); }), before) << "an unknown plan or command changes nothing";

    // Every text filled to and past its field, without terminators (ASan watches).
    Command full(20, 1, std::string(80, 'R'));
    std::memset(full.record + fplancmd::kLine, 'X', fplancmd::kLineSize);
    list.onGuiCommand(full.record);
    // Up to here no plan has the long name and the command finds nothing to change. After the
    // rename the same record reaches point 1, and the copying into its fields is put to the test.
    plan->rename(std::string(80, 'R').c_str(), 0);
    list.onGuiCommand(full.record);
    EXPECT_EQ(std::string(plan->at(1)->name), std::string(128, 'X'));
    // With the two tabs this makes 60 + 1 + 40 + 1 + 26 = 128 characters. The second and third
    // texts are longer than their fields: the region keeps 4 of its 40 characters and the label 19
    // of its 26.
    const std::string tokens = std::string(60, 'A') + "\t" + std::string(40, 'B') + "\t" + std::string(26, 'C');
    Command longTexts(20, 1, std::string(80, 'R'), tokens);
    list.onGuiCommand(longTexts.record);
    EXPECT_STREQ(plan->at(1)->region, "BBBB");
    EXPECT_EQ(std::string(plan->at(1)->label), std::string(19, 'C'));
}

TEST(FPlanList, NamesPurgeCountsAndSortedLists)
{
    Database db;
    Navigation* nav = databaseNavigation(&db);
    ASSERT_NE(nav, nullptr);
    FPlanList& list = nav->flightPlans;
    FlightPlan* c = list.create(0, 0, "Charlie");
    FlightPlan* a = list.create(0, 0, "Alpha");
    FlightPlan* b = list.create(0, 0, "Bravo");
    nav->orbits.create(0, 0, 0, "Sat1");
    nav->orbits.create(0, 0, 0, "Sat2");
    // Kind 1112 takes plans and orbits together, 3 + 2; kind 119 takes the plans alone.
    EXPECT_EQ(nav->count(1112), 5);
    EXPECT_EQ(nav->count(119), 3);
    Array<BaseObj>* sorted = nav->getObjList(119);
    ASSERT_EQ(sorted->count, 3);
    // Created as Charlie, Alpha, Bravo, the plans come back in the order of their names.
    EXPECT_EQ(sorted->items[0], a);
    EXPECT_EQ(sorted->items[2], c);
    EXPECT_EQ(db.findByKindId(119, b->id), b);

    // Built with the list as parent but not a member of it: getAll below still counts three plans.
    // Its name therefore collides with another record's, not with its own.
    FlightPlan twin(&list, nav, 0, 0, "Alpha");
    const std::string next = list.uniqueName(&twin);
    EXPECT_EQ(next.rfind("Alpha", 0), 0u) << next;
    EXPECT_GT(next.size(), 5u) << "numbered";
    EXPECT_EQ(list.find(next.c_str()), nullptr);
    FlightPlan fresh(&list, nav, 0, 0, "Echo");
    EXPECT_STREQ(list.uniqueName(&fresh), "Echo") << "a free name stays";
    // Two answers to tell apart: -1 for a plan that does not exist, 999999999 for one that exists
    // but has no points.
    EXPECT_EQ(list.routeTime("Nobody", 10, nullptr), -1);
    EXPECT_EQ(list.routeTime("Alpha", 0, nullptr), 999999999);
    KArray<BaseObj>* all = list.getAll(119);
    EXPECT_EQ(all->count, 3);
    delete all;
    EXPECT_EQ(list.getAll(121), nullptr);
    EXPECT_EQ(list.selectByName("Bravo"), 1);
    EXPECT_EQ(list.getSelected(119), b);
    EXPECT_EQ(list.selectByName("Delta"), 0);
    list.deselectHook(1);
    EXPECT_EQ(list.getSelected(1112), nullptr);
    EXPECT_EQ(list.findPlanWithName(a), nullptr) << "no plan keeps names";

    // Two marked plans in a row go in one purge.
    a->removeMark = 1;
    b->removeMark = 1;
    // The purge deletes both marked plans, so a and b must not be used after it. Removing the
    // first moves the second into its place, and an index that stepped on regardless would pass
    // over it.
    nav->purge();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0), c);
    EXPECT_STREQ(list.firstError(), "FlightPlan Charlie is empty!");
}

TEST(FPlanList, ARemovedHoldingIsForgottenBeforeItsPointsAreUsedAgain)
{
    Navigation nav;
    GeoRefHolding* holding = addHoldingAt(nav, "HLD", "LF", 'D');
    holding->point.position = flatOf(45, 1);
    holding->corner1 = flatOf(45.01, 1);
    holding->corner2 = flatOf(45.01, 0.9);
    holding->corner3 = flatOf(45, 0.9);
    FlightPlan* plan = nav.flightPlans.create(0, 0, "Hold");
    addPoint(*plan, "START", kRNavWaypoint, kLegIF, 1000, 1000);
    FlightPoint* h = addPoint(*plan, "HLD", kRNavHolding, kLegHM);
    // The region belongs to the key: recompute links the point to the holding by looking it up,
    // and then copies the racetrack's corners into the leg.
    copyField(h->region, "LF");
    plan->recompute();
    ASSERT_EQ(h->rnavRecord, holding);
    EXPECT_EQ(h->leg.holdCorner1.x, holding->corner1.x);

    nav.removeHolding(holding);
    EXPECT_EQ(h->rnavRecord, nullptr);
    EXPECT_STREQ(h->region, "");
    // Writes the region back, so the point asks for HLD in LF again while no such holding exists.
    // The lookup must come out empty, and projecting afterwards must work without a record.
    Command update(20, 1, "Hold", "HLD\tLF\t???\t2303\t0\t0\t100\t0\t0\t300\t0\t22\t1\t0\t0\t0\t0\t1000\t3000");
    nav.flightPlans.onGuiCommand(update.record);
    TerrainRep terrain;
    nav.project(&terrain);
    EXPECT_EQ(h->rnavRecord, nullptr);

    // A clear forgets every record and keeps the keys: the next recompute finds them again.
    GeoRefHolding* back = addHoldingAt(nav, "HLD", "LF", 'D');
    plan->recompute();
    ASSERT_EQ(h->rnavRecord, back);
    // The qualified call runs RNavRep's own clear even if Navigation has one of that name. The
    // plan and its point have to survive it, as both are used below. Unlike removeHolding, it
    // leaves the region in place.
    nav.RNavRep::clear();
    EXPECT_EQ(h->rnavRecord, nullptr);
    EXPECT_STREQ(h->region, "LF");
    plan->recompute();
    nav.project(&terrain);
    EXPECT_EQ(h->rnavRecord, nullptr);
}

TEST(FPlanList, AnOldScenarioSectionIsReadAndDropped)
{
    // The section as a file of version 290 holds it: one plan of one point.
    const std::string section = "1\n" + objectHead(290, "Old", 119) + "1\n1\n" + objectHead(290, "A", 2302) +
                                "0\t0\t0\t1\n0.000000\t0.000000\t0.000000\t0.000000\t0.000000\n"
                                "LF\n***\n***\n***\n"
                                "0.000000\t0.000000\t0.000000\n2\t24\t78\n0.000000\n"
                                "0.000000\t0.000000\t0.000000\n0.000000\t0.000000\t0.000000\nNULL\n0\n";
    FlightPlanSection dropped;
    FILE* in = memoryStream(section);
    ASSERT_EQ(dropped.read(in, 290, nullptr), 1);
    // The reader must stop exactly at the section's end, since in a scenario file whatever follows
    // would be read from there.
    EXPECT_EQ(std::fgetc(in), EOF);
    std::fclose(in);
    ASSERT_EQ(dropped.plans.count(), 1);
    EXPECT_EQ(dropped.plans.at(0)->navigation, nullptr);
    EXPECT_STREQ(dropped.plans.at(0)->name, "Old");
    ASSERT_EQ(dropped.plans.at(0)->count(), 1);
    EXPECT_EQ(dropped.plans.at(0)->at(0)->refKind, static_cast<unsigned>(kRNavWaypoint)) << "the old record kind";
    // Its plans go with it (LeakSanitizer watches); a cut or over-counted section answers 0.
    for (const std::string& damaged : {section.substr(0, section.size() / 2), "3" + section.substr(1)}) {
        // A new section for each text, so nothing is left from the one before. The second text has
        // its leading plan count changed from 1 to 3: the first plan reads well, then the file
        // ends where the second should begin.
        FlightPlanSection bad;
        in = memoryStream(damaged);
        EXPECT_EQ(bad.read(in, 290, nullptr), 0);
        std::fclose(in);
    }
    // The factory hands over ownership, hence the unique_ptr.
    std::unique_ptr<DbSection> made(dbSectionMake(DbSectionKind::FlightPlans));
    EXPECT_NE(dynamic_cast<FlightPlanSection*>(made.get()), nullptr);
}
