#pragma once
// Graph definition as the run-time graphs reach it: its curve sets and its chart
// definitions, each knowing the graph as owner; and the database's list of graphs.
// Interim form: no file section yet; the full record replaces it.
#include "dbmodel/BaseList.h"
#include "dbmodel/BaseObj.h"
#include "dbmodel/ChartRep.h"
#include "dbmodel/CurvesRep.h"
#include "foundation/Array.h"

class GraphRep : public BaseObj {
public:
    static constexpr int kKind = 41;

    explicit GraphRep(const char* name) : BaseObj(kKind, name) {}
    ~GraphRep() override = default;

    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return nullptr; }
    void getAnchor(int, Point2i* point) override
    {
        if (point)
            *point = {0, 0};
    }
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    // Both lists name this graph as owner; the curve sets are sorted by name.
    void relink() override;

    CurvesRep* addCurves(const char* name) { return curves.addNew(this, 0, 0, name); }
    ChartRep* addChart(const char* name) { return charts.addNew(this, 0, 0, name); }

    CurvesList curves;
    ChartList charts;
};

class GraphList : public BaseList {
public:
    GraphList() = default;
    ~GraphList() override { graphs.clear(1); }

    BaseObj* find(const char* name) override { return objListFind(graphs, name); }
    ObjList* items() override { return &graphs; }

    GraphRep* add(GraphRep* graph);
    // The chart definition of that name in any graph (kind 80 only), else null.
    ChartRep* findChart(int kind, const char* name) const;
    // The graph that holds the record, else null.
    GraphRep* graphOf(const BaseObj* record) const;

    DArray<BaseObj> graphs;
};
