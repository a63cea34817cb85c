#include "BraskTerrain.h"

#include <cstring>

#include "BraskHeight.h"
#include "terrain/ElevCell.h"
#include "terrain/ElevLayer.h"
#include "terrain/TerrainRep.h"

int buildBraskElevation(ElevLayer& layer)
{
    layer.clear();
    // A cell size just under the span over the post count makes the generated grid
    // kBraskPosts wide, and its lookup then puts post k at kBraskWest + k * spacing.
    const double span = kBraskEast - kBraskWest;
    const float cellSize = static_cast<float>(span / (kBraskPosts + 0.5));
    if (!layer.addGeneratedGrid(WCoord(kBraskWest, kBraskSouth, 0, 0), WCoord(kBraskEast, kBraskNorth, 0, 0), cellSize))
        return 0;
    ElevGrid* grid = layer.grids.items[layer.grids.count - 1];
    if (grid->cells.rows != kBraskPosts || grid->cells.columns != kBraskPosts)
        return 0;
    for (int i = 0; i < kBraskPosts; ++i)
        for (int j = 0; j < kBraskPosts; ++j)
            grid->cells.table[i][j].height = elevHeight(braskPostHeight(i, j));
    grid->updateHeightRange();
    layer.recomputeBounds();
    return 1;
}

int setBraskTerrain(TerrainRep& terrain)
{
    if (!buildBraskElevation(terrain.elev))
        return 0;
    std::strncpy(terrain.elev.filePath, kBraskElevFile, sizeof terrain.elev.filePath - 1);
    std::strncpy(terrain.elev.displayName, kBraskElevFile, sizeof terrain.elev.displayName - 1);
    return 1;
}
