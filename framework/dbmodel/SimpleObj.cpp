/*
 * Implements a box record that may hold one entry point (type 2) and one exit point (type 3),
 * which it deletes itself. Name, description, scenario and owner records set on the box are passed
 * on to its points, and attachPoint gives a newly attached point the same values. In a file the
 * box numbers come first, then the two points, each behind a marker line, then the base part.
 * Copying gives the destination points of its own instead of sharing them.
 */
#include "dbmodel/SimpleObj.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
// Hits count within this distance on both axes, bounds included.
constexpr int kAnchorHitRange = 10;

// An absent point still takes a line, "NULL", so the reader finds two markers whichever points
// exist.
void writePoint(FILE* file, const char* marker, PointRep* point)
{
    if (point) {
        std::fputs(marker, file);
        std::fputc('\n', file);
        point->write(file);
    } else {
        std::fputs("NULL\n", file);
    }
}
}  // namespace

SimpleObj::SimpleObj(int kind_, int x_, int y_, const char* text) : BaseObj(kind_, text), x(x_), y(y_) {}

SimpleObj::~SimpleObj() { deletePoints(); }

// The pointers are reset so that the call can be repeated, as happens when a cleared box is
// destroyed later.
void SimpleObj::deletePoints()
{
    delete entryPoint;
    entryPoint = nullptr;
    delete exitPoint;
    exitPoint = nullptr;
}

void SimpleObj::assignId()
{
    BaseObj::assignId();
    if (entryPoint)
        entryPoint->assignId();
    if (exitPoint)
        exitPoint->assignId();
}

void SimpleObj::clear()
{
    // The logic is told while the points still exist; after deletePoints there would be no valid
    // record to name to it.
    if (logic) {
        if (entryPoint)
            logic->forget(entryPoint);
        if (exitPoint)
            logic->forget(exitPoint);
    }
    deletePoints();
    BaseObj::clear();
}

void SimpleObj::write(FILE* file)
{
    dbWriteNumbers(file, {x, y, w, h});
    writePoint(file, "EPOINT", entryPoint);
    writePoint(file, "XPOINT", exitPoint);
    BaseObj::write(file);
}

void SimpleObj::read(FILE* file, int version)
{
    // Without all four box numbers the rest is not attempted, since points and base part could
    // only be read from the right place in the file.
    if (dbScan(file, "%d\t%d\t%d\t%d\n", &x, &y, &w, &h) != 4)
        return;
    // Files before version 64 go straight from the box numbers to the base part.
    if (version >= 64)
        readPoints(file, version);
    BaseObj::read(file, version);
    // The colour line is expected only in versions 389 to 409, both included; for others the
    // colour is left as it was.
    if (version >= 389 && version <= 409)
        if (dbScan(file, "%d\n", &colour) != 1)
            return;
}

void SimpleObj::readPoints(FILE* file, int version)
{
    // A point the box already has is read into again, not replaced. Without the marker an existing
    // point stays as it is. The entry must come before the exit, as write puts them.
    if (markerPresent(readRecordWord(file))) {
        if (!entryPoint)
            entryPoint = new PointRep(0, 0, 2, this);
        entryPoint->read(file, version);
    }
    if (markerPresent(readRecordWord(file))) {
        if (!exitPoint)
            exitPoint = new PointRep(0, 0, 3, this);
        exitPoint->read(file, version);
    }
}

int SimpleObj::rename(const char* text, int checkUnique)
{
    // The points bear the box's name, so they are renamed without a uniqueness check; the result
    // is that of the base call alone.
    if (entryPoint)
        entryPoint->rename(text, 0);
    if (exitPoint)
        exitPoint->rename(text, 0);
    return BaseObj::rename(text, checkUnique);
}

void SimpleObj::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    // Number 0 is the centre, and 1 to 8 run clockwise from the top left corner. For a box at (10,
    // 20) of 40 by 30, anchor 0 is (30, 35) and anchor 5 is (50, 50). Other numbers leave the
    // point untouched.
    switch (number) {
    case 0: *point = {x + w / 2, y + h / 2}; break;
    case 1: *point = {x, y}; break;
    case 2: *point = {x + w / 2, y}; break;
    case 3: *point = {x + w, y}; break;
    case 4: *point = {x + w, y + h / 2}; break;
    case 5: *point = {x + w, y + h}; break;
    case 6: *point = {x + w / 2, y + h}; break;
    case 7: *point = {x, y + h}; break;
    case 8: *point = {x, y + h / 2}; break;
    default: break;
    }
}

void SimpleObj::setScenario(ScnRep* scn)
{
    BaseObj::setScenario(scn);
    if (entryPoint)
        entryPoint->setScenario(scn);
    if (exitPoint)
        exitPoint->setScenario(scn);
}

void SimpleObj::relink()
{
    needsRelink = 0;
    if (entryPoint)
        entryPoint->relink();
    if (exitPoint)
        exitPoint->relink();
}

int SimpleObj::hitPointAnchor(int type, int px, int py)
{
    if (type == 2 && entryPoint)
        return entryPoint->hitAnchor(px, py);
    if (type == 3 && exitPoint)
        return exitPoint->hitAnchor(px, py);
    return -1;
}

int SimpleObj::hitAnchor(int px, int py)
{
    // The centre is tried first and wins where ranges overlap: on a 16 by 16 box at (0, 0), a hit
    // at (0, 0) gives 0, as the centre (8, 8) is within 10.
    for (int number = 0; number <= 8; ++number) {
        Point2i at;
        getAnchor(number, &at);
        if (abs(at.x - px) <= kAnchorHitRange && abs(at.y - py) <= kAnchorHitRange)
            return number;
    }
    return -1;
}

