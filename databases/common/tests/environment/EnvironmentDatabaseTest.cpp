// The managers as sections of the scenarios of a runtime database file, written by the
// database writer and read back; their own files; the sections' seam to the scenario.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "environment/tests/EnvTestSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "environment/EnvironmentSections.h"
#include "foundation/IdCounter.h"

using envtest::readAll;
using envtest::TempDir;
using envtest::writeToString;

namespace {

// The corners are the upper left and the lower right of the box, so w grows eastward from x 1000
// and h northward from y 5000. The manager takes the mesh; the pointer returned is for setting it
// up further.
MeshRep* addMesh(MeshMgr* manager, int kind, double w, double h, float size)
{
    auto* mesh = new MeshRep(WCoord(1000, 5000 + h, 0, 0), WCoord(1000 + w, 5000, 0, 0), manager);
    mesh->cellKind = kind;
    mesh->cellSize = size;
    // Kind and size are set before this call because the grid is built from them: a 120 x 80 box
    // with size 10 gives columns 0 to 11 and rows 0 to 7.
    mesh->buildCells(1);
    EXPECT_EQ(manager->addMesh(mesh), 1);
    return mesh;
}

// Scenario one: a 12 x 8 path mesh with blocked and margin cells and weights, a list
// and a data mesh. Scenario two: a 2-layer 4 x 3 area and a 3-layer tube.
void fill(ScnRep* one, ScnRep* two)
{
    MeshMgr* meshes = scenarioMeshes(one);
    MeshRep* path = addMesh(meshes, kPathCells, 120, 80, 10);
    path->setName("Routes");
    path->setting2 = 3;
    // Each cell starts out free, so this pass has to run before the blocked cells are set. The
    // cast holds because the mesh was built with kPathCells.
    path->walk([](MeshCell* cell) { static_cast<PathCell*>(cell)->state = kCellFree; });
    for (int c : {3, 4, 5})
        static_cast<PathCell*>(path->getCell(c, 2, 1))->state = kCellBlocked;
    path->markMargins(0);
    // Set by hand after markMargins, so the margin looked for after loading does not depend on
    // which cells that call marks.
    static_cast<PathCell*>(path->getCell(0, 7, 1))->state = kCellMargin;
    static_cast<PathCell*>(path->getCell(11, 0, 1))->weight = -40;
    static_cast<PathCell*>(path->getCell(6, 6, 1))->weight = 250;
    addMesh(meshes, kListCells, 60, 30, 15)->setName("Depots");
    addMesh(meshes, kDataCells, 45, 45, 9)->setName("Sensors");

    WindMgr* winds = scenarioWinds(two);
    // 400 x 300 with cells of 100 makes 4 x 3 points a layer. With two layers that is the 24
    // points expected after loading.
    WindArea* area = winds->newArea(WCoord(100, 200, 0, 0), 400, 300);
    area->cellSize = 100;
    area->speed = 6.5f;
    area->direction = 0.3f;
    area->option2 = 8;
    EXPECT_EQ(area->buildLayers(), 0);
    WindTube* tube = winds->newTube(WCoord(-300, 40, 0, 0));
    // A top of 1200 in steps of 400 gives the tube its three layers, one point each.
    tube->layerStep = 400;
    tube->top = 1200;
    tube->speed = 11;
    tube->radius = 750;
    EXPECT_EQ(tube->buildLayers(), 0);
}

// Writes the mesh sections of all scenarios first and then all wind sections, not scenario by
// scenario. The runtime file has the same order, which lets a test look for the result in it as
// one unbroken piece.
std::string sectionsOf(Database& db)
{
    return writeToString([&](FILE* f) {
        for (int i = 0; i < db.scenarios.count; ++i)
            db.scenarios.items[i]->meshes->writeRt(f);
        for (int i = 0; i < db.scenarios.count; ++i)
            db.scenarios.items[i]->winds->writeRt(f);
    });
}

// The id counter is a global pointer that the tests aim at counters inside their local databases.
// SetUp keeps the pointer found and TearDown puts it back, so no later test is left with the
// counter of a destroyed database.
class EnvironmentDatabase : public ::testing::Test {
protected:
    void SetUp() override { before_ = idSetCounter(nullptr); }
    void TearDown() override { idSetCounter(before_); }

    TempDir dir_;
    int* before_ = nullptr;
};

}  // namespace

