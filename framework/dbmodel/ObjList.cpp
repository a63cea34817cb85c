/*
 * Implements the operations shared by the record lists: searching, removing, copying, sorting,
 * writing and passing one call on to each record. Most loops skip empty slots, so a list may have
 * gaps while it is being worked on; the two writers need a list without them. Searches return the
 * first match in list order. Removal and copying also decide who frees a record, using mode 1 for
 * delete and mode 2 for free.
 */
#include "dbmodel/ObjList.h"

#include "dbmodel/NameOrder.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "foundation/DbTextCodec.h"

namespace {
bool sameText(const char* a, const char* b)
{
    const bool aEmpty = !a || !*a;
    const bool bEmpty = !b || !*b;
    // Null and "" count as the same text, so strcmp only sees two real strings.
    if (aEmpty || bEmpty)
        return aEmpty && bEmpty;
    return strcmp(a, b) == 0;
}

void dispose(BaseObj* record, int mode)
{
    // With other values, such as 0, the record is left alive for its owner.
    if (mode == 1)
        delete record;
    else if (mode == 2)
        free(record);
}
}  // namespace

BaseObj* objListFind(const ObjList& list, const char* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i] && strcmp(list.items[i]->name, name) == 0)
            return list.items[i];
    return nullptr;
}

BaseObj* objListFindById(const ObjList& list, int id)
{
    for (int i = 0; i < list.count; ++i)
        if (BaseObj* found = list.items[i] ? list.items[i]->findById(id) : nullptr)
            return found;
    return nullptr;
}

BaseObj* objListFindByKindId(const ObjList& list, int kind, int id)
{
    for (int i = 0; i < list.count; ++i)
        if (BaseObj* found = list.items[i] ? list.items[i]->findByKindId(kind, id) : nullptr)
            return found;
    return nullptr;
}

BaseObj* objListFindByName(const ObjList& list, int kind, const char* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < list.count; ++i) {
        BaseObj* item = list.items[i];
        if (!item)
            continue;
        // kAnyKind compares only the names of the listed records. A specific kind is passed on to
        // each record's findByName, which can search inside it.
        if (kind == kAnyKind) {
            if (strcmp(item->name, name) == 0)
                return item;
        } else if (BaseObj* found = item->findByName(kind, name)) {
            return found;
        }
    }
    return nullptr;
}

BaseObj* objListFindByNameDescr(const ObjList& list, const char* name, const char* description)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < list.count; ++i) {
        BaseObj* item = list.items[i];
        // Both parts must match: a record with the right name but the description "a" is passed
        // over when the given description is null.
        if (item && strcmp(item->name, name) == 0 && sameText(item->description, description))
            return item;
    }
    return nullptr;
}

int objListCountName(const ObjList& list, const char* name)
{
    int found = 0;
    for (int i = 0; i < list.count; ++i)
        if (name && list.items[i] && strcmp(list.items[i]->name, name) == 0)
            ++found;
    return found;
}

int objListRemove(ObjList& list, BaseObj* record, int mode)
{
    if (!record || !list.contains(record))
        return 0;
    // The record is cleared while it is still in the list, and only afterwards are its slots
    // emptied.
    record->clear();
    // -1 stands for the list's own mode.
    if (mode == -1)
        mode = list.mode;
    int occurrences = 0;
    // All occurrences are emptied before the single dispose, so no slot keeps a pointer to a
    // deleted record. Removing A from A, B, A returns 2 and leaves B.
    for (int i = list.count - 1; i >= 0; --i) {
        if (list.items[i] == record) {
            list.items[i] = nullptr;
            ++occurrences;
        }
    }
    list.pack();
    ++list.changes;
    dispose(record, mode);
    return occurrences;
}

int objListRemoveAt(ObjList& list, int index, int mode) { return list.removeAt(index, mode); }

void objListForget(ObjList& list, Base* record)
{
    // The records are told to drop their references to the given one; the list's own slots stay as
    // they are.
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->forget(record);
}

// Empty slots act as borders: C, A, empty, B becomes A, C, empty, B. The order follows strcoll and
// so depends on the current locale.
void objListSortByName(ObjList& list) { sortRunsByName(list); }

void objListCopyInto(const ObjList& list, ObjList& dest)
{
    dest.reset(0);
    for (int i = 0; i < list.count; ++i) {
        // Empty slots are not carried over, so dest can end up shorter than the source.
        if (!list.items[i])
            continue;
        auto* copy = static_cast<BaseObj*>(list.items[i]->clone());
        // A copy that an owning list (mode 1) refused has no other holder and is deleted here.
        if (copy && !dest.add(copy, 1) && dest.mode == 1)
            delete copy;
    }
}

void objListAssignIds(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->assignId();
}

void objListRelink(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->relink();
}

void objListRefresh(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->refresh();
}

void objListKeepValues(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->keepValues();
}

void objListClearValues(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->clearValues();
}

void objListSetLogic(ObjList& list, BaseObj* owner)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->setLogic(owner);
}

void objListSetKnowledge(ObjList& list, BaseObj* owner)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->setKnowledge(owner);
}

void objListSetBhvTree(ObjList& list, BaseObj* owner)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->setBhvTree(owner);
}

int objListCheck(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->check();
    // The answer is 1 whatever the individual checks return.
    return 1;
}

void objListUpgradeOld(ObjList& list)
{
    // Records with a non-zero specialFlag are left as they are.
    for (int i = 0; i < list.count; ++i)
        if (list.items[i] && list.items[i]->specialFlag() == 0)
            list.items[i]->upgradeOld();
}

void objListClearAuxWord(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            list.items[i]->auxWord = 0;
}

Base* objListFirstProblem(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        if (Base* problem = list.items[i] ? list.items[i]->getProblem() : nullptr)
            return problem;
    return nullptr;
}

const char* objListFirstError(ObjList& list)
{
    for (int i = 0; i < list.count; ++i)
        if (const char* error = list.items[i] ? list.items[i]->getError() : nullptr)
            return error;
    return nullptr;
}

void objListWrite(FILE* file, ObjList& list)
{
    // The count covers every slot and each is written without a null test, so the list must have
    // no gaps here or a reader's count would not fit.
    dbWriteNumbers(file, {list.count});
    for (int i = 0; i < list.count; ++i)
        list.items[i]->write(file);
}

void objListWriteFiles(FILE* file, ObjList& list, const char* dir, const char* ext, int kindCode)
{
    dbWriteNumbers(file, {list.count});
    for (int i = 0; i < list.count; ++i) {
        BaseObj* record = list.items[i];
        // The main file gets only the count and the names; each record writes its contents through
        // writeSideFile.
        dbWriteToken(file, record->name);
        record->writeSideFile(dir, ext, kindCode);
    }
}

int objListAddSorted(ObjList& list, BaseObj* record)
{
    // A record that already has an id keeps it; only -1 asks for a new one.
    if (record->id == -1)
        record->assignId();
    const int added = list.add(record, 1);
    objListSortByName(list);
    // This is what add answered before the sort, so it does not tell where the record now stands.
    return added;
}
