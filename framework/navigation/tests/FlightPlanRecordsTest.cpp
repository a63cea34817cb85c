// The plan and point records in the navigation section and in files of older versions,
// the plan file, the text line of the GUI, and the operations on a plan's points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FlightPlanTestSupport.h"
#include "RNavTestSupport.h"
#include "NavigationSections.h"
#include "foundation/InstallFolders.h"
#include "navigation/FPlanList.h"
#include "os/tests/TestFiles.h"

using namespace fplantest;
using namespace rnavtest;

namespace {

// The initialiser runs while the statics of this file are set up, so the sections are installed
// before a test body needs them. The returned value gives the tests something to assert.
const bool installed = [] {
    installNavigationTestSections();
    return true;
}();

// The same function makes the input and writes the loaded data again, so two equal strings mean
// that nothing was lost or reordered on the way.
std::string sectionOf(Navigation& nav)
{
    return writeToString([&](FILE* f) { nav.save(f); });
}

// Two plans: points of every reference kind, every leg family, comments and an expanded
// runway point.
void fillTwoPlans(Navigation& nav)
{
    FlightPlan* departure = nav.flightPlans.create(10, 20, "Departure");
    departure->option = 3;
    departure->id = 1;  // ids of their own: the writer's bytes do not hang on the id counter
    const int kinds[] = {kRNavAirport, kRNavNavaid, kRNavWaypoint, kRNavHolding, kRNavRunway, kRNavNoSelection};
    const int legs[] = {kLegIF, kLegTF, kLegRF, kLegFC, kLegFD, kLegCR};
    // The index pairs a reference kind with a leg type, so both arrays must keep six entries.
    // Index 1 is the navaid, the one point with a frequency.
    for (int i = 0; i < 6; ++i) {
        FlightPoint* p =
            addPoint(*departure, ("P" + std::to_string(i)).c_str(), kinds[i], legs[i], 1000.5 * i, -250.25);
        // The halves and quarters used here are exact in binary, so printing and reading them back
        // cannot change them by rounding.
        p->speed = 100.5f + i;
        p->altitude = 300.25f * i;
        p->leg.legDistance = 1852;
        p->leg.legRadial = 0.5f;
        p->leg.legCourse = 1.25f;
        p->leg.turn = -1;
        p->frequency = i == 1 ? 117.7f : 0;
        copyField(p->region, "LF");
        copyField(p->procedure, "ALBA1A");
        copyField(p->transition, "TOURS");
    }
    // One free comment is set here and one on the runway point below; the other points keep none,
    // so the writer has to handle both forms.
    departure->at(1)->setComment("over the river");
    // Index 4 is the runway of the kinds array. It is given the fields an expanded departure
    // leaves on a runway point: the number in runway, the airport in label and the word Runway as
    // comment.
    FlightPoint* runway = departure->at(4);
    runway->setName("RW27");
    copyField(runway->runway, "27");
    copyField(runway->label, "LFBO");
    runway->setComment("Runway");
    runway->procKind = kProcSid;

    FlightPlan* holding = nav.flightPlans.create(0, 0, "Arrival");
    holding->id = 2;
    const int holdingLegs[] = {kLegDF, kLegCA, kLegHA, kLegHF, kLegHM};
    for (int i = 0; i < 5; ++i) {
        FlightPoint* p = addPoint(*holding, ("H" + std::to_string(i)).c_str(), i == 2 ? kRNavHolding : kRNavWaypoint,
                                  holdingLegs[i]);
        p->position = WCoord(45.5, 1.25 * i, 150, 2);
        // The times run 0, 60, 120, 180, and the last point has -1, so a negative time has to
        // survive as well.
        p->time = i == 4 ? -1 : 60.0f * i;
        // The blanks show whether the label is read as a whole line; a reader that stops at white
        // space would return just STAR.
        copyField(p->label, "STAR with blanks");
    }
}

}  // namespace

