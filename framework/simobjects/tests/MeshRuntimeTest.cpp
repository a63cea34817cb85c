// The scenario's mesh runtime: A* paths over path meshes with a test step cost, their
// straightening and annotation, the lists and finds, and the "_MeshData" records. The
// path costs are held against networkx over the same graphs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "EntityDoubles.h"
#include "environment/MeshMgr.h"
#include "foundation/tests/PeerTool.h"
#include "simobjects/ScnMesh.h"

namespace {

// The step costs the tests give: the axis distance between the centres (so the
// search's estimate never overshoots), times the weight of the cell entered / 10.
int32_t axisCost(const PathCell* from, const PathCell* to, int32_t)
{
    // Integer arithmetic: the distance is rounded to whole units first, and the product is taken
    // before the division so that tenths of the weight count. Neighbours 10 apart with weight 13
    // cost 10 * 13 / 10 = 13, and a diagonal step with weight 10 costs 20. The tests give weights
    // of 10 to 40, so a step costs no less than its axis distance.
    const auto distance = static_cast<int32_t>(
        std::lround(std::fabs(to->centreX - from->centreX) + std::fabs(to->centreY - from->centreY)));
    return distance * to->weight / 10;
}

// Every step-cost call's from cell, in order: the expansion order.
std::vector<const PathCell*> expanded;
// Notes a cell when it differs from the last one noted, so a run of calls for one cell's
// neighbours leaves a single entry. The vector is shared by the tests, so a test clears it before
// it searches.
int32_t recordingCost(const PathCell* from, const PathCell* to, int32_t parameter)
{
    if (expanded.empty() || expanded.back() != from)
        expanded.push_back(from);
    // East and west steps are cheap: the two cells beside the start tie on f.
    const bool sideways = from->centreY == to->centreY;
    return sideways ? 10 : 100 + parameter;
}

// A scenario's mesh runtime over a manager of its own, with the flat grid helpers.
struct MeshWorld {
    // The members are initialised before this body runs, so the mesh runtime is already bound to
    // its manager when the controller is put in place.
    MeshWorld() { runContext().controller = &ctl; }
    ~MeshWorld()
    {
        // The meshes go while the controller is still set, because removing a mesh can send a
        // record through it.
        meshes.free();
        runContext().controller = nullptr;
    }
    // A path mesh of columns x rows cells with its top-left corner at (0, rows * size).
    MeshPathFinder* grid(int columns, int rows, float size)
    {
        // Row 0 is the top row and y falls as rows rise: 20 x 20 cells of size 10 span (0, 200) to
        // (200, 0), and the centre of column 0, row 0 is (5, 195).
        MeshPathFinder* f = meshes.newPathMesh(WCoord(0, rows * size, 0, 0), WCoord(columns * size, 0, 0, 0), size);
        if (f) {
            f->stepCost = axisCost;
            f->mesh->walk([](MeshCell* c) { static_cast<PathCell*>(c)->weight = 10; });
        }
        return f;
    }
    // The cast is unchecked, so the finder has to be one of a path mesh. centre() reads the result
    // without a null check and needs a column and row inside the grid.
    static PathCell* cell(MeshPathFinder* f, int column, int row)
    {
        return static_cast<PathCell*>(f->mesh->getCell(column, row, 1));
    }
    static WCoord centre(MeshPathFinder* f, int column, int row)
    {
        const PathCell* c = cell(f, column, row);
        return WCoord(c->centreX, c->centreY, 0, 0);
    }
    FakeController ctl;
    MeshMgr manager;
    ScnMesh meshes;
    // An initialiser used for its side effect: members are initialised in the order they are
    // declared, so this has to stay below the manager and the meshes that it ties together.
    int bound = [this] {
        meshes.bind(&manager);
        return 1;
    }();
};

// Column and row of a path point's cell.
std::pair<int, int> place(const MeshPathPoint& p, float size, int rows)
{
    // The reverse of centre(): with 20 rows of size 10, the point (175, 65) gives column 17 and
    // row (200 - 65) / 10 = 13.5, cut to 13.
    return {static_cast<int>(p.position.x / size), static_cast<int>((rows * size - p.position.y) / size)};
}

// Writes the raw bytes of a value at any offset, aligned or not. The buffer is not grown, so it
// has to hold the field already, and the explicit template argument at each call fixes the field's
// width.
template <class T>
void put(std::vector<uint8_t>& bytes, std::size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

}  // namespace

TEST(MeshRuntime, AnOpenGridPathStraightensToItsTwoEnds)
{
    MeshWorld w;
    MeshPathFinder* f = w.grid(20, 20, 10);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->columns, 20);
    EXPECT_EQ(f->rows, 20);
    // The pairs run down to the right, up to the right and down to the left, all on one mesh, so a
    // later search would trip over marks left by an earlier one. The first costs 10 * (19 + 13) =
    // 320.
    for (auto [c0, r0, c1, r1] : {std::array{0, 0, 19, 13}, std::array{3, 17, 18, 2}, std::array{15, 4, 2, 9}}) {
        MeshPathFinder* used = nullptr;
        auto path = w.meshes.findPath(MeshWorld::centre(f, c0, r0), MeshWorld::centre(f, c1, r1), &used, 0);
        ASSERT_TRUE(path);
        EXPECT_EQ(used, f);
        // The finder points at the very path object handed to the caller.
        EXPECT_EQ(f->path, path.get());
        ASSERT_GE(path->size(), 2u);
        EXPECT_EQ(path->front().cell, MeshWorld::cell(f, c0, r0));
        EXPECT_EQ(path->front().cost, 0);
        EXPECT_EQ(path->back().cell, MeshWorld::cell(f, c1, r1));
        // The axis cost of a path through open ground is the axis distance of its ends.
        EXPECT_EQ(path->back().cost, 10 * (std::abs(c1 - c0) + std::abs(r1 - r0)));
        EXPECT_TRUE(f->open.empty() && f->closed.empty()) << "the search leaves nothing behind";
        // Straightening changes the path in place, so the costs and ends of the searched path are
        // checked before it.
        w.meshes.smoothPath(*path);
        ASSERT_EQ(path->size(), 2u);
        EXPECT_EQ(path->front().cell, MeshWorld::cell(f, c0, r0));
        EXPECT_EQ(path->back().cell, MeshWorld::cell(f, c1, r1));
        EXPECT_EQ(path->back().position.ctype, 0);
        EXPECT_EQ(path->back().position.zone, 24);
    }
    // Counts the cells that still carry a search mark after the three searches; a mark left here
    // would be taken by the next search for its own.
    int dirty = 0;
    f->mesh->walk([&](MeshCell* c) {
        const auto* p = static_cast<PathCell*>(c);
        dirty += p->cameFrom || p->costSoFar || p->searchFlags;
    });
    EXPECT_EQ(dirty, 0);
}

