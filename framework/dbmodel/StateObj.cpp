/*
 * Implements a diagram node that owns at most one outgoing arrow and keeps the two in step.
 * Renames, descriptions, owner changes and relinking are applied to the node through its base
 * class and to the arrow when there is one. In the file the arrow's record comes ahead of the
 * node's own, so read and write depend on the same order. Copying gives the destination an arrow
 * of its own instead of sharing the pointer.
 */
#include "dbmodel/StateObj.h"

#include <string>
#include <utility>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"
#include "foundation/StringCopy.h"

namespace {
// The event type a new node's transition waits for.
constexpr int kNodeArrowEventType = 3;
}  // namespace

StateObj::StateObj(int kind_, int x_, int y_, const char* text) : SimpleObj(kind_, x_, y_, text)
{
    // The box is centred on the point with the size it has now, which is still 0.
    x -= w / 2;
    y -= h / 2;
    // The arrow starts at the point passed in, not at the corner in x and y that the centring
    // shifts.
    arrow = new ArrowRep(x_, y_, this);
    arrow->react.setTypeText(kNodeArrowEventType, nullptr);
}

StateObj::StateObj(int kind_, int x_, int y_, const char* text, ForCopy) : SimpleObj(kind_, x_, y_, text)
{
    x -= w / 2;
    y -= h / 2;
}

StateObj::~StateObj() { deleteArrow(); }

void StateObj::deleteArrow()
{
    // Resetting the pointer makes a repeated call harmless, for example clear followed by the
    // destructor.
    delete arrow;
    arrow = nullptr;
}

void StateObj::assignId()
{
    SimpleObj::assignId();
    if (arrow)
        arrow->assignId();
}

void StateObj::clear()
{
    // With `deleted` already set the arrow is left in place here; the destructor still frees it.
    if (!deleted)
        deleteArrow();
    SimpleObj::clear();
}

void StateObj::write(FILE* file)
{
    // The marker line tells read whether an arrow record follows, so one is written even when
    // there is no arrow.
    if (arrow) {
        std::fputs("XARROW\n", file);
        arrow->write(file);
    } else {
        std::fputs("NULL\n", file);
    }
    SimpleObj::write(file);
}

void StateObj::read(FILE* file, int version)
{
    deleteArrow();
    // Files before version 64 hold points ahead of the marker; they must be consumed first or the
    // marker would be read from the wrong place.
    if (version < 64)
        readPoints(file, version);
    if (markerPresent(readRecordWord(file))) {
        arrow = new ArrowRep(0, 0, this);
        arrow->read(file, version);
    }
    // The node's own read sets its description as an edit does, which passes it on to the
    // arrow: the arrow keeps the one it read, held aside meanwhile (set again, a stored
    // description is the same text).
    ArrowRep* const reading = arrow;
    char* arrowDescription = nullptr;
    if (reading)
        std::swap(arrowDescription, reading->description);
    SimpleObj::read(file, version);
    // An unchanged pointer means the arrow survived the node's read: the held text is swapped
    // back, and the one set meanwhile ends up in arrowDescription to be freed. A different arrow
    // gets the held text through its setter instead.
    if (arrow && arrow == reading)
        std::swap(arrowDescription, arrow->description);
    else if (arrow)
        arrow->setDescription(arrowDescription);
    strFree(arrowDescription);
}

int StateObj::rename(const char* text, int checkUnique)
{
    // The arrow takes the same name with the uniqueness argument 0, and its result is dropped; the
    // caller sees only the node's.
    if (arrow)
        arrow->rename(text, 0);
    return SimpleObj::rename(text, checkUnique);
}

Base* StateObj::getSelected(int wantedKind) { return arrow ? arrow->getSelected(wantedKind) : nullptr; }

Base* StateObj::isSelected() { return arrow ? arrow->isSelected() : nullptr; }

