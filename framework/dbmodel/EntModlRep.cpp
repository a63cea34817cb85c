#include "dbmodel/EntModlRep.h"

#include <cstdlib>

namespace {
constexpr int kHitRange = 10;
constexpr int kWhite = 0xffffff;
}  // namespace

EntModlRep::EntModlRep(EntRep* entity) : BhvRep(kEntModlKind, entity)
{
    deleteArrow();
    colour = kWhite;
}

EntModlRep::EntModlRep(EntRep* entity, ForRead f) : BhvRep(kEntModlKind, entity, f) { colour = kWhite; }

EntModlRep::EntModlRep(int mode, EntModlRep& source) : BhvRep(ForCopy{})
{
    x1 = source.x1;
    y1 = source.y1;
    x2 = source.x2;
    y2 = source.y2;
    if (mode == kAnyKind)
        source.copyInto(this);
    else
        source.copyIntoShared(this);
}

Base* EntModlRep::clone() { return new EntModlRep(kAnyKind, *this); }

BaseBhv* EntModlRep::cloneShared() { return new EntModlRep(1113, *this); }

void EntModlRep::rectangleAnchors(Point2i (&anchors)[9]) const
{
    const int32_t mx = (x1 + x2) / 2;
    const int32_t my = (y1 + y2) / 2;
    anchors[0] = {mx, my};
    anchors[1] = {x1, y1};
    anchors[2] = {mx, y1};
    anchors[3] = {x2, y1};
    anchors[4] = {x2, my};
    anchors[5] = {x2, y2};
    anchors[6] = {mx, y2};
    anchors[7] = {x1, y2};
    anchors[8] = {x1, my};
}

void EntModlRep::getAnchor(int number, Point2i* point)
{
    if (!point || number < 0 || number > 8)
        return;
    Point2i anchors[9];
    rectangleAnchors(anchors);
    *point = anchors[number];
}

int EntModlRep::hitAnchor(int px, int py)
{
    Point2i anchors[9];
    rectangleAnchors(anchors);
    for (int i = 0; i < 9; ++i)
        if (std::abs(anchors[i].x - px) <= kHitRange && std::abs(anchors[i].y - py) <= kHitRange)
            return i;
    return -1;
}

int EntModlRep::isResizeAnchor(int number) { return number == 1 || number == 3 || number == 5 || number == 7; }
