#include "logicdefs/NodeList.h"

#include <cstring>
#include <initializer_list>

#include "dbmodel/RecordWord.h"
#include "logicdefs/LogkRep.h"
#include "logicdefs/ReadCheck.h"
#include "foundation/DbScan.h"

void forgetInLogic(BaseObj* node)
{
    if (!node || !node->logic)
        return;
    for (int type : {2, 3})
        if (BaseObj* point = node->getPoint(type))
            node->logic->forget(point);
    node->logic->forget(node);
}

NodeList::~NodeList()
{
    // Most lists of a logic are empty: those have nothing to let go.
    if (records.count)
        deleteAll();
}

LogkRep* NodeList::logic() const { return dynamic_cast<LogkRep*>(owner); }

BaseObj* NodeList::find(const char* name) { return find(name, static_cast<const char*>(nullptr)); }

BaseObj* NodeList::find(const char* name, const char* description)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < records.count; ++i) {
        BaseObj* record = records.items[i];
        if (record && strcmp(record->name, name) == 0 && record->sameDescription(description))
            return record;
    }
    return nullptr;
}

int NodeList::add(BaseObj* record)
{
    if (!record || record->kind != kind)
        return 0;
    if (record->id == -1)
        record->assignId();
    LogkRep* owning = logic();
    if (owning && owning->currentGroup) {
        record->setDescription(owning->currentGroup);
        owning->groups.joinGroup(owning->currentGroup, record);
    }
    if (!records.contains(record) && !records.add(record))
        return 0;
    objListSortByName(records);
    return 1;
}

BaseObj* NodeList::newRep(LogkRep* owning, int x, int y, const char* name)
{
    BaseObj* record = makeRecord(x, y, name);
    if (!record)
        return nullptr;
    record->setLogic(owning);
    if (!add(record)) {
        destroy(record);
        return nullptr;
    }
    return record;
}

int NodeList::rename(const char* oldName, const char* description, const char* newName)
{
    if (find(newName, description))
        return 0;
    if (BaseObj* record = find(oldName, description))
        record->rename(newName, 0);
    return 1;
}

void NodeList::setLogic(BaseObj* owning)
{
    for (int i = 0; i < records.count; ++i)
        if (records.items[i])
            records.items[i]->setLogic(owning);
}

int NodeList::read(FILE* file, int version)
{
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build records.
        if (feof(file) || ferror(file))
            return 0;
        BaseObj* record = makeRecordToRead();
        if (!record)
            return 0;
        const long before = ftell(file);
        // The list that made the record decides its kind, whatever the file says: members
        // and arrows name records by kind, and another kind would not be found again.
        const int ownKind = record->kind;
        record->read(file, version);
        record->kind = ownKind;
        const auto* check = dynamic_cast<const ReadCheck*>(record);
        if (ferror(file) || !streamMovedOn(file, before) || (check && check->readDamaged())) {
            destroy(record);
            return 0;
        }
        if (!records.add(record))
            destroy(record);
    }
    return 1;
}

void NodeList::write(FILE* file) { objListWrite(file, records); }

void NodeList::destroy(BaseObj* record)
{
    if (!record)
        return;
    if (clearsMembers)
        record->clear();
    delete record;
}

void NodeList::deleteAll()
{
    // A record's destructor may ask the logic about the list, so each leaves it first.
    while (records.count > 0) {
        BaseObj* record = records.items[records.count - 1];
        records.items[records.count - 1] = nullptr;
        --records.count;
        destroy(record);
    }
    ++records.changes;
}

void NodeList::copyTo(NodeList& other)
{
    other.records.removeAll();
    for (int i = 0; i < records.count; ++i) {
        BaseObj* record = records.items[i];
        if (!record || record->hasDescription())
            continue;
        auto* copy = dynamic_cast<BaseObj*>(record->clone());
        if (copy && !other.records.add(copy))
            delete copy;
    }
}

int NodeList::remove(BaseObj* record)
{
    if (!release(record))
        return 0;
    destroy(record);
    return 1;
}

int NodeList::adopt(BaseObj* record)
{
    if (!record || record->kind != kind)
        return 0;
    if (!records.contains(record) && !records.add(record))
        return 0;
    objListSortByName(records);
    return 1;
}

int NodeList::release(BaseObj* record)
{
    if (!record || !records.contains(record))
        return 0;
    records.remove(record, 0);
    return 1;
}
