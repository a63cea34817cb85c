#pragma once
// The flight plans of the navigation section. This build keeps none: it reads and writes
// the empty flight-plan section and refuses one that holds plans.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "navigation/RNavDb.h"

class Navigation;
class TerrainRep;

class FPlanList : public BaseList, public RNavRecordWatcher {
public:
    static constexpr int kKind = 119;

    FPlanList() = default;
    ~FPlanList() override { plans.removeAll(); }

    BaseObj* find(const char* name) override { return objListFind(plans, name); }
    ObjList* items() override { return &plans; }
    int count() const { return plans.count; }
    BaseObj* at(int i) const { return plans.items[i]; }

    // No plan can be kept: answers null.
    BaseObj* add(BaseObj*) { return nullptr; }
    BaseObj* findById(int id) const { return objListFindById(plans, id); }
    void removeAll() { plans.removeAll(); }
    void deleteAll() { plans.clear(1); }
    void relinkAll() {}
    void project(TerrainRep*) {}
    void markAll() {}
    void purge() {}
    void recomputeAll() {}
    void visitMarked(int) const {}
    void onGuiCommand(const unsigned char*) {}

    // The flight-plan section: 1 read; 0 (with a message) when it holds plans or is cut.
    int read(FILE* file, int version);
    void write(FILE* file);

    // A radio-navigation record or every record goes: no plan refers to any.
    void forgetRecord(const void*) override {}
    void forgetAllRecords() override {}

    Navigation* navigation = nullptr;  // not owned
    KArray<BaseObj> plans;             // the records are deleted by their holder
};