TEST(MeshRuntime, AWallIsPassedThroughItsGapAndStraighteningKeepsBothSides)
{
    MeshWorld w;
    const float size = 10;
    const int rows = 20;
    MeshPathFinder* f = w.grid(20, rows, size);
    ASSERT_NE(f, nullptr);
    // Column 10 becomes a wall over the full height except at row 15, so a path from row 2 to row
    // 2 has to go down to the gap and back up.
    for (int r = 0; r < rows; ++r)
        if (r != 15)
            MeshWorld::cell(f, 10, r)->state = kCellBlocked;
    // Follows the last change of state, so that the links match the finished wall before the
    // search uses them.
    f->mesh->updateLinks();
    auto path = w.meshes.findPath(MeshWorld::centre(f, 2, 2), MeshWorld::centre(f, 17, 2), nullptr, 0);
    ASSERT_TRUE(path);
    w.meshes.smoothPath(*path);
    // Two points would be the straight line through the wall, so at least one bend has to survive
    // the straightening.
    ASSERT_GE(path->size(), 3u);
    bool throughGap = false;
    for (std::size_t i = 0; i + 1 < path->size(); ++i) {
        const auto [c0, r0] = place((*path)[i], size, rows);
        const auto [c1, r1] = place((*path)[i + 1], size, rows);
        // walk() gives null for a clear leg and otherwise the cell that stops it, as the last
        // check of this test shows with the wall's own cell.
        EXPECT_EQ(f->walk((*path)[i].position, (*path)[i + 1].position, kCellMargin), nullptr)
            << "every kept leg is clear";
        // The path runs west to east, so the crossing is the leg from a column below 10 to one
        // above. It has to start in column 9 and end in column 11, both within a row of the gap; a
        // point kept in column 10 itself would leave the flag unset.
        if (c0 < 10 && c1 > 10) {
            throughGap = true;
            EXPECT_EQ(c0, 9);
            EXPECT_EQ(c1, 11);
            EXPECT_LE(std::abs(r0 - 15), 1);
            EXPECT_LE(std::abs(r1 - 15), 1);
        }
    }
    EXPECT_TRUE(throughGap);
    EXPECT_EQ(f->walk(MeshWorld::centre(f, 2, 2), MeshWorld::centre(f, 17, 2), kCellMargin), MeshWorld::cell(f, 10, 2))
        << "the straight walk meets the wall";
}

