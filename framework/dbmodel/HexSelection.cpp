#include "dbmodel/HexSelection.h"

#include <algorithm>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/SelectionOutline.h"
#include "foundation/IntRange.h"

HexSelection::HexSelection(int kind, EntRep* entity) : BhvRep(kind, entity)
{
    arrow->setAnchor(4);
    arrow->setTargetRep(nullptr);
    layoutAnchors(1.0f);
}

HexSelection::HexSelection(int kind, EntRep* entity, ForRead f) : BhvRep(kind, entity, f) { layoutAnchors(1.0f); }

void HexSelection::copyFrom(int mode, HexSelection& source)
{
    std::copy(std::begin(source.outline), std::end(source.outline), std::begin(outline));
    if (mode == kAnyKind)
        source.copyInto(this);
    else
        source.copyIntoShared(this);
}

void HexSelection::layoutAnchors(float zoom) { hexagonOutline(x, y, w, h, zoom, outline); }

void HexSelection::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    if (number < 1 || number > 6) {
        *point = {x, y};
        return;
    }
    const float zoom = scale != 0.0f ? scale : 1.0f;
    Point2i corners[7];
    hexagonOutline(x, y, w, h, zoom, corners);
    // A corner stopped at the int range, taken back from a zoom below 1, may lie past it.
    *point = {toIntInRange(corners[number - 1].x / zoom), toIntInRange(corners[number - 1].y / zoom)};
}

int HexSelection::hitAnchor(int px, int py) { return hitOutline(outline, 6, px, py); }
