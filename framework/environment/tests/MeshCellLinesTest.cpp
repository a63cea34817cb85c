// The cell lines of a path mesh: printed and scanned as printf's "%d\t%d\n" and fscanf's
// "%d\t%hd\n" do, each line on its own, and a mesh's lines gathered from and stored into
// its column blocks in the order of the rows.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "EnvTestSupport.h"
#include "environment/MeshMgr.h"
#include "environment/MeshRep.h"

using envtest::MemoryStream;

namespace {

struct Scanned {
    std::vector<std::pair<int, int>> lines;  // state and weight of each line read
    std::string rest;                        // what the stream holds after the last read
};

std::string restOf(FILE* file)
{
    std::string rest;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        rest.push_back(static_cast<char>(c));
    return rest;
}

Scanned scannedByFscanf(const std::string& text)
{
    MemoryStream in(text);
    Scanned out;
    int state = 0;
    short weight = 0;
    while (std::fscanf(in.get(), "%d\t%hd\n", &state, &weight) == 2)
        out.lines.emplace_back(state, weight);
    out.rest = restOf(in.get());
    return out;
}

Scanned scannedByLines(const std::string& text)
{
    MemoryStream in(text);
    Scanned out;
    {
        PathCellLines lines(in.get());
        int32_t state = 0;
        int16_t weight = 0;
        while (lines.read(&state, &weight))
            out.lines.emplace_back(state, weight);
    }
    out.rest = restOf(in.get());
    return out;
}

// A path mesh of columns x rows 1 m cells whose states (some blocked) and weights vary.
MeshRep* pathMesh(MeshMgr& manager, int columns, int rows)
{
    auto* mesh = new MeshRep(WCoord(0, rows, 0, 0), WCoord(columns, 0, 0, 0), &manager);
    mesh->cellSize = 1;
    mesh->buildCells(1);
    for (int col = 0; col < columns; ++col)
        for (int row = 0; row < rows; ++row) {
            PathCell& cell = mesh->pathGrid().table[col][row];
            const int n = col * 7 + row * 13;
            cell.state = n % 5 == 0 ? kCellBlocked : n % 3 == 0 ? -n : n;
            cell.weight = static_cast<int16_t>(n % 2 ? -n * 11 : n * 257);
        }
    manager.addMesh(mesh);
    return mesh;
}

// The cell of another grid of the same size at the place of a cell of this one.
const MeshCell* samePlace(const MeshRep& from, const MeshCell* cell, const MeshRep& to)
{
    if (!cell)
        return nullptr;
    const auto at = static_cast<const PathCell*>(cell) - from.pathGrid().table[0];
    return to.pathGrid().table[0] + at;
}

}  // namespace

TEST(MeshCellLines, EachLineScansAsFscanfScansIt)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"plain lines", "1\t10\n4\t-3\n"},
        {"blanks of every kind, anywhere", " \t1 \v 10 \n\n\r\n 2\f3\r\n\t"},
        {"no blank between the numbers", "12-3\n+4+5\n"},
        {"a sign without a digit", "1\t2\n-\t3\n"},
        {"a plus sign without a digit", "1\t2\n+x\n"},
        {"a hex prefix is a zero and a letter", "0x5\t1\n"},
        {"values past int and short are narrowed", "2147483648\t32768\n-2147483649\t-32769\n4294967297\t65537\n"},
        {"values past long are clamped", "99999999999999999999\t-99999999999999999999\n"},
        {"the ends of long", "9223372036854775807\t9223372036854775808\n-9223372036854775808\t-9223372036854775809\n"},
        {"eighteen and nineteen digits",
         "999999999999999999\t1000000000000000000\n-999999999999999999\t9999999999999999999\n"},
        {"many leading zeros", "00000000000000000000000000001\t-0000000000000000000000000000032768\n"},
        {"cut after the first number", "1\t2\n3"},
        {"cut in the blanks after it", "1\t2\n3\t \n"},
        {"the next record stays", "1\t2\n  Name of the next\n"},
        {"a letter where a line begins", "1\t2\nx\t3\n"},
        {"a zero byte", std::string("1\t2\n\0 3\t4\n", 10)},
        {"a byte above 127 is no blank", "1\t2\n\xa0 3\t4\n"},
        {"only blanks", "  \n\t"},
        {"nothing", ""},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const Scanned expected = scannedByFscanf(text);
        const Scanned got = scannedByLines(text);
        EXPECT_EQ(got.lines, expected.lines);
        EXPECT_EQ(got.rest, expected.rest);
    }
}

