/*
 * Exercises search patterns end to end: reading and writing their records, importing and exporting
 * them, the messages they exchange, their parts, the edits by name and what they draw. The file
 * tests install a maker through PatternHooks and get managers by name from newManager, while the
 * message, part, edit and drawing tests build a Running, which holds a manager with its scenario
 * and ring. Most checks compare text: bytes written twice, messages turned into strings by
 * MessageRing, or draw calls logged by a RecordingView. The hooks and the runtime file mode are
 * shared by the whole process, so a test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "features/tests/FeatureTestSupport.h"
#include "SearchTestSupport.h"
#include "dbmodel/RuntimeFileMode.h"
#include "features/AreaGate.h"
#include "features/FeatureHooks.h"
#include "features/FeatureSet.h"
#include "features/SearchArea.h"
#include "features/SearchPatternEdits.h"
#include "features/SearchPtn.h"
#include "features/SearchPtnMgr.h"
#include "os/tests/TestFiles.h"

namespace {

using ftest::RecordingRing;
using ftest::written;
using orvtest::readFile;
using orvtest::TempDir;
using orvtest::writeFile;
using searchtest::MapScenario;
using searchtest::RecordingView;

std::string fixture(const std::string& name) { return readFile(std::string(ORV_FIXTURES_DIR) + "/" + name); }

// The program's manager maker installed as its generated hook would install it.
class PatternHooks {
public:
    // setFeatureHooks hands back the table it replaces, and the destructor reinstalls that one.
    // Copying is deleted because a second destructor would restore the old table while the first
    // object still relies on the new one.
    PatternHooks() : before_(setFeatureHooks({makeSearchPatternMgr, nullptr, nullptr})) {}
    ~PatternHooks() { setFeatureHooks(before_); }
    PatternHooks(const PatternHooks&) = delete;
    PatternHooks& operator=(const PatternHooks&) = delete;

private:
    FeatureHooks before_;
};

// Looks the maker up by the manager's name, so a PatternHooks object has to be alive in the
// calling test. The caller owns the result. The cast is unchecked and holds because this name is
// made by makeSearchPatternMgr.
std::unique_ptr<SearchPtnMgr> newManager()
{
    return std::unique_ptr<SearchPtnMgr>(static_cast<SearchPtnMgr*>(makeFeatureMgr("Search_Patterns")));
}

// Neither the count nor the type is checked: assert that the list holds something before calling,
// and use it just on lists whose first feature is a pattern.
SearchPtn* first(FeatureMgr& mgr) { return static_cast<SearchPtn*>(mgr.features.items[0]); }

TEST(SearchPatternRecord, ReadsEveryLevel)
{
    PatternHooks hooks;
    // Files before 262 hold no fixed-lanes flag: joining the manager counts the lanes of
    // the width (300 / 30 + 1).
    struct Case {
        // The rows differ where the levels do: the 260 file gives a spare of 30 and the later ones
        // 9, the 264 file alone has a z of 77, and from 280 on the fill colour is 4660 instead of
        // 65280.
        const char* file;
        int lanes, spare;
        float spacing;
        int fillMode, fillColor;
        double z;
    } cases[] = {
        {"search_level260.fea", 11, 30, 30, 0, 65280, 50}, {"search_level261.fea", 11, 9, 30, 0, 65280, 50},
        {"search_level262.fea", 4, 9, 40, 2, 65280, 50},   {"search_level263.fea", 4, 9, 40, 2, 65280, 50},
        {"search_level264.fea", 4, 9, 40, 2, 65280, 77},   {"search_level266.fea", 4, 9, 40, 2, 65280, 50},
        {"search_level279.fea", 4, 9, 40, 2, 65280, 50},   {"search_level280.fea", 4, 9, 40, 2, 4660, 50},
        {"search_oldlayout.fea", 4, 9, 40, 2, 4660, 50},
    };
    for (const Case& c : cases) {
        // A new manager for each file keeps the count of 1 meaningful, as nothing is left over
        // from the row before.
        auto mgr = newManager();
        ASSERT_TRUE(mgr) << "the maker knows the pattern manager";
        const std::string text = fixture(c.file);
        ASSERT_EQ(mgr->readFeaBytes(text.data(), text.size(), c.file), 1) << c.file;
        ASSERT_EQ(mgr->features.count, 1) << c.file;
        SearchPtn* p = first(*mgr);
        ASSERT_NE(p->area, nullptr) << c.file;
        const SearchArea& a = *p->area;
        EXPECT_STREQ(p->name, "Sweep") << c.file;
        EXPECT_EQ(p->patternMode, 3) << c.file;
        EXPECT_EQ(a.kind, LanesSquare) << c.file;
        EXPECT_EQ(a.loopMode, 2) << c.file;
        EXPECT_FLOAT_EQ(a.width, 300) << c.file;
        EXPECT_FLOAT_EQ(a.length, 200) << c.file;
        EXPECT_EQ(a.laneCount, c.lanes) << c.file;
        EXPECT_EQ(a.spare, c.spare) << c.file;
        EXPECT_FLOAT_EQ(a.spacing, c.spacing) << c.file;
        EXPECT_EQ(a.fillMode, c.fillMode) << c.file;
        EXPECT_EQ(a.fillColor, c.fillColor) << c.file;
        EXPECT_DOUBLE_EQ(a.center.z, c.z) << c.file;
        EXPECT_EQ(a.color, 65280) << c.file;
        EXPECT_EQ(a.exitGate->side, 1) << c.file;
        EXPECT_FLOAT_EQ(a.exitGate->size, 12) << c.file;
    }
}

TEST(SearchPatternRecord, RuntimeFormHasWaypointsAndNoMode)
{
    PatternHooks hooks;
    FeatureSet set;
    const std::string text = fixture("search_section.rt");
    ASSERT_EQ(set.readRtBytes(text.data(), text.size()), 1);
    FeatureMgr* mgr = set.findManagerByName("Search_Patterns");
    ASSERT_NE(mgr, nullptr);
    ASSERT_EQ(mgr->features.count, 1);
    SearchPtn* p = first(*mgr);
    EXPECT_EQ(p->patternMode, 2) << "the runtime form keeps the default";
    EXPECT_EQ(p->area->waypoints.count, 6) << "joining the manager computes the route of four lanes";

    // The record itself: the area, its route points, the common part.
    const std::string record = text.substr(std::string("1\nSearch_Patterns\n301\n687\n1\n1\n").size());
    // The text cut off above is the section's header, 30 characters in six lines, so the stream
    // starts at the first byte of the pattern's own record.
    ftest::TextStream in(record);
    // With no manager to join, no route is computed, and the two route points stored in the file
    // stay as they were read. The same record read through the set above ends with six.
    SearchPtn alone("", nullptr);
    ASSERT_EQ(alone.loadWithWaypoints(in.file, kFeatureFileKind, kFeatureFileVersion), 1);
    ASSERT_EQ(alone.area->waypoints.count, 2);
    EXPECT_DOUBLE_EQ(alone.area->waypoints.items[1]->y, -7.5);
    EXPECT_STREQ(alone.name, "Sweep");

    // Written again, the section reads into the same bytes.
    setRuntimeFileMode(1);
    // The runtime mode is global and has to be 1 while the section is written, then 0 again for
    // whatever runs next. The comparison is between two writings, not with the fixture, because
    // the fixture stores two route points and the joined pattern holds six.
    const std::string again = written([&](FILE* f) { set.writeRt(f); });
    setRuntimeFileMode(0);
    FeatureSet back;
    ASSERT_EQ(back.readRtBytes(again.data(), again.size()), 1);
    setRuntimeFileMode(1);
    EXPECT_EQ(written([&](FILE* f) { back.writeRt(f); }), again);
    setRuntimeFileMode(0);
}

TEST(SearchPatternRecord, DamagedRecordsFail)
{
    PatternHooks hooks;
    const std::string text = fixture("search_level280.fea");
    // Cuts at a quarter, half and three quarters of the file end the text at different depths of
    // the record. Each must make the read return 0 rather than accept a partly filled pattern.
    for (std::size_t cut : {text.size() / 4, text.size() / 2, text.size() * 3 / 4}) {
        auto mgr = newManager();
        EXPECT_EQ(mgr->readFeaBytes(text.data(), cut, "cut"), 0) << cut;
    }
    // The header line is a valid one for an .spn file, so the failure comes from the record after
    // it, which stops after two numbers. The half-read pattern must not stay in the list.
    const std::string spn = "14\t301\t687\n1.0\t2.0\n";
    auto mgr = newManager();
    EXPECT_EQ(mgr->importBytes(spn.data(), spn.size(), ".spn", nullptr), 0);
    EXPECT_EQ(mgr->features.count, 0);
}

// Reads the level-280 fixture into a manager.
std::unique_ptr<SearchPtnMgr> sweepManager()
{
    auto mgr = newManager();
    const std::string text = fixture("search_level280.fea");
    mgr->readFeaBytes(text.data(), text.size(), "sweep");
    mgr->afterLoadAll();
    return mgr;
}

TEST(SearchPatternFiles, WrittenFormsReadBackAndRewriteTheSameBytes)
{
    PatternHooks hooks;
    TempDir dir;
    auto mgr = sweepManager();
    ASSERT_EQ(mgr->features.count, 1);
    // This is the reference for the test: the pattern read back from the feature file and from
    // both exchange files must write exactly these bytes.
    const std::string record = written([&](FILE* f) { first(*mgr)->write(f); });

    // Feature file.
    ASSERT_EQ(mgr->writeFea("run", dir.str().c_str(), "sub"), 0) << "the sub-folder does not exist";
    std::filesystem::create_directories(dir.str() + "/sub");
    // The file name is put together from the manager's name, an underscore and the name given,
    // which yields Search_Patterns_run.fea. The folder has to exist beforehand, as the failed call
    // above shows.
    ASSERT_EQ(mgr->writeFea("run", dir.str().c_str(), "sub"), 1);
    const std::string fea = readFile(dir.str() + "/sub/Search_Patterns_run.fea");
    auto fromFea = newManager();
    ASSERT_EQ(fromFea->readFea("run", dir.str().c_str(), "sub"), 1);
    EXPECT_EQ(written([&](FILE* f) { first(*fromFea)->write(f); }), record);

    // Exchange files: one pattern, then every pattern.
    ASSERT_EQ(first(*mgr)->exportShared("one", dir.str().c_str()), 1);
    const std::string spn = readFile(dir.str() + "/one.spn");
    EXPECT_EQ(spn.rfind("14\t301\t687\n", 0), 0u);
    EXPECT_EQ(mgr->exportFile("all", dir.str().c_str()), 1);
    EXPECT_EQ(mgr->exportFile("all.txt", dir.str().c_str()), 0) << "another extension";
    const std::string spx = readFile(dir.str() + "/all.spx");
    EXPECT_EQ(spx.rfind("301\n687\n1\n", 0), 0u);
    for (const char* name : {"one.spn", "all.spx"}) {
        auto imported = newManager();
        ASSERT_EQ(imported->import(name, dir.str().c_str()), 1) << name;
        ASSERT_EQ(imported->features.count, 1) << name;
        EXPECT_EQ(written([&](FILE* f) { first(*imported)->write(f); }), record) << name;
    }

    // Runtime file section.
    ASSERT_EQ(mgr->appendRt(dir.str().c_str(), "db"), 1);
    const std::string rt = readFile(dir.str() + "/db.rt");
    FeatureSet set;
    // appendRt writes the manager's section alone, but the set reader expects a leading line
    // before the first section, the same "1" the runtime fixture begins with.
    const std::string section = "1\n" + rt;
    ASSERT_EQ(set.readRtBytes(section.data(), section.size()), 1);
    FeatureMgr* back = set.findManagerByName("Search_Patterns");
    ASSERT_EQ(back->features.count, 1);
    EXPECT_EQ(first(*back)->area->waypoints.count, first(*mgr)->area->waypoints.count);
    // appendRt gave its bytes with the global mode at 0, whereas a direct call of writeRtSection
    // needs the mode set by hand to give the same ones.
    setRuntimeFileMode(1);
    EXPECT_EQ(written([&](FILE* f) { back->writeRtSection(f); }), rt);
    setRuntimeFileMode(0);
}

TEST(SearchPatternFiles, ImportsReplaceHeldNames)
{
    PatternHooks hooks;
    TempDir dir;
    auto mgr = sweepManager();
    ASSERT_EQ(first(*mgr)->exportShared("one.spn", dir.str().c_str()), 1);
    // Spoils the held pattern after the export. Finding 300 again afterwards proves that the
    // values came from the file and that the old object was not simply kept.
    first(*mgr)->area->width = 5;
    const WCoord at(1000, 2000, 0, 0);
    ASSERT_EQ(mgr->importAt("one.spn", dir.str().c_str(), &at), 1);
    ASSERT_EQ(mgr->features.count, 1) << "the held pattern was replaced";
    EXPECT_FLOAT_EQ(first(*mgr)->area->width, 300);
    EXPECT_DOUBLE_EQ(first(*mgr)->area->center.x, 1000) << "centred on the point given";

    // The first number of the header tells the kind of file: patterns carry 14, so 3 is turned
    // away although the other two numbers match.
    writeFile(dir.str() + "/other.spn", "3\t301\t687\n");
    EXPECT_EQ(mgr->import("other.spn", dir.str().c_str()), 0) << "a file of another kind";
    EXPECT_EQ(mgr->import("missing.spn", dir.str().c_str()), 0);
    EXPECT_EQ(mgr->import("one.txt", dir.str().c_str()), 0);
    EXPECT_STREQ(mgr->importFilter(), "*.spn;*.spx");
    EXPECT_STREQ(mgr->exportFilter(), "*.spx");
    EXPECT_STREQ(first(*mgr)->sharedFilter(), "*.spn");
}

TEST(SearchPatternFiles, ConvertActsOnlyOnWhatTheImportAdded)
{
    PatternHooks hooks;
    TempDir dir;
    auto mgr = sweepManager();
    ASSERT_EQ(first(*mgr)->exportShared("one.spn", dir.str().c_str()), 1);
    const std::string path = dir.str() + "/one.spn";
    auto converter = newManager();
    // A pattern already in the list shows that the conversion takes out just what it brought in.
    // The file is rewritten in place, which is why the same path is imported again below.
    converter->add(new SearchPtn("Kept", converter.get()));
    EXPECT_EQ(converter->convertFile(path.c_str()), 1);
    ASSERT_EQ(converter->features.count, 1) << "the converted pattern left the list";
    EXPECT_STREQ(converter->features.items[0]->name, "Kept");
    auto back = newManager();
    ASSERT_EQ(back->import("one.spn", dir.str().c_str()), 1);
    EXPECT_DOUBLE_EQ(first(*back)->area->center.x, 0) << "centred on the origin";

    const std::string other = dir.str() + "/other.spn";
    writeFile(other, "3\t301\t687\n");
    EXPECT_EQ(converter->convertFile(other.c_str()), 0);
    EXPECT_EQ(readFile(other), "3\t301\t687\n") << "nothing written";
    EXPECT_EQ(converter->features.count, 1);
}

TEST(SearchPatternFiles, FeatureFileFallsBackToTheOldNameOnlyForSearchPatterns)
{
    PatternHooks hooks;
    TempDir dir;
    std::filesystem::create_directories(dir.str() + "/sub");
    // Holds a good record under the older name, with no Search_Patterns_run.fea beside it, so the
    // first read can succeed just through the fallback. The manager named More_Patterns finds the
    // same folder and must still fail.
    writeFile(dir.str() + "/sub/Motion_Patterns_run.fea", fixture("search_level280.fea"));
    auto mgr = newManager();
    EXPECT_EQ(mgr->readFea("run", dir.str().c_str(), "sub"), 1);
    EXPECT_EQ(mgr->features.count, 1);
    SearchPtnMgr other("More_Patterns", nullptr, nullptr);
    EXPECT_EQ(other.readFea("run", dir.str().c_str(), "sub"), 0);
}

// A manager marked as running, with a scenario and a ring to post to. It is constructed directly,
// so no hooks are needed. Clearing the flag in the destructor matters because a test's own
// MessageRing is declared after this object and is destroyed first, leaving the manager's events
// pointer without a target.
struct Running {
    Running()
    {
        mgr.scenario = &map.scenario;
        mgr.events = &ring;
        mgr.running = 1;
    }
    // The rings of the tests go before the manager does.
    ~Running() { mgr.running = 0; }
    // The manager points at the map and ring inside this same object, so a copy would go on using
    // the members of the original.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    // The map and the ring stand before the manager because members are destroyed in reverse
    // order, so both outlive the manager that points to them.
    MapScenario map;
    RecordingRing ring;
    SearchPtnMgr mgr{"Search_Patterns", nullptr, nullptr};
};

// The texts of the feature messages the ring received.
class MessageRing : public EventRing {
public:
    // Decodes the payload at once and keeps plain text, so nothing refers to the caller's buffer
    // after the call. An entry reads: event name, kind/value, code, sub-kind, id, feature name,
    // then the message text in brackets.
    int push(const char* name, const char*, const void* payload, std::size_t, int kind, int value) override
    {
        const FeatureMessage m = FeatureMessage::decode(payload);
        seen.push_back(std::string(name) + " " + std::to_string(kind) + "/" + std::to_string(value) + " code " +
                       std::to_string(m.code) + " sub " + std::to_string(m.subKind) + " id " + std::to_string(m.id) +
                       " " + m.name + " [" + m.text + "]");
        return 1;
    }
    std::vector<std::string> seen;
};

TEST(SearchPatternMessages, UpdatesMakeTemporaryPatternsAndCarryPendingOnce)
{
    Running r;
    MessageRing ring;
    r.mgr.events = &ring;
    FeatureMessage m;
    m.managerKind = FT_SPattern;
    m.featureKind = FT_SPattern;
    m.subKind = LanesSquare;
    m.code = FeatureMessage::Changed;
    m.x = 10;
    m.setName("Gui");
    m.setText("0.0\t100.0\t80.0\t1\t0\t0\t0\t0");
    // No pattern is called Gui yet, so the update itself creates one and marks it temporary, which
    // is what lets stop drop it later.
    r.mgr.onGuiRecord("_UpdateFea", m);
    ASSERT_EQ(r.mgr.features.count, 1);
    SearchPtn* p = first(r.mgr);
    EXPECT_EQ(p->temporary, 1);
    EXPECT_EQ(p->area->laneCount, 6);
    p->sendUpdate(FeatureMessage::Changed);
    p->sendUpdate(FeatureMessage::Changed);
    ASSERT_EQ(ring.seen.size(), 2u);
    // The fourth field is the pending mark: 1 came in with the update, the first message sent
    // passes it on, and the second carries 0. The first three numbers come back with six decimals,
    // the others as integers.
    EXPECT_EQ(ring.seen[0],
              "_UpdateFea 1003/0 code 6 sub 1 id 101 Gui [0.000000\t100.000000\t80.000000\t1\t0\t0\t0\t0]");
    EXPECT_EQ(ring.seen[1],
              "_UpdateFea 1003/0 code 6 sub 1 id 101 Gui [0.000000\t100.000000\t80.000000\t0\t0\t0\t0\t0]");
    r.mgr.stop();
    EXPECT_EQ(r.mgr.features.count, 0) << "gone after stop";

    r.mgr.running = 1;
    r.mgr.add(new SearchPtn("Gone", &r.mgr));
    m.setName("Gone");
    // The message still has the code Changed from above. The event name is what makes this a
    // deletion.
    r.mgr.onGuiRecord("_DeleteFea", m);
    EXPECT_EQ(r.mgr.findByName("Gone"), nullptr);
}

TEST(SearchPatternMessages, DisplayText)
{
    Running r;
    MessageRing ring;
    r.mgr.events = &ring;
    // Returns null on success and otherwise the text to show the user. The new pattern has no area
    // yet, which the Display message below depends on.
    const char* error = r.mgr.beginCreate("Shown", 1);
    ASSERT_EQ(error, nullptr);
    EXPECT_STREQ(r.mgr.beginCreate("", 1), "Name the Motion-Pattern!");
    EXPECT_STREQ(r.mgr.beginCreate("Shown", 1), "Already exist with this name!");
    SearchPtn* p = first(r.mgr);
    ASSERT_EQ(p->area, nullptr);
    FeatureMessage m;
    m.managerKind = FT_SPattern;
    m.code = FeatureMessage::Display;
    m.setName("Shown");
    m.setText("0\t4\t3\t255\t1\t65280\t25");
    r.mgr.onGuiRecord("_UpdateFea", m);
    ASSERT_NE(p->area, nullptr) << "the area is made before its fill is set";
    EXPECT_EQ(p->visible, 0);
    EXPECT_EQ(p->area->fillColor, 65280);
    EXPECT_EQ(p->color, 255);
    RecordingView globe;
    globe.mode = 2;
    // With this mode 2 view attached the first field goes out as 1 although visible is 0, so the
    // flag sent depends on the kind of view. The message carries the pattern's own id, not the
    // area's.
    p->view = &globe;
    ring.seen.clear();
    p->sendUpdate(FeatureMessage::Display);
    ASSERT_EQ(ring.seen.size(), 1u);
    EXPECT_EQ(ring.seen[0],
              "_UpdateFea 1003/0 code 12 sub -1 id " + std::to_string(p->id) + " Shown [1\t4\t3\t255\t1\t65280\t25]");
}

TEST(SearchPatternMessages, ClearPostsDeleteWhileRunning)
{
    Running r;
    MessageRing ring;
    r.mgr.events = &ring;
    auto* p = new SearchPtn("Old", &r.mgr);
    r.mgr.add(p);
    p->createArea(0, 0, 0);
    // Removing the area posts a delete under the name of its pattern. The count of one also shows
    // that add and createArea posted nothing.
    r.mgr.remove(p->area);
    ASSERT_EQ(ring.seen.size(), 1u);
    EXPECT_EQ(ring.seen[0], "_DeleteFea 1003/0 code 3 sub 0 id 0 Old []");
}

TEST(SearchPatternParts, IdsSelectionAndClones)
{
    Running r;
    auto* p = new SearchPtn("A", &r.mgr);
    r.mgr.add(p);
    p->createArea(5, 5, 0);
    // The ids of the parts are derived from the pattern's: a pattern with id 1 has area 101, entry
    // gate 102 and exit gate 103. Lookups by kind and id rely on these offsets.
    EXPECT_EQ(p->area->id, p->id + 100);
    EXPECT_EQ(p->area->entryGate->id, p->id + 101);
    EXPECT_EQ(p->area->exitGate->id, p->id + 102);
    EXPECT_EQ(r.mgr.findByKindId(FT_AreaGate, p->id + 102), p->area->exitGate);
    EXPECT_EQ(p->area->isSelected(), 1);
    EXPECT_EQ(p->area->exitGate->isSelected(), 0);
    EXPECT_EQ(p->area->exitGate->canClone(0, 0), 0);
    EXPECT_TRUE(p->isEntryGate(p->gate(0)));
    EXPECT_TRUE(p->isExitGate(p->otherGate(0)));
    p->project();
    // The arguments are offsets, not a position: the centre at 5 moved by 10 gives 15. The caller
    // owns the clone, and its gates must point to the new area rather than to the original one.
    std::unique_ptr<VFeature> copy(p->area->cloneAt(10, 0));
    auto* twin = dynamic_cast<SearchPtn*>(copy.get());
    ASSERT_NE(twin, nullptr) << "an area clones its whole pattern";
    ASSERT_NE(twin->area, p->area);
    EXPECT_DOUBLE_EQ(twin->area->center.x, 15);
    EXPECT_EQ(twin->area->entryGate->owner, twin->area);
    EXPECT_EQ(twin->area->waypoints.count, p->area->waypoints.count);
}

TEST(SearchPatternParts, KmlIsTheAreaRectangle)
{
    Running r;
    auto* p = new SearchPtn("KL", &r.mgr);
    r.mgr.add(p);
    p->setNameRaw("K&L", 0);  // as a file may hold it
    p->createArea(1000, 2000, 30);
    p->area->heading = 0.4f;
    // Colours keep red in the lowest byte. KML writes alpha, blue, green, red, so the hex digits
    // follow the ff unchanged.
    p->area->color = 0x123456;
    const std::string kml = p->toKml(100);
    EXPECT_NE(kml.find("<Placemark id=\"rc_" + std::to_string(p->area->id) + "\">"), std::string::npos);
    EXPECT_NE(kml.find("<name>K&amp;L</name>"), std::string::npos);
    EXPECT_NE(kml.find("<color>ff123456</color>"), std::string::npos);
    // The five ring lines: the corners (already held against shapely) in degrees, closed.
    Coord2D corners[4];
    p->area->corners(corners);
    std::size_t at = kml.find("<coordinates> \n");
    ASSERT_NE(at, std::string::npos);
    // Skips the searched text itself, 13 characters of tag plus a blank and a line break, to reach
    // the first coordinate line.
    at += 15;
    // The fifth pass wraps to corner 0, since a KML ring repeats its first point. After flatToGeo
    // x holds the latitude and y the longitude, while the file lists longitude first.
    for (int i = 0; i < 5; ++i) {
        WCoord corner(corners[i % 4].x, corners[i % 4].y, 30, 0);
        corner.flatToGeo();
        double lon = 0, lat = 0, alt = 0;
        ASSERT_EQ(std::sscanf(kml.c_str() + at, " %lf,%lf,%lf", &lon, &lat, &alt), 3) << i;
        EXPECT_NEAR(lon, corner.y, 2e-6) << i;
        EXPECT_NEAR(lat, corner.x, 2e-6) << i;
        EXPECT_DOUBLE_EQ(alt, 30) << i;
        at = kml.find('\n', at) + 1;
    }
    EXPECT_EQ(p->area->entryGate->toKml(100), std::string());
    EXPECT_EQ(p->toKml(7), std::string());
}

TEST(SearchPatternEdits, ByName)
{
    Running r;
    MessageRing ring;
    r.mgr.events = &ring;
    EXPECT_EQ(setSearchPatternKind(&r.mgr, "Nobody", 2), 0);
    EXPECT_EQ(setSearchPatternSize(&r.mgr, "Nobody", 1, 1, 1), 0);
    EXPECT_EQ(removeSearchPattern(&r.mgr, "Nobody"), 0);
    ASSERT_EQ(setSearchPattern(&r.mgr, "Made", Racetrack, WCoord(10, 20, 0, 0), 200, 100, 0.5f), 1);
    SearchPtn* p = first(r.mgr);
    EXPECT_EQ(p->area->pointCount, 6);
    // Exactly -1 means "leave as it is", so width and heading keep 200 and 0.5. The value -1.0001
    // is near it but not equal, and is stored as the length.
    EXPECT_EQ(setSearchPatternSize(&r.mgr, "Made", -1, -1.0001f, -1), 1);
    EXPECT_FLOAT_EQ(p->area->width, 200);
    EXPECT_FLOAT_EQ(p->area->length, -1.0001f);
    EXPECT_FLOAT_EQ(p->area->heading, 0.5f);
    EXPECT_EQ(setSearchPatternKind(&r.mgr, "Made", LanesSquare), 1);
    EXPECT_EQ(p->area->kind, LanesSquare);
    EXPECT_EQ(setSearchPatternCenter(&r.mgr, "Made", WCoord(-5, 0, 0, 0)), 1);
    EXPECT_DOUBLE_EQ(p->area->center.x, -5);
    EXPECT_EQ(setSearchPatternStyle(&r.mgr, "Made", 3, 7, 0xFF), 1);
    EXPECT_EQ(setSearchPatternFill(&r.mgr, "Made", 1, 0xFF00, 20), 1);
    EXPECT_EQ(setSearchPatternVisible(&r.mgr, "Made", 0), 1);
    EXPECT_EQ(p->patternMode, 7);
    EXPECT_EQ(p->area->transparency, 20);
    EXPECT_EQ(p->visible, 0);
    // The 26 characters end with the blank after 12, so a longer code beginning with 12 would not
    // match. Code 12 is that of a Display message.
    EXPECT_EQ(ring.seen.back().substr(0, 26), "_UpdateFea 1003/0 code 12 ");
    EXPECT_EQ(removeSearchPattern(&r.mgr, "Made"), 1);
    EXPECT_EQ(r.mgr.features.count, 0);
}

// What a pattern draws into a 2D view, per kind.
std::vector<std::string> drawn(int kind, int loop, int loopMode, int mode = 0, int hideArea = 1, int fillMode = 0)
{
    Running r;
    auto* p = new SearchPtn("D", &r.mgr);
    r.mgr.add(p);
    p->createArea(0, 0, 0);
    p->color = 0x0000FF;
    SearchArea& a = *p->area;
    a.width = 100;
    a.length = 80;
    a.spacing = 20;
    a.kind = kind;
    a.loop = loop;
    a.loopMode = loopMode;
    a.hideArea = hideArea;
    a.fillMode = fillMode;
    a.fillColor = 0x00FF00;
    // The fields were set directly, so the area has to be told to rebuild its route before
    // drawing. Otherwise the draw could show the geometry from createArea.
    a.rebuild = 1;
    a.update(false);
    RecordingView view;
    view.mode = mode;
    p->draw(&view);
    return view.calls;
}

// Compares the word together with the blank after it, so counting "rect" leaves out "rect3" and
// counting "fill" leaves out "fill3".
std::size_t countOf(const std::vector<std::string>& calls, const std::string& word)
{
    std::size_t n = 0;
    for (const std::string& c : calls)
        n += c.compare(0, word.size() + 1, word + " ") == 0;
    return n;
}

TEST(SearchPatternDrawing, RoutesPerKind)
{
    // The counts follow from a width of 100 and a spacing of 20, which give 100 / 20 + 1 = 6
    // lanes. Square lanes need 5 joining lines, 11 in all; round lanes have 6 lines and 5 turns. A
    // return across adds 5 turns, a straight one adds a line and an arrow.
    struct Case {
        const char* name;
        int kind, loop, loopMode;
        std::size_t lines, midArrows, endArrows, turns;
    } cases[] = {
        {"round lanes", LanesRound, 0, 0, 6, 2, 0, 5},
        {"square lanes", LanesSquare, 0, 0, 11, 2, 0, 0},
        {"round lanes with a return across", LanesRound, 1, 1, 6, 2, 0, 5 + 5},
        {"square lanes with a straight return", LanesSquare, 1, 2, 12, 3, 0, 0},
        {"a loop of mode 0 drops the arrows", LanesSquare, 1, 0, 11, 0, 0, 0},
        {"racetrack", Racetrack, 0, 0, 4, 3, 1, 2},
        {"figure eight", FigureEight, 0, 0, 4, 1, 3, 2},
    };
    for (const Case& c : cases) {
        const auto calls = drawn(c.kind, c.loop, c.loopMode);
        EXPECT_EQ(countOf(calls, "line"), c.lines) << c.name;
        EXPECT_EQ(countOf(calls, "midarrow"), c.midArrows) << c.name;
        EXPECT_EQ(countOf(calls, "endarrow"), c.endArrows) << c.name;
        EXPECT_EQ(countOf(calls, "turn"), c.turns) << c.name;
        EXPECT_EQ(countOf(calls, "disc"), 2u) << c.name;
        for (const std::string& call : calls)
            if (call.rfind("midarrow", 0) == 0 || call.rfind("endarrow", 0) == 0) {
                EXPECT_NE(call.find(" 7 #"), std::string::npos) << c.name << ": " << call;
            }
    }
    // The turns of round lanes change sides, starting to the right from the back end.
    const auto round = drawn(LanesRound, 0, 0);
    // Takes the two characters just before the colour, which hold the side padded to two places,
    // hence the blank in " 1". The side alternates because each lane is flown against the one
    // before.
    std::vector<std::string> sides;
    for (const std::string& call : round)
        if (call.rfind("turn", 0) == 0)
            sides.push_back(call.substr(call.find(" #") - 2, 2));
    EXPECT_EQ(sides, (std::vector<std::string>{" 1", "-1", " 1", "-1", " 1"}));
}

TEST(SearchPatternDrawing, GatesTextAndArea)
{
    // Cutting at the # keeps colour and line width and drops the coordinates, so the check does
    // not depend on where the gates lie.
    const auto square = drawn(LanesSquare, 0, 0);
    std::vector<std::string> gates;
    for (const std::string& call : square)
        if (call.rfind("disc", 0) == 0)
            gates.push_back(call.substr(call.find('#')));
    EXPECT_EQ(gates, (std::vector<std::string>{"#0eafa4 w1", "#b72652 w1"}));
    // The route is drawn first. The colour 0x0000FF appears as ff0000 because the lowest byte is
    // red.
    EXPECT_EQ(square.front().substr(square.front().find('#')), "#ff0000 w1") << "the route in the pattern's colour";

    // Kind 5 has no route drawing: a text takes its place. The asserted count also guarantees that
    // there is an element 0 to look at.
    const auto later = drawn(5, 0, 0);
    ASSERT_EQ(countOf(later, "text"), 1u);
    EXPECT_EQ(later[0].rfind("text not available yet", 0), 0u) << later[0];
    EXPECT_EQ(countOf(later, "line"), 0u);

    EXPECT_EQ(countOf(drawn(LanesSquare, 0, 0, 0, 1), "rect"), 0u) << "a hidden area";
    const auto filled = drawn(LanesSquare, 0, 0, 0, 0, 2);
    EXPECT_EQ(countOf(filled, "fill"), 1u);
    EXPECT_EQ(countOf(filled, "rect"), 1u);
    EXPECT_EQ(countOf(drawn(LanesSquare, 0, 0, 0, 0, 0), "fill"), 0u) << "outline only";
    // View mode 1 uses the calls ending in 3, and spheres where the flat view has discs. The
    // selected area gets its second outline just here; the flat view above draws one rectangle for
    // an area that is equally new.
    const auto solid = drawn(LanesSquare, 0, 0, 1, 0, 1);
    EXPECT_EQ(countOf(solid, "fill3"), 1u);
    EXPECT_EQ(countOf(solid, "rect3"), 2u) << "a new area is selected: its outline again";
    EXPECT_EQ(countOf(solid, "sphere"), 2u);
    EXPECT_EQ(countOf(drawn(LanesSquare, 0, 0, 1, 1, 1), "rect3"), 1u) << "hidden but selected";
}

}  // namespace
