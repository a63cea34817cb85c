// The navigation section of a database: its parts in file order, the gate of the orbits,
// the records it holds and the run-time calls the lower libraries make on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RNavTestSupport.h"
#include "NavigationSections.h"
#include "dbmodel/Database.h"
#include "dbmodel/NavigationLink.h"
#include "dbmodel/tests/EmptyDefinitionSections.h"
#include "dbmodel/tests/TestRecords.h"
#include "dbmodel/ScnRep.h"
#include "foundation/IdCounter.h"
#include "navigation/Navigation.h"
#include "navigation/OrbitTLE.h"
#include "os/tests/TestFiles.h"

using namespace rnavtest;

namespace {

// Both sets are installed while the statics are set up. The empty definition sections are there
// for the tests that write and read a whole Database.
const bool installed = [] {
    installNavigationTestSections();
    dbtest::installEmptyDefinitionSections();
    return true;
}();

// Used on a Navigation alone and on the one inside a Database, where the result also serves to
// find the section within the whole file.
std::string sectionOf(Navigation& nav)
{
    return writeToString([&](FILE* f) { nav.save(f); });
}

// A section with settings in its radio-navigation block, two orbits and a catalogue.
std::string fullSection()
{
    // The orbits take ids 1 and 2, as in the committed fixture, whatever ran before.
    dbtest::IdCounter ids(0);
    Navigation nav;
    nav.clear();
    nav.flag4 = 5;
    nav.symbolSize = 12;
    // Two orbits of different kinds: this one is completed by check(), the next gets its data as
    // text.
    nav.orbits.create(0, 0, 0, "Polar")->check();
    // The cast relies on create() answering an OrbitTLE for the third argument 1. The text has a
    // carriage return between its lines, so the line ends inside a record are exercised too.
    static_cast<OrbitTLE*>(nav.orbits.create(1, 2, 1, "Station"))->setTle("1 25544U\r\n2 25544");
    // The catalogue name stands at the end of the section. The damage test cuts the text at its
    // last occurrence.
    std::snprintf(nav.spaceCatalog.name, sizeof nav.spaceCatalog.name, "%s", "Amateur");
    return sectionOf(nav);
}

}  // namespace

TEST(NavigationSection, ItsPartsRoundTripInOrderAndOldFilesStopAfterThePlans)
{
    ASSERT_TRUE(installed);
    const std::string text = fullSection();
    Navigation nav;
    FILE* f = memoryStream(text);
    ASSERT_EQ(nav.load(f, 687), 1);
    // Nothing may be left over: the section is embedded in a larger file, and what follows would
    // be read from the wrong place.
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);
    EXPECT_EQ(nav.flag4, 5);
    EXPECT_EQ(nav.symbolSize, 12);
    ASSERT_EQ(nav.orbits.count(), 2);
    EXPECT_STREQ(nav.spaceCatalog.name, "Amateur");
    EXPECT_EQ(sectionOf(nav), text);
    // The orbit refers to its owner through the RecordDirectory base, so the pointer is compared
    // in that type.
    EXPECT_EQ(nav.orbits.at(0)->navigation, static_cast<RecordDirectory*>(&nav));
    EXPECT_EQ(slurp(fixturePath("navigation_section_687.txt")), text) << "the fuzzing seed is what the writer makes";

    // Up to 382 the section ends after the flight plans: what follows is not read.
    // The block of a 382 file has no scale line (from 561).
    Navigation blank;
    // The lines that depend on the version are written by hand, and the display and section parts
    // come from the writer of an empty Navigation.
    const std::string block = writeToString([&](FILE* out) {
        std::fprintf(out, "***\n***\n");
        blank.writeDisplay(out);
        std::fprintf(out, "0\n12\t1\t1\t0\n%d\n", kRNavVersion);
        blank.writeSections(out, 1);
    });
    // The two zeros are the plan count and the list flag. NEXT stands where the orbits would begin
    // in a newer file.
    const std::string old = block + "0\n0\nNEXT\n";
    f = memoryStream(old);
    // The same Navigation is loaded again on purpose, so that leftovers of the first load would
    // show.
    ASSERT_EQ(nav.load(f, 382), 1);
    char rest[8] = {};
    // Reading NEXT from the stream proves that the loader stopped right after the plans.
    EXPECT_NE(std::fgets(rest, sizeof rest, f), nullptr);
    EXPECT_STREQ(rest, "NEXT\n");
    std::fclose(f);
    EXPECT_EQ(nav.orbits.count(), 0) << "the orbits of the former load are gone";
    EXPECT_STREQ(nav.spaceCatalog.name, "Amateur") << "no catalogue was read";
}

