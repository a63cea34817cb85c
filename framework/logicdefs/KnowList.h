#pragma once
// The database's knowledge definitions: read and written inside the database file, or
// each in a side file "<name>.knw" of a split database; kept sorted by name. The list's
// folders are not stored.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "foundation/Array.h"
#include "logicdefs/FolderList.h"
#include "logicdefs/KnowRep.h"

class KnowList : public BaseList {
public:
    KnowList();
    ~KnowList() override;
    KnowList(const KnowList&) = delete;
    KnowList& operator=(const KnowList&) = delete;

    BaseObj* find(const char* wanted) override;
    ObjList* items() override { return &records; }

    KnowRep* findKnowledge(const char* wanted) { return static_cast<KnowRep*>(find(wanted)); }
    // A knowledge base of the id, or a record of the kind and id inside one.
    BaseObj* findByKindId(int wantedKind, int wanted);
    // Numbers the record when it has none, gives it a name no other record has,
    // appends it and sorts the list.
    KnowRep* add(KnowRep* record);
    // A new knowledge base below the lowest one of the editor's view.
    KnowRep* addNew(const char* wanted);
    // The name that add would give the record, which keeps its own.
    const char* uniqueName(const KnowRep* record);
    // 0 when the new name is taken; else renames the record of the old name (when there
    // is one) and answers 1.
    int rename(const char* oldName, const char* newName);
    // 1 when the record was one of the list's and is gone.
    int remove(KnowRep* record);
    void deleteAll();
    // 1 read; 0 when the section is damaged or a side file cannot be read.
    int read(FILE* file, int version, const char* folder);
    // Answers the number of side files that could not be written.
    int write(FILE* file, const char* folder);
    // Relinks every record, then sorts the list by name.
    void relinkAll();
    void postLink();
    int count() const { return records.count; }
    KnowRep* at(int i) const { return static_cast<KnowRep*>(records.items[i]); }

    FolderList folders;
    DArray<BaseObj> records;

private:
    int taken(const char* candidate, const KnowRep* except) const;
    KnowRep* newRecordAt(int index, const char* name = nullptr);
    KnowRep* readInline(FILE* file, int version, int index);
    KnowRep* readSideFile(FILE* file, const char* folder, int index);
};
