// Mesh and wind files of older versions, written by hand from the format tables: one
// fixture per version gate, and a copy with CRLF line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "environment/MeshMgr.h"
#include "environment/WindMgr.h"

using envtest::fixturePath;
using envtest::MemoryStream;
using envtest::readAll;

namespace {

// The states and weights of the fixtures' 4 x 3 path mesh, row by row.
const int kStates[3][4] = {{1, 1, 4, 1}, {1, 2, 1, 1}, {4, 1, 1, 1}};

// Each fixture is read whole into memory, so a test can look at the stream afterwards and see
// exactly where the reader stopped.
std::string legacy(const std::string& name) { return readAll(fixturePath("legacy/" + name)); }

}  // namespace

// The fixtures describe one and the same mesh, so the expectations differ between versions only in
// what the file can carry; a value it lacks must come out as the default.
TEST(LegacyFiles, MeshRecordsOfEachVersionGate)
{
    // The versions sit in pairs on both sides of a gate: 87 and 88 for the third setting, 161 and
    // 162 for the fourth, 284 and 285 for the cell lines. From 285 on the expected values stay the
    // same, because those later gates only decide whether a second corner is stored.
    struct Case {
        int version;
        int settings;    // settings read: 2, 3 or 4
        bool cellLines;  // states and weights come from the file
    };
    // Without a second corner (up to 354, 370 to 433 and 450) the file holds
    // int(|width| / cellSize + 1) x int(|height| / cellSize + 1) = 5 x 4 cell lines, of
    // which those outside the 4 x 3 grid (state 4, weight 99) are read and dropped.
    const std::vector<Case> cases = {
        {87, 2, false},  {88, 3, false}, {161, 3, false}, {162, 4, false}, {200, 4, false},
        {284, 4, false}, {285, 4, true}, {354, 4, true},  {355, 4, true},  {369, 4, true},
        {370, 4, true},  {433, 4, true}, {434, 4, true},  {450, 4, true},  {451, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        MeshMgr manager;
        MemoryStream in(legacy("mesh_" + std::to_string(c.version) + ".msh"));
        ASSERT_EQ(manager.readStream(in.get()), 1);
        // For a version without a second corner, a reader that stopped after the grid's 12 cells
        // would leave 8 of the 20 lines here.
        EXPECT_EQ(std::fgetc(in.get()), EOF);  // every line read, no more
        ASSERT_EQ(manager.pathMeshes.count, 1);
        const MeshRep* mesh = manager.pathMeshes.items[0];
        EXPECT_STREQ(mesh->name, "Field");
        EXPECT_EQ(mesh->id, 7);
        EXPECT_EQ(mesh->columns, 4);
        EXPECT_EQ(mesh->rows, 3);
        EXPECT_DOUBLE_EQ(mesh->corner1.y, 30);
        // Where the file has no second corner, this one has to be worked out from the first corner
        // and the size: x = 0 + 40, y = 30 - 30.
        EXPECT_DOUBLE_EQ(mesh->corner2.x, 40);
        EXPECT_DOUBLE_EQ(mesh->corner2.y, 0);
        EXPECT_EQ(mesh->setting1, 5);
        EXPECT_EQ(mesh->setting2, 6);
        // A setting older than its gate falls back to a default, 1 for the third and 0 for the
        // fourth, and the fixtures' 7 and 8 differ from both.
        EXPECT_EQ(mesh->setting3, c.settings >= 3 ? 7 : 1);
        EXPECT_EQ(mesh->setting4, c.settings >= 4 ? 8 : 0);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col) {
                const auto* cell = static_cast<const PathCell*>(mesh->getCell(col, r, 1));
                EXPECT_EQ(cell->state, c.cellLines ? kStates[r][col] : 0) << col << "," << r;
                EXPECT_EQ(cell->weight, c.cellLines ? (col == 1 && r == 1 ? 25 : 10) : 0) << col << "," << r;
            }
        // Centres follow from the corner and the cell size of 10, also where no cell lines are
        // stored: column 3 gives (3 + 0.5) * 10 = 35.
        EXPECT_DOUBLE_EQ(mesh->getCell(3, 2, 1)->centreX, 35);
    }
}

