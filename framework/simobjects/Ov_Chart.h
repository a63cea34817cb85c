#pragma once
// Run-time charts: one per chart definition and plotted entity, writing the entity's
// samples into a ".cht" data file that the outside GUI shows; and the owning list of
// the charts of one graph.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "dbmodel/ChartRep.h"
#include "foundation/Array.h"
#include "simobjects/Ov_Base.h"

class Ov_Entity;
class Ov_Graph;
class Ov_Chart;

// What charts need of the controller and the generated code; the controller installs
// one into every graph's chart list.
class ChartHost {
public:
    virtual const char* dbFolder() = 0;      // the generated database folder
    virtual const char* scenarioName() = 0;  // of the current scenario definition
    virtual Ov_Scenario* currentScenario() = 0;
    virtual Ov_Entity* findEntityById(int id) = 0;  // in the current scenario
    // "_PopupChart" on the "sim" ring: the chart's id and its definition's name.
    virtual void popupChart(int chartId, const char* chartName) = 0;
    virtual void postMessage(const char* title, const char* text) = 0;
    // The generated chart factory, null for a class code it does not know.
    virtual Ov_Chart* newChart(Ov_Graph* graph, Ov_Entity* entity, int code) = 0;
    // A qualified name through the controller's graph list (kind 80), or null.
    virtual Ov_Base* findInGraphs(int kind, const char* name) = 0;

protected:
    ~ChartHost() = default;
};

class Ov_Chart : public Ov_Base {
public:
    static constexpr int kType = 80;
    static constexpr float kClosedX = 1000000000.0f;

    Ov_Chart(int entityId, int id) : Ov_Base(id, kType), entityId(entityId) {}
    ~Ov_Chart() override;

    // Code 111 deletes the data file of an earlier run.
    void notify(int code, Ov_Value* value) override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return definition; }
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override {}

    void setData(float x, float y, float z);
    void close(int code);
    int removeFile();
    std::string path() const;

    ChartRep* definition = nullptr;  // not owned
    FILE* file = nullptr;
    float lastX = kClosedX;
    int32_t entityId = 0;
    Ov_Graph* owner = nullptr;  // the owning graph
    ChartHost* host = nullptr;  // not owned
};

class Ov_ChartList {
public:
    Ov_ChartList() = default;
    Ov_ChartList(const Ov_ChartList&) = delete;
    Ov_ChartList& operator=(const Ov_ChartList&) = delete;
    ~Ov_ChartList() { destroy(); }

    int createChart(Ov_Entity* entity, ChartRep* definition, Ov_Graph* graph);
    // Resolves the definition's entities and makes a chart for each one in the scenario.
    void createFor(const ChartRep::KindIdLookup& findByKindId, Ov_Graph* graph, ChartRep* definition);
    Ov_Chart* findById(int id) const;
    Ov_Base* findByName(const char* name) const;
    Ov_Chart* findFor(int entityId, const char* name) const;
    void enterAll();
    void notifyAll(int code, Ov_Value* value);
    void printAll(FILE* file);
    void closeAll(int code);
    void destroy();

    ChartHost* host = nullptr;  // not owned
    DArray<Ov_Chart> charts;
};
