#include "terrain/MapImage.h"

#include <cstdlib>

#include "dbmodel/GlView.h"
#include "foundation/StringCopy.h"
#include "terrain/MapLayer.h"

MapImage::~MapImage() { std::free(name); }

void MapImage::setName(const char* text)
{
    std::free(name);
    name = nullptr;
    if (!text || !*text)
        return;
    name = strDup(text);
    for (char* p = name; *p; ++p)
        if (*p == ' ')
            *p = '_';
}

void MapImage::setCorners(const WCoord& sw, const WCoord& nw, const WCoord& ne, const WCoord& se)
{
    corners[SouthWest] = sw;
    corners[NorthWest] = nw;
    corners[NorthEast] = ne;
    corners[SouthEast] = se;
}

void MapImage::ensureTexture()
{
    if (texture.texture || !layer || !layer->view)
        return;
    texture.texture = layer->view->loadTexture(texture.path ? texture.path : "", &texture.width, &texture.height);
    layer->textureFlag = 0;
}

MapImage* MapImage::clone(MapLayer* owner) const
{
    auto* copy = new MapImage(owner);
    copy->setName(name);
    copy->hidden = hidden;
    copy->culled = culled;
    copy->group = group;
    copy->screenSize = screenSize;
    copy->selected = selected;
    copy->displayFactor = displayFactor;
    for (int i = 0; i < 4; ++i) {
        copy->corners[i] = corners[i];
        for (int k = 0; k < 3; ++k)
            copy->screen[i][k] = screen[i][k];
    }
    copy->texture.width = texture.width;
    copy->texture.height = texture.height;
    copy->texture.scale = texture.scale;
    copy->texture.setPath(texture.path);
    copy->texture.setName(texture.name);
    return copy;
}
