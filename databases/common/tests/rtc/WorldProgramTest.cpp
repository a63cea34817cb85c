// The test runtime over a world: the test database with an elevation layer, two roads
// whose altitudes are cached (mode 2), a path mesh and a wind tube, driven from outside
// by the test client. The database is written by the database's own writer into the
// test's folder, so every start reads the same file the first one cached beside.

#include "rtc/tests/FixtureDatabase.h"
#include "rtc/tests/ProgramRun.h"
#include "dbmodel/BhvRep.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/Database.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/UsrInterface.h"
#include "environment/EnvironmentSections.h"
#include "environment/MeshRep.h"
#include "environment/RoadPoint.h"
#include "environment/RoadRep.h"
#include "environment/RoadStrip.h"
#include "environment/WindTube.h"
#include "foundation/IdCounter.h"
#include "foundation/ShmManager.h"
#include "os/tests/KeyBlock.h"
#include "os/tests/TestFiles.h"
#include "rtc/RtcBlock.h"
#include "rtc/UpdBlock.h"
#include "terrain/TerrainRep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using program_run::readFile;

constexpr float kHat = 2.5f;
constexpr double kTruckX = 100, kTruckY = 200;

EntRep* findEntity(ScnRep* s, const char* name)
{
    for (int k = 0; k < s->entities.count; ++k)
        if (std::strcmp(s->entities.items[k]->name, name) == 0)
            return s->entities.items[k];
    return nullptr;
}

// Ground rising 1 m every 10 m eastward from 100 m at x = -1000.
void giveSlope(TerrainRep& terrain, const std::string& file)
{
    ElevSlot& elev = terrain.elev;
    ASSERT_EQ(elev.addGeneratedGrid(WCoord(-1000, 1000, 0, 0), WCoord(1000, -1000, 0, 0), 10), 1);
    ElevGrid& grid = *elev.grids.items[elev.grids.count - 1];
    for (int r = 0; r < grid.cells.rows; ++r)
        for (int c = 0; c < grid.cells.columns; ++c)
            grid.cells.table[r][c].height = static_cast<std::int16_t>(100 + r);
    grid.updateHeightRange();
    elev.recomputeBounds();
    ASSERT_GT(elev.writeElev(file.c_str()), 0);
    elev.useForAltitude = 1;
}

// "East" along y = 200 from x = 0 to 600 in three strips and "North" along x = 400
// from y = 0 to 400 in two, both ways, meeting at (400, 200); each point on the ground
// as the editor places it.
void giveRoads(RoadMgr& m, TerrainRep& ground)
{
    auto line = [&](const char* name, std::vector<RoadPoint*> points) {
        RoadRep* road = m.createRoad(name);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            auto* s = new RoadStrip(road);
            s->setEnds(points[i], points[i + 1]);
            s->direction = 2;
            s->speed = 10;
            road->strips.add(s);
        }
    };
    auto* crossing = new RoadPoint(&m, 400, 200);
    line("East", {new RoadPoint(&m, 0, 200), new RoadPoint(&m, 200, 200), crossing, new RoadPoint(&m, 600, 200)});
    line("North", {new RoadPoint(&m, 400, 0), crossing, new RoadPoint(&m, 400, 400)});
    m.altitudeMode = 2;
    m.altitudeStep = 5;
    m.relink();
    for (int r = 0; r < m.roads.count; ++r)
        for (int k = 0; k < m.roads.items[r]->strips.count; ++k)
            for (RoadPoint* p : {m.roads.items[r]->strips.items[k]->from, m.roads.items[r]->strips.items[k]->to})
                p->position.z = ground.getAltitude(p->position);
}

