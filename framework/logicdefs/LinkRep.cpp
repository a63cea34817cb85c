/*
 * Keeps the line that joins two nodes of a logic, with its trigger, rate and reaction. An end is
 * held both as a record pointer and as geometry: relink finds the records by kind and name, check
 * looks by position for an end whose anchor is -1, and reconnectArrow tries the line's points on a
 * given set of records. A synchro target lists the link among its inputs, and leaveSynchro works
 * on the current ends.target, so it has to run before that pointer changes.
 */
#include "logicdefs/LinkRep.h"

#include <cstdlib>
#include <initializer_list>

#include "dbmodel/NodeLookup.h"
#include "dbmodel/SynchroInputs.h"
#include "foundation/DbTextCodec.h"
#include "logicdefs/LogkRep.h"
#include "logicdefs/TriggerCopy.h"
#include "foundation/DbScan.h"

namespace {
constexpr int kConditionMode = 15;
constexpr int kEntryPointKind = 2;
// Counter words of a new link and of one whose ends were checked.
constexpr int kNewLink = 11;
constexpr int kChecked = -1;

// The kinds a link may leave from and lead to, in the order they are looked for.
constexpr int kSourceKinds[] = {5, 70, 13, 7};
// The order settles which node wins when several lie under one point: a 5 is taken before a 13.
// Kinds 6, 9, 10 and 11 are looked for only at the target end.
constexpr int kTargetKinds[] = {5, 70, 6, 9, 10, 11, 13, 7};

// The casts cut toward zero: (15, -15) at scale 0.5 gives (7, -7).
Point2i scaled(Point2i at, float scale)
{
    return {static_cast<int32_t>(static_cast<float>(at.x) * scale),
            static_cast<int32_t>(static_cast<float>(at.y) * scale)};
}
}  // namespace

LinkRep::LinkRep(BaseObj* source, int sourceAnchor, BaseObj* target, int targetAnchor, const char* text)
    : BaseObj(kKind, text)
{
    trigger.switchC = kConditionMode;
    trigger.link = this;
    ends.setSource(source, sourceAnchor);
    ends.setTarget(target, targetAnchor);
    ends.saveAnchors();
    setStatus(kNewLink);
}

LinkRep::LinkRep(const LinkRep& from) : BaseObj(kKind, from.name)
{
    const_cast<LinkRep&>(from).copyTo(this);
    copyTrigger(&trigger, from.trigger, this);
    ends.copyFrom(from.ends);
    // These records belong to the copied link. The geometry stays, and from it reconnectArrow
    // finds the nodes for the new link.
    ends.source = nullptr;
    ends.target = nullptr;
    // 0 and not -1, so check does not search for these ends by position.
    ends.sourceAnchor = 0;
    ends.targetAnchor = 0;
    from.rate.copyTo(&rate);
    from.reaction.copyTo(&reaction);
    labelX = from.labelX;
    labelY = from.labelY;
    id = -1;
}

LinkRep::~LinkRep() { forgetInLogic(this); }

void LinkRep::assignId()
{
    trigger.link = this;
    BaseObj::assignId();
    reaction.assignId();
}

void LinkRep::clear()
{
    ends.freeNames();
    BaseObj::clear();
}

void LinkRep::write(FILE* file)
{
    dbWriteNumbers(file, {labelX, labelY});
    trigger.write(file);
    ends.write(file);
    BaseObj::write(file);
    rate.write(file);
    reaction.write(file);
}

// Three layouts: up to 70 the trigger is spread over single fields, 71 has a whole trigger plus an
// old kind, and later versions need no conversion. The ends and everything after them are read
// alike, with the reaction only from 26 on.
void LinkRep::read(FILE* file, int version)
{
    startRead();
    int oldKind = 0;
    if (version <= 70) {
        int timeReference = 0;
        scanned(dbScan(file, "%d\t%d\t%d\t%d\n", &labelX, &labelY, &oldKind, &timeReference) == 4);
        setTriggerTime(trigger.timeC, dbReadToken(file));
        trigger.setCondition(dbReadToken(file));
        trigger.reset();
        trigger.selector = timeReference;
        // Converted after reset, so nothing reset does can undo the switch chosen here.
        convertOldTrigger(oldKind, 1);
        // The old links carried a code block of their own, no longer used.
        CodeBlock dropped;
        // Read only to move the stream past the block; ends.read would otherwise start inside it.
        dropped.read(file, version);
    } else if (version == 71) {
        int timeKindFlag = 0;
        int skipped = 0;
        scanned(dbScan(file, "%d\t%d\t%d\t%d\t%d\n", &labelX, &labelY, &oldKind, &timeKindFlag, &skipped) == 5);
        trigger.read(file, version);
        trigger.reset();
        convertOldTrigger(oldKind, timeKindFlag);
    } else {
        scanned(dbScan(file, "%d\t%d\n", &labelX, &labelY) == 2);
        trigger.read(file, version);
    }
    ends.read(file);
    BaseObj::read(file, version);
    rate.read(file, version);
    if (version >= 26)
        reaction.read(file, version);
    // In these versions the trigger's name comes last and its code sits in snippet 3, so both can
    // be moved only once the rest is read.
    if (version >= 65 && version <= 70) {
        snprintf(trigger.name, sizeof trigger.name, "%s", dbReadToken(file));
        moveSnippetToTrigger(&snippet(3), &trigger);
    }
    trigger.link = this;
}

