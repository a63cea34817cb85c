// The bitmap tile of an elevation grid: a prepared image beside the layer's file, in a
// folder named after it. The system reads and deletes tiles; it does not make them.
#include <cstdio>
#include <cstring>

#include "dbmodel/GlView.h"
#include "foundation/PathHelpers.h"
#include "terrain/ElevLayer.h"
#include "terrain/TerrainRep.h"

std::string ElevGrid::tilePath() const
{
    // The name comes from a file: one that could lead out of the tile folder names no tile.
    if (!layer || !*name || std::strchr(name, '/') || std::strchr(name, '\\') || std::strstr(name, ".."))
        return {};
    const char* file = pathFileName(layer->filePath);
    const std::string base = *file ? pathBaseName(layer->filePath) : "";
    if (base.empty())
        return {};
    const std::string folder(layer->filePath, static_cast<std::size_t>(file - layer->filePath));
    return folder + base + "/" + name + ".bmp";
}

int ElevGrid::deleteTile() const
{
    const std::string path = tilePath();
    return path.empty() ? -1 : std::remove(path.c_str());
}

void ElevGrid::loadTile(GlView* view)
{
    if (!view || texture)
        return;
    const std::string path = tilePath();
    if (!path.empty())
        texture = view->loadTexture(path.c_str(), &tileWidth, &tileHeight);
}

void ElevGrid::releaseTile()
{
    if (texture && layer && layer->terrain && layer->terrain->view)
        layer->terrain->view->deleteTexture(texture);
    texture = 0;
}

void ElevLayer::deleteTiles()
{
    for (int g = 0; g < grids.count; ++g)
        grids.items[g]->deleteTile();
    useTileBitmaps = 0;
}
