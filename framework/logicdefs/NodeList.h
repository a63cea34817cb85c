#pragma once
// Base of the node lists of a logic definition, one list per node kind: the list owns
// its records, reads them in file order, and adds new ones numbered, placed into the
// logic's current group and sorted by name.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "foundation/Array.h"

class LogkRep;

// A node leaving its logic: the logic forgets the node and its points first, so that
// no arrow or link of the logic keeps pointing at them.
void forgetInLogic(BaseObj* node);

class NodeList : public BaseList {
public:
    // clearsMembers: the records are cleared before they are deleted.
    NodeList(int kind, int clearsMembers) : kind(kind), clearsMembers(clearsMembers) {}
    ~NodeList() override;

    using BaseList::find;
    // The first member of the name at the top level.
    BaseObj* find(const char* name) override;
    // The first member of the name whose description is the given one (absent and
    // empty are equal).
    virtual BaseObj* find(const char* name, const char* description);
    ObjList* items() override { return &records; }

    // Numbers the record when it has no id, puts it into the logic's current group,
    // appends it and sorts the list by name; 0 when the list refuses it.
    virtual int add(BaseObj* record);
    // A record of the list's kind at the position, given the logic, then added.
    BaseObj* newRep(LogkRep* logic, int x, int y, const char* name);
    // 0 when a member of the new name has the description; else renames the member of
    // the old name (if any) and answers 1.
    virtual int rename(const char* oldName, const char* description, const char* newName);
    void setLogic(BaseObj* logic);
    // The count, then that many records in file order; 0 for a damaged count or record.
    virtual int read(FILE* file, int version);
    virtual void write(FILE* file);
    virtual void deleteAll();
    // Empties the other list (without deleting) and appends a copy of every member at
    // the top level; members inside a group come with their group.
    virtual void copyTo(NodeList& other);
    // Removes and deletes a member; 0 when it is none or may not go.
    virtual int remove(BaseObj* record);
    // Takes a member out without deleting it.
    int release(BaseObj* record);
    // Lists the record once, sorted by name, leaving its description and groups alone.
    int adopt(BaseObj* record);
    int contains(const BaseObj* record) const { return records.contains(record); }
    int count() const { return records.count; }
    BaseObj* at(int i) const { return records.items[i]; }

    const int kind;
    DArray<BaseObj> records;

protected:
    virtual BaseObj* makeRecord(int x, int y, const char* name) = 0;
    // A record that a read fills at once: made as makeRecord(0, 0, "") makes it, or as it
    // is once that read is done with what the making set.
    virtual BaseObj* makeRecordToRead() { return makeRecord(0, 0, ""); }
    void destroy(BaseObj* record);
    LogkRep* logic() const;

    const int clearsMembers;
};