void StateObj::setScenario(ScnRep* scn)
{
    SimpleObj::setScenario(scn);
    if (arrow)
        arrow->setScenario(scn);
}

void StateObj::relink()
{
    SimpleObj::relink();
    if (arrow)
        arrow->relink();
}

int StateObj::check()
{
    // The arrow's result is not used: the node answers 1 in either case.
    if (arrow)
        arrow->check();
    return 1;
}

Base* StateObj::forget(Base* record)
{
    BaseObj::forget(record);
    if (arrow)
        arrow->forget(record);
    return nullptr;
}

void StateObj::setDescription(const char* text)
{
    if (arrow)
        arrow->setDescription(text);
    SimpleObj::setDescription(text);
}

// Attaches the arrow to the first record in list order that has an anchor at the arrow's end
// point. Each record is tried itself before its point 2, and -1 means no hit. Without a hit the
// arrow's target stays as it was.
void StateObj::reconnectArrow(KArray<BaseObj>* records)
{
    if (!arrow || !records)
        return;
    int endX = 0;
    int endY = 0;
    arrow->endPoint(&endX, &endY);
    for (int i = 0; i < records->count; ++i) {
        BaseObj* record = records->items[i];
        if (!record)
            continue;
        BaseObj* target = record;
        int anchor = record->hitAnchor(endX, endY);
        if (anchor == -1) {
            anchor = record->hitPointAnchor(2, endX, endY);
            if (anchor != -1)
                target = record->getPoint(2);
        }
        if (anchor == -1)
            continue;
        arrow->setTarget(target, anchor);
        return;
    }
}

void StateObj::setLogic(BaseObj* owner)
{
    SimpleObj::setLogic(owner);
    if (arrow)
        arrow->setLogic(owner);
}

void StateObj::setKnowledge(BaseObj* owner)
{
    SimpleObj::setKnowledge(owner);
    if (arrow)
        arrow->setKnowledge(owner);
}

void StateObj::setBhvTree(BaseObj* owner)
{
    SimpleObj::setBhvTree(owner);
    if (arrow)
        arrow->setBhvTree(owner);
}

void StateObj::setModel(BaseObj* owner)
{
    SimpleObj::setModel(owner);
    if (arrow)
        arrow->setModel(owner);
}

void StateObj::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<StateObj*>(destRecord);
    // A destination of another class has no arrow to fill, so only the base part is copied.
    if (!dest) {
        SimpleObj::copyTo(destRecord);
        return;
    }
    if (dest == this)
        return;
    SimpleObj::copyTo(dest);
    dest->id = -1;
    // Runs before the test for an arrow, so copying from a node without one also leaves the
    // destination without one.
    dest->deleteArrow();
    if (!arrow)
        return;
    dest->arrow = new ArrowRep(*arrow, dest);
    // A transition that loops back into the node's own entry loops into the copy's.
    if (entryPoint && arrow->target == entryPoint) {
        dest->arrow->setTarget(dest->entryPoint, 1);
        // Taken over after setTarget, so that the source's value is the one that stays.
        dest->arrow->looseEnd = arrow->looseEnd;
        if (dest->arrow->looseEnd)
            dest->arrow->wordAfter = 0;
    }
}

void StateObj::assignFrom(SimpleObj* source)
{
    // The arrow goes first, so a null source leaves the node without one.
    deleteArrow();
    if (source)
        source->copyTo(this);
}

// An arrow with a loose end or a target counts as well, so a node that nothing leads into can
// still answer 1.
int StateObj::hasInput()
{
    if (entryPoint || inputList()->count > 0)
        return 1;
    return (arrow && (arrow->looseEnd || arrow->target)) ? 1 : 0;
}

BaseObj* StateObj::arrowTarget() const { return arrow ? arrow->target : nullptr; }

void StateObj::setArrowTargetRep(BaseObj* record)
{
    if (arrow)
        arrow->setTargetRep(record);
}
