#pragma once
// The five item lists of a model definition: data models, components, MATLAB,
// Simulink and GL Studio definitions. Each owns items of its class and offers the same
// operations; they differ in the items they make and in what add and collect refuse.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/GlStRep.h"
#include "dbmodel/MFilRep.h"
#include "dbmodel/SFilRep.h"

class ModelList;

class ModelItemList : public BaseList {
public:
    explicit ModelItemList(int kind) : itemKind(kind) {}
    ~ModelItemList() override;
    ModelItemList(const ModelItemList&) = delete;
    ModelItemList& operator=(const ModelItemList&) = delete;

    BaseObj* find(const char* name) override { return objListFind(records, name); }
    ObjList* items() override { return &records; }
    DModRep* at(int i) const { return static_cast<DModRep*>(records.items[i]); }
    int count() const { return records.count; }

    // Numbers the item when it has no id, appends it and sorts; none when refused.
    DModRep* add(DModRep* item);
    DModRep* newItem(BaseObj* model, int x, int y, const char* name);
    // Appends each item not yet in the list (the disabled ones too, as the list says).
    void collect(KArray<BaseObj>* list) const;
    int contains(const BaseObj* item) const { return records.contains(item); }
    int countEnabled(int kind) const;
    // 0 when an item has the new name; else the item of the old name takes it.
    int renameItem(const char* oldName, const char* newName);
    void remove(BaseObj* item);
    void setModelAll(BaseObj* model);
    // The items are deleted by deleteAll.
    void clear() {}
    // 1 read; 0 when an item is damaged or the file ends inside the list.
    int read(FILE* file, int version);
    // Every item's linked item, by its link name, across the database's models.
    void linkAll(const ModelList* models);
    void deleteAll();
    void copyTo(ModelItemList* other) const;

    const int itemKind;
    DArray<BaseObj> records;

protected:
    virtual DModRep* makeItem(int x, int y, const char* name) const = 0;
    virtual bool refuses(const DModRep*) const { return false; }
    virtual bool collectsDisabled() const { return true; }
    // A library item whose name the list holds already.
    bool libraryNameTaken(const DModRep* item) const;
};

class DModList : public ModelItemList {
public:
    DModList() : ModelItemList(DModRep::kKind) {}

protected:
    DModRep* makeItem(int x, int y, const char* name) const override { return new DModRep(x, y, name); }
    bool refuses(const DModRep* item) const override;
    bool collectsDisabled() const override { return false; }
};

class CompList : public ModelItemList {
public:
    CompList() : ModelItemList(CompRep::kKind) {}

protected:
    DModRep* makeItem(int x, int y, const char* name) const override { return new CompRep(x, y, name); }
    bool refuses(const DModRep* item) const override { return libraryNameTaken(item); }
    bool collectsDisabled() const override { return false; }
};

class MFilList : public ModelItemList {
public:
    MFilList() : ModelItemList(MFilRep::kKind) {}

protected:
    DModRep* makeItem(int x, int y, const char* name) const override { return new MFilRep(x, y, name); }
};

class SFilList : public ModelItemList {
public:
    SFilList() : ModelItemList(SFilRep::kKind) {}

protected:
    DModRep* makeItem(int x, int y, const char* name) const override { return new SFilRep(x, y, name); }
};

class GlStList : public ModelItemList {
public:
    GlStList() : ModelItemList(GlStRep::kKind) {}

protected:
    DModRep* makeItem(int x, int y, const char* name) const override { return new GlStRep(x, y, name); }
};
