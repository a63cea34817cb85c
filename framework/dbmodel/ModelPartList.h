#pragma once
// The five sub-lists of a model. Each owns records of one kind and offers the
// same operations; the five classes differ only in the records they create.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/ModelPartRep.h"

class ModelList;

class ModelPartList : public BaseList {
public:
    explicit ModelPartList(int kind) : recordKind(kind) {}
    ~ModelPartList() override;

    BaseObj* find(const char* name) override { return objListFind(records, name); }
    ObjList* items() override { return &records; }

    BaseObj* addNew(BaseObj* model, int x, int y, const char* name);
    // Numbers the record when it has no id, appends it and sorts; null when refused.
    BaseObj* addRecord(BaseObj* record);
    void bind(BaseObj* model);
    void clear() {}
    void collectEnabled(KArray<BaseObj>* list) const;
    int contains(const BaseObj* record) const;
    void copyTo(ModelPartList* target) const;
    int countEnabled(int kind) const;
    void deleteAll();
    void read(FILE* file, int version);
    void relink(ModelList* modelList);
    void remove(BaseObj* record);

    const int recordKind;
    DArray<BaseObj> records;

protected:
    virtual ModelPartRep* newRecord(int x, int y, const char* name) const = 0;
};

class CompList : public ModelPartList {
public:
    CompList() : ModelPartList(18) {}

protected:
    ModelPartRep* newRecord(int x, int y, const char* name) const override { return new CompRep(x, y, name); }
};

class DModList : public ModelPartList {
public:
    DModList() : ModelPartList(40) {}

protected:
    ModelPartRep* newRecord(int x, int y, const char* name) const override { return new DModRep(x, y, name); }
};

class MFilList : public ModelPartList {
public:
    MFilList() : ModelPartList(46) {}

protected:
    ModelPartRep* newRecord(int x, int y, const char* name) const override { return new MFilRep(x, y, name); }
};

class SFilList : public ModelPartList {
public:
    SFilList() : ModelPartList(105) {}

protected:
    ModelPartRep* newRecord(int x, int y, const char* name) const override { return new SFilRep(x, y, name); }
};

class GlStList : public ModelPartList {
public:
    GlStList() : ModelPartList(106) {}

protected:
    ModelPartRep* newRecord(int x, int y, const char* name) const override { return new GlStRep(x, y, name); }
};
