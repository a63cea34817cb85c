/*
 * Places map images on the globe by projecting their four corners, and keeps them in rows from
 * north to south. loadGlobe reads the images, sorts them and marks their textures as not loaded,
 * which loadGlobeTextures then makes good. projectGlobe refreshes the corners through buildGlobe
 * and then the poles. All conversions go through the terrain, so nothing is projected until
 * setTerrain has supplied one.
 */
#include "terrain/GlobeImageSet.h"

#include <cmath>

#include "dbmodel/GlView.h"

#include "terrain/SectionReader.h"
#include "terrain/TerrainRep.h"

namespace {

void store(float out[3], const WCoord& p)
{
    out[0] = static_cast<float>(p.x);
    out[1] = static_cast<float>(p.y);
    out[2] = static_cast<float>(p.z);
}

}  // namespace

GlobeImageSet::GlobeImageSet() { kind = 144; }

// The cast gives null for an owner that is not a TerrainRep; projectGlobe and buildGlobe then
// leave the positions alone.
void GlobeImageSet::setTerrain(TerrainLink* owner) { terrain = dynamic_cast<TerrainRep*>(owner); }

void GlobeImageSet::setSwitches(int imageHook, int stored)
{
    imageHookFlag = static_cast<std::int16_t>(imageHook);
    storedFlag = static_cast<std::int16_t>(stored);
}

void GlobeImageSet::projectGlobe(float)
{
    if (view && view->mode == 2 && terrain)
        buildGlobe();
    if (terrain) {
        // In these type 2 coordinates x is the latitude, so 90 and -90 are the poles and the
        // longitude does not matter.
        store(northPole, terrain->localToWorld(WCoord(90, 0, 0, 2), 0));
        store(southPole, terrain->localToWorld(WCoord(-90, 0, 0, 2), 0));
    }
}

int GlobeImageSet::buildGlobe()
{
    if (!terrain)
        return 0;
    const WCoord o = origin.convertedTo(0);
    int size = 0;
    for (int i = 0; i < images.count; ++i) {
        MapImage* image = images.items[i];
        for (int k = 0; k < 4; ++k)
            store(image->screen[k], terrain->localToWorld(*image->corners[k].offsetBy(o), 0));
        image->culled = 0;
        const float* sw = image->screen[MapImage::SouthWest];
        const float* ne = image->screen[MapImage::NorthEast];
        const double dx = ne[0] - sw[0], dy = ne[1] - sw[1], dz = ne[2] - sw[2];
        // The size is the diagonal from south-west to north-east with its fraction cut off:
        // differences of 3, 4 and 12 give 13.
        image->screenSize = static_cast<std::int16_t>(std::sqrt(dx * dx + dy * dy + dz * dz));
        size = image->screenSize;
        if (imageHookFlag)
            imageHook(image);
    }
    return size;
}

int GlobeImageSet::sortGlobeRows()
{
    auto north = [this](int i) { return images.items[i]->corners[MapImage::NorthWest].y; };
    // Swaps neighbours until a pass changes nothing. The strict comparison leaves images of equal
    // latitude in their order; swapping equals would never end.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < images.count; ++i)
            if (north(i) < north(i + 1)) {
                images.swap(i, i + 1);
                swapped = true;
            }
    }
    int top = 0;
    // With latitudes 50, 50, 40, 40 the top row ends at index 1 and the bottom row starts at 2.
    // Without images the top row end is -1.
    while (top < images.count && north(top) >= north(0))
        ++top;
    topRowEnd = static_cast<std::int16_t>(top - 1);
    int bottom = 0;
    for (int i = 0; i < images.count; ++i)
        if (north(i) > north(images.count - 1))
            bottom = i + 1;
    bottomRowStart = static_cast<std::int16_t>(bottom);
    return 1;
}

void GlobeImageSet::writeGlobe(FILE* file) const
{
    writeSection(file);
    std::fprintf(file, "%d\t%d\n", imageHookFlag, storedFlag);
}

int GlobeImageSet::readGlobe(FILE* file, int version)
{
    if (!readSection(file))
        return 0;
    SectionReader in(file);
    // Files before version 424 hold one flag on this line, and storedFlag then keeps its value.
    if (version >= 424)
        in.scan(2, "%hd\t%hd\n", &imageHookFlag, &storedFlag);
    else
        in.scan(1, "%hd\n", &imageHookFlag);
    return in.ok();
}

int GlobeImageSet::loadGlobe(const char* path)
{
    const int loaded = loadMap(path);
    // Sorting follows every load, as the row limits describe the new image order.
    sortGlobeRows();
    texturesLoaded = 0;
    return loaded;
}

int GlobeImageSet::loadGlobeTextures()
{
    for (int i = 0; i < images.count; ++i)
        images.items[i]->ensureTexture();
    texturesLoaded = 1;
    return 1;
}