TEST_F(EnvironmentDatabase, RuntimeFileRoundTripsByteIdentical)
{
    Database db;
    idSetCounter(&db.idCounter);
    auto* one = new ScnRep(&db);
    one->setName("One");
    db.addScenario(one);
    auto* two = new ScnRep(&db);
    two->setName("Two");
    db.addScenario(two);
    fill(one, two);
    const std::string written = sectionsOf(db);
    ASSERT_EQ(db.saveRt(dir_.str().c_str(), "first"), 1);
    // The file holds other sections too, so the text is searched for rather than compared with the
    // whole.
    EXPECT_NE(readAll(dir_.path() / "first.rt").find(written), std::string::npos);

    Database back;
    // The counter moves to the new database before loading, so that reading does not go on
    // counting in the first one.
    idSetCounter(&back.idCounter);
    ASSERT_EQ(back.loadRt(dir_.str().c_str(), "first"), 1);
    ASSERT_EQ(back.scenarios.count, 2);
    ScnRep* one2 = back.findScenario("One");
    ScnRep* two2 = back.findScenario("Two");
    ASSERT_NE(one2, nullptr);
    ASSERT_NE(two2, nullptr);
    MeshMgr* meshes = scenarioMeshes(one2);
    ASSERT_EQ(meshes->pathMeshes.count, 1);
    EXPECT_EQ(meshes->listMeshes.count, 1);
    EXPECT_EQ(meshes->dataMeshes.count, 1);
    EXPECT_EQ(meshes->scenario, one2);
    const MeshRep* path = meshes->findByName("Routes");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->manager, meshes);
    EXPECT_EQ(static_cast<const PathCell*>(path->getCell(4, 2, 1))->state, kCellBlocked);
    EXPECT_EQ(static_cast<const PathCell*>(path->getCell(0, 7, 1))->state, kCellMargin);
    EXPECT_EQ(static_cast<const PathCell*>(path->getCell(11, 0, 1))->weight, -40);
    // The south-east neighbour of (4, 1) is (5, 2), one of the three blocked cells, so the link
    // has to be null.
    EXPECT_EQ(path->getCell(4, 1, 1)->southEast, nullptr);  // relinked after loading
    WindMgr* winds = scenarioWinds(two2);
    ASSERT_EQ(winds->areas.count, 1);
    ASSERT_EQ(winds->tubes.count, 1);
    EXPECT_EQ(winds->areas.items[0]->pointCount(), 24);
    EXPECT_EQ(winds->tubes.items[0]->pointCount(), 3);
    EXPECT_EQ(winds->tubes.items[0]->manager, winds);
    // Scenario two was given no meshes, yet it still has a manager, one that counts zero.
    EXPECT_EQ(scenarioMeshes(two2)->meshCount(), 0);

    EXPECT_EQ(sectionsOf(back), written);
    ASSERT_EQ(back.saveRt(dir_.str().c_str(), "second"), 1);
    Database third;
    idSetCounter(&third.idCounter);
    ASSERT_EQ(third.loadRt(dir_.str().c_str(), "second"), 1);
    ASSERT_EQ(third.saveRt(dir_.str().c_str(), "third"), 1);
    // Whole files are compared only from the second on, since loading fills option lists of the
    // root that the first file was saved without.
    EXPECT_EQ(readAll(dir_.path() / "third.rt"), readAll(dir_.path() / "second.rt"));
    EXPECT_EQ(sectionsOf(third), written);
}

TEST_F(EnvironmentDatabase, ManagersRoundTripThroughTheirOwnFiles)
{
    Database db;
    idSetCounter(&db.idCounter);
    auto* one = new ScnRep(&db);
    auto* two = new ScnRep(&db);
    db.addScenario(one);
    db.addScenario(two);
    fill(one, two);
    MeshMgr* meshes = scenarioMeshes(one);
    WindMgr* winds = scenarioWinds(two);
    const std::filesystem::path sub = dir_.path() / "Scn";
    // The managers do not create folders: writing into one that does not exist returns 0, as
    // checked further down.
    std::filesystem::create_directories(sub);
    // Folders may come with either separator.
    const std::string folder = dir_.str();
    ASSERT_EQ(meshes->writeFile("grid", folder.c_str(), "Scn"), 1);
    ASSERT_EQ(winds->writeFile("air", folder.c_str(), "Scn"), 1);
    const std::string msh = readAll(sub / "grid.msh");
    const std::string wnd = readAll(sub / "air.wnd");
    EXPECT_EQ(msh.substr(0, 4), "687\n");
    EXPECT_EQ(wnd.substr(0, 6), "687\n1\n");

    // These managers belong to no scenario, so the files must carry all that is needed to write
    // the same bytes again.
    MeshMgr meshesBack;
    WindMgr windsBack;
    ASSERT_EQ(meshesBack.readFile("grid", folder.c_str(), "\\Scn\\"), 1);
    ASSERT_EQ(windsBack.readFile("air", folder.c_str(), "Scn"), 1);
    EXPECT_EQ(meshesBack.meshCount(), 3);
    ASSERT_EQ(meshesBack.writeFile("grid2", folder.c_str(), "Scn"), 1);
    ASSERT_EQ(windsBack.writeFile("air2", folder.c_str(), "Scn"), 1);
    EXPECT_EQ(readAll(sub / "grid2.msh"), msh);
    EXPECT_EQ(readAll(sub / "air2.wnd"), wnd);

    // A file that does not open changes nothing.
    EXPECT_EQ(meshesBack.readFile("absent", folder.c_str(), "Scn"), 0);
    // The three meshes read before are still there, so the file is opened before the old content
    // is cleared. RoadMgr::readFile does it the other way round and ends up empty.
    EXPECT_EQ(meshesBack.meshCount(), 3);
    EXPECT_EQ(windsBack.writeFile("air", folder.c_str(), "no/such/folder"), 0);

    // The appending form of the runtime section.
    std::filesystem::path rt = dir_.path() / "tail.rt";
    envtest::writeText(rt, "head\n");
    ASSERT_EQ(meshes->writeRt(folder.c_str(), "tail"), 1);
    ASSERT_EQ(winds->writeRt(folder.c_str(), "tail"), 1);
    // This form adds to the end of the file: the line already there stays, and the sections follow
    // in the order of the calls.
    EXPECT_EQ(readAll(rt), "head\n" + writeToString([&](FILE* f) {
                               meshes->writeRt(f);
                               winds->writeRt(f);
                           }));
}