// Runs of zero lines taken from the stream's buffer, between lines read one at a time, with
// buffers that end anywhere in a line and runs asked for of any length.
TEST(MeshCellLines, RunsOfZeroLinesScanAsFscanfScansThem)
{
    std::string longRun;
    for (int i = 0; i < 1000; ++i)
        longRun += "0\t0\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a long run, then a value", longRun + "1\t2\n"},
        {"a long run to the end", longRun},
        {"runs between values", "0\t0\n0\t0\n5\t6\n0\t0\n0\t0\n0\t0\n-1\t0\n0\t0\n"},
        {"zero lines followed by blanks", "0\t0\n\n0\t0\n \t0\t0\r\n0\t0\n\v0\t0\n\f0\t0\n 0\t0\n"},
        {"a zero line before the next record", longRun + "Name\n"},
        {"lines that are almost zero lines",
         "0\t0\n0\t00\n0\t0 \n00\t0\n0\t-0\n0 0\n0\t0\n+0\t0\n0\t01\n0\n0\n0\t0\n0\t+0\n"},
        {"a zero byte after a zero line", longRun + std::string("\0 3\t4\n", 6)},
        {"a byte above 127 after a zero line", "0\t0\n\xa0 3\t4\n"},
        {"cut in the last line", longRun + "0\t"},
        {"cut after its first number", longRun + "0"},
        {"cut before its line end", longRun + "0\t0"},
    };
    auto scanned = [](const std::string& text, std::size_t buffer, int most) {
        std::vector<char> bytes(buffer);
        MemoryStream in(text);
        std::setvbuf(in.get(), bytes.data(), _IOFBF, bytes.size());
        Scanned out;
        {
            PathCellLines lines(in.get());
            int32_t state = 0;
            int16_t weight = 0;
            for (;;) {
                if (const int zeros = lines.zeroLines(most)) {
                    EXPECT_LE(zeros, most);
                    out.lines.insert(out.lines.end(), static_cast<std::size_t>(zeros), {0, 0});
                } else if (lines.read(&state, &weight)) {
                    out.lines.emplace_back(state, weight);
                } else {
                    break;
                }
            }
        }
        out.rest = restOf(in.get());
        return out;
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const Scanned expected = scannedByFscanf(text);
        for (const std::size_t buffer : {1, 3, 4, 5, 7, 1023, 8192})
            for (const int most : {1, 2, 255, 256, 257, 100000}) {
                SCOPED_TRACE("buffer " + std::to_string(buffer) + ", runs of up to " + std::to_string(most));
                const Scanned got = scanned(text, buffer, most);
                EXPECT_EQ(got.lines, expected.lines);
                EXPECT_EQ(got.rest, expected.rest);
            }
    }
}

TEST(MeshCellLines, EachLinePrintsAsPrintfPrintsIt)
{
    const std::vector<std::pair<int32_t, int16_t>> cases = {
        {0, 0}, {1, 10}, {-1, -1}, {4, 32767}, {INT_MIN, SHRT_MIN}, {INT_MAX, SHRT_MAX}, {-1000000, 12345},
    };
    for (const auto& [state, weight] : cases) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%d\t%d\n", state, weight);
        char line[kPathCellLineMax];
        const char* end = formatPathCellLine(line, state, weight);
        EXPECT_EQ(std::string(static_cast<const char*>(line), end), expected);
    }
}

// Shapes around the band of rows the lines are gathered and stored in, wide and tall.
TEST(MeshCellLines, MeshesWriteTheirRowsInOrderAndReadBackTheSameCellsAndLinks)
{
    const std::vector<std::pair<int, int>> shapes = {{1, 1},  {1, 40},  {40, 1}, {3, 16},
                                                     {5, 17}, {17, 33}, {9, 64}, {2, 65}};
    for (const auto& [columns, rows] : shapes) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
        MeshMgr manager;
        MeshRep* mesh = pathMesh(manager, columns, rows);
        // A copy has its links cut by updateLinks; the write cuts the mesh's own.
        const MeshRep cut(mesh);
        const std::string text = envtest::writeToString([&](FILE* f) { manager.writeRt(f); });

        // The cell lines row by row as printf prints them, then the two empty lists.
        std::string lines;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col) {
                const PathCell& cell = mesh->pathGrid().table[col][row];
                char line[64];
                std::snprintf(line, sizeof line, "%d\t%d\n", cell.state, cell.weight);
                lines += line;
            }
        lines += "0\n0\n";
        ASSERT_GE(text.size(), lines.size());
        EXPECT_EQ(text.substr(text.size() - lines.size()), lines);

        MeshMgr again;
        MemoryStream in(text);
        ASSERT_EQ(again.readRt(in.get()), 1);
        ASSERT_EQ(again.pathMeshes.count, 1);
        const MeshRep& read = *again.pathMeshes.items[0];
        ASSERT_EQ(read.columns, columns);
        ASSERT_EQ(read.rows, rows);
        // The write cut the links of the blocked cells as updateLinks does; so does the read.
        for (int col = 0; col < columns; ++col)
            for (int row = 0; row < rows; ++row) {
                const PathCell& c = cut.pathGrid().table[col][row];
                for (const MeshRep* grid : {static_cast<const MeshRep*>(mesh), &read}) {
                    const PathCell& a = grid->pathGrid().table[col][row];
                    ASSERT_EQ(a.state, c.state) << col << "," << row;
                    ASSERT_EQ(a.weight, c.weight) << col << "," << row;
                    const MeshCell* links[][2] = {{c.northWest, a.northWest}, {c.northEast, a.northEast},
                                                  {c.southWest, a.southWest}, {c.southEast, a.southEast},
                                                  {c.north, a.north},         {c.south, a.south},
                                                  {c.west, a.west},           {c.east, a.east}};
                    for (const auto& link : links)
                        ASSERT_EQ(samePlace(cut, link[0], *grid), link[1]) << col << "," << row;
                }
            }
        EXPECT_EQ(envtest::writeToString([&](FILE* f) { again.writeRt(f); }), text);
    }
}

