/*
 * Gives a box nine numbered anchors and turns a position back into an anchor number. getAnchor,
 * hitAnchor and pointAnchor share one numbering: 0 the centre, 1 to 4 the side middles, 5 to 8 the
 * corners. A change to one of them has to be carried into the others.
 */
#include "logicdefs/StateRep.h"

#include <cstdlib>

#include "dbmodel/PointRep.h"

namespace {
constexpr int kStateColour = 0xFBF3D0;
// Side anchors answer within this distance; the corner squares reach 7 outside the box
// and 13 inside it.
constexpr int kSideRange = 10;
// getAnchor puts the corner anchors 3 inside the box, so 7 out and 13 in make a square reaching 10
// each way around the anchor.
constexpr int kCornerOut = 7;
constexpr int kCornerIn = 13;

bool within(int a, int b, int range) { return abs(a - b) <= range; }
bool between(int value, int low, int high) { return value >= low && value <= high; }
}  // namespace

StateRep::StateRep(int x_, int y_, const char* text) : SimpleObj(kKind, x_, y_, text) { colour = kStateColour; }

StateRep::StateRep(const StateRep& from) : SimpleObj(kKind, from.x, from.y, from.name)
{
    const_cast<StateRep&>(from).copyTo(this);
    id = -1;
}

StateRep::~StateRep() { forgetInLogic(this); }

void StateRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    switch (number) {
    case 0: *point = {x + w / 2, y + h / 2}; break;
    case 1: *point = {x + w / 2, y}; break;
    case 2: *point = {x, y + h / 2}; break;
    case 3: *point = {x + w, y + h / 2}; break;
    case 4: *point = {x + w / 2, y + h}; break;
    case 5: *point = {x + 3, y + 3}; break;
    case 6: *point = {x + 3, y + h - 3}; break;
    case 7: *point = {x + w - 3, y + 3}; break;
    case 8: *point = {x + w - 3, y + h - 3}; break;
    default: break;
    }
}

int StateRep::hitAnchor(int a, int b)
{
    // The sides are tested before the corners and win where the two overlap. With x 100, y 50 and
    // w 40, the position 112, 50 lies in the top left square, 93 to 113, but also within 10 of the
    // top middle at 120, so it answers 1. The centre, anchor 0, is not tested.
    if (within(a, x + w / 2, kSideRange) && within(b, y, kSideRange))
        return 1;
    if (within(a, x, kSideRange) && within(b, y + h / 2, kSideRange))
        return 2;
    if (within(a, x + w, kSideRange) && within(b, y + h / 2, kSideRange))
        return 3;
    if (within(a, x + w / 2, kSideRange) && within(b, y + h, kSideRange))
        return 4;
    const bool left = between(a, x - kCornerOut, x + kCornerIn);
    const bool right = between(a, x + w - kCornerIn, x + w + kCornerOut);
    const bool top = between(b, y - kCornerOut, y + kCornerIn);
    const bool bottom = between(b, y + h - kCornerIn, y + h + kCornerOut);
    if (left && top)
        return 5;
    if (left && bottom)
        return 6;
    if (right && top)
        return 7;
    if (right && bottom)
        return 8;
    return -1;
}

BaseObj* StateRep::attachPoint(BaseObj* point)
{
    BaseObj* attached = SimpleObj::attachPoint(point);
    // The cast gives null for a null answer, so repeat is touched only when the base handed back a
    // PointRep.
    if (auto* waiting = dynamic_cast<PointRep*>(attached))
        waiting->repeat = 0;
    return attached;
}

int StateRep::pointAnchor(int type)
{
    if (type == 2)
        return 5;
    if (type == 3)
        return 8;
    return -1;
}
