/*
 * Carries the operations shared by the item lists, while each subclass decides through makeItem,
 * refuses and collectsDisabled which items it makes, turns away or hides. New items pass through
 * add, which checks, numbers and sorts them; read and copyTo append directly and skip those steps.
 * linkAll looks names up across the models, so they must be loaded before it runs.
 */
#include "dbmodel/ModelItemList.h"

#include <cstring>

#include "dbmodel/ModelList.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"

ModelItemList::~ModelItemList() { deleteAll(); }

// Only a library item can clash; ordinary items may share a name.
bool ModelItemList::libraryNameTaken(const DModRep* item) const
{
    return item->library && objListFind(records, item->name) != nullptr;
}

bool DModList::refuses(const DModRep* item) const
{
    return libraryNameTaken(item) || (item->library && !item->libraryAllowed);
}

DModRep* ModelItemList::add(DModRep* item)
{
    // A list holds items of its own class only.
    if (!item || item->kind != itemKind || refuses(item))
        return nullptr;
    // An id of -1 means not numbered yet; an item that brings an id keeps it.
    if (item->id == -1)
        item->Root::assignId();
    // On a null result the list has not taken the item, so it still belongs to the caller, as
    // newItem shows by deleting it.
    if (!records.add(item, 1))
        return nullptr;
    objListSortByName(records);
    return item;
}

DModRep* ModelItemList::newItem(BaseObj* model, int x, int y, const char* name)
{
    DModRep* item = makeItem(x, y, name);
    item->setModel(model);
    if (!add(item)) {
        delete item;
        return nullptr;
    }
    return item;
}

void ModelItemList::collect(KArray<BaseObj>* list) const
{
    if (!list)
        return;
    for (int i = 0; i < records.count; ++i) {
        BaseObj* item = records.items[i];
        // Disabled items are left out only where the subclass says so, as the data model and
        // component lists do.
        if (item && (collectsDisabled() || !item->isDisabled()))
            list->add(item, 1);
    }
}

int ModelItemList::countEnabled(int kind) const
{
    int found = 0;
    for (int i = 0; i < records.count; ++i) {
        const BaseObj* item = records.items[i];
        if ((kind == kAnyKind || item->kind == kind) && !records.items[i]->isDisabled())
            ++found;
    }
    return found;
}

// A result of 1 says that the new name was free, even when no item has the old one.
int ModelItemList::renameItem(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    if (BaseObj* item = find(oldName))
        item->rename(newName, 0);
    return 1;
}

void ModelItemList::remove(BaseObj* item)
{
    if (item)
        objListRemove(records, item, 1);
}

void ModelItemList::setModelAll(BaseObj* model)
{
    for (int i = 0; i < records.count; ++i)
        records.items[i]->setModel(model);
}

int ModelItemList::read(FILE* file, int version)
{
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to make items.
        if (feof(file) || ferror(file))
            return 0;
        DModRep* item = makeItem(0, 0, "");
        // The position is kept to notice an item that consumed nothing, which could otherwise
        // repeat for the whole count.
        const long before = ftell(file);
        item->read(file, version);
        if (item->readDamaged() || !streamMovedOn(file, before)) {
            // The failed item was not added yet, so it is deleted here; those read before it stay
            // in the list.
            delete item;
            return 0;
        }
        records.add(item);
    }
    return 1;
}

void ModelItemList::linkAll(const ModelList* models)
{
    for (int i = 0; i < records.count; ++i) {
        DModRep* item = at(i);
        // The link is set anew on each call, so a name that no longer resolves, or null models,
        // clears an earlier one.
        item->linkedItem = models ? models->findByName(kAnyKind, item->linkName) : nullptr;
    }
}

void ModelItemList::deleteAll()
{
    for (int i = 0; i < records.count; ++i) {
        BaseObj* item = records.items[i];
        // The slot is emptied first, so the list does not hold a pointer to an item being deleted.
        records.items[i] = nullptr;
        if (item) {
            item->clear();
            delete item;
        }
    }
    records.clear(0);
}

void ModelItemList::copyTo(ModelItemList* other) const
{
    if (!other || other == this)
        return;
    // The other array starts again; the items it held belong to its owner.
    other->records.reset(0);
    // clone is virtual, so each copy has the class of its source.
    for (int i = 0; i < records.count; ++i)
        other->records.add(static_cast<BaseObj*>(records.items[i]->clone()), 1);
}
