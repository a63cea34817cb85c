/*
 * Builds, copies, stores and hit-tests a watcher; its record is the cycle rate, the shared part
 * and a line of seven numbers, whose order must be the same in write and read.
 */
#include "logicdefs/WatchRep.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

#include <cstdlib>

namespace {
constexpr int kHitRange = 10;
}

WatchRep::WatchRep(int x_, int y_, const char* text) : BaseObj(kKind, text), rate(30.0), x(x_), y(y_)
{
    rate.active = 1;
    rate.phase = 1;
}

WatchRep::WatchRep(const WatchRep& from) : BaseObj(kKind, from.name)
{
    const_cast<WatchRep&>(from).copyTo(this);
    from.rate.copyTo(&rate);
    size = from.size;
    disabled = from.disabled;
    reserved = from.reserved;
    colour1 = from.colour1;
    colour2 = from.colour2;
    x = from.x;
    y = from.y;
    id = -1;
}

WatchRep::~WatchRep() { forgetInLogic(this); }

void WatchRep::clear()
{
    forgetInLogic(this);
    BaseObj::clear();
}

void WatchRep::write(FILE* file)
{
    rate.write(file);
    BaseObj::write(file);
    dbWriteNumbers(file, {size, reserved, x, y, colour1, colour2, disabled});
}

void WatchRep::read(FILE* file, int version)
{
    startRead();
    rate.read(file, version);
    BaseObj::read(file, version);
    scanned(dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &size, &reserved, &x, &y, &colour1, &colour2, &disabled) == 7);
}

void WatchRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    // Any other number leaves the point as it was. With size 15 at (100, 200) anchor 1 is (107,
    // 207), since 15 / 2 is cut to 7.
    if (number == 0)
        *point = {x, y};
    else if (number == 1)
        *point = {x + size / 2, y + size / 2};
}

// A point exactly 10 away still hits; 0 is the anchor number, -1 a miss.
int WatchRep::hitAnchor(int px, int py) { return (abs(px - x) <= kHitRange && abs(py - y) <= kHitRange) ? 0 : -1; }
