/*
 * Runs the batches one after another: start picks the current batch, step passes it each new
 * second, and next, at a run's end, keeps it, moves on to its successor or reports that none is
 * left. These calls share current, but the choice also lives in each batch's selected flag: when
 * current is null, next and currentBatch look for the first selected batch again. build has to
 * come first, since the other calls work on the list it fills.
 */
#include "simobjects/Ov_BatchMgr.h"

#include <cstdio>
#include <cstring>

#include "dbmodel/BatchRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Batch.h"

namespace {

void say(const char* text)
{
    std::fputs(text, stdout);
    if (FILE* log = simOutLog())
        std::fputs(text, log);
}

}  // namespace

Ov_BatchMgr::Ov_BatchMgr() { batches.mode = 1; }

Ov_BatchMgr::~Ov_BatchMgr() = default;

bool Ov_BatchMgr::usable(const Ov_Batch* b) { return b && !b->disabled && b->definition; }

void Ov_BatchMgr::build(const Database* db, const ClassEntry* classes, Ov_Batch* (*factory)(int))
{
    if (!classes || !factory)
        return;
    for (const ClassEntry* c = classes; c->valid; ++c) {
        Ov_Batch* b = factory(c->code);
        if (!b)
            continue;
        b->definition = db ? dynamic_cast<BatchRep*>(db->findByKindId(kTypeBatch, c->code)) : nullptr;
        if (!b->definition) {
            // One byte longer than the field and zero-filled, so a name that fills the field
            // without a terminator still ends properly.
            char name[sizeof c->name + 1] = {};
            std::memcpy(name, c->name, sizeof c->name);
            char text[160];
            std::snprintf(text, sizeof text, "Batch <%s> (%d) has no definition: it will not run!\n", name, c->code);
            say(text);
        }
        // The list owns what it accepts; a batch it refuses is deleted here.
        if (!batches.add(b, 1))
            delete b;
    }
}

Ov_Batch* Ov_BatchMgr::firstSelected() const
{
    for (int i = 0; i < batches.count; ++i)
        if (usable(batches.items[i]) && batches.items[i]->selected)
            return batches.items[i];
    return nullptr;
}

void Ov_BatchMgr::start()
{
    // Every run starts again from time 0: the step of its first seconds is due.
    lastSecond = -1;
    for (int i = 0; i < batches.count; ++i) {
        Ov_Batch* b = batches.items[i];
        if (!usable(b))
            continue;
        // On the first start the definitions choose; later a batch that is still selected is only
        // traced, so its runCount goes on. With several candidates the last one becomes current.
        if (firstStart) {
            if (b->definition->start) {
                current = b;
                b->start();
            }
        } else if (b->selected) {
            current = b;
            b->trace(1);
        }
    }
    firstStart = 0;
}

void Ov_BatchMgr::trace()
{
    if (current)
        current->trace(2);
}

int Ov_BatchMgr::step(int seconds)
{
    // With lastSecond at -1, calls with 0, 0 and 1 reach the batch for the first 0 and for the 1.
    if (seconds == lastSecond)
        return 0;
    lastSecond = seconds;
    return current ? current->step(seconds) : 0;
}

int Ov_BatchMgr::next()
{
    ++runCounter;
    if (!current)
        current = firstSelected();
    Ov_Batch* b = current;
    if (!b || !b->selected)
        return kBatchNoRunLeft;
    ++b->runCount;
    const int r = b->cycle(this);
    b->trace(2);
    // With runs at 3, the ends of runs 1 to 3 leave the choice to cycle and the end of run 4
    // closes the batch; 0 or less sets no limit.
    const int limit = b->definition ? b->definition->runs : 0;
    if ((limit > 0 && b->runCount > limit) || r == 1) {
        b->deactivate(1);
        current = nullptr;
        const BatchRep* after = b->definition ? b->definition->successor() : nullptr;
        Ov_Batch* successor = after ? findById(after->id) : nullptr;
        // Tested before start, because Ov_Batch::start clears disabled and would bring a disabled
        // successor back.
        if (!usable(successor))
            return kBatchNoRunLeft;
        successor->start();
        // A successor its definition skips never runs: nothing is left then.
        return successor->selected ? kBatchSuccessor : kBatchNoRunLeft;
    }
    if (r == 2) {
        b->deactivate(2);
        current = nullptr;
        return kBatchNoRunLeft;
    }
    // Results 1 and 2 were handled above, so this value can't be mistaken for kBatchSuccessor or
    // kBatchNoRunLeft.
    return r;
}

void Ov_BatchMgr::notifyAll(int code, Ov_Value* value)
{
    for (int i = 0; i < batches.count; ++i)
        if (batches.items[i] && !batches.items[i]->disabled)
            batches.items[i]->notify(code, value);
    lastSecond = -1;
    current = nullptr;
}

void Ov_BatchMgr::resetAll()
{
    for (int i = 0; i < batches.count; ++i)
        if (batches.items[i] && !batches.items[i]->disabled)
            batches.items[i]->reset();
    // firstStart and the selected flags stay as they are, so once a start has been made the next
    // one still goes by selection.
    runCounter = 0;
    lastSecond = -1;
    current = nullptr;
}

Ov_Batch* Ov_BatchMgr::findById(int wanted) const
{
    for (int i = 0; i < batches.count; ++i)
        if (batches.items[i] && batches.items[i]->id == wanted)
            return batches.items[i];
    return nullptr;
}

Ov_Batch* Ov_BatchMgr::findByName(const char* wanted) const
{
    if (!wanted)
        return nullptr;
    for (int i = 0; i < batches.count; ++i) {
        Ov_Batch* b = batches.items[i];
        if (b && b->definition && b->definition->name && std::strcmp(b->definition->name, wanted) == 0)
            return b;
    }
    return nullptr;
}

Ov_Batch* Ov_BatchMgr::currentBatch()
{
    if (!current)
        current = firstSelected();
    return current;
}