// The fixture's database with the world added to "Alpha", saved into `folder`; Truck
// drives east at 10 m/s on the ground with its LinearDyn `kHat` above it.
void writeWorldDatabase(const std::string& folder)
{
    FixtureDatabase fixture;
    ASSERT_EQ(fixture.loaded, 1);
    Database& db = fixture.db;
    ScnRep* alpha = nullptr;
    for (int i = 0; i < db.scenarios.count; ++i)
        if (std::strcmp(db.scenarios.items[i]->name, "Alpha") == 0)
            alpha = db.scenarios.items[i];
    ASSERT_NE(alpha, nullptr);
    auto* terrain = dynamic_cast<TerrainRep*>(alpha->terrain);
    ASSERT_NE(terrain, nullptr);
    giveSlope(*terrain, folder + "/ground.elev");
    RoadMgr* roads = scenarioRoads(alpha);
    MeshMgr* meshes = scenarioMeshes(alpha);
    WindMgr* winds = scenarioWinds(alpha);
    ASSERT_TRUE(roads && meshes && winds);
    giveRoads(*roads, *terrain);
    MeshRep* mesh = meshes->newMesh(WCoord(-500, 500, 0, 0), WCoord(500, -500, 0, 0));
    ASSERT_EQ(mesh->buildCells(1), 1);
    ASSERT_EQ(meshes->addMesh(mesh), 1);
    WindTube* tube = winds->newTube(WCoord(0, 0, 0, 0));
    ASSERT_NE(tube, nullptr);
    tube->bottom = 0;
    tube->top = 2000;
    tube->layerStep = 1000;
    ASSERT_EQ(tube->buildLayers(), 0);

    EntRep* truck = findEntity(alpha, "Truck");
    ASSERT_NE(truck, nullptr);
    EntPlacement& at = *truck->placement;
    at.setX(kTruckX);
    at.setY(kTruckY);
    at.setZ(0);
    at.setOnGround(1);
    truck->placeOnGround();
    at.setSpeed(10);
    at.setHeading(1.5707963267948966f);
    bool hat = false;
    for (int i = 0; i < truck->slct_modl.count; ++i) {
        auto* ref = dynamic_cast<BhvRep*>(truck->slct_modl.items[i]);
        auto* part = ref ? dynamic_cast<DModRep*>(ref->definition) : nullptr;
        if (!part || std::strcmp(part->name, "LinearDyn") != 0)
            continue;
        if (!part->userData)
            part->userData = new UsrInterface(part, "LinearDyn");
        CInterface* group = part->userData->getGroup("BasicDyn");
        if (!group) {
            group = new CInterface("BasicDyn");
            part->userData->addGroup(group);
        }
        group->setVariable("hat", "2.5");
        hat = true;
    }
    ASSERT_TRUE(hat) << "Truck has no LinearDyn";
    ASSERT_EQ(db.saveRt(folder.c_str(), "rtdemo"), 1);
}

struct Slot {
    int id = -1;
    double x = 0, y = 0, z = 0;
};

// Every "slot" line of a slot listing after `mark`, for the entity `id`.
std::vector<Slot> slotsOf(const std::string& out, int id)
{
    std::vector<Slot> got;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        Slot s;
        int k, free, active;
        if (std::sscanf(line.c_str(), "slot %d: id=%d free=%d active=%d x=%lf y=%lf z=%lf", &k, &s.id, &free, &active,
                        &s.x, &s.y, &s.z) == 7 &&
            s.id == id && !free)
            got.push_back(s);
    }
    return got;
}

// The runtime's road lines for the named entities: "join Truck", "leave Tank12", each
// with whether the entity named stands among the occupants the line lists.
std::vector<std::pair<std::string, bool>> roadLines(const std::string& log, std::vector<std::string> names)
{
    std::vector<std::pair<std::string, bool>> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string road, what, who;
        words >> road >> what >> who;
        if (road != "road" || who.empty())
            continue;
        who.pop_back();  // the colon
        if (std::find(names.begin(), names.end(), who) == names.end())
            continue;
        bool listed = false;
        for (std::string w; words >> w;)
            listed = listed || w == who;
        out.emplace_back(what + " " + who, listed);
    }
    return out;
}

class WorldProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = keys.base();
        ASSERT_GE(base, 0) << "no block of shared-memory keys free";
        rt = dir.file("rt");
        ASSERT_EQ(std::system(("mkdir -p '" + rt + "'").c_str()), 0);
        writeWorldDatabase(rt);
        envs = program_run::runtimeEnv(base, dir.str()) + "ORVIST_RT_DIR=" + rt + " ";
        ASSERT_EQ(gui.hold(base), 1);
    }
    RtcBlock rtc() const { return gui.rtc(); }
    int session(const std::string& tag, const std::string& clientArgs)
    {
        return program_run::runProgram(envs, runtimeFile(tag), dir.file(tag + "-client.txt"), clientArgs);
    }
    std::string runtimeFile(const std::string& tag) const { return dir.file(tag + "-runtime.txt"); }
    std::string client(const std::string& tag) const { return readFile(dir.file(tag + "-client.txt")); }
    std::string runtime(const std::string& tag) const { return readFile(runtimeFile(tag)); }
    // The log of the last run (written anew by each).
    std::string simOut() const { return readFile(dir.file("sim_out.txt")); }

    orvtest::TempDir dir;
    proctest::KeyBlock keys{0x25700000, 0x100, 0x4000};
    std::string rt, envs;
    int base = 0;
    program_run::GuiBlocks gui;
};

// The ground of the written database under a point, as the runtime's terrain reads it.
float groundAt(const std::string& folder, double x, double y)
{
    Database db;
    int* previous = idSetCounter(&db.idCounter);
    float g = -1e9f;
    if (db.loadRt(folder.c_str(), "rtdemo"))
        for (int i = 0; i < db.scenarios.count; ++i)
            if (std::strcmp(db.scenarios.items[i]->name, "Alpha") == 0 && db.scenarios.items[i]->terrain)
                g = db.scenarios.items[i]->terrain->getAltitude(WCoord(x, y, 0, 0));
    idSetCounter(previous);
    return g;
}

// The first start samples both roads and writes the cache beside the database; the
// next reads it back. Truck rides the ground at its height above it.
TEST_F(WorldProgramTest, FirstStartCachesRoadAltitudesAndTruckRidesTheGround)
{
    const std::string cache = rt + "/rtdemo.alts";
    // Paced: a free run publishes no pool records.
    const std::string drive = "wait-state 4 wait-time 1 slots 8 wait-time 4 slots 8 state 8 wait-state 2 state 9";
    ASSERT_EQ(session("first", drive), 0) << runtime("first") << client("first");
    const std::string first = runtime("first");
    for (const char* line : {"East (1/2) strips: 1/3...", "East (1/2) strips: 3/3...", "North (2/2) strips: 2/2..."})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    EXPECT_EQ(first.find("Skipping ridge"), std::string::npos) << first;
    EXPECT_NE(first.find("done!"), std::string::npos) << first;
    EXPECT_EQ(first.find("All done!"), std::string::npos) << first;
    const std::string written = readFile(cache);
    ASSERT_FALSE(written.empty()) << first;
    // East's first strip, 200 m in steps of 5 m, climbs from the ground at x = 0 to the
    // ground at x = 200.
    std::istringstream cached(written);
    int roadCount = 0, strips = 0, samples = 0, stripId = 0;
    std::string name;
    cached >> roadCount >> strips >> name >> samples >> stripId;
    EXPECT_EQ(roadCount, 2);
    EXPECT_EQ(name, "East");
    EXPECT_EQ(strips, 3);
    ASSERT_EQ(samples, 41) << written.substr(0, 80);
    std::vector<float> heights(41);
    for (float& h : heights)
        cached >> h;
    EXPECT_EQ(heights.front(), groundAt(rt, 0, kTruckY));
    EXPECT_EQ(heights.back(), groundAt(rt, 200, kTruckY));
    EXPECT_EQ(heights[20], groundAt(rt, 100, kTruckY));

    // Truck (id 21) moves east; its pool height is the ground's under it plus its hat,
    // taken at most the 16 cycles of its ground check behind (5.3 m at 10 m/s).
    const std::vector<Slot> truck = slotsOf(client("first"), 21);
    ASSERT_EQ(truck.size(), 2u) << client("first");
    EXPECT_GT(truck[1].x, truck[0].x + 25) << client("first");
    for (const Slot& s : truck) {
        SCOPED_TRACE("x=" + std::to_string(s.x));
        EXPECT_NEAR(s.y, kTruckY, 0.01);
        EXPECT_LE(s.z, groundAt(rt, s.x, s.y) + kHat + 0.01);
        EXPECT_GE(s.z, groundAt(rt, s.x - 6, s.y) + kHat - 0.01);
    }
    EXPECT_GT(truck[1].z, truck[0].z + 2) << "the ground rises eastward";

    // A restart finds the cache and leaves it as it was.
    ASSERT_EQ(session("again", "wait-state 4 state 8 wait-state 2 state 9"), 0) << runtime("again");
    const std::string again = runtime("again");
    EXPECT_NE(again.find("All done!"), std::string::npos) << again;
    EXPECT_EQ(again.find("strips: "), std::string::npos) << again;
    EXPECT_EQ(readFile(cache), written);
}

