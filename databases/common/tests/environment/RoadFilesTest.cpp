// The road network in its files: the runtime section through the database root, the
// scenario road file and the shared road file, each read back and written again byte
// for byte; the shared file's paths; and shared files loaded beside a network.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "environment/tests/EnvTestSupport.h"
#include "environment/tests/RoadTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "environment/EnvironmentSections.h"
#include "foundation/IdCounter.h"

using envtest::MemoryStream;
using envtest::readAll;
using envtest::writeToString;
using roadtest::SampleNetwork;

namespace {

std::string recordOf(RoadMgr& manager)
{
    return writeToString([&](FILE* f) { manager.writeRt(f); });
}

}  // namespace

TEST(RoadFiles, RuntimeFileRoundTripsByteForByte)
{
    envtest::TempDir dir;
    int* before = idSetCounter(nullptr);
    std::string first, second;
    {
        Database db;
        idSetCounter(&db.idCounter);
        auto* scenario = new ScnRep(&db);
        db.addScenario(scenario);
        SampleNetwork net(*scenarioRoads(scenario));
        EXPECT_EQ(net.b->uses(), 4);
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "first"), 1);
        first = readAll(dir.path() / "first.rt");
    }
    {
        Database db;
        idSetCounter(&db.idCounter);
        ASSERT_EQ(db.loadRt(dir.str().c_str(), "first"), 1);
        ASSERT_EQ(db.scenarios.count, 1);
        RoadMgr* roads = scenarioRoads(db.scenarios.items[0]);
        ASSERT_EQ(roads->roads.count, 5);
        EXPECT_EQ(roads->points.count, 11);
        EXPECT_EQ(roads->findRoad("Ferry")->layer, 1);
        EXPECT_EQ(roads->findPoint("Depot")->control, 4);
        EXPECT_EQ(roads->findRoad("Main")->strips.items[2]->geometry, 1);
        ASSERT_EQ(db.saveRt(dir.str().c_str(), "second"), 1);
        second = readAll(dir.path() / "second.rt");
    }
    idSetCounter(before);
    // The root's own option lists are filled on loading; the road sections start at
    // the manager record of the sample's options and run to the sprite section.
    const std::string head = "687\n2\t1\t150.000000\n";
    ASSERT_NE(first.find(head), std::string::npos);
    EXPECT_EQ(first.substr(first.find(head)), second.substr(second.find(head)));
}

TEST(RoadFiles, RoadAndSharedFilesRoundTripIntoAnEmptyManager)
{
    envtest::TempDir dir;
    RoadMgr source;
    SampleNetwork net(source);
    const std::string record = recordOf(source);

    ASSERT_EQ(source.writeFile("net", dir.str().c_str(), "roads"), 0);  // no such folder yet
    std::filesystem::create_directories(dir.path() / "roads");
    ASSERT_EQ(source.writeFile("net", dir.str().c_str(), "roads"), 1);
    RoadMgr fromFile;
    ASSERT_EQ(fromFile.readFile("net", dir.str().c_str(), "roads"), 1);
    EXPECT_EQ(recordOf(fromFile), record);  // read without relink, written as it was
    EXPECT_EQ(fromFile.readFile("missing", dir.str().c_str(), "roads"), 0);
    EXPECT_EQ(fromFile.roads.count, 0);  // cleared before opening

    const std::string shared = (dir.path() / "net.rds").string();
    ASSERT_EQ(source.saveShared(shared.c_str()), 5);
    const std::string sharedText = readAll(shared);
    EXPECT_EQ(sharedText.rfind("687\n5\n", 0), 0u);  // no option lines, no code block
    RoadMgr fromShared;
    ASSERT_EQ(fromShared.loadShared(shared.c_str()), 5);
    EXPECT_EQ(fromShared.saveShared((dir.path() / "again").string().c_str()), 5);
    EXPECT_EQ(readAll(dir.path() / "again.rds"), sharedText);
    EXPECT_EQ(fromShared.findRoad("Cross")->strips.items[0]->to->uses(), 4);
}

TEST(RoadFiles, AnEmptySectionIsTheManagerRecordWithZeroCounts)
{
    RoadMgr empty;
    const std::string expected =
        "687\n1\t1\t150.000000\n1\t0\t500\n0\t1.000000\t5.000000\n0\n***\n0\t0\t0\n***\n0\n0\n";
    EXPECT_EQ(recordOf(empty), expected);
    RoadMgr back;
    MemoryStream in(expected);
    ASSERT_EQ(back.readRt(in.get()), 1);
    EXPECT_EQ(std::fgetc(in.get()), EOF);
    EXPECT_EQ(recordOf(back), expected);
}

