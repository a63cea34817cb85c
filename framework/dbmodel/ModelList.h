#pragma once
// The database's models, inline in the database file or one side file per model.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/ModelRep.h"

class ModelList : public BaseList {
public:
    ModelList() = default;
    ~ModelList() override;

    ModelRep* find(const char* name) override;
    ObjList* items() override { return &models; }
    ModelRep* at(int i) const { return static_cast<ModelRep*>(models.items[i]); }
    int count() const { return models.count; }

    void deleteAll();
    // 1 read; 0 when a model or its side file is damaged or the list ends early.
    int read(FILE* file, int version, const char* folder);
    void write(FILE* file, const char* folder);
    void relink();
    void bindAll();
    ModelRep* findById(int id) const;
    BaseObj* findByName(int kind, const char* name) const;
    BaseObj* findByKindId(int kind, int id) const;
    ModelRep* add(ModelRep* model);
    ModelRep* addNew(const char* name);
    int renameModel(const char* oldName, const char* newName);
    void removeModel(ModelRep* model);
    void removeRecord(BaseObj* record);
    int hasRecords(int kind) const;
    void collectEnabled(KArray<BaseObj>* list) const;
    int collectReferrers(const BaseObj* record, KArray<BaseObj>* out) const;
    // A new list (the caller deletes it) of every model for kind 38, else null.
    KArray<BaseObj>* getAll(int kind) const;

    void setPath1(const char* path);
    void setPath2(const char* path);

    int32_t wordA = 1;
    int32_t wordB = 1;
    char text1[80] = {};
    char text2[256] = {};
    char* path2 = nullptr;  // owned
    char* path1 = nullptr;  // owned
    int32_t flag = 0;
    char text3[80] = {};
    DArray<BaseObj> models;
    DArray<BaseObj> spareA;
    DArray<BaseObj> spareB;

private:
    void readTrailer(FILE* file, int version);
    void writeTrailer(FILE* file) const;
};
