#pragma once
// Chart definitions of a graph: three labelled axes, the entities whose values are
// plotted, sample thinning and the close level of the run's data file; and the list
// of them that a graph definition keeps.
#include <cstdint>
#include <cstdio>
#include <functional>

#include "dbmodel/BaseList.h"
#include "dbmodel/SimpleObj.h"
#include "foundation/Array.h"

class EntRep;

struct ChartAxis {
    float min = 0.0f;
    float max = 100.0f;
    float step = 10.0f;
    char label[80] = {};
};

struct ChartVariable {
    int32_t entityId = 0;
    int32_t flag = 1;
    EntRep* entity = nullptr;  // not owned; null until resolved
    DArray<float> values;      // kept for the editor; the runtime only empties it
};

class ChartRep : public SimpleObj {
public:
    static constexpr int kKind = 80;
    // Answers the record of a kind and id, or null (the database root's look-up).
    using KindIdLookup = std::function<Base*(int kind, int id)>;

    ChartRep(int x, int y, const char* name);
    explicit ChartRep(ChartRep* source);
    ChartRep(const ChartRep&) = delete;
    ChartRep& operator=(const ChartRep&) = delete;
    ~ChartRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // 1 when the last read found every field of the chart.
    int readWhole() const { return damaged ? 0 : 1; }
    int rename(const char* text, int checkUnique) override { return Base::rename(text, checkUnique); }
    void moveTo(int, int) override {}
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new ChartRep(this); }
    Base* getSelected(int) override { return nullptr; }
    Base* isSelected() override { return nullptr; }
    void relink() override {}
    void deselect() override {}
    int check() override;
    Base* forget(Base* record) override;
    void clearValues() override;
    int isEnabled() override { return enabled; }
    int isDisabled() override { return enabled ? 0 : 1; }
    void upgradeOld() override {}
    UsrInterface* getInterface() override { return nullptr; }
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }

    void copyTo(BaseObj* target) override;
    // Resolves every variable to its entity definition (kind 14); unresolved ones are dropped.
    void linkVariables(const KindIdLookup& findByKindId);
    int addVariable(EntRep* entity);
    int removeVariable(EntRep* entity);
    int removeVariableById(int entityId);
    int hasGraph() const { return graph ? 1 : 0; }

    DArray<ChartVariable> variables;
    int32_t reserved = 0;
    ChartAxis xAxis;
    ChartAxis yAxis;
    ChartAxis zAxis;
    int32_t everySample = 1;
    int32_t enabled = 1;
    int32_t closeLevel = 8;
    int32_t spare = 0;

private:
    void copyOwnFields(ChartRep* target) const;
    int32_t damaged = 0;
};

class ChartList : public BaseList {
public:
    ChartList() = default;
    ~ChartList() override { deleteAll(); }

    BaseObj* find(const char* name) override { return objListFind(charts, name); }
    ObjList* items() override { return &charts; }

    ChartRep* add(ChartRep* chart);
    ChartRep* addNew(BaseObj* graph, int x, int y, const char* name);
    int rename(const char* oldName, const char* newName);
    void setGraph(BaseObj* graph);
    void clearValues();
    // 1 when every chart was read whole; 0 at the first chart that was not (the charts
    // read before it stay), or for a count the rest of the file cannot hold.
    int read(FILE* file, int version);
    void write(FILE* file) { objListWrite(file, charts); }
    void deleteAll() { charts.clear(1); }
    int countName(const char* name) const { return objListCountName(charts, name); }
    void copyTo(ChartList& other) const;
    // Kind 80: a new array (not owning) of every chart, which the caller deletes; else null.
    KArray<BaseObj>* getAll(int kind) const;

    DArray<BaseObj> charts;
};