TEST(MeshRuntime, NoPath)
{
    struct Case {
        const char* name;
        int goalState;
        bool enclose;
        bool withCost;
        double goalX;
    };
    // The goal (55, 45) is the centre of column 5, row 5 in this 10 x 10 grid, while x = 500 lies
    // beyond its width of 100.
    for (const Case& c :
         {Case{"goal blocked", kCellBlocked, false, true, 55}, Case{"goal in a margin", kCellMargin, false, true, 55},
          Case{"goal walled in", kCellFree, true, true, 55}, Case{"goal outside", kCellFree, false, true, 500},
          Case{"no step cost", kCellFree, false, false, 55}}) {
        SCOPED_TRACE(c.name);
        MeshWorld w;
        MeshPathFinder* f = w.grid(10, 10, 10);
        f->stepCost = c.withCost ? recordingCost : nullptr;
        MeshWorld::cell(f, 5, 5)->state = c.goalState;
        // Blocks the eight neighbours and leaves the goal free, so the goal itself is acceptable
        // and the search has to run dry to find that there is no way in.
        if (c.enclose)
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr)
                    if (dc || dr)
                        MeshWorld::cell(f, 5 + dc, 5 + dr)->state = kCellBlocked;
        expanded.clear();
        // Captures around the search alone, so that the text judged below is what findPath
        // printed.
        testing::internal::CaptureStdout();
        auto path = w.meshes.findPath(MeshWorld::centre(f, 0, 0), WCoord(c.goalX, 45, 0, 0), nullptr, 0);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(path);
        if (!c.enclose) {
            // The other four cases are refused before the first step cost is asked for; the
            // walled-in goal is left out because it does cost a search.
            EXPECT_TRUE(expanded.empty()) << "no search at all";
        }
        // Output is expected exactly in the case without a step cost; an unreachable goal is an
        // ordinary result and prints nothing.
        EXPECT_EQ(printed.empty(), c.withCost) << printed;
        EXPECT_TRUE(f->open.empty() && f->closed.empty());
    }
}