TEST(NavigationSection, DamageAnswersZeroAndTheDatabaseStops)
{
    const std::string text = fullSection();
    const std::size_t orbitsAt = text.find("2\n0\n");  // the orbit count after the plans
    ASSERT_NE(orbitsAt, std::string::npos);
    std::string overCounted = text;
    // Four orbits are announced and two are there, so the reader takes the lines that follow for
    // an orbit.
    overCounted.replace(orbitsAt, 1, "4");
    std::string withPlans = text;
    // The plans' two lines are four characters long and stand directly before the orbit count. The
    // assertion below guards this offset against a change of the layout.
    const std::size_t plansAt = orbitsAt - 4;  // "0\n0\n": plan count and list flag
    ASSERT_EQ(withPlans.substr(plansAt, 4), "0\n0\n");
    // One plan is announced and none is stored; the orbit data comes where the plan should start.
    withPlans.replace(plansAt, 1, "1");
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Two of the cuts are made by position: 30 characters into the orbits, and just before the
    // catalogue name, which leaves the orbits whole.
    for (const Case& c : std::vector<Case>{{"cut in the orbits", text.substr(0, orbitsAt + 30), ""},
                                           {"over-counted orbits", overCounted, ""},
                                           {"no catalogue", text.substr(0, text.rfind("Amateur")), ""},
                                           {"over-counted plans", withPlans, ""}}) {
        SCOPED_TRACE(c.name);
        Navigation nav;
        FILE* f = memoryStream(c.text);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(nav.load(f, 687), 0);
        // The captured output has to be fetched in each round, since GoogleTest allows one capture
        // of a stream at a time.
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::fclose(f);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }

    // In a whole database the loader stops in the navigation data with its message.
    Database db;
    // A failed ASSERT inside the lambda leaves the lambda alone; the test itself goes on.
    const std::string stream = writeToString([&](FILE* out) { ASSERT_EQ(db.writeDb(out, nullptr), 1); });
    const std::string section = sectionOf(*databaseNavigation(&db));
    // The database writes the section unchanged into its own file, so it can be found there as
    // plain text.
    const std::size_t at = stream.find(section);
    ASSERT_NE(at, std::string::npos);
    // The zeros are the plan count, its list flag, the orbit count and its flag, followed by the
    // catalogue name. Searching from the start of the section avoids a similar run of zeros
    // earlier in the file.
    const std::size_t counts = stream.find("0\n0\n0\n0\nNoSpaceDb\n", at);
    ASSERT_NE(counts, std::string::npos);
    std::string damaged = stream;
    // The offset of 4 skips the plans' "0\n0\n" and lands on the orbit count.
    damaged.replace(counts + 4, 1, "5");  // five orbits, none there
    Database back;
    FILE* f = memoryStream(damaged);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(back.readDb(f, nullptr), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    std::fclose(f);
    EXPECT_NE(out.find("stopped in the navigation data"), std::string::npos) << out;
}

TEST(NavigationSection, RecordsCountsListsAndRemoval)
{
    Database db;
    Navigation* nav = databaseNavigation(&db);
    ASSERT_NE(nav, nullptr);
    // The flight plans are registered as the watcher of the radio-navigation records, whose points
    // may refer to them.
    EXPECT_EQ(nav->recordWatcher, static_cast<RNavRecordWatcher*>(&nav->flightPlans));
    // b is added before a, so a list in the order of insertion would not pass as sorted.
    auto* b = new OrbitRep(nullptr, 0, 0, "b");
    auto* a = new OrbitRep(nullptr, 0, 0, "a");
    EXPECT_EQ(nav->addRecord(b), b);
    EXPECT_EQ(nav->addRecord(a), a);
    auto* twin = new OrbitRep(nullptr, 0, 0, "a");
    nav->addRecord(twin);
    EXPECT_STRNE(twin->name, "a") << "a taken name is emptied, the record then takes the default";
    EXPECT_EQ(twin->navigation, static_cast<RecordDirectory*>(nav));
    // The last argument is the record that asks, which is left out of the search: the name is
    // taken for twin, but not for a, its holder.
    EXPECT_EQ(nav->nameTaken(131, "a", twin), 1);
    EXPECT_EQ(nav->nameTaken(131, "a", a), 0);
    // Names are compared within one kind, so an orbit called a does not block a flight plan of
    // that name.
    EXPECT_EQ(nav->nameTaken(119, "a", nullptr), 0);
    EXPECT_EQ(twin->rename("b", 1), 0) << "the record asks its navigation";

    EXPECT_EQ(nav->count(1112), 3);
    EXPECT_EQ(nav->countOfKind(131), 3);
    EXPECT_EQ(nav->count(119), 0);
    EXPECT_EQ(nav->count(121), 0);
    EXPECT_EQ(db.findByKindId(131, a->id), a);
    EXPECT_EQ(nav->findByName(131, "b"), b);
    Array<BaseObj>* sorted = nav->getObjList(131);
    ASSERT_EQ(sorted->count, 3);
    // The default name given to twin is not fixed here, so the test works out whether it sorts
    // before "a".
    EXPECT_STREQ(sorted->items[0]->name, twin->name[0] < 'a' ? twin->name : "a");
    // The list is shared between calls. A caller that still needs the former result must copy it
    // before asking again.
    EXPECT_EQ(nav->getObjList(119), sorted) << "the same array, refilled";
    EXPECT_EQ(sorted->count, 0);
    EXPECT_EQ(nav->getObjList()->count, 3);

    // Removal deletes; another kind or null changes nothing.
    EXPECT_EQ(nav->remove(nullptr), 0);
    // The record is on the stack and was not added. With kind 121 it must be refused, as a removal
    // that deletes would be fatal here.
    OrbitRep point(nullptr, 0, 0, "p");
    point.kind = 121;
    EXPECT_EQ(nav->remove(&point), 0);
    // Removal through the database reaches the navigation and deletes b, so the pointer must not
    // be used after this line.
    db.removeRecord(b);
    EXPECT_EQ(nav->count(131), 2);
    nav->forget(a);  // an entity definition went: nothing here refers to one
    EXPECT_EQ(nav->count(131), 2);

    nav->setView(nullptr);
    EXPECT_EQ(nav->view, nullptr);
    EXPECT_EQ(nav->displayView, nullptr);
    // Marked by hand before the sweep. Of the two orbits left, purge() deletes a and keeps twin,
    // and a is a dangling pointer from then on.
    a->removeMark = 1;
    nav->markAll();
    nav->visitMarked(1);
    nav->purge();
    EXPECT_EQ(nav->count(131), 1);
    EXPECT_EQ(nav->checkOrbits(), 1);
    // Cleared or reloaded, the records are deleted (LeakSanitizer watches).
    nav->clear();
    EXPECT_EQ(nav->count(1112), 0);
}

TEST(NavigationSection, TheRunTimeLinkTracksOrbitsAtTheScenarioStart)
{
    Database db;
    Navigation* nav = databaseNavigation(&db);
    OrbitRep* orbit = nav->orbits.create(0, 0, 0, "Sat");
    orbit->check();
    auto* scenario = new ScnRep(&db);
    scenario->setName("Day");
    // A universal date with no time set, so the scenario starts at midnight of 1 June 2021.
    scenario->date.useDate = 1;
    scenario->date.isUniversal = 1;
    scenario->date.year = 2021;
    scenario->date.month = 6;
    scenario->date.day = 1;
    db.addScenario(scenario);
    NavigationLink* link = navigationLinkOf(db.navigation.get());
    // The database reaches the navigation through the NavigationLink base; both must be the same
    // object.
    ASSERT_EQ(link, static_cast<NavigationLink*>(nav));
    link->updateOrbits(scenario->startTime(nullptr));
    EXPECT_GT(orbit->track.count, 0);
    // Julian days begin at noon, so midnight ends in .5: 1 January 2021 is 2459215.5, and 151 days
    // later is 2459366.5.
    EXPECT_DOUBLE_EQ(orbit->trackDate, 2459366.5);

    auto* undated = new ScnRep(&db);
    undated->setName("Undated");
    db.addScenario(undated);
    // Without a date there is no moment to compute the orbit for, so changing to this scenario
    // empties the track.
    db.setCurrentScenario(undated);
    EXPECT_EQ(orbit->track.count, 0);
    EXPECT_EQ(nav->orbits.count(), 1) << "an orbit without a track stays in the data";
    db.setCurrentScenario(scenario);
    EXPECT_GT(orbit->track.count, 0);
    // The track is emptied by hand so that a new computation would be visible. Setting the
    // scenario that is already current must leave it empty.
    orbit->track.clear(1);
    db.setCurrentScenario(scenario);
    EXPECT_EQ(orbit->track.count, 0) << "the same scenario again moves nothing";
}