TEST(LegacyFiles, MeshFilesCarryTheDataListFrom353To369AndFrom387)
{
    struct Case {
        int version;
        // Two lists are the path and the list meshes; the third adds the data meshes.
        int lists;
    };
    for (const Case& c : std::vector<Case>{{352, 2}, {353, 3}, {370, 2}, {387, 3}}) {
        SCOPED_TRACE(c.version);
        MeshMgr manager;
        MemoryStream in(legacy("meshfile_" + std::to_string(c.version) + ".msh"));
        ASSERT_EQ(manager.readStream(in.get()), 1);
        ASSERT_EQ(manager.pathMeshes.count, 1);
        ASSERT_EQ(manager.listMeshes.count, 1);
        EXPECT_EQ(manager.dataMeshes.count, c.lists == 3 ? 1 : 0);
        EXPECT_STREQ(manager.listMeshes.items[0]->name, "Lists");
        EXPECT_EQ(manager.listMeshes.items[0]->columns * manager.listMeshes.items[0]->rows, 12);
        int next = 0;
        // A reader that wanted a third list in version 352 would swallow this number, and one that
        // skipped the list in 353 would find the list's own first number here.
        ASSERT_EQ(std::fscanf(in.get(), "%d", &next), 1);
        EXPECT_EQ(next, 687);  // the stream stops after the lists its version holds
    }
}

