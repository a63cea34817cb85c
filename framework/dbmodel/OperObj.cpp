/*
 * Stores an operator's own position ahead of the SimpleObj fields, loads it from current and older
 * streams, and answers which points may still be attached. Reading follows the order of writing:
 * position first, then the base record.
 */
#include "dbmodel/OperObj.h"

#include <string>

#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"

OperObj::OperObj(int kind_, int x_, int y_, const char* text) : SimpleObj(kind_, x_, y_, text), opX(x_ + 5), opY(y_ - 5)
{}

void OperObj::write(FILE* file)
{
    fprintf(file, "%d\t%d\n", opX, opY);
    SimpleObj::write(file);
}

void OperObj::read(FILE* file, int version)
{
    // Streams below version 64 carry a marker before the position, followed by an entry point when
    // the marker is present; skipping it would misplace the later reads.
    if (version < 64) {
        if (markerPresent(readRecordWord(file))) {
            if (!entryPoint)
                entryPoint = new PointRep(0, 0, 2, this);
            entryPoint->read(file, version);
        }
    }
    if (dbScan(file, "%d\t%d\n", &opX, &opY) != 2)
        return;
    if (version >= 26)
        SimpleObj::read(file, version);
    else
        BaseObj::read(file, version);
}

BaseObj* OperObj::getPoint(int type) { return type == 2 ? entryPoint : nullptr; }

int OperObj::canAttach(int type)
{
    // Type 2 is refused once an entry point exists.
    if (type == 2)
        return entryPoint ? 0 : 1;
    if (type == 3)
        return 0;
    return 1;
}

void OperObj::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<OperObj*>(destRecord);
    if (!dest) {
        SimpleObj::copyTo(destRecord);
        return;
    }
    if (dest == this)
        return;
    dest->deletePoints();
    SimpleObj::copyTo(dest);
    dest->opX = opX;
    dest->opY = opY;
    SimpleObj::copyTo(dest);
    // The copy gives up its id, so it doesn't share the source's.
    dest->id = -1;
}