TEST(FlightPlanRecords, TwoPlansRoundTripByteIdenticalAlsoFromCrLf)
{
    ASSERT_TRUE(installed);
    Navigation nav;
    nav.clear();
    fillTwoPlans(nav);
    const std::string text = sectionOf(nav);
    // The second input differs in its line ends alone. Both must be written back as the same text
    // with plain line feeds.
    for (const std::string& input : {text, withCrLf(text)}) {
        Navigation back;
        FILE* f = memoryStream(input);
        ASSERT_EQ(back.load(f, 687), 1);
        std::fclose(f);
        ASSERT_EQ(back.flightPlans.count(), 2);
        // This is the strong check of the loop. The expectations after it look at values and
        // pointers that equal bytes would not show, or that tell more quickly what broke.
        EXPECT_EQ(sectionOf(back), text);
        FlightPlan* first = back.flightPlans.find("Departure");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->x, 10);
        // Pointers are not in the file, so the loader has to set them to the new owner: the plan
        // to this Navigation, and below, the point to its plan.
        EXPECT_EQ(first->navigation, &back);
        ASSERT_EQ(first->count(), 6);
        EXPECT_STREQ(first->at(1)->comment, "over the river");
        EXPECT_EQ(first->at(0)->comment, nullptr) << "NULL reads as none";
        EXPECT_STREQ(first->at(4)->runway, "27");
        // The sixth entry of the kinds array, kRNavNoSelection, comes back as 2300.
        EXPECT_EQ(first->at(5)->refKind, 2300u);
        EXPECT_EQ(first->at(2)->plan, first);
        EXPECT_STREQ(back.flightPlans.find("Arrival")->at(0)->label, "STAR with blanks");
    }
    // A change to the writer or to fillTwoPlans() also changes these bytes, and the fixture then
    // has to be made again.
    EXPECT_EQ(slurp(fixturePath("navigation_plans_687.txt")), text) << "the fuzzing seed is what the writer makes";
}

