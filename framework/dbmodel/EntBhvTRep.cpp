#include "dbmodel/EntBhvTRep.h"

#include <algorithm>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/SelectionOutline.h"

EntBhvTRep::EntBhvTRep(EntRep* entity) : BhvRep(kEntBhvTKind, entity)
{
    arrow->setAnchor(4);
    arrow->setTargetRep(nullptr);
    layoutAnchors(1.0f);
}

EntBhvTRep::EntBhvTRep(int mode, EntBhvTRep& source)
{
    std::copy(std::begin(source.outline), std::end(source.outline), std::begin(outline));
    if (mode == kAnyKind)
        source.copyInto(this);
    else
        source.copyIntoShared(this);
}

Base* EntBhvTRep::clone() { return new EntBhvTRep(kAnyKind, *this); }

BaseBhv* EntBhvTRep::cloneShared() { return new EntBhvTRep(1113, *this); }

void EntBhvTRep::layoutAnchors(float zoom) { hexagonOutline(x, y, w, h, zoom, outline); }

void EntBhvTRep::getAnchor(int number, Point2i* point)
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
    *point = {static_cast<int32_t>(corners[number - 1].x / zoom), static_cast<int32_t>(corners[number - 1].y / zoom)};
}

int EntBhvTRep::hitAnchor(int px, int py) { return hitOutline(outline, 6, px, py); }
