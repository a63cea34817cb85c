/*
 * Builds graphs from definitions and a class table in two phases, curve sets at scenario selection
 * and charts at start, then looks them up by plain and qualified names. The Graphs fixture
 * supplies the records, one entity, the host callbacks and the hooks through which the list
 * creates its objects. It also redirects the id counter and the log, which are global, and puts
 * them back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "RunTimeDoubles.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/IdCounter.h"
#include "logicdefs/GraphRep.h"
#include "simobjects/Ov_Graph.h"

namespace {
// The id for which makeCurves answers null, to act out a failed creation; -1 refuses none. Being
// global, it is set back by the destructor of Graphs.
int refusedCurves = -1;
Ov_Graph* makeGraph(int code) { return new Ov_Graph(code); }
Ov_Curves* makeCurves(Ov_Graph*, int id) { return id == refusedCurves ? nullptr : new Ov_Curves(id); }

ClassEntry entry(int code, const char* name)
{
    ClassEntry e;
    e.valid = 1;
    e.code = code;
    strcpy(e.name, name);
    return e;
}

struct Host : ChartHost {
    const char* dbFolder() override { return "/nonexistent-chart-folder"; }
    const char* scenarioName() override { return "S1"; }
    Ov_Scenario* currentScenario() override { return nullptr; }
    // Asks count() first, because indexing the map with an unknown id would insert an empty entry.
    Ov_Entity* findEntityById(int id) override { return entities.count(id) ? entities[id] : nullptr; }
    void popupChart(int, const char*) override {}
    void postMessage(const char*, const char*) override {}
    Ov_Chart* newChart(Ov_Graph*, Ov_Entity* entity, int code) override { return new Ov_Chart(entity->id, code); }
    // Hands the look-up back to the list under test; without a list it finds nothing.
    Ov_Base* findInGraphs(int kind, const char* name) override { return graphs ? graphs->find(kind, name) : nullptr; }
    std::map<int, Ov_Entity*> entities;
    Ov_GraphList* graphs = nullptr;
};

// Graph1 with the curve sets "lift" and "drag" and the chart "alt" of entity 12;
// Graph2 with the chart "speed"; the class table also names a graph without record.
struct Graphs {
    int counter = 700;
    // Members are initialised in declaration order, so the private counter and log are in place
    // before the definitions below are created.
    int* previous = idSetCounter(&counter);
    FILE* log = tmpfile();
    FILE* previousLog = setSimOutLog(log);
    GraphList definitions;
    GraphRep* graph1 = definitions.add(new GraphRep("Graph1"));
    GraphRep* graph2 = definitions.add(new GraphRep("Graph2"));
    EntRep planeDef{nullptr, 14, "Plane"};
    TestDef entDef{14, "Plane"};
    RecEntity plane{&entDef, "plane"};
    Host host;
    Ov_GraphList list;
    // Three named entries and an empty one. "Missing" has no record among the definitions, and the
    // empty entry yields no graph.
    ClassEntry table[4] = {entry(1, "Graph1"), entry(2, "Graph2"), entry(3, "Missing"), {}};
    GraphHooks hooks;
    Graphs()
    {
        // Definition and entity share id 12, the id the chart variable names, so both the hook and
        // the host can resolve it.
        planeDef.id = 12;
        plane.id = 12;
        host.entities[12] = &plane;
        host.graphs = &list;
        auto* lift = static_cast<CurvesRep*>(graph1->newItem(CurvesRep::kKind, 0, 0, "lift"));
        auto* curve = new Curve(0);
        // A straight line from (0, 0) to (10, 100), so x 5 must read 50 and the largest y is 100.
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10.0f, 100.0f}}) {
            auto* p = new CurvePoint;
            p->x = x;
            p->y = y;
            curve->points.add(p);
        }
        lift->addCurve(curve);
        graph1->newItem(CurvesRep::kKind, 0, 0, "drag");
        auto* alt = static_cast<ChartRep*>(graph1->newItem(ChartRep::kKind, 0, 0, "alt"));
        auto* variable = new ChartVariable;
        variable->entityId = 12;
        alt->variables.add(variable);
        graph2->newItem(ChartRep::kKind, 0, 0, "speed");
        // The last hook captures this object, so a Graphs must stay where it was constructed.
        hooks = {table, makeGraph, makeCurves, &host,
                 [this](int kind, int id) -> Base* { return kind == 14 && id == 12 ? &planeDef : nullptr; }};
    }
    ~Graphs()
    {
        // The previous log has to be back in place before this one is closed, or later output
        // would go to a closed file.
        setSimOutLog(previousLog);
        fclose(log);
        idSetCounter(previous);
        refusedCurves = -1;
    }
    std::string logText()
    {
        // Flushes and reads from the start, so the answer is the whole log so far and not just the
        // news since the last call. Reading on to the end leaves the position where further output
        // is appended.
        fflush(log);
        rewind(log);
        std::string text;
        for (int ch = fgetc(log); ch != EOF; ch = fgetc(log))
            text.push_back(static_cast<char>(ch));
        return text;
    }
};
}  // namespace

TEST(Graph, ScenarioSelectionBuildsCurvesAndStartBuildsCharts)
{
    Graphs g;
    // Makes the creation of "drag" fail. Only "lift" is then entered, and the failure shows up as
    // the one line in the log.
    refusedCurves = static_cast<CurvesRep*>(g.graph1->curves.find("drag"))->id;
    g.list.buildWithCurves(g.definitions, g.hooks);
    ASSERT_EQ(g.list.graphs.count, 3);  // the one without record too
    Ov_Graph* graph1 = g.list.findGraph("Graph1");
    ASSERT_NE(graph1, nullptr);
    ASSERT_EQ(graph1->curves.count, 1);
    EXPECT_EQ(g.logText(), "Fix the database in the GUI and save\n");
    Ov_Curves* lift = graph1->findCurves("lift");
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->graph, graph1);
    EXPECT_FLOAT_EQ(lift->definition->curves.items[0]->maxY, 100);  // statistics made on entry
    EXPECT_FLOAT_EQ(lift->valueAt(5, 0), 50);

    g.list.buildWithCurves(g.definitions, g.hooks);  // a second selection keeps the graphs
    EXPECT_EQ(g.list.graphs.count, 3);
    EXPECT_EQ(graph1->curves.count, 1);

    // Searched rather than compared below, because the log still holds the line from the selection
    // phase.
    g.list.build(g.definitions, g.hooks);
    EXPECT_NE(g.logText().find("Cannot initiate Graph (Missing)!\n"), std::string::npos);
    // "alt" is built because its variable plots entity 12, which exists. "speed" has no variable,
    // so Graph2 gets no chart at this stage.
    ASSERT_EQ(graph1->charts.charts.count, 1);
    Ov_Chart* alt = graph1->charts.findFor(12, "alt");
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->owner, graph1);
    EXPECT_EQ(g.list.findGraph("Graph2")->charts.charts.count, 0);  // no entity plotted

    // Look-ups by plain and qualified names.
    EXPECT_EQ(g.list.find(41, "Graph2"), g.list.findGraph("Graph2"));
    // A qualified name restricts the search to that graph, so "Graph2:lift" fails although "lift"
    // exists in Graph1. Both ":" and "::" are accepted as separators in these look-ups.
    EXPECT_EQ(g.list.find(42, "Graph1:lift"), lift);
    EXPECT_EQ(g.list.find(42, "Graph2:lift"), nullptr);
    EXPECT_EQ(g.list.find(80, "alt"), alt);
    EXPECT_EQ(graph1->findCurves("Graph1::lift"), lift);
    EXPECT_EQ(graph1->charts.findByName("Graph1::alt"), alt);
    EXPECT_EQ(g.list.findCurves("Graph1", "lift"), lift);
    EXPECT_EQ(graph1->findByKindId(42, lift->id), lift);
    EXPECT_EQ(graph1->findByKindName(80, "alt"), alt);
    // A graph searches its curve sets and charts here; kind 41, under which the list finds graphs,
    // yields nothing.
    EXPECT_EQ(graph1->findByKindName(41, "alt"), nullptr);
    EXPECT_EQ(g.list.findChart(&g.plane, "Graph1::alt"), alt);
    EXPECT_EQ(g.list.findChart(&g.plane, "Graph2::alt"), nullptr);

    // A chart asked for by name is taken or made for the entity.
    EXPECT_EQ(g.list.chartFor(g.definitions, "alt", &g.plane), alt);
    // The start made no "speed" chart, so this call creates it from the definition and files it
    // under Graph2. A name without a definition gives null.
    Ov_Chart* speed = g.list.chartFor(g.definitions, "Graph2::speed", &g.plane);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->owner, g.list.findGraph("Graph2"));
    EXPECT_EQ(g.list.chartFor(g.definitions, "none", &g.plane), nullptr);

    testing::internal::CaptureStdout();
    g.list.printAll(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("    +++ Graph Graph1 is enabled\n"), std::string::npos);
}
