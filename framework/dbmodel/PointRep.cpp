#include "dbmodel/PointRep.h"

#include <cstdlib>

namespace {
constexpr int kPointHitRange = 10;
}

PointRep::PointRep(int x_, int y_, int kind_, BaseObj* owner_)
    : BaseObj(kind_, nullptr), x(x_), y(y_), owner(owner_), anchor(kind_ == 3 ? 5 : 1)
{
}

PointRep::PointRep(const PointRep& source, BaseObj* owner_)
    : BaseObj(source.kind, nullptr), x(source.x), y(source.y), owner(owner_), anchor(source.anchor)
{
    const_cast<PointRep&>(source).copyTo(this);
}

int PointRep::belongsTo(int wantedKind) const
{
    if (kind == wantedKind)
        return 1;
    return (owner && owner->kind == wantedKind) ? 1 : 0;
}

void PointRep::moveBy(int dx, int dy)
{
    x += dx;
    y += dy;
}

void PointRep::moveTo(int newX, int newY)
{
    x = newX;
    y = newY;
}

void PointRep::getAnchor(int, Point2i* point)
{
    if (point) {
        point->x = x;
        point->y = y;
    }
}

int PointRep::hitAnchor(int px, int py)
{
    return (abs(px - x) <= kPointHitRange && abs(py - y) <= kPointHitRange) ? 0 : -1;
}
