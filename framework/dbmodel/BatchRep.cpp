/*
 * Implements the batch node: its record format, its link to the next batch, and the flags that put
 * it into a run or leave it out. A record is read with its successor known by name; relink looks
 * that name up in the owning list and hands the batch to the arrow. From then on the chain is
 * walked through successor, which the marking methods use to clear skip from one batch to the
 * next. Copying goes through copyFields, which also carries the list pointer over.
 */
#include "dbmodel/BatchRep.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/BatchList.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr int kBatchKind = 81;
constexpr int kBatchArrowAnchor = 4;
constexpr int kBatchArrowEventType = 15;
constexpr int kAnchorHitRange = 10;
}  // namespace

BatchRep::BatchRep(BatchList* owner, int x_, int y_, const char* text) : StateObj(kBatchKind, x_, y_, text), list(owner)
{
    // The arrow comes from the StateObj constructor; where there is one, it gets the anchor and
    // event type used for batch transitions.
    if (arrow) {
        arrow->setAnchor(kBatchArrowAnchor);
        arrow->react.setTypeText(kBatchArrowEventType, nullptr);
        arrow->flagWord1 = 1;
    }
}

BatchRep::BatchRep(BatchList* owner, BatchRep* source) : StateObj(kBatchKind, 0, 0, nullptr), list(owner)
{
    if (source)
        source->copyTo(this);
    // copyTo has just set list to the source's list. A copy made for another BatchList must look
    // up its successor there, so the owner is put back.
    list = owner;
}

BatchRep::~BatchRep() = default;

void BatchRep::clear() { StateObj::clear(); }

void BatchRep::write(FILE* file)
{
    fprintf(file, "%d\t%d\t%d\t%d\n", 0, skip, start, runs);
    dbWriteToken(file, reference);
    StateObj::write(file);
}

void BatchRep::read(FILE* file, int version)
{
    int dropped = 0;
    // The first column is written as 0 and ignored here. With fewer than four numbers the rest of
    // the record is not read.
    if (dbScan(file, "%d\t%d\t%d\t%d\n", &dropped, &skip, &start, &runs) != 4)
        return;
    if (version > 286) {
        // strncpy adds no end mark when the text fills the space, so the last byte is set by hand:
        // at most 79 characters are kept.
        strncpy(reference, dbReadToken(file), sizeof reference - 1);
        reference[sizeof reference - 1] = '\0';
    }
    StateObj::read(file, version);
    // A batch is a batch whatever kind its record gives: another kind (an entry point's)
    // makes the arrow that targets it write an id where the batch's name belongs.
    kind = kBatchKind;
}

Base* BatchRep::clone() { return new BatchRep(list, this); }

void BatchRep::getAnchor(int type, Point2i* out)
{
    // Types run from 1 to 4 and stand for indexes 0 to 3; for others out stays untouched.
    if (!out || type < 1 || type > 4)
        return;
    out->x = static_cast<int32_t>(anchors[type - 1].x);
    out->y = static_cast<int32_t>(anchors[type - 1].y);
}

void BatchRep::relink()
{
    BaseObj::relink();
    if (!arrow)
        return;
    arrow->source = this;
    // An arrow that already has its target, or names none, needs no lookup.
    if (arrow->target || !arrow->targetName || !*arrow->targetName)
        return;
    BatchRep* found = list ? list->find(arrow->targetName) : nullptr;
    if (found)
        arrow->setTarget(found, arrow->anchor);
    else if (FILE* log = simOutLog())
        fprintf(log, "Cannot link Batch <%s>!!\n", name);
}

Base* BatchRep::forget(Base* record)
{
    // The arrow drops a batch that goes away too, so it never points at a deleted one.
    StateObj::forget(record);
    // The reference is held as a name, not a pointer, so it is matched and emptied by name.
    if (record && strcmp(record->name, reference) == 0)
        reference[0] = '\0';
    return nullptr;
}

int BatchRep::hitAnchor(int px, int py)
{
    // The answer is the type getAnchor takes. With the first anchor at 100, 50, the point 108, 45
    // is 8 and 5 away, within 10 on both axes, and gives 1.
    for (int i = 0; i < 4; ++i)
        if (std::fabs(anchors[i].x - static_cast<float>(px)) <= kAnchorHitRange &&
            std::fabs(anchors[i].y - static_cast<float>(py)) <= kAnchorHitRange)
            return i + 1;
    // The two handles follow as 5 and 6.
    for (int i = 0; i < 2; ++i)
        if (abs(handles[i].x - px) <= kAnchorHitRange && abs(handles[i].y - py) <= kAnchorHitRange)
            return 5 + i;
    return -1;
}

void BatchRep::deselect()
{
    if (arrow)
        arrow->select(0);
    selectCount = 0;
}

void BatchRep::copyFields(BatchRep* target)
{
    // The target's own arrow goes before StateObj::copyTo fills the target.
    target->deleteArrow();
    StateObj::copyTo(target);
    target->skip = skip;
    target->start = start;
    target->runs = runs;
    memcpy(target->reference, reference, sizeof reference);
    target->displayA = displayA;
    target->displayB = displayB;
    target->handles[0] = handles[0];
    target->handles[1] = handles[1];
    target->list = list;
    for (int i = 0; i < 4; ++i)
        target->anchors[i] = anchors[i];
}

void BatchRep::copyTo(BaseObj* targetRecord)
{
    auto* target = dynamic_cast<BatchRep*>(targetRecord);
    if (!target) {
        StateObj::copyTo(targetRecord);
        return;
    }
    if (target == this)
        return;
    copyFields(target);
    StateObj::copyTo(target);
    // The copy does not keep the source's id.
    target->id = -1;
}

// An arrow ending on something other than a batch gives null, which ends the chain there.
BatchRep* BatchRep::successor() const { return arrow ? dynamic_cast<BatchRep*>(arrow->target) : nullptr; }

void BatchRep::makeStart()
{
    // The start flags of other batches stay as they are; BatchList::selectStart is the one that
    // clears them.
    start = 1;
    skip = 0;
    if (BatchRep* next = successor())
        next->markChain();
}

// A chain may loop back (A -> B -> A sets up repeated runs): every walk stops at
// a batch it has already visited.
void BatchRep::markChain()
{
    std::unordered_set<const BatchRep*> visited;
    for (BatchRep* batch = this; batch && visited.insert(batch).second; batch = batch->successor())
        batch->skip = 0;
}

int BatchRep::chainEnd()
{
    std::unordered_set<const BatchRep*> visited;
    for (BatchRep* batch = this; batch && visited.insert(batch).second; batch = batch->successor()) {
    }
    return 0;
}