TEST(FlightPlanRecords, OlderVersionsTakeTheirGatesAndTheKindRepair)
{
    // Five points: an airport, a runway named RW27 without its runway, a navaid with a
    // frequency, a waypoint without one and an airport, all but the runway stored with a
    // kind that is no reference kind.
    struct PointSpec {
        const char* name;
        int kind;
        float frequency;
    };
    const PointSpec specs[] = {
        {"LFPG", 0, 0}, {"RW27", kRNavRunway, 0}, {"TOU", 0, 117.7f}, {"WPT", 0, 0}, {"LFBO", 0, 0}};
    // Builds the record as a given version stored it. Each condition here is a gate the reader
    // must share; if one is off by a version, the lines after it shift and the read ends in the
    // wrong place.
    auto planText = [&](int v) {
        std::string s = objectHead(v, "Old", 119);
        s += v > 290 ? "2\t7\t9\n" : "2\n";
        s += "5\n";
        for (const PointSpec& p : specs) {
            // Before 295 the head's kind slot held the reference kind; from 295 it holds the
            // object kind 121. The reference kind returns at the end of the record from 296, which
            // leaves 295 as the one version with no place for it.
            s += objectHead(v, p.name, v < 295 ? p.kind : 121);
            s += "1\t4\t0\t1\n";
            // The longer line has one number more, the course 0.25 before the altitude. It exists
            // in 488 to 499, is absent in 500 to 518 and is back from 519, so a simple "from
            // version" test would be wrong.
            const bool six = (v >= 488 && v <= 499) || v >= 519;
            s += six ? "1.000000\t2.000000\t3.000000\t0.500000\t0.250000\t100.000000\n"
                     : "1.000000\t2.000000\t3.000000\t0.500000\t100.000000\n";
            s += "LF\nlabel\n***\nPROC\n";
            // The transition line has a gap of the same sort, from 500 to 506.
            if ((v >= 481 && v <= 499) || v >= 507)
                s += "T1\n";
            s += "10.000000\t20.000000\t0.000000\n0\t24\t78\n0.000000\n";
            s += std::to_string(p.frequency) + "\t50.000000\t0.100000\n";
            s += "1000.000000\t300.000000\t12.000000";
            s += v >= 296 ? "\t" + std::to_string(p.kind) + "\n" : "\n";
            s += "NULL\n";
        }
        return s;
    };
    // In the order of specs: airport, runway, navaid, waypoint, airport. TOU and WPT were both
    // stored as 0 and differ in their frequency, 117.7 against 0.
    const std::vector<unsigned> repaired = {2304, 2305, 2301, 2302, 2304};
    struct Case {
        int version;
        std::vector<unsigned> kinds;
        const char* runway;  // of the RW27 point
    };
    // The versions sit on the edges of the gates: 294 to 297 for the reference kind, 480 and 481,
    // 499 and 500, 506 and 507 for the transition, 518 and 519 for the course. The kinds are
    // repaired up to 296; from 297 a stored 0 stays 0.
    const Case cases[] = {
        {290, repaired, "27"},
        {294, repaired, "27"},
        {295, {2304, 2302, 2301, 2302, 2304}, ""},  // no kind stored at all
        {296, repaired, "27"},
        {297, {0, 2305, 0, 0, 0}, "27"},
        {480, {0, 2305, 0, 0, 0}, "27"},
        {481, {0, 2305, 0, 0, 0}, "27"},
        {488, {0, 2305, 0, 0, 0}, "27"},
        {499, {0, 2305, 0, 0, 0}, "27"},
        {500, {0, 2305, 0, 0, 0}, "27"},
        {506, {0, 2305, 0, 0, 0}, "27"},
        {507, {0, 2305, 0, 0, 0}, "27"},
        {518, {0, 2305, 0, 0, 0}, "27"},
        {519, {0, 2305, 0, 0, 0}, "27"},
    };
    for (const Case& c : cases) {
        // Names the version in a failure message, since all cases share the lines below.
        SCOPED_TRACE(c.version);
        FPlanList list;
        FlightPlan plan(&list, nullptr, 0, 0, nullptr);
        const std::string text = planText(c.version);
        FILE* f = memoryStream(text);
        ASSERT_EQ(plan.readRecord(f, c.version), 1);
        // The end of the text must be reached exactly. A line too few or too many in the reader
        // shows here even when the fields look right.
        EXPECT_EQ(std::fgetc(f), EOF);
        std::fclose(f);
        EXPECT_STREQ(plan.name, "Old");
        EXPECT_EQ(plan.option, 2);
        EXPECT_EQ(plan.x, c.version > 290 ? 7 : 0);
        EXPECT_EQ(plan.y, c.version > 290 ? 9 : 0);
        ASSERT_EQ(plan.count(), 5);
        const bool six = (c.version >= 488 && c.version <= 499) || c.version >= 519;
        const bool transition = (c.version >= 481 && c.version <= 499) || c.version >= 507;
        for (int i = 0; i < 5; ++i) {
            const FlightPoint& p = *plan.at(i);
            // Holds for the versions before 295 too, where the head carried a reference kind in
            // this slot.
            EXPECT_EQ(p.kind, 121);
            EXPECT_EQ(p.refKind, c.kinds[i]) << p.name;
            EXPECT_EQ(p.leg.legCourse, six ? 0.25f : 0.0f);
            // The altitude is the last number on its line, so it is 100 whether five or six
            // numbers were stored. A reader that mixed up the two forms would put the course here.
            EXPECT_EQ(p.leg.legAltitude, 100.0f);
            EXPECT_STREQ(p.transition, transition ? "T1" : "");
            EXPECT_STREQ(p.procedure, "PROC");
            EXPECT_EQ(p.position.y, 20.0);
            EXPECT_EQ(p.time, 12.0f);
        }
        // The stored runway is blank and "27" comes from the name RW27, which needs the runway
        // kind. In 295 the point becomes a waypoint and the field stays empty.
        EXPECT_STREQ(plan.at(1)->runway, c.runway);
    }
}

TEST(FlightPlanRecords, CutOrOverCountedSectionsAnswerZero)
{
    Navigation nav;
    nav.clear();
    fillTwoPlans(nav);
    const std::string text = sectionOf(nav);
    const std::size_t planCount = text.find("\n2\n");  // after the radio-navigation block
    ASSERT_NE(planCount, std::string::npos);
    std::string overCounted = text;
    // The offset of 1 skips the line feed of the match. The file now announces three plans and
    // holds two.
    overCounted.replace(planCount + 1, 1, "3");
    const std::size_t points = text.find("\n6\n");
    std::string pointsOverCounted = text;
    // Nine points are announced for a plan that has six, so the reader runs into data that is no
    // point.
    pointsOverCounted.replace(points + 1, 1, "9");
    for (const std::string& damaged : {text.substr(0, text.size() / 2), overCounted, pointsOverCounted}) {
        Navigation back;
        FILE* f = memoryStream(damaged);
        // Damage must end in the answer 0, and the partly filled Navigation is then destroyed,
        // which has to work as well.
        EXPECT_EQ(back.load(f, 687), 0);
        std::fclose(f);
    }
}

