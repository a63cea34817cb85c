/*
 * Keeps the batches of a database, stores and loads them, and settles which of them take part in a
 * run. The records go either straight into the main file or, when a folder is given, into a side
 * file whose name is all the main file holds. Loading leaves the links between batches as names;
 * relink turns them into pointers, and the run and ordering methods follow those pointers, so
 * relink comes first. The run state lives in the start and skip flags of the batches themselves.
 */
#include "dbmodel/BatchList.h"

#include <cstring>
#include <string>

#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr int kBatchKind = 81;
constexpr const char* kBatchFileName = "batchs.db";
}  // namespace

BatchList::~BatchList() { deleteAll(); }

void BatchList::deleteAll()
{
    // changes takes the count from before the clearing, so that count is read first.
    const int former = batches.count;
    batches.clear(1);
    batches.changes = former;
    batches.count = 0;
}

BatchRep* BatchList::find(const char* name) { return static_cast<BatchRep*>(objListFind(batches, name)); }

void BatchList::readSection(FILE* file, int version)
{
    readHeader(file, version);
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count && !feof(file); ++i) {
        // The kind is read only to step over it: BatchRep sets its own.
        int kind = 0;
        if (dbScan(file, "%d\n", &kind) != 1)
            break;
        auto* batch = new BatchRep(this, 0, 0, nullptr);
        // The position before the record tells whether read took any input. A record that took
        // none ends the loop, so a count larger than the file's content adds no blank batches.
        const long before = ftell(file);
        batch->read(file, version);
        if (!streamMovedOn(file, before) || !batches.add(batch)) {  // made just now: no search for it
            delete batch;
            break;
        }
    }
}

void BatchList::writeSection(FILE* file)
{
    writeHeader(file);
    fprintf(file, "%d\n", batches.count);
    for (int i = 0; i < batches.count; ++i) {
        fprintf(file, "%d\n", kBatchKind);
        at(i)->write(file);
    }
}

void BatchList::read(FILE* file, int version, const char* folder)
{
    if (!folder) {
        readSection(file, version);
        return;
    }
    const std::string fileName = dbReadToken(file);
    FILE* side = openFile("r", folder, fileName.c_str());
    // Without the side file the list keeps the batches it had.
    if (!side)
        return;
    int kind = 0;
    int sideVersion = 0;
    // The side file states its own version, and its section is read with that one, not with the
    // caller's.
    if (dbScan(side, "%d\t%d\n", &kind, &sideVersion) == 2)
        readSection(side, sideVersion);
    fclose(side);
}

void BatchList::write(FILE* file, const char* folder)
{
    if (!folder) {
        writeSection(file);
        return;
    }
    // The name is written before the side file is opened, so the main file has its token even when
    // the opening fails.
    dbWriteToken(file, kBatchFileName);
    FILE* side = openFile("w", folder, kBatchFileName);
    if (!side)
        return;
    fprintf(side, "%d\t%d\n", kBatchKind, kDbFormatVersion);
    writeSection(side);
    fclose(side);
}

void BatchList::relink()
{
    objListRelink(batches);
    objListSortByName(batches);
}

BatchRep* BatchList::add(BatchRep* batch)
{
    if (!batch)
        return nullptr;
    objListAddSorted(batches, batch);
    return batch;
}

BatchRep* BatchList::addNew(int x, int y, const char* name)
{
    auto* batch = new BatchRep(this, x, y, name);
    objListAddSorted(batches, batch);
    return batch;
}

int BatchList::renameBatch(const char* oldName, const char* newName)
{
    // A new name already in the list answers 0 and changes nothing. An old name that no batch has
    // still answers 1.
    if (find(newName))
        return 0;
    if (BatchRep* batch = find(oldName))
        batch->rename(newName, 0);
    return 1;
}

void BatchList::removeBatch(BatchRep* batch)
{
    if (batch)
        objListRemove(batches, batch, 1);
}

BatchRep* BatchList::findStart() const
{
    for (int i = 0; i < batches.count; ++i)
        if (at(i)->start)
            return at(i);
    return nullptr;
}

void BatchList::skipAll()
{
    for (int i = 0; i < batches.count; ++i)
        at(i)->skip = 1;
}

int BatchList::resetRuns()
{
    // Everything is skipped first, then the start batch and the chain behind it are enabled again;
    // batches off that chain stay out of the run.
    skipAll();
    if (BatchRep* first = findStart()) {
        first->start = 1;
        first->skip = 0;
        if (BatchRep* next = first->successor())
            next->markChain();
    }
    return 1;
}

void BatchList::selectStart(BatchRep* batch)
{
    skipAll();
    for (int i = 0; i < batches.count; ++i)
        at(i)->start = 0;
    // With null the list ends up with no start batch and every batch skipped.
    if (!batch)
        return;
    batch->start = 1;
    batch->skip = 0;
    if (BatchRep* next = batch->successor())
        next->markChain();
}

void BatchList::collectAll(KArray<BaseObj>* list) const
{
    if (!list)
        return;
    for (int i = 0; i < batches.count; ++i)
        list->add(batches.items[i], 1);
}

namespace {
// Whether following successors from the batch's successor comes back to the batch:
// such a link closes a loop and puts no batch before another.
bool closesLoop(const BatchRep* batch, int bound)
{
    const BatchRep* walk = batch->successor();
    // The bound is needed for a loop that does not contain the batch itself: in A -> B -> C -> B
    // the walk from A never meets A and would go round for good.
    for (int steps = 0; walk && steps <= bound; ++steps, walk = walk->successor())
        if (walk == batch)
            return true;
    return false;
}
}  // namespace

void BatchList::orderByChain()
{
    const int n = batches.count;
    // Without loop links every swap puts a batch before its successor; the bound
    // only guards the walk against a list changed under it.
    long passes = static_cast<long>(n + 1) * (n + 1);
    bool swapped = true;
    while (swapped && passes-- > 0) {
        swapped = false;
        for (int i = 0; i < n && !swapped; ++i) {
            BatchRep* batch = at(i);
            BatchRep* next = batch->successor();
            if (!next || closesLoop(batch, n))
                continue;
            // Only a successor standing earlier is out of place. With the list B, A and the link A
            // -> B, i is 1 and j is 0; the swap gives A, B, and the scan starts again from the
            // front.
            for (int j = 0; j < i; ++j) {
                if (batches.items[j] == next) {
                    batches.swap(i, j);
                    swapped = true;
                    break;
                }
            }
        }
    }
}

KArray<BaseObj>* BatchList::getAll(int kind) const
{
    if (kind != kBatchKind)
        return nullptr;
    auto* all = new KArray<BaseObj>;
    all->addAll(const_cast<DArray<BaseObj>&>(batches));
    return all;
}

void BatchList::copyTo(BatchList* target) const
{
    // Copying a list onto itself has to stop here, as the reset below would delete the batches
    // about to be copied.
    if (!target || target == this)
        return;
    // The target's former batches are its own: delete them rather than drop them.
    target->batches.reset(1);
    for (int i = 0; i < batches.count; ++i)
        target->batches.add(new BatchRep(target, at(i)), 1);
}
