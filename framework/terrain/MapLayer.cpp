#include "terrain/MapLayer.h"

#include <algorithm>
#include <cstring>

#include "foundation/DbTextCodec.h"
#include "terrain/SectionReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/TerrainReport.h"

MapLayer::MapLayer() : images("images", kArrayDefaultCapacity, kArrayDefaultStep) {}

MapLayer::~MapLayer() { clear(); }

void MapLayer::clear()
{
    for (int i = 0; i < images.count; ++i)
        if (images.items[i])
            images.items[i]->selected = 0;
    images.clear(1);
    name[0] = '\0';
    minBound = WCoord();
    maxBound = WCoord();
    clearedInteger = 0;
}

void MapLayer::update(float, int)
{
    if (!terrain)
        return;
    const Coord2D low = terrain->toScreen(minBound.x, minBound.y);
    const Coord2D high = terrain->toScreen(maxBound.x, maxBound.y);
    screenMin[0] = low.x;
    screenMin[1] = low.y;
    screenMax[0] = high.x;
    screenMax[1] = high.y;
}

void MapLayer::copyTo(MapLayer& other) const
{
    std::memcpy(other.name, name, sizeof name);
    other.terrain = terrain;
    other.sizeLimit = sizeLimit;
    other.pickable = pickable;
    other.savedInteger = savedInteger;
    other.savedFlag = savedFlag;
    other.textureFlag = textureFlag;
    other.minBound = minBound;
    other.maxBound = maxBound;
    other.view = view;
    other.kind = kind;
    other.clearedInteger = clearedInteger;
    other.largestGroup = largestGroup;
    other.displayFactor = displayFactor;
    // Its former images are forgotten: the caller passes a layer without images.
    other.images.reset(0);
    for (int i = 0; i < images.count; ++i)
        if (images.items[i]) {
            MapImage* copy = images.items[i]->clone(&other);
            if (!other.images.add(copy))
                delete copy;
        }
}

void MapLayer::relink()
{
    for (int i = 0; i < images.count; ++i)
        if (images.items[i])
            images.items[i]->layer = this;
    if (images.count)
        updateBounds();
}

MapImage* MapLayer::addImage(const char*, const WCoord&) { return nullptr; }

int MapLayer::loadMap(const char*) { return 0; }

void MapLayer::writeSection(FILE* file) const
{
    std::fprintf(file, "%d\n", kRecordVersion);
    dbWriteToken(file, name);
    std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%f\n", savedFlag, pickable, savedInteger, sizeLimit, kind, displayFactor);
    minBound.write(file);
    maxBound.write(file);
    std::fprintf(file, "%d\n", images.count);
    for (int i = 0; i < images.count; ++i) {
        const MapImage* image = images.items[i];
        dbWriteToken(file, image->texture.name);
        dbWriteToken(file, image->texture.path);
        std::fprintf(file, "%d\t%d\n", image->hidden, image->group);
        dbWriteToken(file, image->name);
        for (const WCoord& c : image->corners)
            c.write(file);
    }
}

int MapLayer::readSection(FILE* file)
{
    images.clear(1);
    SectionReader in(file);
    int v = 0;
    in.scan(1, "%d\n", &v);
    const char* setName = in.token();
    if (in.ok())
        std::snprintf(name, sizeof name, "%s", setName);
    if (v <= 103)
        in.scan(3, "%d\t%d\t%d\n", &pickable, &sizeLimit, &kind);
    else if (v == 104)
        in.scan(4, "%d\t%d\t%d\t%d\n", &savedFlag, &pickable, &sizeLimit, &kind);
    else if (v == 105)
        in.scan(5, "%d\t%d\t%d\t%d\t%d\n", &savedFlag, &pickable, &savedInteger, &sizeLimit, &kind);
    else
        in.scan(6, "%d\t%d\t%d\t%d\t%d\t%f\n", &savedFlag, &pickable, &savedInteger, &sizeLimit, &kind, &displayFactor);
    in.coord(minBound);
    in.coord(maxBound);
    int n = 0;
    in.scan(1, "%d\n", &n);
    if (in.ok() && n != 0) {
        char text[400];
        std::snprintf(text, sizeof text, "Image set %s: %d images; this program keeps image sets without images only\n",
                      name, n);
        terrainReport(text);
        return 0;
    }
    return in.ok();
}

void MapLayer::setBoundsAround(const WCoord& centre, float width, float height)
{
    minBound = centre;
    maxBound = centre;
    minBound.x -= width / 2;
    minBound.y -= height / 2;
    maxBound.x += width / 2;
    maxBound.y += height / 2;
    update(1.0f, 1116);
}

void MapLayer::updateBounds()
{
    if (!images.count)
        return;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < images.count; ++i)
        for (const WCoord& c : images.items[i]->corners) {
            const WCoord flat = c.convertedTo(0);
            x0 = std::min(x0, flat.x);
            y0 = std::min(y0, flat.y);
            x1 = std::max(x1, flat.x);
            y1 = std::max(y1, flat.y);
        }
    minBound = WCoord(x0, y0, 0, 0);
    maxBound = WCoord(x1, y1, 0, 0);
}

void MapLayer::cullSmall(GlView*)
{
    for (int i = 0; i < images.count; ++i)
        images.items[i]->culled = images.items[i]->screenSize < 70 ? 1 : 0;
}

void MapLayer::cullOutside(const WCoord&, const WCoord&) {}
