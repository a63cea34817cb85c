// The mesh manager: its kind lists and names, the mesh data records of the run time,
// the shared array of all meshes, copies and the removal queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "environment/MeshDataRecord.h"
#include "environment/MeshMgr.h"

using envtest::MemoryStream;

namespace {

// The corners span 60 by 40, so a cell size of 10 gives 6 columns and 4 rows. The pointer is raw:
// the caller owns the mesh until addMesh answers 1, after which the manager holds it.
MeshRep* builtMesh(MeshMgr* manager, int kind, const char* name = nullptr)
{
    auto* mesh = new MeshRep(WCoord(0, 40, 0, 0), WCoord(60, 0, 0, 0), manager);
    // The kind and the cell size must be set before buildCells, which works from both; a mesh
    // whose kind changes later has to build its cells again.
    mesh->cellKind = kind;
    mesh->cellSize = 10;
    mesh->buildCells(1);
    // Without a name the mesh keeps whatever the constructor gave it, which suits tests that look
    // only at kinds or counts.
    if (name)
        mesh->setName(name);
    return mesh;
}

}  // namespace

TEST(MeshManager, EqualNamesTakeTheSmallestFreeNumber)
{
    MeshMgr manager;
    // Numbers 1 and 3 are taken here and 2 is left open, so the first clash below has a gap to
    // fill instead of just continuing after the highest number. The three meshes lie in three
    // different lists, so the clash has to be looked for across kinds.
    ASSERT_EQ(manager.addMesh(builtMesh(&manager, kPathCells, "Mesh_1")), 1);
    ASSERT_EQ(manager.addMesh(builtMesh(&manager, kListCells, "Mesh_3")), 1);
    ASSERT_EQ(manager.addMesh(builtMesh(&manager, kDataCells, "Depot")), 1);
    struct Case {
        const char* offered;
        const char* kept;
    };
    // The rows build on each other, because every mesh stays in the manager. "Depot" is taken and
    // becomes Mesh_2, which fills the gap; "Mesh_3" then finds 1, 2 and 3 in use and becomes
    // Mesh_4. "depot" passes unchanged since names are compared with case.
    for (const Case& c :
         std::vector<Case>{{"Depot", "Mesh_2"}, {"Mesh_3", "Mesh_4"}, {"Yard", "Yard"}, {"depot", "depot"}}) {
        SCOPED_TRACE(c.offered);
        MeshRep* mesh = builtMesh(&manager, kPathCells, c.offered);
        ASSERT_EQ(manager.addMesh(mesh), 1);
        EXPECT_STREQ(mesh->name, c.kept);
        EXPECT_EQ(manager.findByName(c.kept), mesh);
    }
    // Three meshes from the start plus one for each of the four rows: a renamed mesh is added, not
    // dropped.
    EXPECT_EQ(manager.meshCount(), 7);
}

TEST(MeshManager, AddMeshTakesEachMeshOnceIntoTheListOfItsKind)
{
    MeshMgr manager;
    MeshRep* mesh = builtMesh(&manager, kPathCells, "Route");
    ASSERT_EQ(manager.addMesh(mesh), 1);
    // The count of the single list is checked, not only the total, so a mesh filed under the wrong
    // kind would show.
    EXPECT_EQ(manager.pathMeshes.count, 1);
    // Twice: nothing changes, not even the name.
    EXPECT_EQ(manager.addMesh(mesh), 0);
    EXPECT_EQ(manager.pathMeshes.count, 1);
    EXPECT_STREQ(mesh->name, "Route");
    // Kind 1 to 2 moves the mesh between the lists.
    mesh->cellKind = kListCells;
    // The cells were built for the old kind, so they are built anew before the mesh is offered
    // again.
    mesh->buildCells(1);
    // The same pointer gave 0 a moment ago; with a changed kind it counts as taken again, and the
    // old list must let go of it or the mesh would stand in two lists.
    EXPECT_EQ(manager.addMesh(mesh), 1);
    EXPECT_EQ(manager.pathMeshes.count, 0);
    EXPECT_EQ(manager.listMeshes.count, 1);
    EXPECT_EQ(manager.listMeshes.items[0], mesh);

    // Not taken: no cells, another kind; these stay the caller's.
    std::unique_ptr<MeshRep> fresh(new MeshRep(WCoord(0, 40, 0, 0), WCoord(60, 0, 0, 0), &manager));
    // A refused mesh does not pass to the manager, which is why a unique_ptr holds it: the manager
    // would otherwise have to be relied on to free something it never took.
    EXPECT_EQ(manager.addMesh(fresh.get()), 0);
    std::unique_ptr<MeshRep> odd(builtMesh(&manager, 3));
    EXPECT_EQ(manager.addMesh(odd.get()), 0);
    EXPECT_EQ(manager.addMesh(nullptr), 0);
    // Only "Route" is left; none of the three refused calls added anything.
    EXPECT_EQ(manager.meshCount(), 1);
}

