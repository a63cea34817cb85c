/*
 * Implements one sub-list of a model: it creates, adds, finds, copies, loads and removes records
 * of a single kind. New records come from the subclass's newRecord and, through addNew, pass
 * addRecord, which numbers and sorts them. After read, the caller still has to run bind and
 * relink, because loading sets neither the owning model nor the model references.
 */
#include "dbmodel/ModelPartList.h"

#include "dbmodel/ModelList.h"
#include "dbmodel/RecordWord.h"

ModelPartList::~ModelPartList() { deleteAll(); }

BaseObj* ModelPartList::addNew(BaseObj* model, int x, int y, const char* name)
{
    ModelPartRep* record = newRecord(x, y, name);
    record->setModel(model);
    if (!addRecord(record)) {
        // A refused record is in no list, so nothing else would free it; addRecord itself leaves a
        // refused record to its caller.
        delete record;
        return nullptr;
    }
    return record;
}

BaseObj* ModelPartList::addRecord(BaseObj* record)
{
    // A list built for kind 18 refuses a record of kind 40.
    if (!record || record->kind != recordKind)
        return nullptr;
    if (record->id == -1)
        record->assignId();
    if (!records.add(record, 1))
        return nullptr;
    objListSortByName(records);
    return record;
}

void ModelPartList::bind(BaseObj* model)
{
    for (int i = 0; i < records.count; ++i)
        records.items[i]->setModel(model);
}

void ModelPartList::collectEnabled(KArray<BaseObj>* list) const
{
    if (!list)
        return;
    for (int i = 0; i < records.count; ++i)
        if (!records.items[i]->isDisabled())
            list->add(records.items[i], 1);
}

int ModelPartList::contains(const BaseObj* record) const { return records.contains(record); }

void ModelPartList::copyTo(ModelPartList* target) const
{
    if (!target || target == this)
        return;
    // The target's array starts again; the records it held belong to its owner.
    target->records.reset(0);
    for (int i = 0; i < records.count; ++i)
        target->records.add(static_cast<BaseObj*>(records.items[i]->clone()), 1);
}

int ModelPartList::countEnabled(int kind) const
{
    int found = 0;
    for (int i = 0; i < records.count; ++i) {
        BaseObj* record = records.items[i];
        // With three records of the list's kind, one of them disabled, both kAnyKind and that kind
        // give 2; another kind gives 0.
        if ((kind == kAnyKind || record->kind == kind) && !record->isDisabled())
            ++found;
    }
    return found;
}

void ModelPartList::deleteAll()
{
    // Every record's clear runs while its neighbours still exist, before the array is emptied.
    for (int i = 0; i < records.count; ++i)
        if (records.items[i])
            records.items[i]->clear();
    records.clear(1);
}

void ModelPartList::read(FILE* file, int version)
{
    int count = 0;
    if (fscanf(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count && !feof(file); ++i) {
        ModelPartRep* record = newRecord(0, 0, nullptr);
        const long before = ftell(file);
        record->read(file, version);
        // A record that consumed nothing marks the end of usable data; without this stop, a large
        // count would keep adding blank records.
        if (!streamMovedOn(file, before)) {
            delete record;
            break;
        }
        records.add(record);
    }
}

void ModelPartList::relink(ModelList* modelList)
{
    for (int i = 0; i < records.count; ++i) {
        auto* record = static_cast<ModelPartRep*>(records.items[i]);
        // Without a list or a name the reference becomes null, so no earlier pointer stays behind.
        record->modelRef =
            (modelList && record->referenceName) ? modelList->findByName(kAnyKind, record->referenceName) : nullptr;
    }
}

void ModelPartList::remove(BaseObj* record)
{
    if (record)
        objListRemove(records, record, 1);
}
