#pragma once
// Run-time graphs: one per graph class of the generated code, each with the run-time
// curve sets and charts of its graph definition; and the controller's list of them,
// which answers the look-ups of curve sets and charts by name.
#include <cstdio>

#include "foundation/Array.h"
#include "logicdefs/GraphList.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_Chart.h"
#include "simobjects/Ov_Curves.h"

class Ov_Entity;
class Ov_GraphList;

// What the generated code and the controller supply for graphs.
struct GraphHooks {
    const ClassEntry* classes = nullptr;        // getGraphClasses
    Ov_Graph* (*newGraph)(int code) = nullptr;  // null makes nothing
    Ov_Curves* (*newCurves)(Ov_Graph* graph, int id) = nullptr;
    ChartHost* charts = nullptr;          // given to every chart list
    ChartRep::KindIdLookup findByKindId;  // the database root's look-up
};

class Ov_Graph : public Ov_Base {
public:
    static constexpr int kType = 41;

    explicit Ov_Graph(int id = 0) : Ov_Base(id, kType) { graph = this; }
    ~Ov_Graph() override;

    void notify(int, Ov_Value*) override {}
    void print(FILE* file) override;
    void addOutLink(int) override {}
    void trace(int) override {}
    void end() override {}
    void bind() override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return definition; }
    int save(SnapshotStream&) override { return 1; }
    void load(SnapshotStream&) override {}
    void relink() override {}

    void addCurves(const GraphHooks& hooks, CurvesRep* curvesDef);
    Ov_Curves* findCurves(const char* name) const;
    Ov_Curves* findCurvesById(int id) const;
    Ov_Base* find(const char* name) const;
    Ov_Base* findByKindId(int kind, int id) const;
    Ov_Base* findByKindName(int kind, const char* name) const;
    Ov_Chart* findChartOf(int kind, int entityId, const char* name) const;
    void enterCurvesAll();
    void notifyCurvesAll(int code, Ov_Value* value);
    void printCurvesAll(FILE* file);

    DArray<Ov_Curves> curves;
    Ov_ChartList charts;
    GraphRep* definition = nullptr;  // not owned
    Ov_GraphList* list = nullptr;    // the list that holds the graph, for qualified names
};

class Ov_GraphList {
public:
    Ov_GraphList() = default;
    Ov_GraphList(const Ov_GraphList&) = delete;
    Ov_GraphList& operator=(const Ov_GraphList&) = delete;
    ~Ov_GraphList() { graphs.clear(1); }

    // At scenario selection: the graphs with their curve sets.
    void buildWithCurves(GraphList& definitions, const GraphHooks& hooks);
    // At simulation start: the charts of every graph with a definition.
    void build(GraphList& definitions, const GraphHooks& hooks);
    Ov_Graph* findGraph(const char* name) const;
    Ov_Graph* findById(int id) const;
    Ov_Base* find(int kind, const char* name) const;
    Ov_Chart* findChart(const Ov_Entity* entity, const char* name) const;
    Ov_Chart* chartFor(GraphList& definitions, const char* name, Ov_Entity* entity);
    // The curve set of a graph by their two names (the object base's look-up).
    Ov_Curves* findCurves(const char* graphName, const char* curvesName) const;
    void enterAll();
    void printAll(FILE* file);
    int saveAll(SnapshotStream& s);
    void loadAll(SnapshotStream& s);
    void relinkAll();
    void close(int code);

    DArray<Ov_Graph> graphs;

private:
    Ov_Graph* graphFor(GraphList& definitions, const GraphHooks& hooks, const ClassEntry& entry, int appendAlways);
};