TEST(RoadFiles, SharedPathsTakeTheDataFolderAndTheRdsExtension)
{
    setenv("ORVIST_DATA", "/data", 1);
    struct Case {
        const char* given;
        const char* path;  // empty: refused
    };
    const Case cases[] = {
        {"town", "/data/Shared/roads/town.rds"},
        {"town.rds", "/data/Shared/roads/town.rds"},
        {"town.RDS", "/data/Shared/roads/town.RDS"},
        {"maps/town", "maps/town.rds"},
        {"maps\\town.rds", "maps\\town.rds"},
        {"town.txt", ""},
        {"maps/town.msh", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoadMgr::sharedPath(c.given), c.path) << c.given;
    RoadMgr manager;
    EXPECT_EQ(manager.saveShared("town.txt"), 0);
    EXPECT_EQ(manager.loadShared("town.txt"), 0);
    EXPECT_EQ(manager.loadShared("/nowhere/town"), 0);
}

TEST(RoadFiles, SharedFileLoadedTwiceOrBesideANamedPointKeepsOnePointEach)
{
    envtest::TempDir dir;
    const std::string path = (dir.path() / "two.rds").string();
    {
        RoadMgr source;
        auto* a = new RoadPoint(&source, 0, 0);
        auto* b = new RoadPoint(&source, 10, 0);
        auto* c = new RoadPoint(&source, 20, 0);
        b->setName("Gate");
        roadtest::chain(source, "Lane", {a, b, c});
        source.relink();
        ASSERT_EQ(source.saveShared(path.c_str()), 1);
    }
    RoadMgr twice;
    ASSERT_EQ(twice.loadShared(path.c_str()), 1);
    const std::string once = recordOf(twice);
    ASSERT_EQ(twice.loadShared(path.c_str()), 1);
    EXPECT_EQ(recordOf(twice), once);
    EXPECT_EQ(twice.points.count, 3);

    // A network whose own road has points named as the file's ("1" and "Gate"): the
    // loaded road runs through them, they take the file's positions, and the file's
    // ids do not collide with the held ones.
    RoadMgr beside;
    auto* p = new RoadPoint(&beside, 500, 500);
    auto* q = new RoadPoint(&beside, 600, 500);
    auto* gate = new RoadPoint(&beside, 700, 500);
    gate->setName("Gate");
    roadtest::chain(beside, "Own", {p, q, gate});
    beside.relink();
    ASSERT_STREQ(p->name, "1");
    ASSERT_EQ(beside.loadShared(path.c_str()), 1);
    EXPECT_EQ(beside.points.count, 4);
    RoadRep* lane = beside.findRoad("Lane");
    ASSERT_NE(lane, nullptr);
    ASSERT_EQ(lane->strips.count, 2);
    EXPECT_EQ(lane->strips.items[0]->from, p);
    EXPECT_EQ(lane->strips.items[0]->to, gate);
    EXPECT_EQ(lane->strips.items[1]->from, gate);
    EXPECT_DOUBLE_EQ(p->position.x, 0);
    EXPECT_DOUBLE_EQ(gate->position.x, 10);
    EXPECT_EQ(gate->uses(), 3);
    EXPECT_EQ(beside.findRoad("Own")->strips.items[1]->to, gate);
    RoadPoint* last = lane->strips.items[1]->to;
    EXPECT_DOUBLE_EQ(last->position.x, 20);
    EXPECT_EQ(last->uses(), 1);
    for (int i = 0; i < beside.points.count; ++i)
        EXPECT_EQ(beside.points.items[i]->id, i);
}

TEST(RoadFiles, ASharedFileNamingARoadTwiceKeepsTheLastOfThatName)
{
    envtest::TempDir dir;
    const std::string path = (dir.path() / "twice.rds").string();
    {
        RoadMgr source;
        auto* a = new RoadPoint(&source, 0, 0);
        auto* b = new RoadPoint(&source, 10, 0);
        auto* c = new RoadPoint(&source, 20, 0);
        roadtest::chain(source, "Lane", {a, b});
        roadtest::chain(source, "Path", {b, c});
        source.relink();
        ASSERT_EQ(source.saveShared(path.c_str()), 2);
    }
    // The file's second road takes the first one's name.
    std::string text = readAll(path);
    const size_t at = text.find("\nPath\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 6, "\nLane\n");
    envtest::writeText(path, text);

    RoadMgr manager;
    ASSERT_EQ(manager.loadShared(path.c_str()), 2);
    ASSERT_EQ(manager.roads.count, 1);
    RoadRep* lane = manager.findRoad("Lane");
    ASSERT_NE(lane, nullptr);
    ASSERT_EQ(lane->strips.count, 1);
    ASSERT_NE(lane->strips.items[0]->from, nullptr);
    EXPECT_DOUBLE_EQ(lane->strips.items[0]->from->position.x, 10);
    EXPECT_DOUBLE_EQ(lane->strips.items[0]->to->position.x, 20);
}

namespace {

// A text with the first occurrence of a line replaced.
std::string replaceLine(std::string text, const std::string& line, const std::string& with)
{
    const size_t at = text.find("\n" + line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos)
        text.replace(at + 1, line.size(), with);
    return text;
}

// A road file (or, when shared, a shared road file) of three points (ids 0, 1, 2) and the
// roads given, saved unlinked so that a road may be left without strips.
std::string networkFile(const std::vector<std::pair<const char*, std::vector<int>>>& roads, bool shared)
{
    RoadMgr source;
    RoadPoint* p[] = {new RoadPoint(&source, 0, 0), new RoadPoint(&source, 10, 0), new RoadPoint(&source, 20, 0)};
    for (const auto& [name, through] : roads) {
        RoadRep* road = roadtest::addRoad(source, name);
        for (size_t i = 1; i < through.size(); ++i)
            roadtest::addStrip(road, p[through[i - 1]], p[through[i]]);
    }
    if (!shared)
        return writeToString([&](FILE* f) { source.writeRt(f); });
    envtest::TempDir dir;
    const std::string path = (dir.path() / "net.rds").string();
    EXPECT_EQ(source.saveShared(path.c_str()), static_cast<int>(roads.size()));
    return readAll(path);
}

}  // namespace

// Damaged or old files that read: what the first save writes reads back and saves the same.
TEST(RoadFiles, FilesThatReadComeBackAsTheFirstSaveWroteThem)
{
    enum Form { kFile, kRelinkedFile, kShared };
    struct Case {
        const char* name;
        Form form;  // a road file read as the editor reads it (not relinked) or relinked; a shared file
        std::string text;
    };
    const std::string old225 = readAll(envtest::fixturePath("legacy/roads_225.rds"));
    const std::string lane = networkFile({{"Lane", {0, 1}}}, true);
    const std::vector<Case> cases = {
        // Named by its id when empty, the strip took its place's name only at the next load.
        {"an old strip without a name", kFile, replaceLine(old225, "~0", "***")},
        // The strip from a point to itself went after the point's uses were counted.
        {"a strip from a point to itself", kRelinkedFile,
         replaceLine(networkFile({{"Lane", {0, 1}}}, false), "0\t1", "0\t0")},
        {"a shared strip from a point to itself", kShared, replaceLine(lane, "0\t1", "0\t0")},
        // Ends written as no point found the point whose id the file gave as -1.
        {"ends of no point beside a point numbered -1", kShared,
         replaceLine(replaceLine(lane, "0\t1", "-1\t-1"), "0\t111\t0", "-1\t111\t0")},
        // The renumbering after a replaced road deleted a road without strips read before.
        {"a road without strips before a road named twice", kShared,
         replaceLine(networkFile({{"Empty", {}}, {"Lane", {0, 1}}, {"Path", {1, 2}}}, true), "Path", "Lane")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoadMgr manager;
        MemoryStream in(c.text);
        if (c.form == kShared) {
            ASSERT_GE(manager.loadSharedStream(in.get()), 0);
        } else {
            ASSERT_EQ(manager.readStream(in.get()), 1);
            if (c.form == kRelinkedFile)
                manager.relink();
        }
        const std::string once = recordOf(manager);
        RoadMgr again;
        MemoryStream back(once);
        ASSERT_EQ(again.readStream(back.get()), 1);
        if (c.form != kFile)
            again.relink();
        EXPECT_EQ(recordOf(again), once);
    }
}