// The start is in the middle of the bottom row and the goal straight above it. The east and west
// neighbours cost 10 each and lie equally far from the goal, while a step that changes row costs
// 100 or more, so the second and third expansions show how the tie is broken.
TEST(MeshRuntime, OfEqualCostsTheCellOpenedFirstIsExpandedFirst)
{
    MeshWorld w;
    MeshPathFinder* f = w.grid(9, 9, 10);
    f->stepCost = recordingCost;
    expanded.clear();
    // Going north, the cells east and west of the start tie; east is opened first.
    auto path = w.meshes.findPath(MeshWorld::centre(f, 4, 8), MeshWorld::centre(f, 4, 0), nullptr, 0);
    ASSERT_TRUE(path);
    // Stops the test before the three entries are indexed.
    ASSERT_GE(expanded.size(), 3u);
    EXPECT_EQ(expanded[0], MeshWorld::cell(f, 4, 8));
    EXPECT_EQ(expanded[1], MeshWorld::cell(f, 5, 8));
    EXPECT_EQ(expanded[2], MeshWorld::cell(f, 3, 8));
}

TEST(MeshRuntime, AnnotationOfTwoPerpendicularLegs)
{
    MeshPath path(3);
    path[0].position = WCoord(0, 0, 0, 0);
    path[1].position = WCoord(30, 0, 0, 0);
    path[2].position = WCoord(30, 40, 0, 0);
    ScnMesh::annotatePath(path);
    const float pi = std::numbers::pi_v<float>;
    // The remaining length leaves out the point's own leg: at the first point it is 70 - 30 = 40,
    // at the second 0. The end points have no turn to measure and get pi, the value of going
    // straight on; the right angle gets pi / 2.
    const float lengths[] = {30, 40, 0}, turns[] = {pi, pi / 2, pi}, remaining[] = {40, 0, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(path[i].segmentLength, lengths[i]);
        EXPECT_FLOAT_EQ(path[i].turn, turns[i]);
        EXPECT_FLOAT_EQ(path[i].remainingLength, remaining[i]);
    }
}

