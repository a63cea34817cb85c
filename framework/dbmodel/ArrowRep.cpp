/*
 * Holds one diagram arrow: its two ends, the reaction on it, and how both are saved, read and
 * linked again. Reading yields only the names and kinds of the ends; relink() later turns them
 * into pointers through the owning logic, so it must run after read(). The setters and forget()
 * keep endKind in step with the target.
 */
#include "dbmodel/ArrowRep.h"

#include <cstdlib>

#include "dbmodel/NodeLookup.h"
#include "dbmodel/SynchroInputs.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr int kArrowKind = 4;
constexpr int kSourceAnchor = 6;
constexpr int kEntryPointKind = 2;
// Status word of a record whose arrow did not link.
constexpr int kArrowLinkFailed = 11;
}  // namespace

ArrowRep::ArrowRep(int x, int y, BaseObj* owner) : BaseObj(kArrowKind, "Arrow") { init(x, y + 40, owner); }

ArrowRep::ArrowRep(int x, int y, int dy, int dx, BaseObj* owner) : BaseObj(kArrowKind, "Arrow")
{
    init(x + dx, y + dy, owner);
}

ArrowRep::ArrowRep(int x, int y, int dy, BaseObj* owner) : BaseObj(kArrowKind, "Arrow") { init(x, y + dy, owner); }

void ArrowRep::init(int endAtX, int endAtY, BaseObj* owner)
{
    ends.end = {endAtX, endAtY};
    // With an owner, this also puts the start point on the owner's anchor; without one, the start
    // keeps its default. ArrowRep(10, 20, owner) ends at 10, 60.
    ends.setSource(owner, kSourceAnchor);
    anchor = kSourceAnchor;
    endKind = kArrowNoTarget;
    immediate = 0;
    react.arrow = this;
}

ArrowRep::ArrowRep(const ArrowRep& from, BaseObj* newSource) : BaseObj(kArrowKind, "Arrow")
{
    const_cast<ArrowRep&>(from).copyTo(this);
    from.react.copyTo(&react);
    // Set after the copy, so that the reaction belongs to this arrow whatever the copy brought
    // along.
    react.arrow = this;
    ends.copyFrom(from.ends);
    // Must follow copyFrom, which brings the old source and start point; both are replaced here by
    // those of the new source.
    ends.setSource(newSource, from.ends.sourceAnchor);
    ends.target = nullptr;
    ends.targetAnchor = -1;
    endKind = from.endKind;
    immediate = from.immediate;
    anchor = from.anchor;
    id = -1;
}

ArrowRep::~ArrowRep() = default;

Base* ArrowRep::clone() { return new ArrowRep(*this, ends.source); }

void ArrowRep::assignId()
{
    BaseObj::assignId();
    react.assignId();
}

void ArrowRep::clear()
{
    ends.freeNames();
    BaseObj::clear();
}

void ArrowRep::write(FILE* file)
{
    // The order of these four numbers and of the three parts after them must match the newest
    // branch of read().
    fprintf(file, "%d\t%d\t%d\t%d\n", endKind, immediate, ends.style, anchor);
    react.write(file);
    ends.write(file);
    BaseObj::write(file);
}

void ArrowRep::read(FILE* file, int version)
{
    // Up to version 14 the reaction's value and name stand inline. Versions 15 to 412 have a full
    // reaction but no immediate flag, which then keeps its present value.
    if (version <= 14) {
        if (dbScan(file, "%d\t%d\t%d\t%d\n", &endKind, &ends.style, &react.value, &anchor) != 4)
            return;
        react.setName(dbReadToken(file));
    } else if (version <= 412) {
        if (dbScan(file, "%d\t%d\t%d\n", &endKind, &ends.style, &anchor) != 3)
            return;
        react.read(file, version);
    } else {
        if (dbScan(file, "%d\t%d\t%d\t%d\n", &endKind, &immediate, &ends.style, &anchor) != 4)
            return;
        react.read(file, version);
    }
    ends.read(file);
    BaseObj::read(file, version);
}

void ArrowRep::moveBy(int dx, int dy) { react.moveBy(dx, dy); }

void ArrowRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    // A line not run through its corners answers its end for any number. Otherwise 1 to 4 pick a
    // corner, and any other number leaves the point untouched.
    if (!ends.runsThroughCorners())
        *point = ends.end;
    else if (number >= 1 && number <= 4)
        *point = ends.corner[number - 1];
}

Base* ArrowRep::getSelected(int wantedKind)
{
    if (selectCount >= 1 && (wantedKind == kind || wantedKind == kAnyKind))
        return this;
    return react.getSelected(wantedKind);
}

Base* ArrowRep::isSelected() { return selectCount >= 1 ? this : react.isSelected(); }

void ArrowRep::deselect()
{
    selectCount = 0;
    react.select(0);
}

void ArrowRep::relink()
{
    BaseObj::relink();
    auto* scope = dynamic_cast<NodeLookup*>(logic);
    if (!scope)
        return;
    if (ends.sourceName) {
        if (BaseObj* found = scope->findNode(ends.sourceKind, ends.sourceName, description))
            ends.source = found;
        else
            setStatus(kArrowLinkFailed);
    }
    if (ends.targetName) {
        // An entry point is saved by its id, so its "name" is a decimal number. When nothing is
        // found the name stays, and write() puts it out again as it was read.
        BaseObj* found = ends.targetKind == kEntryPointKind
                             ? logic->findByKindId(kEntryPointKind, atoi(ends.targetName))
                             : scope->findNode(ends.targetKind, ends.targetName, description);
        if (found)
            ends.target = found;
        else
            setStatus(kArrowLinkFailed);
    }
}

Base* ArrowRep::forget(Base* record)
{
    BaseObj::forget(record);
    if (ends.forget(record)) {
        endKind = kArrowNoTarget;
        // A name left here would be written again in place of the forgotten target, and relink()
        // would search for it.
        ends.freeTargetName();
    }
    return nullptr;
}

void ArrowRep::setTarget(BaseObj* record, int targetAnchor)
{
    // A target set by hand replaces whatever name the file gave.
    ends.freeTargetName();
    ends.targetKind = -1;
    ends.setTarget(record, targetAnchor);
    if (record) {
        endKind = kArrowConnected;
    } else {
        endKind = kArrowNoTarget;
        immediate = 0;
    }
}

void ArrowRep::setTargetRep(BaseObj* record)
{
    // The old synchro has to drop this source before the target pointer is overwritten. Unlike
    // setTarget(), this leaves the end point and target anchor as they are.
    if (auto* synchro = dynamic_cast<SynchroInputs*>(ends.target); synchro && ends.source)
        synchro->removeInput(ends.source);
    ends.freeTargetName();
    ends.targetKind = -1;
    ends.target = record;
    if (record) {
        endKind = kArrowConnected;
    } else {
        endKind = kArrowNoTarget;
        immediate = 0;
    }
}

void ArrowRep::setAnchor(int number)
{
    // Both copies of the number change together; the start point does not move.
    anchor = number;
    ends.sourceAnchor = number;
}

void ArrowRep::connectSource(BaseObj* object)
{
    ends.setSource(object, kSourceAnchor);
    endKind = kArrowNoTarget;
}
