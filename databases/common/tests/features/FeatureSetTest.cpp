// The scenario's feature set: its sections of the runtime file through the database,
// damaged sections, the finds and the draw pass, binding, copies of a scenario, the
// KML of the globe browser's start file and the feature messages on the "sim" ring.
#include <gtest/gtest.h>

#include <cstring>

#include "features/tests/FeatureTestSupport.h"
#include "rtc/tests/RtFixture.h"
#include "dbmodel/InitialKml.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/ViewerKinds.h"
#include "dbmodel/ViewerList.h"
#include "dbmodel/ViewerRep.h"
#include "features/FeatureSection.h"
#include "foundation/IdCounter.h"
#include "foundation/StringCopy.h"
#include "rtc/RtEvents.h"
#include "simobjects/ScnFeatures.h"

using namespace ftest;

namespace {

// The cast is unchecked, so the scenario's features pointer must hold a FeatureSection. The answer
// is a reference into that section, not a copy: what a test changes through it is what the
// database later saves, binds or copies.
FeatureSet& setOf(ScnRep* scenario) { return static_cast<FeatureSection*>(scenario->features.get())->set; }

// Managers go to the end of the set, so the order of these calls is the order that layout() lists
// later. The returned pointer is borrowed from the set; no test deletes it.
TestMgr* addMgr(ScnRep* scenario, int kind, const char* name)
{
    auto* mgr = new TestMgr(kind, name);
    setOf(scenario).addManager(mgr);
    return mgr;
}

// Feature ids are drawn through a counter pointer that the whole process shares. The fixture
// points it at the counter of its own database and keeps the earlier pointer for TearDown. A test
// that points it at a local Database has to switch back to db before it ends, as the local is
// destroyed before TearDown runs.
class FeatureDatabase : public ::testing::Test {
protected:
    void SetUp() override { before_ = idSetCounter(&db.idCounter); }
    void TearDown() override { idSetCounter(before_); }

    // The same database is passed to the constructor and to addScenario. The name is set before
    // the scenario is added, and later lookups with findScenario use that name.
    ScnRep* addScenario(Database& into, const char* name)
    {
        auto* scenario = new ScnRep(&into);
        scenario->setName(name);
        into.addScenario(scenario);
        return scenario;
    }

    TestHooks hooks;
    TempDir dir;
    Database db;
    int* before_ = nullptr;
};

// Turns a set into one string per manager, its name followed by " feature#id" for each feature. A
// manager with Mast as 1 and Tower as 2 gives "Points Mast#1 Tower#2", an empty one just "Paths".
// One comparison thus checks the order, the names and the ids together.
std::vector<std::string> layout(FeatureSet& set)
{
    std::vector<std::string> out;
    for (int i = 0; i < set.managers->count; ++i) {
        FeatureMgr* m = set.managers->items[i];
        std::string line = m->name;
        for (int j = 0; j < m->features.count; ++j)
            line += " " + std::string(m->features.items[j]->name) + "#" + std::to_string(m->features.items[j]->id);
        out.push_back(line);
    }
    return out;
}

using Lines = std::vector<std::string>;

}  // namespace