// Turns the single kind of an old link into one of the trigger's three switches. Kind 13 with flag
// 0 sets switchA to 17, with flag 1 to 13; an unlisted kind changes nothing.
void LinkRep::convertOldTrigger(int oldKind, int timeKindFlag)
{
    switch (oldKind) {
    case 12: trigger.switchA = 12; break;
    case 13: trigger.switchA = timeKindFlag ? 13 : 17; break;
    case 14:
    case 16:
    case 18: trigger.switchB = oldKind; break;
    case 15: trigger.switchC = kConditionMode; break;
    default: break;
    }
}

void LinkRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    // A line without corners gives its end for every number but 0. With corners, 1 to 4 pick
    // corner[0] to corner[3], and another number leaves the point untouched.
    if (number == 0)
        *point = {labelX, labelY};
    else if (!ends.runsThroughCorners())
        *point = ends.end;
    else if (number >= 1 && number <= 4)
        *point = ends.corner[number - 1];
}

void LinkRep::relink()
{
    BaseObj::relink();
    auto* scope = dynamic_cast<NodeLookup*>(logic);
    if (!scope)
        return;
    // A name that finds nothing leaves that end as it was.
    if (ends.sourceName)
        if (BaseObj* found = scope->findNode(ends.sourceKind, ends.sourceName, description))
            ends.source = found;
    if (ends.targetName) {
        // An entry point is named by its id in digits: "12" looks for id 12. The logic's findNode
        // does not take this kind.
        BaseObj* found = ends.targetKind == kEntryPointKind
                             ? logic->findByKindId(kEntryPointKind, atoi(ends.targetName))
                             : scope->findNode(ends.targetKind, ends.targetName, description);
        if (found)
            ends.target = found;
    }
}

void LinkRep::leaveSynchro()
{
    if (auto* synchro = dynamic_cast<SynchroInputs*>(ends.target))
        synchro->removeInput(this);
}

int LinkRep::check()
{
    ends.fresh = 0;
    if (auto* owner = dynamic_cast<LogkRep*>(logic)) {
        // Only an end marked -1 is searched for; one that already has an anchor keeps its record.
        if (ends.sourceAnchor == -1) {
            const Point2i at = scaled(ends.getStart(), scale);
            BaseObj* found = nullptr;
            int anchor = 0;
            for (int wanted : kSourceKinds)
                if ((found = owner->findAt(wanted, at.x, at.y, &anchor)))
                    break;
            if (found) {
                // A negative anchor becomes 0, or the next check would take this end for a loose
                // one again.
                ends.setSource(found, anchor < 0 ? 0 : anchor);
            } else {
                ends.source = nullptr;
                ends.sourceAnchor = -1;
            }
        }
        if (ends.targetAnchor == -1) {
            const Point2i at = scaled(ends.getEnd(), scale);
            BaseObj* found = nullptr;
            int anchor = 0;
            for (int wanted : kTargetKinds)
                if ((found = owner->findAt(wanted, at.x, at.y, &anchor)))
                    break;
            if (found) {
                ends.target = found;
                ends.targetAnchor = anchor < 0 ? 0 : anchor;
                // The line is pulled onto the node's anchor, and end and the last corner are kept
                // equal.
                found->getAnchor(ends.targetAnchor, &ends.corner[3]);
                ends.end = ends.corner[3];
                if (auto* synchro = dynamic_cast<SynchroInputs*>(found))
                    synchro->addInput(this);
            } else {
                leaveSynchro();
                ends.target = nullptr;
                ends.targetAnchor = -1;
            }
        }
    }
    // Set even when an end found no node, so this status does not mean the link is connected;
    // isConnected tells that.
    setStatus(kChecked);
    return 1;
}

Base* LinkRep::forget(Base* record)
{
    BaseObj::forget(record);
    // Done before ends.forget, as leaveSynchro needs ends.target still in place.
    if (record && static_cast<Base*>(ends.target) == record)
        leaveSynchro();
    ends.forget(record);
    return nullptr;
}

void LinkRep::reconnectArrow(KArray<BaseObj>* records)
{
    if (!records)
        return;
    // Both points are taken once, so attaching one end cannot shift what the remaining records are
    // compared with. The loop does not stop at a hit: the last record hit wins.
    const Point2i start = ends.getStart();
    const Point2i end = ends.getEnd();
    for (int i = 0; i < records->count; ++i) {
        BaseObj* record = records->items[i];
        if (!record || record == this)
            continue;
        const int fromAnchor = record->hitAnchor(start.x, start.y);
        if (fromAnchor != -1)
            ends.setSource(record, fromAnchor);
        BaseObj* target = record;
        int toAnchor = record->hitAnchor(end.x, end.y);
        // A record missed by its own anchors may still be hit at its point 2, and the link then
        // leads to that point instead of the record.
        if (toAnchor == -1) {
            toAnchor = record->hitPointAnchor(2, end.x, end.y);
            target = record->getPoint(2);
        }
        if (toAnchor != -1 && target) {
            leaveSynchro();
            ends.setTarget(target, toAnchor);
        }
    }
}

void LinkRep::setTarget(BaseObj* record, int anchor)
{
    leaveSynchro();
    ends.setTarget(record, anchor);
}

LinkRep* LinkList::newLink(LogkRep* owner, BaseObj* source, int sourceAnchor, BaseObj* target, int targetAnchor,
                           const char* name)
{
    auto* link = new LinkRep(source, sourceAnchor, target, targetAnchor, name);
    link->setLogic(owner);
    // A link the list refuses is deleted here, so the caller gets null and has nothing to free.
    if (!add(link)) {
        delete link;
        return nullptr;
    }
    return link;
}
