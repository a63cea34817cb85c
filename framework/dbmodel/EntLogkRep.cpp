#include "dbmodel/EntLogkRep.h"

#include <algorithm>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/SelectionOutline.h"
#include "foundation/IntRange.h"

EntLogkRep::EntLogkRep(EntRep* entity) : BhvRep(kEntLogkKind, entity)
{
    arrow->setAnchor(3);
    arrow->setTargetRep(nullptr);
    layoutAnchors(1.0f);
}

EntLogkRep::EntLogkRep(EntRep* entity, ForRead f) : BhvRep(kEntLogkKind, entity, f) { layoutAnchors(1.0f); }

EntLogkRep::EntLogkRep(int mode, EntLogkRep& source) : BhvRep(ForCopy{})
{
    std::copy(std::begin(source.outline), std::end(source.outline), std::begin(outline));
    if (mode == kAnyKind)
        source.copyInto(this);
    else
        source.copyIntoShared(this);
}

Base* EntLogkRep::clone() { return new EntLogkRep(kAnyKind, *this); }

BaseBhv* EntLogkRep::cloneShared() { return new EntLogkRep(1113, *this); }

void EntLogkRep::layoutAnchors(float zoom) { diamondOutline(x, y, w, h, zoom, outline); }

void EntLogkRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    if (number < 1 || number > 4) {
        *point = {x, y};
        return;
    }
    const float zoom = scale != 0.0f ? scale : 1.0f;
    Point2i corners[5];
    diamondOutline(x, y, w, h, zoom, corners);
    // A corner stopped at the int range, taken back from a zoom below 1, may lie past it.
    *point = {toIntInRange(corners[number - 1].x / zoom), toIntInRange(corners[number - 1].y / zoom)};
}

int EntLogkRep::hitAnchor(int px, int py) { return hitOutline(outline, 4, px, py); }
