#include "dbmodel/ArrowRep.h"

#include <cstdlib>
#include <cstring>

#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

ArrowRep::ArrowRep(int x, int y, BaseObj* source_) : BaseObj(4, nullptr), source(source_), endX(x), endY(y)
{
    react.arrow = this;
}

ArrowRep::ArrowRep(const ArrowRep& from, BaseObj* owner)
    : BaseObj(4, nullptr),
      source(owner),
      targetName(*from.targetNameText() ? strDup(from.targetNameText()) : nullptr),
      anchor(from.anchor),
      looseEnd(from.looseEnd),
      wordAfter(from.wordAfter),
      flagWord1(from.flagWord1),
      endX(from.endX),
      endY(from.endY)
{
    const_cast<ArrowRep&>(from).copyTo(this);
    from.react.copyTo(&react);
    react.arrow = this;
}

ArrowRep::~ArrowRep()
{
    free(targetName);
}

const char* ArrowRep::targetNameText() const
{
    if (target)
        return target->name;
    return targetName ? targetName : "";
}

void ArrowRep::write(FILE* file)
{
    dbWriteToken(file, targetNameText());
    fprintf(file, "%d\n", anchor);
    BaseObj::write(file);
}

void ArrowRep::read(FILE* file, int version)
{
    const char* token = dbReadToken(file);
    free(targetName);
    targetName = (token && *token) ? strDup(token) : nullptr;
    if (fscanf(file, "%d\n", &anchor) != 1)
        return;
    BaseObj::read(file, version);
}

Base* ArrowRep::forget(Base* record)
{
    BaseObj::forget(record);
    if (target && static_cast<Base*>(target) == record)
        target = nullptr;
    return nullptr;
}

void ArrowRep::moveTo(int newX, int newY)
{
    endX = newX;
    endY = newY;
}

void ArrowRep::getAnchor(int, Point2i* point)
{
    if (point) {
        point->x = endX;
        point->y = endY;
    }
}

void ArrowRep::setTarget(BaseObj* record, int anchorIndex)
{
    target = record;
    anchor = anchorIndex;
    looseEnd = record ? 0 : 1;
}

void ArrowRep::endPoint(int* px, int* py)
{
    Point2i end{endX, endY};
    if (target)
        target->getAnchor(anchor, &end);
    if (px)
        *px = end.x;
    if (py)
        *py = end.y;
}
