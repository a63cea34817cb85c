/*
 * Keeps the ordered images of one map layer with the bounds around them, and runs positioning,
 * picking, culling and drawing over the set. update projects the images and bounds through the
 * terrain; picking, sorting and drawing work on those screen values, so it comes first after a
 * change of place. The cull passes only mark images, while cropTo deletes them. The layer owns its
 * images, and they point back to it for terrain, view and size limit. List order counts: pick
 * takes the first hit, and drawing follows the list.
 */
#include "terrain/MapLayer.h"

#include <cmath>
#include <cstring>
#include <string>

#include "dbmodel/GlView.h"
#include "foundation/PathHelpers.h"
#include "foundation/SignedOrder.h"
#include "terrain/TerrainRep.h"

namespace {

// The display name an image file would get: its base name with blanks as '_'.
std::string displayNameOf(const char* path)
{
    // The same replacement as in MapImage::setTextureName, so that addImage can compare the result
    // with the names in the set: a base name of "a b" is found as "a_b".
    std::string out = pathBaseName(path);
    for (char& c : out)
        if (c == ' ')
            c = '_';
    return out;
}

// A null on either side never matches, so an image without a texture name cannot be found by name.
bool sameText(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

MapLayer::MapLayer() : images("images", kArrayDefaultCapacity, kArrayDefaultStep) {}

// The images are left out because a layer deletes those it holds; two layers with the same
// pointers would delete them twice.
MapLayer::MapLayer(const MapLayer& other) : images("images", kArrayDefaultCapacity, kArrayDefaultStep)
{
    copySettingsFrom(other);
}

MapLayer::~MapLayer()
{
    // The images go while the layer is still whole, since they release their textures through its
    // view. A view that is set must therefore still exist here.
    clear();
    images.reset(1);
}

void MapLayer::copySettingsFrom(const MapLayer& other)
{
    // terrain and view are copied as plain links, so both layers share them afterwards.
    std::memcpy(name, other.name, sizeof name);
    terrain = other.terrain;
    sizeLimit = other.sizeLimit;
    pickable = other.pickable;
    savedInteger = other.savedInteger;
    savedFlag = other.savedFlag;
    textureFlag = other.textureFlag;
    minBound = other.minBound;
    maxBound = other.maxBound;
    std::memcpy(screenMin, other.screenMin, sizeof screenMin);
    std::memcpy(screenMax, other.screenMax, sizeof screenMax);
    view = other.view;
    kind = other.kind;
    clearedInteger = other.clearedInteger;
    largestGroup = other.largestGroup;
    displayFactor = other.displayFactor;
}

// The links, the size limit and the flags stay as they are, ready for the next set of images.
void MapLayer::clear()
{
    clearSelection();
    images.clear(1);
    name[0] = '\0';
    minBound = WCoord();
    maxBound = WCoord();
    clearedInteger = 0;
}

void MapLayer::update(float scale, int)
{
    for (int i = 0; i < images.count; ++i)
        images.items[i]->update(scale);
    if (!terrain)
        return;
    // These are the projections of the two map bounds, not sorted on the screen, so screenMin may
    // hold the larger y.
    const Coord2D low = terrain->toScreen(minBound.x, minBound.y);
    const Coord2D high = terrain->toScreen(maxBound.x, maxBound.y);
    screenMin[0] = low.x;
    screenMin[1] = low.y;
    screenMin[2] = 0;
    screenMax[0] = high.x;
    screenMax[1] = high.y;
    screenMax[2] = 0;
}

void MapLayer::copyTo(MapLayer& other) const
{
    // Without this test, clearing other would delete the very images to be copied.
    if (&other == this)
        return;
    // Cleared before the settings are taken over, so the old textures are still deleted through
    // the view other had until now.
    other.images.clear(1);
    other.copySettingsFrom(*this);
    for (int i = 0; i < images.count; ++i) {
        MapImage* copy = images.items[i]->clone(&other);
        if (!other.images.add(copy))
            delete copy;
    }
}

void MapLayer::relink()
{
    for (int i = 0; i < images.count; ++i) {
        MapImage* image = images.items[i];
        // The link is set first because resetAltitudes projects the corners through
        // layer->terrain. The bounds follow the altitudes, as they take their z from the first
        // image.
        image->layer = this;
        image->resetAltitudes();
    }
    updateBounds();
    updateLargestGroup();
    setDisplayFactor(displayFactor);
}

// Images ----------------------------------------------------------------------------------

MapImage* MapLayer::addImage(const char* path, const WCoord& position)
{
    if (!path || !*path)
        return nullptr;
    // Duplicates are looked for before the image is built, so no texture is loaded for a name
    // already present.
    const std::string wanted = displayNameOf(path);
    for (int i = 0; i < images.count; ++i)
        if (sameText(images.items[i]->texture.name, wanted.c_str()))
            return nullptr;
    if (pathHasExtension(path, "map"))
        return nullptr;
    auto* image =
        new MapImage(path, pathBaseName(path), static_cast<float>(position.x), static_cast<float>(position.y), this);
    // An unset path means the file was not found or its path was not accepted. Until add succeeds
    // the image belongs to this method, hence the delete.
    if (!image->texture.path || !images.add(image)) {
        delete image;
        return nullptr;
    }
    updateBounds();
    return image;
}

int MapLayer::removeImage(const char* displayName)
{
    for (int i = 0; i < images.count; ++i)
        if (sameText(images.items[i]->texture.name, displayName)) {
            // The method returns right after the deletion: the indexes have shifted, and
            // displayName may have been the deleted image's own text.
            images.removeAt(i, 1);
            updateBounds();
            return 1;
        }
    return 0;
}

// Leaves the bounds and largestGroup as they were, so a caller that needs them calls updateBounds
// and updateLargestGroup itself.
int MapLayer::removeAt(int index)
{
    if (index < 0 || index >= images.count)
        return 0;
    images.removeAt(index, 1);
    return 1;
}

MapImage* MapLayer::findImage(const char* displayName) const
{
    for (int i = 0; i < images.count; ++i)
        if (sameText(images.items[i]->texture.name, displayName))
            return images.items[i];
    return nullptr;
}

MapImage* MapLayer::firstSelected() const
{
    for (int i = 0; i < images.count; ++i)
        if (images.items[i]->selected)
            return images.items[i];
    return nullptr;
}

void MapLayer::setSelected(MapImage* image, int value)
{
    if (image)
        image->selected = value;
}

void MapLayer::clearSelection()
{
    for (int i = 0; i < images.count; ++i)
        if (images.items[i])
            images.items[i]->selected = 0;
}

int MapLayer::pick(float x, float y)
{
    // Comes before the pickable test, so a pick on a layer that is not pickable still drops the
    // old selection.
    clearSelection();
    if (!pickable)
        return 0;
    for (int i = 0; i < images.count; ++i)
        if (!images.items[i]->hidden && images.items[i]->hitTest(x, y))
            return 1;
    return 0;
}

// Bounds, culling and moves ---------------------------------------------------------------

void MapLayer::setBoundsAround(const WCoord& centre, float width, float height)
{
    // Both bounds start as the centre to take its type and z. Centre (100, 50), width 40 and
    // height 20 give (80, 40) to (120, 60).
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
    // An empty set keeps its last bounds, for example those from setBoundsAround.
    if (!images.count)
        return;
    // The first image gives the bounds their type and z. The loop compares bare x and y without
    // conversion, so the images must share one coordinate type.
    minBound = images.items[0]->corners[MapImage::SouthWest];
    maxBound = images.items[0]->corners[MapImage::NorthEast];
    for (int i = 1; i < images.count; ++i) {
        const WCoord* c = images.items[i]->corners;
        // -0 below +0: a corner a hair below 0 is written as -0, and the bound of the
        // corners read back is then the bound that was written.
        minBound.x = signedMin(minBound.x, signedMin(c[MapImage::SouthWest].x, c[MapImage::NorthWest].x));
        minBound.y = signedMin(minBound.y, signedMin(c[MapImage::SouthWest].y, c[MapImage::NorthWest].y));
        maxBound.x = signedMax(maxBound.x, signedMax(c[MapImage::NorthEast].x, c[MapImage::SouthEast].x));
        maxBound.y = signedMax(maxBound.y, signedMax(c[MapImage::NorthEast].y, c[MapImage::SouthEast].y));
    }
}

void MapLayer::updateLargestGroup()
{
    // Counting from 0 means that negative groups never show in the result.
    largestGroup = 0;
    for (int i = 0; i < images.count; ++i)
        if (images.items[i]->group > largestGroup)
            largestGroup = images.items[i]->group;
}

void MapLayer::setDisplayFactor(float value)
{
    displayFactor = value;
    for (int i = 0; i < images.count; ++i)
        images.items[i]->displayFactor = value;
}

void MapLayer::cullSmall(GlView*)
{
    // Goes before cullOutside when both are wanted, since it rewrites each image's flag and would
    // lift the other cull.
    for (int i = 0; i < images.count; ++i)
        images.items[i]->cullSmall();
    updateLargestGroup();
}

void MapLayer::cullOutside(const WCoord& a, const WCoord& b)
{
    for (int i = 0; i < images.count; ++i)
        images.items[i]->cullOutside(a, b);
    updateLargestGroup();
}

int MapLayer::cropTo(const WCoord& a, const WCoord& b)
{
    int deleted = 0;
    // The index moves on only past a kept image: after deleting index 2, the former index 3 stands
    // there and has to be tested next.
    for (int i = 0; i < images.count;) {
        MapImage* image = images.items[i];
        if (image->hidden || image->cullOutside(a, b)) {
            images.removeAt(i, 1);
            ++deleted;
        } else {
            ++i;
        }
    }
    updateBounds();
    return deleted;
}

void MapLayer::moveTo(const WCoord& point)
{
    // The lower bound is carried to the point and the images follow: from (100, 200) to (150,
    // 180), each corner shifts by (50, -20). Altitudes stay, and screen positions are stale until
    // the next update.
    const WCoord q = point.convertedTo(minBound.ctype);
    WCoord delta(q.x - minBound.x, q.y - minBound.y, 0, minBound.ctype);
    for (int i = 0; i < images.count; ++i) {
        MapImage* image = images.items[i];
        const WCoord d = delta.convertedTo(image->corners[MapImage::SouthWest].ctype);
        for (WCoord& c : image->corners) {
            c.x += d.x;
            c.y += d.y;
        }
    }
    updateBounds();
}

void MapLayer::addWrappedCopies()
{
    // The count grows during the loop, so copies are visited as well. A corner at -1000 becomes
    // positive one circumference further east, and its copy is not copied again. The originals
    // stay west of 0, so a second call would add copies once more.
    for (int i = 0; i < images.count; ++i) {
        const MapImage* image = images.items[i];
        if (image->corners[MapImage::SouthWest].x < 0 || image->corners[MapImage::NorthEast].x < 0) {
            MapImage* copy = image->wrapClone();
            if (!images.add(copy))
                delete copy;
        }
    }
}

int MapLayer::sortBySize()
{
    for (int i = 0; i < images.count; ++i) {
        MapImage* image = images.items[i];
        const float* a = image->screen[MapImage::SouthWest];
        const float* b = image->screen[MapImage::NorthEast];
        const double dx = double(b[0]) - a[0], dy = double(b[1]) - a[1], dz = double(b[2]) - a[2];
        image->screenSize = saturatedScreenSize(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    // Neighbours are swapped until a pass changes nothing: 100, 300, 200 becomes 300, 200, 100 in
    // the first pass. The strict comparison keeps images of equal size in order and lets the loop
    // end.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < images.count; ++i)
            if (images.items[i]->screenSize < images.items[i + 1]->screenSize) {
                images.swap(i, i + 1);
                swapped = true;
            }
    }
    return 1;
}

Array<MapImage>& MapLayer::imagesOfGroup(int group) const
{
    // One list serves all layers, so a call on another layer also replaces the result. It holds
    // the layer's own images, not copies; its pointers end when those are deleted.
    static KArray<MapImage> list("group", kArrayDefaultCapacity, kArrayDefaultStep);
    list.removeAll();
    for (int i = 0; i < images.count; ++i)
        if (images.items[i]->group == group)
            list.add(images.items[i], 1);
    return list;
}

// Drawing ---------------------------------------------------------------------------------

void MapLayer::drawOutlines(GlView& glView)
{
    // Image textures are loaded through this view from now on. drawImages does not set it, so a
    // layer without a view loads nothing there.
    view = &glView;
    for (int i = 0; i < images.count; ++i) {
        const MapImage* image = images.items[i];
        // pick passes over hidden images, but setSelected can mark one, and its outline then
        // shows.
        if (image->hidden && !image->selected)
            continue;
        image->drawOutline(glView);
    }
}

void MapLayer::drawImages(GlView& glView)
{
    for (int i = 0; i < images.count; ++i)
        if (!images.items[i]->hidden)
            images.items[i]->drawTextured(glView);
}