TEST(LegacyFiles, SingleCellRecords)
{
    struct Case {
        const char* what;
        int version;
        const char* text;
        int state, weight;
        double centreX;
    };
    // The X after each record is no blank and no digit, so it stays in the stream only if the
    // record, line end included, was consumed and nothing more.
    const std::vector<Case> cases = {
        {"path 160: centre and state", 160, "12.5\t7.5\t0\n0\t24\t78\n0\n4\nX", 4, 0, 12.5},
        {"path 161: centre, state and weight", 161, "12.5\t7.5\t0\n0\t24\t78\n0\n4\t33\nX", 4, 33, 12.5},
        {"path 285: state and weight only", 285, "2\t-15\nX", 2, -15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cell starts out zeroed, so a field that the record lacks shows as 0: the weight in
        // version 160, the centre in 285.
        PathCell cell{};
        MemoryStream in(c.text);
        ASSERT_EQ(cell.read(in.get(), c.version), 1);
        EXPECT_EQ(cell.state, c.state);
        EXPECT_EQ(cell.weight, c.weight);
        EXPECT_DOUBLE_EQ(cell.centreX, c.centreX);
        EXPECT_EQ(std::fgetc(in.get()), 'X');
    }
    struct ListCase {
        const char* what;
        int version;
        const char* text;
    };
    // The dropped numbers reach no field, so only the position of the X shows that the right count
    // of them was read.
    for (const ListCase& c :
         std::vector<ListCase>{{"list 160: one dropped number", 160, "1\t2\t0\n0\t24\t78\n0\n9\nX"},
                               {"list 273: two dropped numbers", 273, "1\t2\t0\n0\t24\t78\n0\n9\t9\nX"},
                               {"list 274: the centre only", 274, "1\t2\t0\n0\t24\t78\n0\nX"},
                               {"list 285: nothing", 285, "X"}}) {
        SCOPED_TRACE(c.what);
        ListCell cell{};
        MemoryStream in(c.text);
        ASSERT_EQ(cell.read(in.get(), c.version), 1);
        // From 285 on a list cell has no record at all: the read succeeds without taking a
        // character, and the centre stays 0.
        EXPECT_DOUBLE_EQ(cell.centreX, c.version < 285 ? 1 : 0);
        EXPECT_EQ(std::fgetc(in.get()), 'X');
    }
}

TEST(LegacyFiles, TubesOfEachVersionGate)
{
    struct Case {
        int version;
        bool options;  // options line and code
        bool body;     // position, values and layers
        bool display;  // the display value on the step line
    };
    // 254 and 255 enclose the gate of the options, 452 and 453 that of the body, 571 and 572 that
    // of the display value.
    const std::vector<Case> cases = {
        {253, false, false, false}, {254, false, false, false}, {255, true, false, false}, {400, true, false, false},
        {452, true, false, false},  {453, true, true, false},   {571, true, true, false},  {572, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        WindMgr manager;
        MemoryStream in(legacy("tubes_" + std::to_string(c.version) + ".wnd"));
        ASSERT_EQ(manager.readStream(in.get()), 1);
        EXPECT_EQ(std::fgetc(in.get()), EOF);
        ASSERT_EQ(manager.tubes.count, 2);
        // Tubes follow one another without a gap, so a field too many or too few in the first
        // would garble the name of the second.
        EXPECT_STREQ(manager.tubes.items[1]->name, "South");
        const WindTube* tube = manager.tubes.items[0];
        EXPECT_STREQ(tube->name, "North");
        EXPECT_EQ(tube->id, 21);
        EXPECT_FLOAT_EQ(tube->bottom, 100);
        EXPECT_FLOAT_EQ(tube->top, 2100);
        // The second value of each choice from here to the display value is the default a tube
        // keeps when its version does not store the field.
        EXPECT_EQ(tube->option1, c.options ? 3 : 0);
        EXPECT_EQ(tube->option3, c.options ? 5 : 1);
        EXPECT_DOUBLE_EQ(tube->position.x, c.body ? 700 : 0);
        EXPECT_FLOAT_EQ(tube->radius, c.body ? 300 : 500);
        EXPECT_FLOAT_EQ(tube->pressure, c.body ? 95000 : 101325);
        EXPECT_EQ(tube->displayValue, c.display ? 4242 : 9276681);
        // This has to stop the test on a mismatch, since the lines below index the second layer.
        ASSERT_EQ(tube->layers.count, c.body ? 2 : 0);
        if (c.body) {
            EXPECT_DOUBLE_EQ(tube->layers.items[1]->position.z, 1100);
            EXPECT_FLOAT_EQ(tube->layers.items[1]->speed, 12);
            EXPECT_FLOAT_EQ(tube->layers.items[1]->pressure, 99000);
        }
    }
}

TEST(LegacyFiles, AreasBeforeAndAfterTheirWindLine)
{
    for (int version : {301, 302}) {
        SCOPED_TRACE(version);
        WindMgr manager;
        MemoryStream in(legacy("areas_" + std::to_string(version) + ".wnd"));
        ASSERT_EQ(manager.readStream(in.get()), 1);
        EXPECT_EQ(std::fgetc(in.get()), EOF);
        ASSERT_EQ(manager.areas.count, 2);
        // The second area is the one examined, as it is right only if the whole first record was
        // consumed, with or without its wind line.
        const WindArea* area = manager.areas.items[1];
        EXPECT_STREQ(area->name, "West");
        EXPECT_EQ(area->width, 200);
        EXPECT_FLOAT_EQ(area->cellSize, 100);
        EXPECT_EQ(area->option2, 2);
        // A width of 200 in cells of 100 gives 2 columns; with 1 row, two such layers make 4
        // points.
        EXPECT_EQ(area->pointCount(), 4);
        EXPECT_EQ(area->columnsOf(0), 2);
        EXPECT_EQ(area->rowsOf(0), 1);
        // The table of an area layer is indexed by row, then column: with 1 row and 2 columns,
        // [0][1] is the last point of the second layer.
        EXPECT_DOUBLE_EQ(area->layers.items[1]->table[0][1]->position.z, 750);
        EXPECT_FLOAT_EQ(area->layers.items[1]->table[0][1]->temperature, 20);
        EXPECT_FLOAT_EQ(area->speed, version > 301 ? 6 : 0);
        EXPECT_FLOAT_EQ(area->pressure, version > 301 ? 100000 : 101325);
    }
}

TEST(LegacyFiles, CrlfLinesReadAsLf)
{
    const std::string crlf = legacy("mesh_687_crlf.msh");
    std::string lf;
    for (char ch : crlf)
        if (ch != '\r')
            lf.push_back(ch);
    MeshMgr fromCrlf, fromLf;
    MemoryStream a(crlf), b(lf);
    ASSERT_EQ(fromCrlf.readStream(a.get()), 1);
    ASSERT_EQ(fromLf.readStream(b.get()), 1);
    ASSERT_EQ(fromCrlf.pathMeshes.count, 1);
    // Comparing what both managers write covers the written fields at once, without listing them
    // here.
    EXPECT_EQ(envtest::writeToString([&](FILE* f) { fromCrlf.write(f); }),
              envtest::writeToString([&](FILE* f) { fromLf.write(f); }));
    // Number scanning skips a '\r' as a blank, but a name is text and could keep one at its end;
    // this also pins the value itself, which two equally wrong reads would not.
    EXPECT_STREQ(fromCrlf.pathMeshes.items[0]->name, "Field");
}
