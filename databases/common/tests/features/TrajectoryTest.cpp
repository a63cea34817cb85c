// Trajectories: their record at every level and through the three files that carry it,
// the route geometry, the functions for user code, GUI messages, drawing and KML.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "rtc/tests/RtFixture.h"
#include "TrajectoryTestSupport.h"
#include "dbmodel/CodeBlock.h"
#include "features/FeatureSection.h"
#include "foundation/IdCounter.h"
#include "rtc/RtEvents.h"
#include "simobjects/ScnFeatures.h"

using namespace ftest;
using namespace ttest;

namespace {

class Trajectories : public ::testing::Test {
protected:
    // A trajectory of flat points added through the user function.
    TrajRep* route(const char* name, std::initializer_list<WCoord> where)
    {
        // Appends with index -1: speed 5, arrival time 0, speed mode 1 and reach distance 10.
        // Tests that change none of these can count on them. An empty list makes no trajectory.
        for (const WCoord& p : where)
            setTrajectoryPoint(mgr.get(), name, -1, &p, 5, 0, 1, 10);
        return mgr->trajectory(name);
    }

    // Built first and destroyed last, so the id scope and hooks outlast the manager that is made
    // under them.
    IdScope ids;
    ProgramHooks hooks;
    std::unique_ptr<TrajMgr> mgr = makeTrajectories();
    TempDir dir;
};

WCoord flat(double x, double y, double z = 0) { return WCoord(x, y, z, 0); }
// Type 2 is geodetic, with the latitude in x and the longitude in y; type 0 in flat is a plain
// metric point.
WCoord geo(double lat, double lon, double alt = 0) { return WCoord(lat, lon, alt, 2); }

// The whole record as text, so one comparison covers every field that is written.
std::string recordText(TrajRep& t)
{
    return written([&](FILE* f) { t.write(f); });
}

// A record of an older level by hand: one point, the settings line, the reaction, the
// common part as those levels hold it.
std::string oldRecord(int level, const std::string& settings)
{
    // Made by the present writers, so only the trajectory's own lines and the line added above
    // level 190 differ from level to level.
    const std::string reaction = written([](FILE* f) { ReactRep().write(f); });
    const std::string code = written([](FILE* f) { CodeBlock().write(f); });
    std::string text = "1\n";
    text += "1.000000\t2.000000\t3.000000\n0\t24\t78\n0.000000\n4.000000\n1\t5.000000\t20\t7\t12.500000\n";
    text += reaction + "P1\n1\t2\t0\t0\n" + (level > 190 ? "1\n" : "") + code;
    text += settings + reaction + "Route\n4\t3\t0\t255\n" + (level > 190 ? "1\n" : "") + code;
    return text;
}

}  // namespace

TEST_F(Trajectories, OlderRecordsReadTheirSettingsLine)
{
    struct Row {
        int level;
        const char* settings;
        int endMode, followTerrain, option, turnTime;
    };
    // The settings line grew with the levels: end mode alone up to 147, terrain following from
    // 148, the option from 260 and the turn time from 261. What a level lacks is filled in: 0, 0
    // and 30.
    const Row rows[] = {{147, "3\n", 3, 0, 0, 30},
                        {148, "3\t1\n", 3, 1, 0, 30},
                        {259, "2\t1\n", 2, 1, 0, 30},
                        {260, "3\t1\t7\n", 3, 1, 7, 30},
                        {261, "3\t1\t7\t45\n", 3, 1, 7, 45}};
    for (const Row& row : rows) {
        TrajRep t(nullptr, mgr.get());
        TextStream in(oldRecord(row.level, row.settings));
        ASSERT_EQ(t.load(in.file, row.level, 687), 1) << row.level;
        EXPECT_STREQ(t.name, "Route") << row.level;
        EXPECT_EQ(t.color, 255) << row.level;
        EXPECT_EQ((std::vector<int>{t.endMode, t.followTerrain, t.option, t.turnTime}),
                  (std::vector<int>{row.endMode, row.followTerrain, row.option, row.turnTime}))
            << row.level;
        ASSERT_EQ(t.points.count, 1);
        const TrajPoint& p = *t.points.items[0];
        EXPECT_EQ(p.reachUnit, 0) << "unit 7 reads as metres";
        EXPECT_EQ(p.arrivalTime, 20);
        EXPECT_FLOAT_EQ(p.reachDistance, 12.5f);
        // load does not measure. A caller that skips afterLoad sees a length of 0.
        EXPECT_EQ(p.segmentLength, 0.0f);
        EXPECT_EQ(t.length, 0.0f) << "lengths come from afterLoad";
    }
    // A record cut inside its settings line is refused.
    TrajRep t(nullptr, mgr.get());
    // The word marks where the settings line begins. The text is cut there and two of the four
    // values of level 261 are put back.
    const std::string whole = oldRecord(261, "SETTINGS");
    TextStream cut(whole.substr(0, whole.find("SETTINGS")) + "3\t1\t");
    EXPECT_EQ(t.load(cut.file, 261, 687), 0);
}

