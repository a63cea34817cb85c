// The graph a route search walks over a path mesh, exported after updateLinks and held
// against a graph that networkx builds from the same cell states.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "EnvTestSupport.h"
#include "environment/MeshRep.h"

// Fixture digits become cell states, updateLinks cuts links, and the walk writes the remaining
// links as weighted edges. The Python script gets the states and the edges, and must report that
// its searches agree.
TEST(MeshGraph, LinksAfterUpdateLinksAreTheGraphNetworkxBuilds)
{
    const std::string statesPath = envtest::fixturePath("graph_40x30.txt");
    std::vector<std::string> states;
    std::ifstream in(statesPath);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            states.push_back(line);
    ASSERT_EQ(states.size(), 30u);
    const int columns = 40, rows = 30;
    const float size = 10;
    MeshRep mesh(WCoord(0, rows * size, 0, 0), WCoord(columns * size, 0, 0, 0), nullptr);
    mesh.cellSize = size;
    ASSERT_EQ(mesh.buildCells(0), 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            static_cast<PathCell*>(mesh.getCell(c, r, 1))->state = states[r][c] - '0';
    mesh.updateLinks();

    // A centre lies half a cell inside its cell, so truncation finds its column and row. Column 3,
    // row 2 has its centre at (35, 275): 3.5 gives 3, 25 / 10 gives 2, and the number is 2 * 40 +
    // 3 = 83.
    auto number = [&](const MeshCell* cell) {
        const int c = static_cast<int>(cell->centreX / size);
        const int r = static_cast<int>((rows * size - cell->centreY) / size);
        return r * columns + c;
    };
    auto node = [](const MeshCell* cell) {
        const int s = static_cast<const PathCell*>(cell)->state;
        return s != kCellMargin && s != kCellBlocked;
    };
    envtest::TempDir dir;
    const std::string edgesPath = (dir.path() / "edges.txt").string();
    FILE* out = std::fopen(edgesPath.c_str(), "w");
    ASSERT_NE(out, nullptr);
    int edges = 0;
    mesh.walk([&](MeshCell* cell) {
        if (!node(cell))
            return;
        for (const MeshCell* next :
             std::initializer_list<const MeshCell*>{cell->north, cell->northEast, cell->east, cell->southEast,
                                                    cell->south, cell->southWest, cell->west, cell->northWest}) {
            // Straight links into blocked cells survive updateLinks, so the far end needs the same
            // test as the near one.
            if (!next || !node(next))
                continue;
            const double w = std::hypot(next->centreX - cell->centreX, next->centreY - cell->centreY);
            std::fprintf(out, "%d %d %.9f\n", number(cell), number(next), w);
            ++edges;
        }
    });
    // Closing flushes the buffered edges before the script opens the file.
    std::fclose(out);
    // With no cell barred, 40 x 30 cells have 2340 + 2320 straight and 4524 diagonal directed
    // links, 9184 in all.
    EXPECT_GT(edges, 8000);
    const std::string result = envtest::runCommand("python3 " ORV_TESTS_DIR "/mesh_graph_check.py " + statesPath + " " +
                                                   edgesPath + " " + std::to_string(size));
    EXPECT_NE(result.find("searches agree"), std::string::npos) << result;
}