TEST(MeshRuntime, PathCostsAreNetworkxsOverFiftyObstacleFields)
{
    peer::TempDir dir;
    std::ofstream edges(dir / "edges.txt"), queries(dir / "queries.txt");
    // A fixed seed makes the fields repeat from run to run. All fields draw from this one
    // generator, so adding, dropping or reordering a draw changes every field after it.
    std::mt19937 draw(1234);
    std::vector<int32_t> ours;
    for (int field = 0; field < 50; ++field) {
        MeshWorld w;
        // The last field is 40 km wide: its costs pass what 16 bits hold.
        const bool wide = field == 49;
        // The sizes vary with the field's number: field 8 is 25 columns by 21 rows. The wide field
        // is 200 * 200 = 40000 units across, and its ends are 199 columns and 11 rows apart, so a
        // path costs at least 210 * 200 = 42000.
        const int columns = wide ? 200 : 24 + field % 7, rows = wide ? 12 : 18 + field % 5;
        const float size = wide ? 200 : 10;
        MeshPathFinder* f = w.grid(columns, rows, size);
        ASSERT_NE(f, nullptr);
        std::uniform_int_distribution<int> percent(0, 99), weight(10, 40);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                PathCell* cell = MeshWorld::cell(f, c, r);
                cell->state = percent(draw) < (wide ? 15 : 28) ? kCellBlocked : kCellFree;
                cell->weight = static_cast<int16_t>(weight(draw));
            }
        // The two corners are freed after the draw, so that a blocked end does not settle the
        // result before any search.
        MeshWorld::cell(f, 0, 0)->state = kCellFree;
        MeshWorld::cell(f, columns - 1, rows - 1)->state = kCellFree;
        // The links are read below to write the graph, so they have to match the drawn states
        // first.
        f->mesh->updateLinks();
        // Numbers the cells row by row from the top left, from their centres alone: in a field of
        // 24 x 18 cells, the centre (35, 155) is column 3, row 2, number 2 * 24 + 3 = 51.
        auto number = [&](const MeshCell* cell) {
            const int c = static_cast<int>(cell->centreX / size);
            const int r = static_cast<int>((rows * size - cell->centreY) / size);
            return r * columns + c;
        };
        // Writes one directed edge for each link out of a free cell. The two directions between a
        // pair of cells are separate edges, since the cost depends on the weight of the cell
        // entered.
        f->mesh->walk([&](MeshCell* cell) {
            const auto* from = static_cast<const PathCell*>(cell);
            if (from->state != kCellFree)
                return;
            for (const MeshCell* next :
                 std::initializer_list<const MeshCell*>{cell->north, cell->northEast, cell->east, cell->southEast,
                                                        cell->south, cell->southWest, cell->west, cell->northWest}) {
                const auto* to = static_cast<const PathCell*>(next);
                // A link may be null, and it may lead to a cell that is not free; neither becomes
                // an edge.
                if (to && to->state == kCellFree)
                    edges << field << " " << number(from) << " " << number(to) << " " << axisCost(from, to, 0) << " "
                          << from->centreX << " " << from->centreY << " " << to->centreX << " " << to->centreY << "\n";
            }
        });
        auto path =
            w.meshes.findPath(MeshWorld::centre(f, 0, 0), MeshWorld::centre(f, columns - 1, rows - 1), nullptr, 0);
        // -1 stands for no path, and is matched below with the script's "none".
        ours.push_back(path ? path->back().cost : -1);
        // Start and goal in the numbering used for the edges: 0 is the top left cell and the last
        // number the bottom right one.
        queries << field << " " << 0 << " " << (rows - 1) * columns + columns - 1 << "\n";
    }
    // Closing flushes both files, which the script reads in another process.
    edges.close();
    queries.close();
    // The wide field is the last one pushed. A missing path fails here too, since it was noted as
    // -1.
    EXPECT_GT(ours.back(), 32767) << "the wide field's path";
    std::istringstream lengths(peer::run("python3 " ORV_TESTS_DIR "/mesh_astar_check.py '" + dir / "edges.txt" + "' '" +
                                         dir / "queries.txt" + "'"));
    int found = 0;
    for (int field = 0; field < 50; ++field) {
        int index = -1;
        std::string length;
        // The script's answer is one pair for each field, in order; output that ends early or
        // cannot be read stops the test here.
        ASSERT_TRUE(lengths >> index >> length);
        EXPECT_EQ(index, field);
        const int32_t theirs = length == "none" ? -1 : std::atoi(length.c_str());
        EXPECT_EQ(ours[static_cast<std::size_t>(field)], theirs) << "field " << field;
        found += theirs >= 0;
    }
    // Keeps the comparison from passing on fields where both sides merely agree that there is no
    // path.
    EXPECT_GT(found, 25) << "most fields have a way through";
}

TEST(MeshRuntime, ListsFindsAndRemoval)
{
    MeshWorld w;
    MeshPathFinder* path = w.grid(4, 4, 10);
    MeshHandle* list = w.meshes.newListMesh(WCoord(0, 40, 0, 0), WCoord(40, 0, 0, 0), 10);
    MeshHandle* data = w.meshes.newDataMesh(WCoord(0, 40, 0, 0), WCoord(40, 0, 0, 0), 10);
    ASSERT_TRUE(path && list && data);
    path->mesh->setName("Same");
    list->mesh->setName("Other");
    data->mesh->setName("Data");
    EXPECT_EQ(w.meshes.find("Same"), path);
    EXPECT_EQ(w.meshes.find("Data"), data);
    // A search by kind looks at that kind alone: "Same" exists, but as a path mesh.
    EXPECT_EQ(w.meshes.findByName(kListCells, "Same"), nullptr);
    EXPECT_EQ(w.meshes.findByName(kListCells, "Other"), list);
    EXPECT_EQ(w.meshes.findById(list->mesh->id), list);
    EXPECT_EQ(w.meshes.findById(data->mesh->id), nullptr) << "data meshes are not searched by id";
    EXPECT_EQ(w.manager.meshCount(), 3);
    EXPECT_EQ(path->mesh->runtime, path);
    // The cell is random, so the draw is repeated; what is checked is that it belongs to this
    // mesh.
    for (int i = 0; i < 20; ++i) {
        MeshCell* c = list->randomCell();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->mesh, list->mesh);
    }
    // A removal answers 1 and a null handle 0. The handle is not used again after this; the checks
    // that follow go through the lists, the manager and the name.
    EXPECT_EQ(w.meshes.removeMesh(list), 1);
    EXPECT_EQ(w.meshes.removeMesh(nullptr), 0);
    EXPECT_EQ(w.meshes.listMeshes.count, 0);
    EXPECT_EQ(w.manager.meshCount(), 2) << "the manager lets the mesh go";
    EXPECT_EQ(w.meshes.find("Other"), nullptr);
}