TEST_F(Trajectories, RecordRoundTripsThroughFeaRtAndTrj)
{
    // The segments measure 50 (a 30-40-50 triangle) and 12 (straight up), which gives the 62
    // expected after each way of reading.
    TrajRep* t = route("Patrol", {flat(0, 0), flat(30, 40), flat(30, 40, 12)});
    // The settings, the colour and the second point's unit and mark size are changed so that a
    // field lost on the way shows up in the record text.
    t->endMode = 3;
    t->followTerrain = 0;
    t->option = 4;
    t->turnTime = 12;
    t->color = 0x123456;
    t->points.items[1]->reachUnit = 2;
    t->points.items[1]->markSize = 6;
    const std::string first = recordText(*t);
    EXPECT_NE(first.find("3\t0\t4\t12\n"), std::string::npos) << first;

    // .fea
    ASSERT_EQ(mgr->writeFea("one", dir.str().c_str(), "."), 1);
    auto fea = makeTrajectories();
    ASSERT_EQ(fea->readFea("one", dir.str().c_str(), "."), 1);
    // Reading a .fea leaves the lengths unmeasured; without this call the length of 62 checked
    // below would not be there. The .rt and .trj readers need no such call from the test.
    fea->afterLoadAll();
    ASSERT_NE(fea->trajectory("Patrol"), nullptr);
    TrajRep& back = *fea->trajectory("Patrol");
    EXPECT_EQ(recordText(back), first);
    EXPECT_EQ((std::vector<int>{back.endMode, back.option, back.turnTime, back.color}),
              (std::vector<int>{3, 4, 12, 0x123456}));
    EXPECT_FLOAT_EQ(back.length, 62.0f);
    EXPECT_EQ(back.points.items[2]->id, 3);
    EXPECT_EQ(back.points.items[1]->origin.y, 40.0);

    // .rt, through the database and the scenario's feature set.
    {
        Database db;
        // Handed to the database by addScenario; the test does not delete it.
        auto* scenario = new ScnRep(&db);
        scenario->setName("One");
        db.addScenario(scenario);
        FeatureSet& set = static_cast<FeatureSection*>(scenario->features.get())->set;
        // The section's set starts here with a manager made by name through the hooks. After
        // loading, the manager must have come the same way, which the cast below checks.
        set.addManager(makeFeatureMgr("Trajectories"));
        auto* held = static_cast<TrajMgr*>(set.findManagerByName("Trajectories"));
        // A clone goes in because t is held by the fixture's manager. The record read back is
        // therefore compared with the clone's and not with the first text.
        held->add(t->cloneAt(0, 0));
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "run"), 1);
        Database again;
        ASSERT_EQ(again.loadRt(dir.str().c_str(), "run"), 1);
        FeatureSet& read = static_cast<FeatureSection*>(again.findScenario("One")->features.get())->set;
        auto* readMgr = dynamic_cast<TrajMgr*>(read.findManagerByName("Trajectories"));
        ASSERT_NE(readMgr, nullptr) << "the hook's maker makes the manager";
        ASSERT_NE(readMgr->trajectory("Patrol"), nullptr);
        EXPECT_EQ(recordText(*readMgr->trajectory("Patrol")), recordText(*held->trajectory("Patrol")));
        EXPECT_FLOAT_EQ(readMgr->trajectory("Patrol")->length, 62.0f);
    }

    // .trj
    ASSERT_EQ(mgr->exportFile("patrol.trj", dir.str().c_str()), 1);
    auto trj = makeTrajectories();
    ASSERT_EQ(trj->import("patrol.trj", dir.str().c_str()), 1);
    EXPECT_EQ(recordText(*trj->trajectory("Patrol")), first);
    EXPECT_FLOAT_EQ(trj->trajectory("Patrol")->length, 62.0f);
    ASSERT_EQ(trj->exportFile("again.trj", dir.str().c_str()), 1);
    // Export, import and export again must give the same bytes, so nothing is lost or reordered on
    // the way.
    EXPECT_EQ(orvtest::readFile(dir / "again.trj"), orvtest::readFile(dir / "patrol.trj"));
    EXPECT_EQ(orvtest::readFile(dir / "patrol.trj").rfind("301\n687\n1\n", 0), 0u);
}

// Two cases with opposite outcomes: reading a .fea keeps both trajectories of one name and renames
// the later one, while importing a .trj puts the new one in place of the held one.
TEST_F(Trajectories, HeldNamesOnReadingAndImport)
{
    route("Run", {flat(0, 0), flat(1, 0)});
    route("Other", {flat(0, 0)});
    ASSERT_EQ(mgr->writeFea("two", dir.str().c_str(), "."), 1);
    std::string text = orvtest::readFile(dir / "Trajectories_two.fea");
    // The second record renamed "Run" by hand: two of one name.
    const size_t at = text.find("Other\n");
    ASSERT_NE(at, std::string::npos);
    // Replaces the five letters of "Other" and leaves the line end, so the record keeps its shape
    // and its id.
    text.replace(at, 5, "Run");
    orvtest::writeFile(dir / "Trajectories_dup.fea", text);
    auto back = makeTrajectories();
    // The 1 stands for success and not for the number of trajectories, which is two.
    ASSERT_EQ(back->readFea("dup", dir.str().c_str(), "."), 1);
    ASSERT_EQ(back->features.count, 2);
    EXPECT_STREQ(back->features.items[0]->name, "Run");
    // The suffix is the id stored in the file, the one "Other" had in the manager that wrote it.
    EXPECT_EQ(std::string(back->features.items[1]->name), "Run_" + std::to_string(mgr->trajectory("Other")->id));

    // A .trj import of a held name replaces the held one.
    TrajRep* held = back->trajectory("Run");
    ASSERT_EQ(mgr->exportFile((dir.str() + "/runs").c_str(), nullptr), 2);
    ASSERT_EQ(back->import((dir.str() + "/runs.trj").c_str(), nullptr), 2);
    EXPECT_NE(back->trajectory("Run"), held);
    EXPECT_EQ(back->trajectory("Run")->points.count, 2);
    EXPECT_EQ(held->listed, 0);
    // Of the three, "Run" was replaced and "Other" is new, while the one renamed on reading
    // matches neither name and stays.
    EXPECT_EQ(back->features.count, 3);  // Run, Run_<id>, Other
}