// Saves two scenarios, loads them into a second database, saves that and repeats the step with a
// third. The byte comparison is between the second and third files, so it asks that a loaded
// database writes exactly what it was read from.
TEST_F(FeatureDatabase, RuntimeFileRoundTrip)
{
    ScnRep* one = addScenario(db, "One");
    ScnRep* two = addScenario(db, "Two");
    TestMgr* points = addMgr(one, FT_LocPoint, "Points");
    points->make("Mast")->codeBlock.append("never in the runtime file");
    points->make("Tower")->color = 0xff;
    addMgr(one, FT_Path, "Paths");
    addMgr(two, FT_Trajectory, "Trajectories")->make("Run");
    addMgr(two, FT_SZone, "Special_Zones");
    points->features.items[0]->setId(40);  // numbered again by the relink
    ASSERT_EQ(db.saveRt(dir.str().c_str(), "first"), 1);
    // The search covers the whole file, so the code text may not turn up in any section. The check
    // after the load is its counterpart: the same feature comes back with an empty code block.
    EXPECT_EQ(orvtest::readFile(dir / "first.rt").find("never in the runtime file"), std::string::npos);

    Database back;
    // Set before the load, because the features made while reading take their ids through the
    // current counter.
    idSetCounter(&back.idCounter);
    ASSERT_EQ(back.loadRt(dir.str().c_str(), "first"), 1);
    ASSERT_EQ(back.scenarios.count, 2);
    EXPECT_EQ(layout(setOf(back.findScenario("One"))), (Lines{"Points Mast#1 Tower#2", "Paths"}));
    // Ids count from 1 within a manager: Run is 1 here although Mast is 1 in the other scenario.
    // An empty manager such as Special_Zones is still written and read back.
    EXPECT_EQ(layout(setOf(back.findScenario("Two"))), (Lines{"Trajectories Run#1", "Special_Zones"}));
    FeatureMgr* readPoints = setOf(back.findScenario("One")).findManager(FT_LocPoint);
    EXPECT_EQ(readPoints->features.items[1]->color, 0xff);
    // The back pointer has to name the manager made by this load, not the one in db that the file
    // was written from.
    EXPECT_EQ(readPoints->features.items[0]->manager, readPoints);
    EXPECT_STREQ(readPoints->features.items[0]->codeBlock.getText(), "");
    ASSERT_EQ(back.saveRt(dir.str().c_str(), "second"), 1);
    Database third;
    idSetCounter(&third.idCounter);
    ASSERT_EQ(third.loadRt(dir.str().c_str(), "second"), 1);
    ASSERT_EQ(third.saveRt(dir.str().c_str(), "third"), 1);
    EXPECT_EQ(orvtest::readFile(dir / "third.rt"), orvtest::readFile(dir / "second.rt"));
    idSetCounter(&db.idCounter);

    // A manager the factory does not know stops the load with the database's message.
    std::string text = orvtest::readFile(dir / "second.rt");
    // The pattern takes in the line after the name, so it matches the start of the manager's
    // section and not a stray use of the word. The replacement has the same 12 characters, so no
    // later byte of the file moves.
    const size_t at = text.find("Trajectories\n301\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 12, "Trajectoriez");
    orvtest::writeFile(dir / "bad.rt", text);
    Database bad;
    idSetCounter(&bad.idCounter);
    // The load reports its errors on standard output. The capture has to start before the call and
    // ends with GetCapturedStdout, which also hands over the text.
    testing::internal::CaptureStdout();
    EXPECT_EQ(bad.loadRt(dir.str().c_str(), "bad"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Section <Features>: unknown feature manager <Trajectoriez>"), std::string::npos) << out;
    EXPECT_NE(out.find("reading stopped in the feature section at byte"), std::string::npos) << out;
    idSetCounter(&db.idCounter);
}

// Reads sections straight into a set, with no database around it. A good read returns 1, a damaged
// one returns 0 and prints the reason.
TEST(FeatureSet, ReadRtKeepsClearedManagersAndRefusesDamage)
{
    TestHooks hooks;
    // The text of one manager, Points, with one feature, P. The number of managers is not part of
    // it, so each use below puts its own count line in front, as in "2\n" followed by the section
    // twice.
    const std::string section = "Points\n301\n687\n1\n1\nP\n1\t48\t0\n1\t0\t0\n1\t0\t1\n0\n***\n0\t0\t0\n***\nnull\n";
    FeatureSet set;
    // This manager is in the set before the read and is not named in the text. It keeps its first
    // place afterwards but loses the feature Old, which is why the layout shows a bare "Paths".
    set.addManager(new TestMgr(FT_Path, "Paths"));
    static_cast<TestMgr*>(set.managers->items[0])->make("Old");
    const std::string twice = "2\n" + section + section;
    ASSERT_EQ(set.readRtBytes(twice.data(), twice.size()), 1);
    EXPECT_EQ(layout(set), (Lines{"Paths", "Points P#1", "Points P#1"}));  // duplicates allowed

    // The programs' hook adds the standard managers a set lacks.
    addStandardFeatureMgrs(&set);
    // Points and Paths are already there, so neither is added again, not even for the doubled
    // Points. The three others go to the end, and the managers already held keep their places.
    EXPECT_EQ(layout(set),
              (Lines{"Paths", "Points P#1", "Points P#1", "Trajectories", "Search_Patterns", "Special_Zones"}));

    // Each row breaks the text at a different stage of the read. The cut at 30 characters falls
    // after the first number of the second line below the name P, so the manager's name is already
    // known and the message can give it. In the row with count 3 the first section is whole and
    // the text ends where the second should start.
    struct Row {
        const char* label;
        std::string text;
        const char* message;
    } rows[] = {
        {"negative count", "-2\n", "negative count"},
        {"count past the end", "3\n" + section, "the section is cut"},
        {"cut in a record", "1\n" + section.substr(0, 30), "damaged section of feature manager <Points>"},
        {"unknown manager", "1\nLayers\n301\n687\n1\n0\n", "unknown feature manager <Layers>"},
        {"no count", "", "the count is missing"},
    };
    for (const Row& row : rows) {
        // A new set for each row, so that managers left by one failed read cannot affect the next.
        FeatureSet fresh;
        testing::internal::CaptureStdout();
        EXPECT_EQ(fresh.readRtBytes(row.text.data(), row.text.size()), 0) << row.label;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(row.message), std::string::npos) << row.label << ": " << out;
    }
}

TEST_F(FeatureDatabase, SetFindsDrawsBindsAndCopies)
{
    ScnRep* one = addScenario(db, "One");
    ScnRep* two = addScenario(db, "Two");
    FeatureSet& set = setOf(one);
    TestMgr* first = addMgr(one, FT_LocPoint, "Points");
    // This manager is switched off below with shown = 0. The finds and both counts still include
    // it; just the draw pass leaves it out.
    TestMgr* hidden = addMgr(one, FT_Path, "Paths");
    TestMgr* second = addMgr(one, FT_LocPoint, "More_Points");
    first->make("A");
    hidden->make("B");
    second->make("C");
    hidden->shown = 0;
    // Two managers share this kind, and the find by kind answers the one added first. More_Points
    // is therefore looked up by its name.
    EXPECT_EQ(set.findManager(FT_LocPoint), first);
    EXPECT_EQ(set.findManagerByName("More_Points"), second);
    EXPECT_EQ(set.findManager(FT_SZone), nullptr);
    EXPECT_EQ(set.featureCount(), 3);
    EXPECT_EQ(set.countNonEmpty(), 3);
    // An id is unique within its manager only: A, B and C all have id 1. The kind is needed as
    // well to tell them apart.
    EXPECT_EQ(set.findByKindId(FT_Path, 1), hidden->features.items[0]);
    // The call log is shared by the test features, so entries from earlier steps are dropped
    // before the draw pass is judged.
    calls().clear();
    set.draw(nullptr);
    // The pass runs from the last manager to the first, so More_Points comes before Points and
    // what was added first is drawn last. Paths lies between them and is skipped.
    EXPECT_EQ(calls(), (Lines{"draw More_Points/C", "draw Points/A"}));
    EXPECT_EQ(FeatureSet().featureCount(), 0);

    // The scenario's runtime finds through the section it is bound to.
    ScnFeatures runtime;
    // Before bind the object has no section to search and answers null. After it, names are
    // compared with their case, so "paths" does not find Paths.
    EXPECT_EQ(runtime.findManager("Paths"), nullptr);
    runtime.bind(one->features.get());
    EXPECT_EQ(runtime.findManager("Paths"), hidden);
    EXPECT_EQ(runtime.findManager("paths"), nullptr);
    EXPECT_EQ(runtime.getFeature(FT_LocPoint, 1), first->features.items[0]);
    EXPECT_EQ(runtime.getFeature(FT_LocPoint, 2), nullptr);

    RecordingRing ring;
    db.bindFeatures(&ring);
    // One call on the database reaches every scenario, also the second one, which has no managers
    // at all. The managers inside a set get the same ring and scenario, as the checks on first
    // show.
    for (ScnRep* s : {one, two}) {
        EXPECT_EQ(setOf(s).database, &db);
        EXPECT_EQ(setOf(s).scenario, s);
        EXPECT_EQ(setOf(s).events, &ring);
    }
    EXPECT_EQ(first->events, &ring);
    EXPECT_EQ(first->scenario, one);
    EXPECT_EQ(db.featuresCheck(), 1);

    // A copied scenario keeps its features in managers of its own.
    ScnRep copy(*one);
    FeatureSet& copied = setOf(&copy);
    EXPECT_EQ(layout(copied), (Lines{"Points A#1", "Paths B#1", "More_Points C#1"}));
    EXPECT_NE(copied.managers->items[0], first);
    EXPECT_NE(copied.managers->items[0]->features.items[0], first->features.items[0]);
    EXPECT_EQ(copied.managers->items[0]->scenario, &copy);
    EXPECT_EQ(copied.managers->items[1]->shown, 0);
    EXPECT_EQ(layout(set), (Lines{"Points A#1", "Paths B#1", "More_Points C#1"}));

    // forget of an object that is no feature asks the managers but keeps the references.
    set.references.add(first->features.items[0]);
    const int changes = set.references.changes;
    Root other(3, "Other");
    set.forget(&other);
    EXPECT_EQ(set.references.changes, changes);
    set.forget(first->features.items[0]);
    EXPECT_EQ(set.references.count, 0);
}

// The managers are added as zones, trajectories, search patterns and points, but the file has to
// list points, then trajectories, then zones. The order comes from the writer, not from the set.
TEST_F(FeatureDatabase, InitialKmlWritesPointsTrajectoriesAndZones)
{
    ScnRep* one = addScenario(db, "One");
    addMgr(one, FT_SZone, "Special_Zones")->make("Zone");
    addMgr(one, FT_Trajectory, "Trajectories")->make("Track");
    addMgr(one, FT_SPattern, "Search_Patterns")->make("Sweep");
    TestMgr* points = addMgr(one, FT_LocPoint, "Points");
    points->make("Mast");
    points->features.items[0]->setNameRaw("Tom & \"Jerry\" <1>", 0);  // as a file may give it

    ASSERT_EQ(writeStartKml(dir.str(), one), 1);
    const std::string path = dir / "initial.kml";
    const std::string kml = orvtest::readFile(path);
    // The expected text has the ampersand, the quotes and the angle brackets escaped. Unescaped,
    // they would break the XML that is checked further down.
    const size_t mast = kml.find("<name>Tom &amp; &quot;Jerry&quot; &lt;1&gt;</name>");
    const size_t track = kml.find("<name>Track</name>");
    const size_t zone = kml.find("<name>Zone</name>");
    ASSERT_NE(mast, std::string::npos) << kml;
    EXPECT_LT(mast, track);
    EXPECT_LT(track, zone);
    // npos is the largest size_t, so a zone that is not in the file would pass the comparison
    // above. This line catches that case.
    EXPECT_NE(zone, std::string::npos);
    EXPECT_EQ(kml.find("Sweep"), std::string::npos);
    EXPECT_NE(kml.find("mode 100"), std::string::npos);
    // Runs the xmllint program, which has to be installed. Without it the shell returns a code
    // other than 0 and the check fails.
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
    // The pattern writer takes an open stream and leaves closing to the caller. The file is read
    // back after fclose, since buffered text may not be on disk before that.
    FILE* f = std::fopen((dir / "sweep.kml").c_str(), "w");
    EXPECT_EQ(writeSearchPatternsKml(f, one), 1);
    std::fclose(f);
    EXPECT_NE(orvtest::readFile(dir / "sweep.kml").find("Sweep"), std::string::npos);
}

class FeatureMessages : public RtFixture {};

// Checks a posted message byte by byte at fixed offsets, because the reader of the ring sees the
// record and not the C++ struct. Changing a field's size or place breaks these numbers and every
// reader that relies on them.
TEST_F(FeatureMessages, RunningManagersPostOnSim)
{
    RtEvents sim(&gate);
    ASSERT_EQ(sim.create(upd, "sim", 10), 1);
    TestMgr mgr(FT_Path, "Paths", nullptr, &sim);
    TestFeature* f = mgr.make("Route");
    FeatureMessage m;
    m.id = 4;
    m.featureKind = FT_Path;
    m.subKind = -1;
    m.managerKind = mgr.kind;
    m.code = 12;
    // Both strings are longer than their fields. The record shows them cut to 79 and 127
    // characters, which leaves room for the closing NUL in fields of 80 and 128 bytes.
    m.setName(std::string(100, 'n').c_str());
    m.setText(std::string(200, 't').c_str());
    m.x = 1.5f;
    m.y = -2.0f;
    m.z = 300.0f;
    EXPECT_EQ(f->post("_UpdateFea", m), 0);  // stopped: nothing
    EXPECT_EQ(sim.pop(), nullptr);

    mgr.start();
    ASSERT_EQ(f->post("_UpdateFea", m), 1);
    const unsigned char* rec = sim.pop();
    ASSERT_NE(rec, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(rec), "_UpdateFea");
    EXPECT_EQ(rec[RtEvents::kTarget], 0);
    // The record is plain bytes, so numbers are copied out with memcpy. Casting the address to an
    // int pointer would rely on an alignment that is not promised.
    auto i32 = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, rec + at, 4);
        return v;
    };
    auto f32 = [&](size_t at) {
        float v;
        std::memcpy(&v, rec + at, 4);
        return v;
    };
    EXPECT_EQ(i32(RtEvents::kKind), 1003);
    EXPECT_EQ(i32(RtEvents::kValue), 0);
    const size_t p = RtEvents::kPayload;
    EXPECT_EQ(p, 120u);
    // Five 4-byte integers fill offsets 0 to 19. The name starts at 20 and the text at 20 + 80 =
    // 100, and the three floats follow at 100 + 128 = 228.
    EXPECT_EQ(i32(p + 0), 4);
    EXPECT_EQ(i32(p + 4), FT_Path);
    EXPECT_EQ(i32(p + 8), -1);
    EXPECT_EQ(i32(p + 12), FT_Path);
    EXPECT_EQ(i32(p + 16), 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec + p + 20)), std::string(79, 'n'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec + p + 100)), std::string(127, 't'));
    EXPECT_EQ(f32(p + 228), 1.5f);
    EXPECT_EQ(f32(p + 232), -2.0f);
    EXPECT_EQ(f32(p + 236), 300.0f);
    // The 24 bytes behind the floats must be zero, so a record carries no leftovers from earlier
    // use of its memory.
    for (size_t at = 240; at < 264; ++at)
        EXPECT_EQ(rec[p + at], 0) << at;

    // A GUI payload is read within its fields, NUL or not.
    std::uint8_t payload[FeatureMessage::kSize];
    // No byte here is a NUL, so a decoder that looked for the end of the string would run from the
    // name into the text and past it. The right answer stops at 79 and 127 characters.
    std::memset(payload, 'x', sizeof payload);
    const FeatureMessage in = FeatureMessage::decode(payload);
    EXPECT_EQ(std::string(in.name), std::string(79, 'x'));
    EXPECT_EQ(std::string(in.text), std::string(127, 'x'));
}