// Truck (removed at 10 s) and Tank12 (made at 12 s, removed at 20 s) drive on the roads;
// a replay's seeks take them off and put them back as the time passes their changes.
TEST_F(WorldProgramTest, ReplayedCreationsAndRemovalsJoinAndLeaveTheRoads)
{
    envs += "RTDEMO_CONTENT=1 ";
    rtc().setRecorderMode(125);
    ASSERT_EQ(session("record", "wait-state 4 freerun 1 wait-time 22 freerun 0 state 8 wait-state 2 record 0 state 9"),
              0)
        << runtime("record") << client("record");
    using Lines = std::vector<std::pair<std::string, bool>>;
    const Lines recorded = roadLines(simOut(), {"Truck", "Tank12"});
    EXPECT_EQ(recorded,
              (Lines{{"join Truck", true}, {"leave Truck", false}, {"join Tank12", true}, {"leave Tank12", false}}))
        << simOut();

    // The recording is named after the Unix time of its start.
    long id = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "Log")) {
        const std::string n = e.path().filename().string();
        if (n.rfind("rtdemo_", 0) == 0 && e.path().extension() == ".log")
            id = std::atol(n.c_str() + 7);
    }
    ASSERT_GT(id, 0) << runtime("record");
    rtc().setRecorderMode(126);
    const std::string replay =
        "wait-line " + runtimeFile("replay") + " 'Simulation Engine is ready for Replay' replay " + std::to_string(id) +
        " state 3 wait-state 4 state 5 wait-state 6 "
        "seek 13 1 wait-time 12.9 seek 22 1 wait-time 21.9 seek 15 1 wait-back 15.5 "
        "seek 5 1 wait-back 5.5 seek 11 1 wait-time 10.9 state 7 wait-state 4 state 8 wait-state 2 state 9";
    ASSERT_EQ(session("replay", replay), 0) << runtime("replay") << client("replay");
    EXPECT_EQ(client("replay").find("(timeout)"), std::string::npos) << client("replay");
    EXPECT_EQ(roadLines(simOut(), {"Truck", "Tank12"}), (Lines{{"join Truck", true},
                                                               {"leave Truck", false},
                                                               {"join Tank12", true},
                                                               {"leave Tank12", false},
                                                               {"join Tank12", true},
                                                               {"leave Tank12", false},
                                                               {"join Truck", true},
                                                               {"leave Truck", false}}))
        << runtime("replay");
}

}  // namespace
