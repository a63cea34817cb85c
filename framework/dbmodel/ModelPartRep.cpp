/*
 * Implements the shared base of the sub-list records: position, owned reference name, aliases and
 * user data, which the destructor releases.
 */
#include "dbmodel/ModelPartRep.h"
#include "dbmodel/UsrInterface.h"

#include <cstdlib>

#include "foundation/StringCopy.h"

ModelPartRep::ModelPartRep(int kind_, int x_, int y_, const char* text) : BaseObj(kind_, text), x(x_), y(y_) {}

ModelPartRep::~ModelPartRep()
{
    free(referenceName);
    aliasListFree(aliases);
    delete userData;
}

void ModelPartRep::moveBy(int dx, int dy)
{
    x += dx;
    y += dy;
}

void ModelPartRep::moveTo(int newX, int newY)
{
    x = newX;
    y = newY;
}

Base* ModelPartRep::clone()
{
    auto* copy = new ModelPartRep(kind, x, y, name);
    copyTo(copy);
    // The copy gets its own duplicate, since each destructor frees its text.
    copy->setReferenceName(referenceName);
    return copy;
}

void ModelPartRep::getAnchor(int, Point2i* point)
{
    if (point) {
        point->x = x;
        point->y = y;
    }
}

void ModelPartRep::setReferenceName(const char* text)
{
    free(referenceName);
    // Empty text becomes null, which ModelPartList::relink treats as no reference.
    referenceName = (text && *text) ? strDup(text) : nullptr;
}