TEST(MeshRuntime, ScenarioFindsMeshesByName)
{
    World w;
    MeshMgr manager;
    w.scenario.mesh.bind(&manager);
    MeshPathFinder* f = w.scenario.mesh.newPathMesh(WCoord(0, 40, 0, 0), WCoord(40, 0, 0, 0), 10);
    ASSERT_NE(f, nullptr);
    f->mesh->setName("Grid");
    // 59 is the kind under which the scenario looks its meshes up by name; an unknown name gives
    // null.
    EXPECT_EQ(w.scenario.findObject(59, "Grid"), f);
    EXPECT_EQ(w.scenario.findObject(59, "None"), nullptr);
    // The manager is declared after the world and is destroyed before it, so the meshes have to be
    // freed here, while their manager still exists.
    w.scenario.mesh.free();
}

TEST(MeshRuntime, MeshDataRecordsByteForByte)
{
    MeshWorld w;
    MeshHandle* data = w.meshes.newDataMesh(WCoord(100, 400, 0, 0), WCoord(300, 200, 0, 0), 50);
    ASSERT_NE(data, nullptr);
    // Taken now, because the mesh is removed before the expected records are built. The records
    // hold the id in 16 bits.
    const auto id = static_cast<int16_t>(data->mesh->id);
    data->rename("Cells B");
    EXPECT_EQ(w.meshes.removeMesh(data), 1);
    // One record each for the creation, the renaming and the removal, in that order.
    ASSERT_EQ(w.ctl.sims.size(), 3u);
    for (const auto& s : w.ctl.sims)
        EXPECT_EQ(s.name, "_MeshData");

    // The shared layout: the id at 0, the action at 2 and the name from 44 with its closing zero,
    // everything between zero. "Cells_B" gives 44 + 7 + 1 = 52 bytes.
    auto record = [&](int16_t action, const std::string& name) {
        std::vector<uint8_t> bytes(44 + name.size() + 1, 0);
        put<int16_t>(bytes, 0, id);
        put<int16_t>(bytes, 2, action);
        std::memcpy(bytes.data() + 44, name.c_str(), name.size());
        return bytes;
    };
    // The name a new mesh gets is taken from the record itself, so this checks the bytes around it
    // and not the name. The size test keeps a short payload from being read past its end.
    std::vector<uint8_t> created =
        record(26, w.ctl.sims[0].payload.size() > 44
                       ? std::string(reinterpret_cast<const char*>(w.ctl.sims[0].payload.data() + 44))
                       : std::string());
    put<int16_t>(created, 4, 4);
    put<int16_t>(created, 6, 0);
    // The corners follow as given, x before y, in doubles at 8 to 39; the cell size after them is
    // a float.
    put<double>(created, 8, 100);
    put<double>(created, 16, 400);
    put<double>(created, 24, 300);
    put<double>(created, 32, 200);
    put<float>(created, 40, 50);
    EXPECT_EQ(w.ctl.sims[0].payload, created);
    // "Cells B" went in with a blank and is sent with an underscore; the removal record carries
    // the new name as well.
    EXPECT_EQ(w.ctl.sims[1].payload, record(27, "Cells_B"));
    EXPECT_EQ(w.ctl.sims[2].payload, record(29, "Cells_B"));
}