TEST(FlightPlanRecords, ThePlanFileIsNamedAfterThePathAndRefusesAnUnwritableOne)
{
    orvtest::TempDir dir("fplfile");
    // Set before getDataDir() is asked, as the path of the bare name below is built from its
    // answer.
    setenv("ORVIST_DATA", dir.str().c_str(), 1);
    const std::string data = getDataDir();
    std::filesystem::create_directories(data + "/Shared");
    Navigation nav;
    nav.clear();
    fillTwoPlans(nav);
    FlightPlan* plan = nav.flightPlans.find("Departure");
    const std::string record = writeToString([&](FILE* f) { plan->write(f); });
    struct Case {
        std::string given, written;
    };
    // Three rules: an extension is replaced by .fpl, backslashes become slashes, and a name
    // without a folder goes to the Shared folder of the data directory.
    const Case cases[] = {{dir / "sub/route.txt", dir / "sub/route.fpl"},
                          {dir.str() + "\\sub\\other", dir.str() + "/sub/other.fpl"},
                          {"bare", data + "/Shared/bare.fpl"}};
    // The target folders are made first because exportFile() creates none: further down, a path in
    // a missing folder gives 0 and the folder is still absent.
    std::filesystem::create_directories(dir / "sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(FlightPlan::exportPath(c.given.c_str()), c.written);
        ASSERT_EQ(plan->exportFile(c.given.c_str()), 1);
        // The file is one line with the kind and the version, followed by the same bytes that
        // write() gives.
        EXPECT_EQ(orvtest::readFile(c.written), "119\t687\n" + record);
    }
    EXPECT_EQ(plan->exportFile((dir / "missing/route").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(FlightPlanRecords, PointOperationsNamesAndErrors)
{
    FlightPoint p("FIX");
    p.screen = {100, 200, 0};
    struct Pick {
        int x, y;
        bool hit;
    };
    // The point is drawn at 100,200. An offset of 6 on both axes still hits, and 7 on one axis
    // alone misses.
    for (const Pick& c : {Pick{106, 194, true}, Pick{94, 206, true}, Pick{107, 200, false}, Pick{100, 193, false}}) {
        // Drops the selection of the former case, so the count below belongs to this pick.
        p.select(0);
        EXPECT_EQ(p.pickAt(c.x, c.y) != nullptr, c.hit) << c.x << "," << c.y;
        EXPECT_EQ(p.selectCount > 0, c.hit);
    }
    // Leg names are matched without regard to case, here and in legIs().
    p.setLegType("hm");
    EXPECT_EQ(p.leg.legType, kLegHM);
    p.setLegType("XX");
    EXPECT_EQ(p.leg.legType, kLegHM) << "an unknown name changes nothing";
    EXPECT_EQ(p.legIs("Hm"), 1);
    EXPECT_STREQ(FlightPoint::legTypeName(23), "??");
    EXPECT_STREQ(FlightPoint::legTypeName(-1), "??");
    EXPECT_STREQ(FlightPoint::refKindNameOf(2312), "AirRefFinal");
    EXPECT_STREQ(FlightPoint::refKindNameOf(2310), "???");
    EXPECT_STREQ(RNavDb::kindName(99), "undef") << "the database's table is another one";

    EXPECT_STREQ(p.getError(), "FlightPoint FIX unknown!");
    // The record lives on the stack and the point merely refers to it; the forgetRecord() calls
    // below end that link while the record still exists.
    GeoRefWaypoint record;
    p.rnavRecord = &record;
    // The errors come in steps: no record gives "unknown", a record of another kind gives "wrong
    // type", and a matching kind gives null.
    p.refKind = 2312;
    EXPECT_STREQ(p.getError(), "FlightPoint FIX has wrong type!");
    p.refKind = kRNavWaypoint;
    EXPECT_EQ(p.getError(), nullptr);
    copyField(p.label, "L");
    copyField(p.region, "LF");
    // An object other than the linked record changes nothing. The linked one clears the pointer,
    // and the region and label go with it.
    EXPECT_EQ(p.forgetRecord(&p), 0);
    EXPECT_EQ(p.forgetRecord(&record), 1);
    EXPECT_EQ(p.rnavRecord, nullptr);
    EXPECT_STREQ(p.region, "");
    EXPECT_STREQ(p.label, "");

    p.setComment("kept");
    auto* copy = static_cast<FlightPoint*>(p.clone());
    EXPECT_STREQ(copy->comment, "kept");
    // The copy has its own comment text, so deleting it leaves the original intact. Its id of -1
    // shows that it has no place in a plan yet.
    EXPECT_NE(copy->comment, p.comment);
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->leg.legType, kLegHM);
    delete copy;
}

TEST(FlightPlanRecords, TheTextLineFillsThePointAndStaysWithinItsFields)
{
    FlightPoint p("OLD");
    // Old values are planted in fields the line does not carry, to see that parsing clears them.
    copyField(p.runway, "27");
    copyField(p.procedure, "P");
    p.setComment("gone");
    // The fields are split by tabs and the last two are the position. The numbers 5, 6, 7 are the
    // fallback for a line without one.
    p.parseLine("TOU\tLF\tlabel\t2301\t2\t117.7\t120\t0.5\t1000\t300\t60\t1\t1\t1852\t0.25\t1.5\t200\t1000.5\t-2000.25",
                5, 6, 7);
    EXPECT_STREQ(p.name, "TOU");
    EXPECT_STREQ(p.region, "LF");
    EXPECT_STREQ(p.label, "label");
    EXPECT_EQ(p.refKind, 2301u);
    EXPECT_EQ(p.option, 2);
    EXPECT_EQ(p.frequency, 117.7f);
    EXPECT_EQ(p.time, 60.0f);
    EXPECT_EQ(p.leg.legType, kLegTF);
    EXPECT_EQ(p.leg.legAltitude, 200.0f);
    EXPECT_EQ(p.position.x, 1000.5) << "the line's position wins";
    EXPECT_EQ(p.position.y, -2000.25);
    EXPECT_EQ(p.position.z, 0);
    EXPECT_STREQ(p.runway, "");
    EXPECT_STREQ(p.procedure, "");
    EXPECT_EQ(p.comment, nullptr);

    p.parseLine("???\t???\t???\t2302", 5, 6, 7);
    EXPECT_STREQ(p.region, "");
    EXPECT_STREQ(p.label, "");
    EXPECT_EQ(p.position.x, 5);
    EXPECT_EQ(p.position.y, 6);

    // Texts as long as the whole line: each cut to its field (ASan watches the fields).
    const std::string longWord(50, 'R');
    const std::string line = longWord + "\t" + longWord + "\t" + std::string(10, 'L');
    p.parseLine(line.c_str(), 0, 0, 0);
    // Of the 50 letters the region keeps four, while the name has room for all of them.
    EXPECT_EQ(std::string(p.region), "RRRR");
    EXPECT_EQ(std::string(p.label), std::string(10, 'L'));
    EXPECT_EQ(std::string(p.name).size(), 50u);
}

TEST(FlightPlanRecords, PlanOperations)
{
    FlightPlan plan(nullptr, "Ops");
    // The points form two legs of 1000 m each, which the route times below are computed from.
    FlightPoint* a = addPoint(plan, "A", kRNavWaypoint, kLegTF, 0, 0);
    FlightPoint* b = addPoint(plan, "B", kRNavNavaid, kLegTF, 1000, 0);
    FlightPoint* c = addPoint(plan, "C", kRNavAirport, kLegTF, 1000, 1000);
    a->speed = 90;
    a->altitude = 600;
    c->speed = 0;
    EXPECT_EQ(plan.check(), 1);
    // check() rewrites the leg of the first point and numbers the points by their index, which the
    // lookups by id below depend on.
    EXPECT_EQ(a->leg.legType, kLegIF) << "a first TF becomes IF";
    EXPECT_EQ(c->speed, 50.000038f) << "an airport at the end takes its landing speed";
    EXPECT_EQ(c->id, 2);
    EXPECT_EQ(plan.findByKindId(121, 2), c);
    EXPECT_EQ(plan.findById(1), b);
    EXPECT_EQ(plan.findByName("B"), b);
    EXPECT_EQ(plan.findByName("Ops"), &plan);
    a->leg.legType = kLegDF;
    plan.check();
    EXPECT_EQ(a->leg.legType, kLegDF) << "a first DF stays";

    // At either end there is nothing to swap with: the answer is 0 and the order stays. The pair
    // of moves after it cancels out, so the later checks find A, B, C again.
    EXPECT_EQ(plan.moveUp(a), 0);
    EXPECT_EQ(plan.moveDown(c), 0);
    EXPECT_EQ(plan.at(0), a);
    EXPECT_EQ(plan.moveDown(a), 1);
    EXPECT_EQ(plan.at(1), a);
    EXPECT_EQ(plan.moveUp(a), 1);

    EXPECT_EQ(plan.routeTime(100, "C"), -2) << "the last point starts no leg";
    // A speed of zero gives this large number instead of a division.
    EXPECT_EQ(plan.routeTime(0, nullptr), 999999999);
    // 2000 m at 100 give 20. The name sets the start of the route, so from B one leg of 1000 m
    // remains and the time is 10.
    EXPECT_EQ(plan.routeTime(100, nullptr), 20);
    EXPECT_EQ(plan.routeTime(100, "B"), 10);

    plan.propagateFrom(a);
    EXPECT_EQ(b->speed, 90.0f);
    EXPECT_EQ(b->altitude, 600.0f);
    EXPECT_EQ(c->altitude, 0.0f) << "an airport takes nothing";
    // The values are zeroed first, so what is read below can only come from defaultsFirstPoint().
    a->speed = 0;
    a->altitude = 0;
    plan.defaultsFirstPoint();
    EXPECT_EQ(a->altitude, 3048.0f);
    EXPECT_EQ(a->speed, 128.611f);
    FlightPlan airport(nullptr, "Apt");
    FlightPoint* start = addPoint(airport, "LFBO", kRNavAirport, kLegIF);
    airport.defaultsFirstPoint();
    EXPECT_EQ(start->speed, 0.0f) << "only a navaid or a waypoint takes the defaults";

    auto* inserted = new FlightPoint(&plan);
    // The plan takes the new point over, and the ids move with the insertion. The test does not
    // delete the point; removePoint() ends its use.
    EXPECT_EQ(plan.insertAfter(a, inserted), 1);
    EXPECT_EQ(plan.at(1), inserted);
    EXPECT_EQ(inserted->id, 1);
    EXPECT_EQ(plan.removePointAt(7, 0), 1) << "an invalid index only checks";
    EXPECT_EQ(plan.removePoint(inserted, 0), 1);
    EXPECT_EQ(plan.count(), 3);

    FlightPlan* copy = static_cast<FlightPlan*>(plan.clone());
    ASSERT_EQ(copy->count(), 3);
    // The copied points must name the copy as their plan. With the old pointer they would refer to
    // a plan that may be gone before them.
    EXPECT_EQ(copy->at(0)->plan, copy);
    EXPECT_NE(copy->at(0), a);
    EXPECT_NE(copy->names, nullptr);
    delete copy;

    EXPECT_EQ(plan.selectInRect(0, 0, 200, 200), 1);
    // The number passed is the kind wanted: 119 answers the plan itself, 1112 the selected point.
    EXPECT_EQ(plan.getSelected(119), &plan);
    b->select(1);
    EXPECT_EQ(plan.getSelected(1112), b);
    plan.deselect();
    EXPECT_EQ(plan.getSelected(1112), nullptr);
    // Moving the right edge from 200 to 100 is enough to lose the hit, because a position on the
    // edge does not count.
    EXPECT_EQ(plan.selectInRect(0, 0, 100, 200), 0) << "strictly inside";

    FlightPlan empty(nullptr, "Nothing");
    EXPECT_STREQ(empty.getError(), "FlightPlan Nothing is empty!");
    // With points present, the plan passes on the error of its first faulty one, here A, which has
    // no record.
    EXPECT_STREQ(plan.getError(), "FlightPoint A unknown!");
}