TEST(MeshManager, LookupsSelectionIdsAndTheSharedArray)
{
    MeshMgr manager;
    MeshRep* a = builtMesh(&manager, kDataCells, "A");
    MeshRep* b = builtMesh(&manager, kPathCells, "B");
    MeshRep* c = builtMesh(&manager, kListCells, "C");
    // Added as data, path, list, deliberately unlike the order path, list, data in which the
    // manager walks its lists. The results below can therefore not come from the order of
    // insertion.
    for (MeshRep* m : {a, b, c})
        ASSERT_EQ(manager.addMesh(m), 1);
    EXPECT_EQ(manager.findById(c->id), c);
    EXPECT_EQ(manager.findById(-77), nullptr);
    EXPECT_EQ(manager.findByName("b"), nullptr);  // exact
    EXPECT_EQ(manager.firstSelected(), nullptr);
    // The data mesh is selected first, yet the list mesh is the one reported: the order of the
    // lists decides, not the order of selection.
    a->select(1);
    c->select(1);
    EXPECT_EQ(manager.firstSelected(), c);  // path, list, then data
    manager.deselectAll();
    EXPECT_EQ(manager.firstSelected(), nullptr);

    EXPECT_EQ(manager.meshesOfKind(kPathCells), &manager.pathMeshes);
    EXPECT_EQ(manager.meshesOfKind(kDataCells), &manager.dataMeshes);
    // Kind 0 asks for all meshes and fills an array that is shared between managers, so the result
    // holds only until the next such call.
    Array<MeshRep>* all = manager.meshesOfKind(0);
    ASSERT_EQ(all->count, 3);
    EXPECT_EQ(all->items[0], b);
    EXPECT_EQ(all->items[1], c);
    EXPECT_EQ(all->items[2], a);
    MeshMgr other;
    // The second manager has no meshes, so its call leaves the shared array empty, and the pointer
    // taken from the first manager now sees count 0. The meshes themselves survive this, as they
    // are used again below.
    EXPECT_EQ(other.meshesOfKind(kAnyKind), all);  // one array, emptied at each call
    EXPECT_EQ(all->count, 0);
    EXPECT_EQ(all->mode, 0);

    const int before = a->id;
    // Ids are handed out afresh and consecutively in list order: b, then c, then a. The new ones
    // start above the old id of a, so it is not used again.
    manager.assignIds();
    EXPECT_GT(b->id, before);
    EXPECT_EQ(c->id, b->id + 1);
    EXPECT_EQ(a->id, c->id + 1);
}

TEST(MeshManager, RemovalQueueCopiesAndNewMeshes)
{
    MeshMgr manager;
    MeshRep* a = builtMesh(&manager, kPathCells, "A");
    MeshRep* b = builtMesh(&manager, kListCells, "B");
    ASSERT_EQ(manager.addMesh(a), 1);
    ASSERT_EQ(manager.addMesh(b), 1);

    MeshMgr copy;
    manager.copyTo(&copy);
    ASSERT_EQ(copy.pathMeshes.count, 1);
    ASSERT_EQ(copy.listMeshes.count, 1);
    // The copy holds meshes of its own, and each must point back to the new manager; a pointer
    // left on the source would tie the copy to the wrong owner.
    EXPECT_NE(copy.pathMeshes.items[0], a);
    EXPECT_EQ(copy.pathMeshes.items[0]->manager, &copy);
    EXPECT_STREQ(copy.listMeshes.items[0]->name, "B");
    // Copying the meshes does not give the target manager an id; it stays at -1.
    EXPECT_EQ(copy.id, -1);

    // The queue takes meshes of different kinds together, and the flush has to find each one in
    // its own list. Neither a nor b is used after it.
    manager.removalQueue.add(a);
    manager.removalQueue.add(b);
    EXPECT_EQ(manager.flushQueue(), 0);
    EXPECT_EQ(manager.meshCount(), 0);
    EXPECT_EQ(manager.removalQueue.count, 0);
    manager.removeMesh(nullptr);

    // A new mesh comes selected but unfiled, since addMesh refuses a mesh without cells. The
    // selection outlasts building and adding, so firstSelected finds it at the end.
    MeshRep* made = manager.newMesh(WCoord(0, 40, 0, 0), WCoord(60, 0, 0, 0));
    EXPECT_EQ(made->selectCount, 1);
    EXPECT_EQ(manager.meshCount(), 0);  // no cells yet: the caller builds them and adds again
    made->buildCells(1);
    EXPECT_EQ(manager.addMesh(made), 1);
    EXPECT_EQ(manager.firstSelected(), made);
}