TEST_F(EnvironmentDatabase, EmptyScenariosCopiesAndMissingSections)
{
    Database db;
    idSetCounter(&db.idCounter);
    auto* empty = new ScnRep(&db);
    db.addScenario(empty);
    // An empty section is still written, as the leading number and a zero for each list: path,
    // list and data meshes here, areas and tubes for the winds.
    EXPECT_EQ(writeToString([&](FILE* f) { empty->meshes->writeRt(f); }), "687\n0\n0\n0\n");
    EXPECT_EQ(writeToString([&](FILE* f) { empty->winds->writeRt(f); }), "687\n0\n0\n");

    // A copy of a scenario gets copies of the managers, which know the copy.
    auto* two = new ScnRep(&db);
    db.addScenario(two);
    fill(empty, two);
    // The copy is not added to the database, so the test owns it and has to delete it.
    std::unique_ptr<ScnRep> copy(static_cast<ScnRep*>(empty->clone()));
    MeshMgr* copied = scenarioMeshes(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, scenarioMeshes(empty));
    EXPECT_EQ(copied->scenario, copy.get());
    EXPECT_EQ(copied->meshCount(), 3);
    EXPECT_EQ(copied->pathMeshes.items[0]->manager, copied);
    std::unique_ptr<ScnRep> windCopy(static_cast<ScnRep*>(two->clone()));
    EXPECT_EQ(scenarioWinds(windCopy.get())->scenario, windCopy.get());
    EXPECT_EQ(scenarioWinds(windCopy.get())->areas.items[0]->manager, scenarioWinds(windCopy.get()));
    ASSERT_EQ(db.saveRt(dir_.str().c_str(), "env"), 1);

    // A program without the environment library reads no scenario's meshes and says so.
    for (DbSectionKind kind : {DbSectionKind::Meshes, DbSectionKind::Winds, DbSectionKind::Roads}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The call returns the maker installed until now. It is kept because the setting outlives
        // the loop pass and must be put back for the next kind.
        DbSectionMaker installed = dbSectionSetMaker(kind, nullptr);
        {
            Database bare;
            idSetCounter(&bare.idCounter);
            ::testing::internal::CaptureStdout();
            EXPECT_EQ(bare.loadRt(dir_.str().c_str(), "env"), 0);
            const std::string out = ::testing::internal::GetCapturedStdout();
            const char* where = kind == DbSectionKind::Meshes  ? "no reader of the mesh section"
                                : kind == DbSectionKind::Winds ? "no reader of the wind section"
                                                               : "no reader of the road section";
            EXPECT_NE(out.find(where), std::string::npos) << out;
            auto* scenario = new ScnRep(&bare);
            bare.addScenario(scenario);
            // Only the manager whose maker was removed may be null. In the pass for Winds both
            // comparisons expect false, so meshes and roads must both be there.
            EXPECT_EQ(scenarioMeshes(scenario) == nullptr, kind == DbSectionKind::Meshes);
            EXPECT_EQ(scenarioRoads(scenario) == nullptr, kind == DbSectionKind::Roads);
            // Cloning has to cope with a scenario that lacks one of its managers.
            std::unique_ptr<ScnRep> bareCopy(static_cast<ScnRep*>(scenario->clone()));
            EXPECT_EQ(bare.saveRt(dir_.str().c_str(), "never"), 0);
        }
        dbSectionSetMaker(kind, installed);
    }
    // Checked after all three kinds: a refused save must not leave even a partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "never.rt"));
}