TEST_F(Trajectories, AHeldNameIsRenamedToAFreeOneThatTheNextLoadKeeps)
{
    route("Xray", {flat(0, 0)});
    route("Yank", {flat(1, 0)});
    route("Zulu", {flat(2, 0)});
    ASSERT_EQ(mgr->writeFea("three", dir.str().c_str(), "."), 1);
    const std::string written = orvtest::readFile(dir / "Trajectories_three.fea");
    // A name together with the id after it, as they stand in the file. Replacing both lets an edit
    // set the id to -1, which leaves no id to build a free name from.
    const auto idLine = [&](const char* name) {
        return std::string(name) + "\n" + std::to_string(mgr->trajectory(name)->id) + "\t";
    };
    using Edits = std::vector<std::pair<std::string, std::string>>;
    // Each row edits the same three records so that the obvious free name fails. In the first, the
    // third record wants "T_" plus its own id, the very name the first record was given. In the
    // last, one more than 2147483647 does not fit in an int.
    const struct {
        const char* what;
        Edits edits;
    } cases[] = {
        // The second T's "<name>_<id>" is held already.
        {"T_<Zulu's id>, T, T",
         {{"Xray\n", "T_" + std::to_string(mgr->trajectory("Zulu")->id) + "\n"}, {"Yank\n", "T\n"}, {"Zulu\n", "T\n"}}},
        // No id to add, and the name's filter turns each free name it is given into one held.
        {"#, then # twice without an id",
         {{"Xray\n", "#\n"}, {idLine("Yank"), "#\n-1\t"}, {idLine("Zulu"), "#\n-1\t"}}},
        // The next number after the largest an int holds.
        {"T2147483647 three times without an id",
         {{"Xray\n", "T2147483647\n"}, {idLine("Yank"), "T2147483647\n-1\t"}, {idLine("Zulu"), "T2147483647\n-1\t"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from the file as it was written, so the edits of one do not reach the
        // next.
        std::string text = written;
        for (const auto& [from, to] : c.edits) {
            const size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        }
        orvtest::writeFile(dir / "Trajectories_dup.fea", text);
        auto back = makeTrajectories();
        ASSERT_EQ(back->readFea("dup", dir.str().c_str(), "."), 1);
        ASSERT_EQ(back->features.count, 3);
        // Compares every pair, since a search by name could reach only one of two trajectories
        // with equal names.
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_STRNE(back->features.items[i]->name, back->features.items[j]->name) << i << " " << j;
        // The names given on the first load are written, read and written again. Equal files show
        // that the second load renamed nothing.
        ASSERT_EQ(back->writeFea("once", dir.str().c_str(), "."), 1);
        auto again = makeTrajectories();
        ASSERT_EQ(again->readFea("once", dir.str().c_str(), "."), 1);
        ASSERT_EQ(again->writeFea("twice", dir.str().c_str(), "."), 1);
        EXPECT_EQ(orvtest::readFile(dir / "Trajectories_twice.fea"), orvtest::readFile(dir / "Trajectories_once.fea"));
    }
}

TEST_F(Trajectories, GeometryFlatAndGeodetic)
{
    // A 3-4-5 triangle and a climb of 12. A segment's length is stored at the point where it
    // starts, so the last point holds 0.
    TrajRep* f = route("Flat", {flat(0, 0), flat(3, 4), flat(3, 4, 12)});
    EXPECT_EQ(f->points.items[0]->segmentLength, 5.0f);
    EXPECT_EQ(f->points.items[1]->segmentLength, 12.0f);
    EXPECT_EQ(f->points.items[2]->segmentLength, 0.0f);
    EXPECT_EQ(f->length, 17.0f);

    struct Along {
        const char* label;
        WCoord start;
        int first, end;
        float expected;
    };
    // The distance is start to point first, then the segments up to point end. From (0,-2) that is
    // 2 + 5 = 7 up to point 1, and 2 + 17 = 19 to the last point; -1 or an end past the count
    // means the last point. A first index outside the route gives 0.
    const Along along[] = {{"end 1 from 0", flat(0, -2), 0, 1, 7},          {"end -1", flat(0, -2), 0, -1, 19},
                           {"end above the count", flat(0, -2), 0, 99, 19}, {"from 1 to 2", flat(3, 0), 1, 2, 4 + 12},
                           {"first outside", flat(0, 0), 3, -1, 0},         {"first negative", flat(0, 0), -1, -1, 0}};
    for (const Along& row : along)
        EXPECT_FLOAT_EQ(f->distanceAlong(row.start, row.first, row.end), row.expected) << row.label;

    // b nearest an earlier point than a: a to its point, then b's point to b.
    EXPECT_FLOAT_EQ(f->distanceBetween(flat(3, 4, 13), flat(0, -1)), 1 + 1);
    EXPECT_FLOAT_EQ(f->distanceBetween(flat(0, -1), flat(3, 4, 13)), 1 + 17 + 1);

    // Halfway along the first segment. The last point starts no segment, so asking there gives the
    // empty coordinate of the lines below.
    const WCoord mid = f->interpolate(0, 0.5f);
    EXPECT_EQ((std::vector<double>{mid.x, mid.y, mid.z}), (std::vector<double>{1.5, 2, 0}));
    const WCoord none = f->interpolate(2, 0.5f);
    EXPECT_EQ((std::vector<double>{none.x, none.y, none.z, double(none.zone), double(none.letter), double(none.ctype)}),
              (std::vector<double>{0, 0, 0, 24, 'N', 0}));

    // The distance to the segment, not to its points: from (3,0) to the line through (0,0) and
    // (3,4) it is 3 * 4 / 5 = 2.4, while the nearest point is 3 away.
    EXPECT_FLOAT_EQ(f->distanceToRoute(flat(3, 0)), 2.4f);

    // Geodetic: one degree of longitude on the equator, the great circle.
    TrajRep g(nullptr, mgr.get());
    g.addPointAt(geo(0, 0));
    g.addPointAt(geo(0, 1));
    EXPECT_NEAR(g.points.items[0]->segmentLength, 111319.4927, 0.01);
    EXPECT_NEAR(g.length, 111319.4927, 0.01);
    // One degree from the start to the first point and one along the segment, so the tolerance is
    // doubled too.
    EXPECT_NEAR(g.distanceAlong(geo(0, -1), 0, -1), 2 * 111319.4927, 0.02);

    // One point: no length, no route.
    TrajRep* one = route("One", {flat(7, 7)});
    EXPECT_EQ(one->length, 0.0f);
    EXPECT_EQ(one->points.items[0]->segmentLength, 0.0f);
    // 1e9 is the answer where there is no segment to measure to, so callers have to treat it as
    // "no route" and not as a distance.
    EXPECT_EQ(one->distanceToRoute(flat(0, 0)), 1e9f);
    // The straight line between the two places. By way of the point at (7,7) it would be about
    // 14.9.
    EXPECT_FLOAT_EQ(one->distanceBetween(flat(0, 0), flat(3, 4)), 5.0f);
}

// Appending adds to the stored length instead of measuring the whole route again. Many points with
// uneven steps would bring out any difference in rounding between the two ways.
TEST_F(Trajectories, AppendsSumAsTheFullPass)
{
    for (int i = 0; i < 200; ++i) {
        const WCoord p = flat(i * 1.37, std::sin(i * 0.3) * 55.1, i % 7 * 0.9);
        setTrajectoryPoint(mgr.get(), "Long", -1, &p, 1, 0, 0, 1);
    }
    TrajRep* t = mgr->trajectory("Long");
    ASSERT_EQ(t->points.count, 200);
    // Taken before computeLengths writes over the length and the segments.
    const float appended = t->length;
    std::vector<float> segments;
    for (int i = 0; i < t->points.count; ++i)
        segments.push_back(t->points.items[i]->segmentLength);
    EXPECT_EQ(t->points.items[199]->id, 200);
    t->computeLengths();
    // Compares the bits, with no tolerance: the sum built up by appending must round just as the
    // sum made in one pass.
    EXPECT_EQ(std::memcmp(&appended, &t->length, sizeof appended), 0);
    for (int i = 0; i < t->points.count; ++i)
        EXPECT_EQ(segments[i], t->points.items[i]->segmentLength) << i;
}

TEST_F(Trajectories, DirectionsAndStraightCreation)
{
    // Five points make four steps: 40 / 4 = 10 in x and 8 / 4 = 2 in z, both ends included.
    TrajRep* t = mgr->createStraight("Line", flat(0, 0), flat(40, 0, 8), 5);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->points.count, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(t->points.items[i]->position.x, 10.0 * i) << i;
        EXPECT_DOUBLE_EQ(t->points.items[i]->position.z, 2.0 * i) << i;
        EXPECT_EQ(t->points.items[i]->id, i + 1);
    }
    // A held name gives null and leaves the held trajectory as it is. beginCreate reports the same
    // case as text for the user.
    EXPECT_EQ(mgr->createStraight("Line", flat(0, 0), flat(1, 1), 3), nullptr);
    EXPECT_STREQ(mgr->beginCreate("", 0), "Trajectory name is empty");
    EXPECT_STREQ(mgr->beginCreate("Line", 0), "Trajectory Line already exists");

    TrajPoint* first = t->points.items[0];
    TrajPoint* last = t->points.items[4];
    TrajPoint* second = t->points.items[1];
    struct Row {
        const char* label;
        TrajPoint* got;
        TrajPoint* expected;
    };
    // Made for this trajectory but not added to it, so it has no place in the list and no
    // neighbours.
    TrajPoint stranger(t);
    // Direction 1 goes with the order of the points; 0 and -1 both go against it. Backwards, the
    // start is the last point and "previous" is the one with the higher index.
    const Row rows[] = {{"start forward", t->startInDirection(1), first},
                        {"start direction 0", t->startInDirection(0), last},
                        {"end forward", t->endInDirection(1), last},
                        {"end direction 0", t->endInDirection(0), first},
                        {"next forward", t->nextInDirection(first, 1), second},
                        {"next backward", t->nextInDirection(second, -1), first},
                        {"next past the end", t->nextInDirection(last, 1), nullptr},
                        {"next of a stranger", t->nextInDirection(&stranger, 1), nullptr},
                        {"previous forward", t->previousInDirection(second, 1), first},
                        {"previous backward", t->previousInDirection(first, 0), second},
                        {"previous before the start", t->previousInDirection(first, 1), nullptr}};
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.label;
    TrajRep empty(nullptr, mgr.get());
    EXPECT_EQ(empty.startInDirection(1), nullptr);
    EXPECT_EQ(empty.endInDirection(0), nullptr);
}

// Writing over a point leaves the lengths alone, so user code that moves many points measures once
// at the end with refreshTrajectory.
TEST_F(Trajectories, UserFunctionsKeepStaleLengthsUntilRefresh)
{
    TrajRep* t = route("R", {flat(0, 0), flat(3, 4)});
    EXPECT_EQ(t->length, 5.0f);
    const WCoord moved = flat(6, 8);
    ASSERT_EQ(setTrajectoryPoint(mgr.get(), "R", 1, &moved, 2, 3, 1, 4), 1);
    EXPECT_EQ(t->points.items[1]->position.x, 6.0);
    EXPECT_EQ(t->length, 5.0f) << "left as it was";
    EXPECT_EQ(t->points.items[0]->segmentLength, 5.0f);
    ASSERT_EQ(refreshTrajectory(mgr.get(), "R"), 1);
    // From (0,0) to (6,8), the place written before the refresh.
    EXPECT_EQ(t->length, 10.0f);

    // -1 keeps the point's values.
    ASSERT_EQ(updateTrajectoryPoint(mgr.get(), "R", 1, &moved, -1.0f, -1, 2, -1.0f), 1);
    const TrajPoint& p = *t->points.items[1];
    EXPECT_EQ((std::vector<float>{p.speed, float(p.arrivalTime), float(p.speedMode), p.reachDistance}),
              (std::vector<float>{2, 3, 2, 4}));
    // Neither an index past the points nor an unknown name makes anything new, unlike
    // setTrajectoryPoint, which makes the trajectory it is asked for.
    EXPECT_EQ(updateTrajectoryPoint(mgr.get(), "R", 5, &moved, 1, 1, 1, 1), 0);
    EXPECT_EQ(updateTrajectoryPoint(mgr.get(), "Nobody", 0, &moved, 1, 1, 1, 1), 0);

    EXPECT_EQ(setTrajectoryStyle(mgr.get(), "R", 3, 0xff00), 1);
    EXPECT_EQ((std::vector<int>{t->lineWidth, t->color}), (std::vector<int>{3, 0xff00}));
    EXPECT_EQ(setTrajectoryVisible(mgr.get(), "R", 0), 1);
    EXPECT_EQ(t->visible, 0);

    struct Missing {
        const char* label;
        int result;
    };
    // With an unknown name each of these returns 0, and user code can tell from this that nothing
    // was done.
    const Missing missing[] = {{"style", setTrajectoryStyle(mgr.get(), "No", 1, 1)},
                               {"visible", setTrajectoryVisible(mgr.get(), "No", 1)},
                               {"remove", removeTrajectoryPoint(mgr.get(), "No", 0)},
                               {"remove object", removeTrajectoryPointObject(mgr.get(), "No", nullptr)},
                               {"refresh", refreshTrajectory(mgr.get(), "No")}};
    for (const Missing& row : missing)
        EXPECT_EQ(row.result, 0) << row.label;

    // An index past the points changes nothing; a negative one removes the trajectory.
    EXPECT_EQ(removeTrajectoryPoint(mgr.get(), "R", 2), 0);
    EXPECT_EQ(t->points.count, 2);
    EXPECT_EQ(removeTrajectoryPoint(mgr.get(), "R", 0), 1);
    EXPECT_EQ(t->points.count, 1);
    // The point left over had id 2 and is numbered again from 1. Removing also measures, hence the
    // length of 0 without a refresh.
    EXPECT_EQ(t->points.items[0]->id, 1);
    EXPECT_EQ(t->length, 0.0f);
    EXPECT_EQ(removeTrajectoryPointObject(mgr.get(), "R", t->points.items[0]), 1);
    // A trajectory stays in the manager when its last point goes; it takes the -1 below to remove
    // it. For setTrajectoryPoint the same -1 means append.
    EXPECT_EQ(t->points.count, 0);
    EXPECT_EQ(removeTrajectoryPoint(mgr.get(), "R", -1), 1);
    EXPECT_EQ(mgr->trajectory("R"), nullptr);
}

// A manager tied to a live event queue, so that the messages sent by the user functions can be
// read back.
class TrajectoryMessages : public RtFixture {
protected:
    void SetUp() override
    {
        RtFixture::SetUp();
        // The queue is created before the manager is pointed at it.
        ASSERT_EQ(sim.create(upd, "sim", 20), 1);
        mgr->events = &sim;
    }
    // Empties the queue, so each check sees only what was sent since the one before.
    std::vector<std::string> drain()
    {
        std::vector<std::string> out;
        while (const unsigned char* rec = sim.pop()) {
            // A record opens with its event name as a zero-terminated string, and the message
            // follows at the payload offset. The coordinates are cut to whole numbers for the
            // text.
            FeatureMessage m = FeatureMessage::decode(rec + RtEvents::kPayload);
            out.push_back(std::string(reinterpret_cast<const char*>(rec)) + " " + std::to_string(m.code) + " " +
                          std::to_string(m.id) + " " + std::to_string(m.featureKind) + "/" +
                          std::to_string(m.managerKind) + " " + m.name + " [" + m.text + "] " +
                          std::to_string(int(m.x)) + "," + std::to_string(int(m.y)));
        }
        return out;
    }
    ProgramHooks hooks;
    RtEvents sim{&gate};
    // Declared after the queue and so destroyed before it: the manager's events pointer stays
    // valid for as long as the manager lives.
    std::unique_ptr<TrajMgr> mgr = makeTrajectories();
};

TEST_F(TrajectoryMessages, PointTextsAndSilence)
{
    const WCoord a = flat(10, 20), b = flat(30, 40);
    setTrajectoryPoint(mgr.get(), "R", -1, &a, 1.5f, 7, 2, 12.25f);
    mgr->start();
    // The point was set before start, and its message was dropped, not kept for later.
    EXPECT_EQ(drain(), std::vector<std::string>{}) << "stopped: nothing";
    setTrajectoryPoint(mgr.get(), "R", -1, &b, 2.5f, 8, 1, 3);
    // Code 6 with the point's id, 2, and in brackets speed, arrival time, speed mode and reach
    // distance. A style change goes out as code 12 with visibility, width and colour, a removal as
    // code 9 without text.
    EXPECT_EQ(drain(), std::vector<std::string>{"_UpdateFea 6 2 3/3 R [2.500\t8\t1\t3.000] 30,40"});
    setTrajectoryStyle(mgr.get(), "R", 2, 255);
    EXPECT_EQ(drain(), std::vector<std::string>{"_UpdateFea 12 1 3/3 R [1\t2\t255] 0,0"});
    removeTrajectoryPoint(mgr.get(), "R", 0);
    EXPECT_EQ(drain(), std::vector<std::string>{"_RemoveFea 9 1 3/3 R [] 0,0"});

    // While silent is set the changes still take place, and their messages are not sent later when
    // it is cleared.
    mgr->silent = 1;
    setTrajectoryPoint(mgr.get(), "R", 0, &a, 1, 1, 1, 1);
    setTrajectoryPoint(mgr.get(), "S", -1, &a, 1, 1, 1, 1);
    EXPECT_EQ(drain(), std::vector<std::string>{});
    mgr->silent = 0;
    setTrajectoryPoint(mgr.get(), "T", -1, &a, 1, 1, 1, 1);
    // The first point of a new trajectory goes out as code 8, where a point added to a held one
    // has code 6.
    EXPECT_EQ(drain(), std::vector<std::string>{"_UpdateFea 8 1 3/3 T [1.000\t1\t1\t1.000] 10,20"});
    mgr->stop();
}

TEST_F(Trajectories, GuiMessagesEditPoints)
{
    TrajRep* t = route("G", {flat(0, 0), flat(3, 4)});
    FeatureMessage m;
    m.setName("G");
    // Code 6 looks the point up by its id. Id 2 is held, so that point moves to (0,10) and the
    // length becomes 10.
    m.id = 2;
    m.code = 6;
    m.x = 0;
    m.y = 10;
    m.setText("4.5\t9\t2\t7.5");
    t->onGuiMessage(m);
    EXPECT_EQ(t->points.items[1]->position.y, 10.0);
    EXPECT_EQ(t->points.items[1]->arrivalTime, 9);
    EXPECT_EQ(t->length, 10.0f);
    // No point has id 7, so the same message adds one. It keeps the id from the message instead of
    // taking the next number, and the segment from (0,10) to (0,20) brings the length to 20.
    m.id = 7;
    m.x = 0;
    m.y = 20;
    t->onGuiMessage(m);
    ASSERT_EQ(t->points.count, 3);
    EXPECT_EQ(t->points.items[2]->id, 7);
    EXPECT_EQ(t->length, 20.0f);

    // Taken out: out of the route, still alive until the trajectory goes.
    TrajPoint* out = t->points.items[1];
    t->currentPoint = out;
    m.id = 2;
    m.code = 9;
    t->onGuiMessage(m);
    EXPECT_EQ(t->points.count, 2);
    EXPECT_EQ(out->listed, 0);
    EXPECT_EQ(out->arrivalTime, 9);
    EXPECT_EQ(t->currentPoint, nullptr);
    // The route now runs straight from (0,0) to (0,20), so the length is the same as before.
    EXPECT_EQ(t->length, 20.0f);
    t->onGuiMessage(m);  // an id no longer held: nothing
    EXPECT_EQ(t->points.count, 2);

    m.code = 12;
    // Visibility, line width and colour, in the order in which a style change is sent out.
    m.setText("0\t4\t65280");
    t->onGuiMessage(m);
    EXPECT_EQ((std::vector<int>{t->visible, t->lineWidth, t->color}), (std::vector<int>{0, 4, 65280}));
    // The trajectory checks the name in the message itself and ignores one meant for another.
    m.setName("Other");
    m.setText("1\t1\t1");
    t->onGuiMessage(m);
    EXPECT_EQ(t->visible, 0);
}

// The lists are compared whole, so the order of the calls counts as much as their numbers. Three
// views are drawn in turn from the same route: flat, 3D with the route selected, and flat with
// another end mode.
TEST_F(Trajectories, DrawsRouteArrowsAndMarks)
{
    TerrainScenario world;
    mgr->scenario = &world.scenario;
    TrajRep* t = route("D", {flat(0, 0, 5), flat(10, 0, 6), flat(10, 20, 7)});
    t->color = 0x0000ff;
    t->lineWidth = 2;
    t->deselect();

    RecordingView flat2d;
    flat2d.mode = 0;
    t->draw(&flat2d);
    EXPECT_FLOAT_EQ(flat2d.colorR, 1.0f);
    EXPECT_EQ(flat2d.lineWidth, 2.0f);
    EXPECT_EQ(flat2d.calls,
              (std::vector<std::string>{"line 0 0 0 0", "line 0 0 10 0", "line 10 0 10 20", "color 255 0.8",
                                        "arrow 10 0 0 10 20 0 10", "pop", "stipple3 10 20 7 10 20 0 1"}));

    t->endMode = 3;
    t->selected = 1;
    // Makes the first mark differ from the others: the cubes have twice the reach distance as
    // their size, 8 for this point and 20 for those with 10.
    t->points.items[0]->reachDistance = 4;
    RecordingView deep;
    deep.mode = 1;
    deep.axisScale[1] = 2;
    t->draw(&deep);
    // The route is drawn 1 above the points' altitudes, 5 becoming 6, with a stippled line down to
    // 0. There are arrows at both ends: the first runs from the second point back to the first.
    EXPECT_EQ(deep.calls,
              (std::vector<std::string>{"line3 0 0 6 0 0 6", "stipple3 0 0 6 0 0 0 1", "line3 0 0 6 10 0 7",
                                        "stipple3 0 0 6 0 0 0 1", "color 255 0.8", "arrow 10 0 7 0 0 6 5", "pop",
                                        "line3 10 0 7 10 20 8", "stipple3 10 0 7 10 0 0 1", "color 255 0.8",
                                        "arrow 10 0 7 10 20 8 5", "pop", "stipple3 10 20 7 10 20 0 1", "color 255 1",
                                        "cube 0 0 6 8", "cube 10 0 7 20", "cube 10 20 8 20", "pop"}));

    // With end mode 2 the last call is a stippled line that joins the first point, (0,0), to the
    // last, (10,20).
    t->endMode = 2;
    t->selected = 0;
    t->deselect();
    RecordingView closed;
    t->draw(&closed);
    EXPECT_EQ(closed.calls.back(), "stipple 0 0 10 20 1");

    // One point: one degenerate segment and the end arrow at it; invisible: nothing.
    TrajRep* one = route("One", {flat(2, 3)});
    one->deselect();
    RecordingView single;
    one->draw(&single);
    EXPECT_EQ(single.calls, (std::vector<std::string>{"line 2 3 2 3", "color 0 0.8", "arrow 2 3 0 2 3 0 10", "pop",
                                                      "stipple3 2 3 0 2 3 0 1"}));
    one->visible = 0;
    RecordingView hidden;
    one->draw(&hidden);
    EXPECT_TRUE(hidden.calls.empty());
}

TEST_F(Trajectories, KmlOfTheRoute)
{
    // The second point is geodetic with latitude 1 and longitude 2. KML wants the longitude first,
    // so it comes out as 2,1,3.
    TrajRep* t = route("K1", {flat(0, 0, 5), WCoord(1, 2, 3, 2)});
    // KML colours are alpha, blue, green, red. The stored number already has blue on top, so it
    // follows the opaque ff unchanged.
    t->color = 0x3a2b1c;  // red 1c, green 2b, blue 3a
    const std::string kml = t->toKml(100);
    const std::string expected = "    <Style id=\"K1_Style\">\n"
                                 "      <LineStyle> \n"
                                 "        <color>ff3a2b1c</color> \n"
                                 "        <width>2</width>  \n"
                                 "      </LineStyle> \n"
                                 "      <PolyStyle>  \n"
                                 "        <color>ff3a2b1c</color> \n"
                                 "      </PolyStyle>  \n"
                                 "    </Style> \n"
                                 "    <Placemark id=\"tj_" +
                                 std::to_string(t->id) +
                                 "\"> \n"
                                 "      <name>K1</name> \n"
                                 "      <styleUrl>#K1_Style</styleUrl> \n"
                                 "      <LineString> \n"
                                 "        <extrude>0</extrude> \n"
                                 "        <tessellate>1</tessellate> \n"
                                 "        <altitudeMode>absolute</altitudeMode> \n"
                                 "        <coordinates> \n"
                                 "         0.000000,0.000000,5.000000\n"
                                 "         2.000000,1.000000,3.000000\n"
                                 "        </coordinates> \n"
                                 "      </LineString> \n"
                                 "    </Placemark> \n";
    EXPECT_EQ(kml, expected);
    // An empty string stands for nothing to write, here for another argument and below for a
    // hidden trajectory, so fragments can be joined without a check.
    EXPECT_STREQ(t->toKml(7), "");
    t->visible = 0;
    EXPECT_STREQ(t->toKml(101), "");
    t->visible = 1;
    const std::string path = dir / "route.kml";
    // The fragment is no document by itself; it needs the root element around it before xmllint
    // can read it.
    orvtest::writeFile(path, "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n" +
                                 std::string(t->toKml(100)) + "</Document></kml>\n");
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
}

TEST_F(Trajectories, TerrainScreenEditsAndClones)
{
    TerrainScenario world;
    world.terrain.factor = 2;
    // The ground rises with x, so the altitude a point should take can be read from its x: 60
    // gives 6.
    world.terrain.altitude = [](double x, double) { return static_cast<float>(x / 10); };
    mgr->scenario = &world.scenario;
    TrajRep* t = route("E", {flat(0, 0, 99), flat(30, 40, 99)});
    // Set after the route was made, so the first two points keep their altitude of 99 and only the
    // one added next is put on the ground.
    t->followTerrain = 1;
    TrajPoint* added = t->addPoint(flat(60, 80, 99));
    EXPECT_FLOAT_EQ(static_cast<float>(added->position.z), 6.0f) << "a new point takes the ground";

    // Inserted after the current point with its z, at the world under the screen.
    t->currentPoint = t->points.items[0];
    t->points.items[0]->speed = 33;
    // Screen x 20 at factor 2 is world x 10. The new point takes z 99 and speed 33 from the
    // current point and not the ground's 1, although the trajectory follows the terrain.
    TrajPoint* inserted = t->insertPointAtScreen(20, 0);
    ASSERT_EQ(t->points.items[1], inserted);
    EXPECT_EQ((std::vector<double>{inserted->position.x, inserted->position.z, inserted->speed}),
              (std::vector<double>{10, 99, 33}));
    EXPECT_EQ(t->currentPoint, inserted);
    EXPECT_EQ(inserted->id, 2);
    // The points behind the new one are numbered again: the last had id 3.
    EXPECT_EQ(t->points.items[3]->id, 4);

    // A point's own moves leave the lengths; the trajectory's clamp measures again.
    const float before = t->length;
    // Moves the last point from x = 60 to 160, where the ground is 16. The length is stale until
    // clampToGround measures again.
    t->points.items[3]->moveBy(100, 0);
    EXPECT_EQ(t->length, before);
    t->clampToGround();
    EXPECT_FLOAT_EQ(static_cast<float>(t->points.items[3]->position.z), 16.0f);
    float sum = 0;
    for (int i = 0; i < t->points.count; ++i)
        sum += t->points.items[i]->segmentLength;
    EXPECT_FLOAT_EQ(t->length, sum);

    // A clone shifts its unfixed points by whole world units; the lengths stay copied.
    t->points.items[0]->fixed = 1;
    // Held by a unique_ptr because the clone joins no manager. The shifts lose their fraction
    // towards zero: 5.7 becomes 5 and -3.2 becomes -3, not -4.
    std::unique_ptr<TrajRep> copy(static_cast<TrajRep*>(t->cloneAt(5.7f, -3.2f)));
    EXPECT_EQ(copy->points.items[0]->position.x, t->points.items[0]->position.x);
    EXPECT_EQ(copy->points.items[1]->position.x, t->points.items[1]->position.x + 5);
    EXPECT_EQ(copy->points.items[1]->position.y, t->points.items[1]->position.y - 3);
    // The copied points must refer to the copy and not to the trajectory they came from.
    EXPECT_EQ(copy->points.items[1]->trajectory, copy.get());
    EXPECT_EQ(copy->length, t->length);
    EXPECT_EQ(copy->points.count, 4);

    // The manager removes a point from the selected trajectory only.
    mgr->deselectAll();
    // With nothing selected the call does nothing, even though the point belongs to a trajectory
    // of this manager.
    mgr->remove(t->points.items[1]);
    EXPECT_EQ(t->points.count, 4);
    t->setSelected(1);
    mgr->remove(t->points.items[1]);
    EXPECT_EQ(t->points.count, 3);
    // The point removed was the one inserted above, still the current one, so the pointer to it
    // has to be cleared.
    EXPECT_EQ(t->currentPoint, nullptr);
}

TEST_F(Trajectories, ManagerRoutesGuiMessagesByName)
{
    TrajRep* a = route("A", {flat(0, 0)});
    TrajRep* b = route("B", {flat(0, 0)});
    FeatureMessage m;
    m.featureKind = FT_Trajectory;
    m.code = 12;
    m.setName("B");
    m.setText("1\t5\t99");
    // The manager finds the trajectory by the name in the message: B takes the new width, while A
    // keeps the default of 1.
    mgr->onGuiMessage(m);
    EXPECT_EQ(b->lineWidth, 5);
    EXPECT_EQ(a->lineWidth, 1);
}
