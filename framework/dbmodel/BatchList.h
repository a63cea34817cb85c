#pragma once
// The batches of a database; one of them may start a batch run.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/BatchRep.h"

class BatchList : public BaseList {
public:
    BatchList() = default;
    ~BatchList() override;

    BatchRep* find(const char* name) override;
    ObjList* items() override { return &batches; }
    BatchRep* at(int i) const { return static_cast<BatchRep*>(batches.items[i]); }
    int count() const { return batches.count; }

    void deleteAll();
    void read(FILE* file, int version, const char* folder);
    void write(FILE* file, const char* folder);
    void readSection(FILE* file, int version);
    void writeSection(FILE* file);
    void relink();
    BatchRep* add(BatchRep* batch);
    BatchRep* addNew(int x, int y, const char* name);
    int renameBatch(const char* oldName, const char* newName);
    void removeBatch(BatchRep* batch);
    BatchRep* findStart() const;
    int resetRuns();
    void selectStart(BatchRep* batch);
    void skipAll();
    void collectAll(KArray<BaseObj>* list) const;
    void orderByChain();
    void copyTo(BatchList* target) const;
    // A new list (the caller deletes it) of every batch for kind 81, else null.
    KArray<BaseObj>* getAll(int kind) const;

    DArray<BaseObj> batches;
};