TEST(MeshManager, MeshDataRecordsCreateRenameAndDelete)
{
    MeshMgr manager;
    meshdata::Fields created;
    created.id = -5;  // sign-extended
    created.code = meshdata::kCreated;
    created.cellKind = kListCells;
    created.coordType = 0;
    created.corner1X = 100;
    created.corner1Y = 300;
    created.corner2X = 250;
    created.corner2Y = 200;
    created.cellSize = 12.5f;
    created.name = "Depot";
    const std::vector<uint8_t> record = meshdata::encode(created);
    // A fixed part of 44 bytes, the five letters of "Depot" and a closing NUL make 50.
    ASSERT_EQ(record.size(), 50u);
    // The record field by field, as the run time lays it out.
    EXPECT_EQ(record[0], 0xFB);
    EXPECT_EQ(record[1], 0xFF);
    EXPECT_EQ(record[2], 26);
    EXPECT_EQ(record[4], 2);
    EXPECT_EQ(meshdata::corner2X(record), 250);
    EXPECT_EQ(meshdata::cellSize(record), 12.5f);

    manager.applyMeshData(record);
    MeshRep* mesh = manager.findById(-5);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(manager.listMeshes.count, 1);
    EXPECT_STREQ(mesh->name, "Depot");
    EXPECT_FLOAT_EQ(mesh->cellSize, 12.5f);
    EXPECT_DOUBLE_EQ(mesh->corner1.x, 100);
    EXPECT_DOUBLE_EQ(mesh->corner2.y, 200);
    // 150 wide over 12.5 gives 12 columns, and 100 high over 12.5 gives 8 rows.
    EXPECT_EQ(mesh->columns, 12);
    EXPECT_EQ(mesh->rows, 8);
    EXPECT_EQ(mesh->manager, &manager);

    struct Case {
        const char* what;
        int16_t id;
        int16_t code;
        std::string name;
        int count;
        const char* nameAfter;
    };
    // The records go to the same mesh one after another, so each row starts from the name the last
    // one left, and the deletion has to come last.
    const std::vector<Case> cases = {
        {"rename", -5, meshdata::kRenamed, "Yard", 1, "Yard"},
        {"rename an unknown id", 8, meshdata::kRenamed, "Other", 1, "Yard"},
        {"an empty name is refused", -5, meshdata::kRenamed, "", 1, "Yard"},
        {"an unknown code", -5, 31, "", 1, "Yard"},
        {"delete an unknown id", 8, meshdata::kDeleted, "", 1, "Yard"},
        {"delete", -5, meshdata::kDeleted, "Yard", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        meshdata::Fields f;
        f.id = c.id;
        f.code = c.code;
        f.name = c.name;
        manager.applyMeshData(meshdata::encode(f));
        EXPECT_EQ(manager.meshCount(), c.count);
        // After the deletion there is no mesh to look up, so a null name skips the check that
        // would follow a null pointer.
        if (c.nameAfter) {
            EXPECT_STREQ(manager.findById(-5)->name, c.nameAfter);
        }
    }
}

// A mesh the run time reports without an id keeps a fresh one: its saved section reads
// back under the same id and saves the same.
TEST(MeshManager, AMeshDataRecordWithoutAnIdGivesAMeshAFreshOne)
{
    MeshMgr manager;
    meshdata::Fields created;
    created.id = -1;
    created.code = meshdata::kCreated;
    created.cellKind = kListCells;
    created.corner1Y = 20;
    created.corner2X = 30;
    created.cellSize = 10;
    created.name = "Loose";
    manager.applyMeshData(meshdata::encode(created));
    ASSERT_EQ(manager.meshCount(), 1);
    // The id is taken from the list, as the test can't know in advance which one the manager
    // picks.
    const int id = manager.listMeshes.items[0]->id;
    EXPECT_NE(id, -1);
    const std::string once = envtest::writeToString([&](FILE* f) { manager.writeRt(f); });
    MeshMgr back;
    envtest::MemoryStream in(once);
    ASSERT_EQ(back.readRt(in.get()), 1);
    ASSERT_NE(back.findById(id), nullptr);
    EXPECT_EQ(envtest::writeToString([&](FILE* f) { back.writeRt(f); }), once);
}

TEST(MeshManager, MeshDataNamesAreReadWithinThePayload)
{
    MeshMgr manager;
    meshdata::Fields f;
    f.id = 40;
    f.code = meshdata::kCreated;
    f.corner1Y = 50;
    f.corner2X = 50;
    f.cellSize = 10;
    f.name = "Abcde";
    std::vector<uint8_t> record = meshdata::encode(f);
    record.pop_back();  // no NUL: the name ends with the payload
    manager.applyMeshData(record);
    ASSERT_NE(manager.findById(40), nullptr);
    EXPECT_STREQ(manager.findById(40)->name, "Abcde");

    f.id = 41;
    // Of 120 letters 79 are kept: the name is cut, but the mesh is still created.
    f.name = std::string(120, 'n');
    manager.applyMeshData(meshdata::encode(f));
    ASSERT_NE(manager.findById(41), nullptr);
    EXPECT_EQ(std::string(manager.findById(41)->name), std::string(79, 'n'));

    // Shorter than the fixed part: nothing; a size that builds no cells: nothing kept.
    f.id = 42;
    std::vector<uint8_t> cut = meshdata::encode(f);
    // 43 bytes is one short of the fixed part, so the record is dropped before any field counts.
    cut.resize(43);
    manager.applyMeshData(cut);
    f.cellSize = 0;
    manager.applyMeshData(meshdata::encode(f));
    EXPECT_EQ(manager.findById(42), nullptr);
    EXPECT_EQ(manager.meshCount(), 2);
}

TEST(MeshManager, ZeroCountsLeaveTheStreamAtTheNextSection)
{
    MeshMgr manager;
    manager.addMesh(builtMesh(&manager, kPathCells, "Gone"));
    // The first line takes 4 bytes and the three zeros 6, so reading must stop at byte 10, where
    // the second 687 begins. Reading further would eat into the next section.
    MemoryStream in("687\n0\n0\n0\n687\n0\n0\n");
    EXPECT_EQ(manager.readRt(in.get()), 1);
    // "Gone" was there before the read: reading replaces the meshes held, even when the section
    // brings none.
    EXPECT_EQ(manager.meshCount(), 0);
    EXPECT_EQ(in.position(), 10);
    int next = 0;
    EXPECT_EQ(std::fscanf(in.get(), "%d", &next), 1);
    EXPECT_EQ(next, 687);
}

// A mesh made from a record holds the sizes its saved section keeps: one whose cell size
// the file cannot hold builds nothing, instead of a section that does not read again; and
// corners of a type the file reader would take otherwise (a code it does not know) take
// that type, so the saved section reads back as saved.
TEST(MeshManager, MeshDataSizesAreThoseTheSavedSectionReadsBack)
{
    const std::string found = envtest::readAll(envtest::fixturePath("mesh_data_tiny_cell.bin"));
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        int kept;
        float cellSize;
    };
    // Makes a square of the given width with its lower left corner at the origin; the type
    // defaults to 0.
    auto sized = [](float cellSize, double width, std::int16_t coordType = 0) {
        meshdata::Fields f;
        f.id = 9;
        f.code = meshdata::kCreated;
        f.cellKind = kPathCells;
        f.coordType = coordType;
        f.corner2X = width;
        f.corner1Y = width;
        f.cellSize = cellSize;
        f.name = "Tiny";
        return meshdata::encode(f);
    };
    // The file keeps six decimals: 4e-7 would be written as 0.000000 and is refused, while 6e-7
    // rounds up to 0.000001 and is kept. A width of 250 can't be a longitude and is taken as flat,
    // giving 100 cells a side. Half a degree is roughly 55 km, enough for cells of 2000; taken as
    // flat, 0.5 would hold none.
    const std::vector<Case> cases = {
        {"the input found: a denormal cell size", std::vector<uint8_t>(found.begin(), found.end()), 0, 0},
        {"below the file's last decimal", sized(4e-7f, 1e-6), 0, 0},
        {"kept as the file writes it", sized(6e-7f, 2e-6), 1, 0.000001f},
        {"an ordinary size", sized(2.5f, 10), 1, 2.5f},
        {"an unknown type, corners past a longitude", sized(2.5f, 250, -10), 1, 2.5f},
        {"an unknown type, corners in degrees", sized(2000.0f, 0.5, 300), 1, 2000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshMgr manager;
        manager.applyMeshData(c.record);
        ASSERT_EQ(manager.meshCount(), c.kept);
        if (!c.kept)
            continue;
        // Compared exactly, because the mesh must hold the rounded size itself and not one merely
        // close to it.
        EXPECT_EQ(manager.findById(9)->cellSize, c.cellSize);
        // A mesh keeps its corners flat.
        EXPECT_EQ(manager.findById(9)->corner1.ctype, 0);
        EXPECT_EQ(manager.findById(9)->corner2.ctype, 0);
        const std::string saved = envtest::writeToString([&](FILE* f) { manager.writeRt(f); });
        MeshMgr again;
        MemoryStream in(saved);
        ASSERT_EQ(again.readRt(in.get()), 1) << saved;
        EXPECT_EQ(envtest::writeToString([&](FILE* f) { again.writeRt(f); }), saved);
    }
}