// Meshes of zero cells but a few: the runs of zero lines cross rows and bands of rows, and
// the cells hold the values of their lines whichever band the first value comes in.
TEST(MeshCellLines, MeshesOfZeroLinesButAFewReadBackTheSameCells)
{
    struct Case {
        const char* what;
        int columns, rows;
        std::vector<std::pair<int, int>> valued;  // column and row of each cell with values
    };
    const std::vector<Case> cases = {
        {"the first cell", 300, 5, {{0, 0}}},
        {"the last cell", 300, 5, {{299, 4}}},
        {"a row end", 300, 5, {{299, 1}}},
        {"in the second band of rows only", 7, 40, {{3, 20}}},
        {"in the first and the last band", 7, 40, {{6, 0}, {0, 39}}},
        {"a blocked cell in a run", 9, 33, {{4, 16}}},
        {"none", 5, 17, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshMgr manager;
        auto* mesh = new MeshRep(WCoord(0, c.rows, 0, 0), WCoord(c.columns, 0, 0, 0), &manager);
        mesh->cellSize = 1;
        mesh->buildCells(1);
        int n = 0;
        for (const auto& [col, row] : c.valued) {
            PathCell& cell = mesh->pathGrid().table[col][row];
            cell.state = n++ % 2 ? 7 : kCellBlocked;
            cell.weight = static_cast<int16_t>(-3 * n);
        }
        ASSERT_EQ(manager.addMesh(mesh), 1);
        const std::string text = envtest::writeToString([&](FILE* f) { manager.writeRt(f); });

        MeshMgr again;
        MemoryStream in(text);
        ASSERT_EQ(again.readRt(in.get()), 1);
        ASSERT_EQ(again.pathMeshes.count, 1);
        const MeshRep& read = *again.pathMeshes.items[0];
        ASSERT_EQ(read.columns, c.columns);
        ASSERT_EQ(read.rows, c.rows);
        for (int col = 0; col < c.columns; ++col)
            for (int row = 0; row < c.rows; ++row) {
                const PathCell& a = mesh->pathGrid().table[col][row];
                const PathCell& b = read.pathGrid().table[col][row];
                ASSERT_EQ(b.state, a.state) << col << "," << row;
                ASSERT_EQ(b.weight, a.weight) << col << "," << row;
                ASSERT_EQ(b.southEast == nullptr, a.southEast == nullptr) << col << "," << row;
                ASSERT_EQ(b.northWest == nullptr, a.northWest == nullptr) << col << "," << row;
            }
        EXPECT_EQ(envtest::writeToString([&](FILE* f) { again.writeRt(f); }), text);
    }
}

// In the older layout without a second corner, the lines past the grid are read and dropped:
// their values reach no cell, and zero lines inside the grid leave every cell zero.
TEST(MeshCellLines, DroppedLinesPastTheGridGiveNoValues)
{
    // The 4 x 3 mesh of a version 285 file, 5 x 4 lines: row r, column c is line 5r + c.
    std::string text = "285\n1\nField\n7\t59\n0\t0\n0\n1\t40.000000\t30.000000\t10.000000\n"
                       "0.000000\t30.000000\t0.000000\n0\t24\t78\n0.000000\n0\n0\n5\t6\t7\t8\n";
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            text += row < 3 && col < 4 ? "0\t0\n" : "4\t99\n";
    text += "0\n";
    MeshMgr manager;
    MemoryStream in(text);
    ASSERT_EQ(manager.readStream(in.get()), 1);
    EXPECT_EQ(std::fgetc(in.get()), EOF);
    ASSERT_EQ(manager.pathMeshes.count, 1);
    const MeshRep* mesh = manager.pathMeshes.items[0];
    ASSERT_EQ(mesh->columns, 4);
    ASSERT_EQ(mesh->rows, 3);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const auto* cell = static_cast<const PathCell*>(mesh->getCell(col, row, 1));
            EXPECT_EQ(cell->state, 0) << col << "," << row;
            EXPECT_EQ(cell->weight, 0) << col << "," << row;
        }
}