BaseObj* SimpleObj::getPoint(int type)
{
    if (type == 2)
        return entryPoint;
    if (type == 3)
        return exitPoint;
    return nullptr;
}

// Null means refused. A point that fits neither slot is handed back unchanged, so a non-null
// result does not prove it was stored; getPoint tells. A stored point belongs to the box from then
// on.
BaseObj* SimpleObj::attachPoint(BaseObj* point)
{
    if (!point || !canAttach(point->kind))
        return nullptr;
    auto* attached = dynamic_cast<PointRep*>(point);
    if (!attached)
        return point;
    if (attached->belongsTo(2))
        entryPoint = attached;
    else if (attached->belongsTo(3))
        exitPoint = attached;
    else
        return point;
    attached->rename(name, 0);
    attached->setDescription(description);
    attached->setScenario(scenario);
    attached->setLogic(logic);
    attached->setKnowledge(knowledge);
    attached->setBhvTree(bhvTree);
    // Only a point without an id gets one; an id it already has is kept.
    if (attached->id == -1)
        attached->assignId();
    return attached;
}

// Types 2 and 3 are refused while their slot is filled; other types are accepted here.
int SimpleObj::canAttach(int type)
{
    if (type == 2)
        return entryPoint ? 0 : 1;
    if (type == 3)
        return exitPoint ? 0 : 1;
    return 1;
}

void SimpleObj::deletePoint(int type)
{
    if (type == 2) {
        delete entryPoint;
        entryPoint = nullptr;
    } else if (type == 3) {
        delete exitPoint;
        exitPoint = nullptr;
    }
}

void SimpleObj::setDescription(const char* text)
{
    if (entryPoint)
        entryPoint->setDescription(text);
    if (exitPoint)
        exitPoint->setDescription(text);
    BaseObj::setDescription(text);
}

void SimpleObj::setLogic(BaseObj* owner)
{
    BaseObj::setLogic(owner);
    if (entryPoint)
        entryPoint->setLogic(owner);
    if (exitPoint)
        exitPoint->setLogic(owner);
}

void SimpleObj::setKnowledge(BaseObj* owner)
{
    BaseObj::setKnowledge(owner);
    if (entryPoint)
        entryPoint->setKnowledge(owner);
    if (exitPoint)
        exitPoint->setKnowledge(owner);
}

void SimpleObj::setBhvTree(BaseObj* owner)
{
    BaseObj::setBhvTree(owner);
    if (entryPoint)
        entryPoint->setBhvTree(owner);
    if (exitPoint)
        exitPoint->setBhvTree(owner);
}

BaseObj* SimpleObj::findById(int wanted)
{
    if (id == wanted)
        return this;
    if (entryPoint && entryPoint->id == wanted)
        return entryPoint;
    if (exitPoint && exitPoint->id == wanted)
        return exitPoint;
    return nullptr;
}

BaseObj* SimpleObj::findByKindId(int wantedKind, int wanted)
{
    if (kind == wantedKind && id == wanted)
        return this;
    // The points are matched through belongsTo, not by comparing their kind as is done for the
    // box.
    for (PointRep* point : {entryPoint, exitPoint})
        if (point && point->belongsTo(wantedKind) && point->id == wanted)
            return point;
    return nullptr;
}

int SimpleObj::pointAnchor(int type)
{
    // The entry sits at the top left anchor, 1, and the exit at the bottom right, 5.
    if (type == 2)
        return 1;
    if (type == 3)
        return 5;
    return -1;
}

void SimpleObj::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<SimpleObj*>(destRecord);
    // A destination that is no box receives the base part only.
    if (!dest) {
        BaseObj::copyTo(destRecord);
        return;
    }
    // Copying onto itself must stop here, because deletePoints below would destroy the very points
    // to be copied.
    if (dest == this)
        return;
    dest->x = x;
    dest->y = y;
    dest->w = w;
    dest->h = h;
    BaseObj::copyTo(dest);
    dest->deletePoints();
    if (entryPoint)
        dest->entryPoint = new PointRep(*entryPoint, dest);
    if (exitPoint)
        dest->exitPoint = new PointRep(*exitPoint, dest);
}

void SimpleObj::assignFrom(SimpleObj* source)
{
    // With a null source the box just loses its points and keeps its other fields.
    deletePoints();
    if (source)
        source->copyTo(this);
}

BaseObj* SimpleObj::createPoint(int type, int, int)
{
    if (!canAttach(type))
        return nullptr;
    // The point starts at the box's own x and y; the two position arguments are not used.
    auto* point = new PointRep(x, y, type, this);
    // A node may keep a point of its own apart from the two of the box.
    if (!attachPoint(point) || getPoint(type) != point) {
        // Reached also for types other than 2 and 3: canAttach accepts them, but getPoint gives
        // null, so the new point is deleted and the caller gets null.
        delete point;
        return nullptr;
    }
    return point;
}

// Extends the base's list by the entry point; the exit point does not count as an input.
KArray<BaseObj>* SimpleObj::inputList()
{
    KArray<BaseObj>* inputs = BaseObj::inputList();
    if (entryPoint)
        inputs->add(entryPoint, 0);
    return inputs;
}

int SimpleObj::hasInputs() { return (entryPoint || inputList()->count > 0) ? 1 : 0; }
