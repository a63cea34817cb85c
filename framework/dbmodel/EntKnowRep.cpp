#include "dbmodel/EntKnowRep.h"

#include <algorithm>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/SelectionOutline.h"

EntKnowRep::EntKnowRep(EntRep* entity) : BhvRep(kEntKnowKind, entity)
{
    arrow->setAnchor(4);
    arrow->setTargetRep(nullptr);
    layoutAnchors(1.0f);
}

EntKnowRep::EntKnowRep(int mode, EntKnowRep& source)
{
    std::copy(std::begin(source.outline), std::end(source.outline), std::begin(outline));
    if (mode == kAnyKind)
        source.copyInto(this);
    else
        source.copyIntoShared(this);
}

Base* EntKnowRep::clone() { return new EntKnowRep(kAnyKind, *this); }

BaseBhv* EntKnowRep::cloneShared() { return new EntKnowRep(1113, *this); }

void EntKnowRep::layoutAnchors(float zoom) { hexagonOutline(x, y, w, h, zoom, outline); }

void EntKnowRep::getAnchor(int number, Point2i* point)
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

int EntKnowRep::hitAnchor(int px, int py) { return hitOutline(outline, 6, px, py); }
