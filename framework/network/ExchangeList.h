#pragma once
// What the lists of exchanged records (DIS PDUs, CIGI packets, DDS topics, MQTT clients)
// do alike: records filed in name order, and looked up before the two folder lists of
// what is sent and received.
#include "dbmodel/ObjList.h"
#include "logicdefs/FolderList.h"

// Files a record (a fresh id when it has none) after its check, the list sorted by name
// again; null stays null.
template <class R>
R* fileExchangeRecord(ObjList& records, R* record)
{
    if (!record)
        return nullptr;
    if (record->id == -1)
        record->assignId();
    record->check();
    records.add(record, 1);
    objListSortByName(records);
    return record;
}

// A new record that the list did not take is deleted: null.
template <class R>
R* keepIfFiled(const ObjList& records, R* record)
{
    if (records.contains(record))
        return record;
    delete record;
    return nullptr;
}

// The record of that kind and name, else for the folder kind the sent folder, then the
// received one; null when none holds it.
inline Base* findExchangeByName(const ObjList& records, FolderList& sent, FolderList& received, int kind,
                                const char* name)
{
    if (BaseObj* hit = objListFindByName(records, kind, name))
        return hit;
    if (kind != kFolderKind)
        return nullptr;
    if (Base* folder = sent.findByName(kind, name))
        return folder;
    return received.findByName(kind, name);
}

// The same by kind and id.
inline Base* findExchangeByKindId(const ObjList& records, FolderList& sent, FolderList& received, int kind, int id)
{
    if (BaseObj* hit = objListFindByKindId(records, kind, id))
        return hit;
    if (kind != kFolderKind)
        return nullptr;
    if (Base* folder = sent.findByKindId(kind, id))
        return folder;
    return received.findByKindId(kind, id);
}
