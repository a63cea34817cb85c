/*
 * Keeps the vector tiles of one terrain and the texture references their images share. Tiles reach
 * back to their layer for its flags, textures and terrain, so a tile held here must name this
 * layer. Images are resolved once the tiles are in place, update then refreshes the stored screen
 * points, and draw paints with them. The bounds are derived from the tiles and have to be
 * recomputed after a change to the list.
 */
#include "terrain/SvgLayer.h"

#include <cstring>

#include "dbmodel/GlView.h"
#include "foundation/StringSearch.h"
#include "gl/GlDispatch.h"
#include "terrain/TerrainRep.h"

SvgLayer::SvgLayer() : tiles("tiles", kArrayDefaultCapacity, kArrayDefaultStep), textures("textures") {}

SvgLayer::SvgLayer(const SvgLayer& other) : SvgLayer() { other.copyTo(*this); }

SvgLayer::~SvgLayer()
{
    clear();
    tiles.reset(1);
    textures.reset(1);
}

void SvgLayer::clear()
{
    tiles.clear(1);
    minBound = WCoord();
    maxBound = WCoord();
    path[0] = '\0';
    for (std::uint8_t& flag : listFlags)
        flag = 0;
    // The GL textures go first, since the references hold their handles and are deleted just
    // after.
    for (int i = 0; i < textures.count; ++i)
        if (view && textures.items[i]->texture)
            view->deleteTexture(textures.items[i]->texture);
    textures.clear(1);
}

void SvgLayer::update(float scale, int)
{
    for (int i = 0; i < tiles.count; ++i)
        tiles.items[i]->update(scale);
    if (!terrain)
        return;
    const Coord2D low = terrain->toScreen(minBound);
    const Coord2D high = terrain->toScreen(maxBound);
    screenMin[0] = low.x;
    screenMin[1] = low.y;
    screenMax[0] = high.x;
    screenMax[1] = high.y;
}

void SvgLayer::updateBounds()
{
    // With no tiles the earlier bounds stay.
    if (!tiles.count)
        return;
    // x and y grow over the tiles while z stays that of the first one: tiles with x from 0 to 10
    // and from 5 to 20 give 0 to 20.
    minBound = tiles.items[0]->minCorner;
    maxBound = tiles.items[0]->maxCorner;
    for (int i = 1; i < tiles.count; ++i) {
        const SvgTile& t = *tiles.items[i];
        if (t.minCorner.x < minBound.x)
            minBound.x = t.minCorner.x;
        if (t.minCorner.y < minBound.y)
            minBound.y = t.minCorner.y;
        if (t.maxCorner.x > maxBound.x)
            maxBound.x = t.maxCorner.x;
        if (t.maxCorner.y > maxBound.y)
            maxBound.y = t.maxCorner.y;
    }
}

void SvgLayer::copyTo(SvgLayer& other) const
{
    if (&other == this)
        return;
    other.tiles.clear(1);
    other.textures.clear(1);
    std::memcpy(other.path, path, sizeof path);
    std::memcpy(other.listFlags, listFlags, sizeof listFlags);
    other.layerFactor = layerFactor;
    other.headerValue1 = headerValue1;
    other.headerValue2 = headerValue2;
    other.headerValue3 = headerValue3;
    other.minBound = minBound;
    other.maxBound = maxBound;
    std::memcpy(other.screenMin, screenMin, sizeof screenMin);
    std::memcpy(other.screenMax, screenMax, sizeof screenMax);
    other.view = view;
    other.terrain = terrain;
    for (int i = 0; i < tiles.count; ++i) {
        auto* copy = new SvgTile(*tiles.items[i]);
        // The tile copy still names the source layer and would otherwise use that layer's flags
        // and textures.
        copy->layer = &other;
        if (!other.tiles.add(copy))
            delete copy;
    }
    for (int i = 0; i < textures.count; ++i) {
        const TextureRef& from = *textures.items[i];
        // The texture handle is left out: a handle shared by two layers would be deleted twice,
        // and draw loads one for a reference that has none.
        auto* ref = new TextureRef;
        ref->reserved1 = from.reserved1;
        ref->reserved2 = from.reserved2;
        ref->width = from.width;
        ref->height = from.height;
        ref->scale = from.scale;
        ref->setPath(from.path);
        ref->setName(from.name);
        if (!other.textures.add(ref))
            delete ref;
    }
}

void SvgLayer::resolveImages()
{
    for (int i = 0; i < tiles.count; ++i)
        tiles.items[i]->resolveImages();
    updateBounds();
}

int SvgLayer::addEmptyTile()
{
    auto* tile = new SvgTile(this);
    if (!tiles.add(tile))
        delete tile;
    updateBounds();
    return 1;
}

void SvgLayer::removeTile(SvgTile* tile)
{
    for (int i = tiles.count - 1; i >= 0; --i)
        if (tiles.items[i] == tile) {
            // The tile is deleted here, so the caller's pointer is dead afterwards.
            tiles.removeAt(i, 1);
            break;
        }
    updateBounds();
}

int SvgLayer::pick(float x, float y)
{
    for (int i = 0; i < tiles.count; ++i)
        tiles.items[i]->pick(x, y);
    return 0;
}

void SvgLayer::setBlendFunction()
{
    const GlDispatch& g = gl();
    g.glEnable(GL_BLEND);
    // The blend function stays set in the GL context after blending is disabled, ready for the
    // next code that enables it.
    g.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g.glDisable(GL_BLEND);
}

TextureRef* SvgLayer::findTexture(const char* fileName) const
{
    for (int i = 0; i < textures.count; ++i)
        if (strEqual(textures.items[i]->name, fileName))
            return textures.items[i];
    return nullptr;
}

void SvgLayer::draw(GlView& glView)
{
    for (int i = 0; i < tiles.count; ++i)
        tiles.items[i]->draw(glView);
}
