/*
 * Builds run-time graphs from the generated class table and the database definitions, and answers
 * look-ups of curve sets and charts by id, plain name or graph-qualified name. Both build passes
 * go through graphFor, which reuses a graph whose id equals the class code, so the second pass
 * adds to the graphs of the first. A qualified name given to a graph goes to the graph's list,
 * which strips the graph part and asks the graphs again. Look-ups are linear and give the first
 * match, so list order decides between equal names.
 */
#include "simobjects/Ov_Graph.h"

#include <cstring>
#include <string>

#include "dbmodel/SimOutLog.h"
#include "simobjects/Ov_Entity.h"

namespace {
void logLine(const char* text)
{
    if (FILE* log = simOutLog())
        fputs(text, log);
}

std::string entryName(const ClassEntry& entry)
{
    // The length is capped at the size of the name field, so a name that fills the field without a
    // closing zero is still read right.
    return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

// "graph:name" or "graph::name": the graph part and the object part.
bool splitQualified(const char* name, std::string& graphName, const char*& objectName)
{
    // Splits at the first colon: "G:C" and "G::C" both give "G" and "C". Without a colon neither
    // output is touched, so callers preset objectName to the whole name. objectName points into
    // name and lives no longer than it.
    const char* colon = strchr(name, ':');
    if (!colon)
        return false;
    graphName.assign(name, colon);
    objectName = colon + 1;
    // The object part may hold a further colon: from "A:B:C" it is "B:C", which
    // Ov_Graph::findCurves sends back to the list as a qualified name. Each round drops a part, so
    // this ends.
    while (*objectName == ':')
        ++objectName;
    return true;
}
}  // namespace

Ov_Graph::~Ov_Graph()
{
    charts.destroy();
    curves.clear(1);
}

void Ov_Graph::print(FILE* file)
{
    if (!file)
        return;
    fprintf(file, "    +++ Graph %s is %s\n", defName(), disabled ? "disabled" : "enabled");
    printCurvesAll(file);
    charts.printAll(file);
}

void Ov_Graph::addCurves(const GraphHooks& hooks, CurvesRep* curvesDef)
{
    // A set whose id the graph already has is left alone, so building twice does not double it.
    if (!curvesDef || findCurvesById(curvesDef->id))
        return;
    Ov_Curves* set = hooks.newCurves ? hooks.newCurves(this, curvesDef->id) : nullptr;
    if (!set) {
        logLine("Fix the database in the GUI and save\n");
        return;
    }
    // The links are set before notify and enter, so code run by those calls finds its definition
    // and graph. The set is not in curves yet at that point, so a look-up from there misses it.
    set->definition = curvesDef;
    set->graph = this;
    set->notify(kNotifyFirstRun, nullptr);
    set->enter(set->currentEvent);
    // add can refuse the set; it is deleted only when the array does not hold it, or the array
    // would keep a dangling pointer.
    if (!curves.add(set, 1) && !curves.contains(set))
        delete set;
}

Ov_Curves* Ov_Graph::findCurves(const char* name) const
{
    if (!name)
        return nullptr;
    // The list's find may return a chart, since it does not filter by this kind; the cast turns
    // that into null.
    if (strchr(name, ':'))
        return list ? dynamic_cast<Ov_Curves*>(list->find(Ov_Curves::kType, name)) : nullptr;
    for (int i = 0; i < curves.count; ++i)
        if (curves.items[i]->definition && strcmp(curves.items[i]->definition->name, name) == 0)
            return curves.items[i];
    return nullptr;
}

Ov_Curves* Ov_Graph::findCurvesById(int wanted) const
{
    for (int i = 0; i < curves.count; ++i)
        if (curves.items[i]->id == wanted)
            return curves.items[i];
    return nullptr;
}

Ov_Base* Ov_Graph::find(const char* name) const
{
    if (Ov_Curves* set = findCurves(name))
        return set;
    return charts.findByName(name);
}

Ov_Base* Ov_Graph::findByKindId(int kind, int wanted) const
{
    if (kind == Ov_Curves::kType)
        return findCurvesById(wanted);
    if (kind == Ov_Chart::kType)
        return charts.findById(wanted);
    return nullptr;
}

Ov_Base* Ov_Graph::findByKindName(int kind, const char* name) const
{
    if (kind == Ov_Curves::kType)
        return findCurves(name);
    if (kind == Ov_Chart::kType)
        return charts.findByName(name);
    return nullptr;
}

Ov_Chart* Ov_Graph::findChartOf(int kind, int entityId, const char* name) const
{
    return kind == Ov_Chart::kType ? charts.findFor(entityId, name) : nullptr;
}

void Ov_Graph::enterCurvesAll()
{
    for (int i = 0; i < curves.count; ++i)
        curves.items[i]->enter(curves.items[i]->currentEvent);
}

void Ov_Graph::notifyCurvesAll(int code, Ov_Value* value)
{
    for (int i = 0; i < curves.count; ++i)
        curves.items[i]->notify(code, value);
}

void Ov_Graph::printCurvesAll(FILE* file)
{
    for (int i = 0; i < curves.count; ++i)
        curves.items[i]->print(file);
}

Ov_Graph* Ov_GraphList::graphFor(GraphList& definitions, const GraphHooks& hooks, const ClassEntry& entry,
                                 int appendAlways)
{
    // A known graph comes back even without a definition, whatever appendAlways says; callers test
    // the definition themselves.
    if (Ov_Graph* known = findById(entry.code))
        return known;
    Ov_Graph* graph = hooks.newGraph ? hooks.newGraph(entry.code) : nullptr;
    if (!graph)
        return nullptr;
    graph->definition = static_cast<GraphRep*>(definitions.find(entryName(entry).c_str()));
    graph->list = this;
    graph->charts.host = hooks.charts;
    // With appendAlways at 0 a graph without definition is refused before add runs, so the list
    // never holds the object deleted here.
    if ((!appendAlways && !graph->definition) || !graphs.add(graph, 1)) {
        delete graph;
        return nullptr;
    }
    return graph;
}

void Ov_GraphList::buildWithCurves(GraphList& definitions, const GraphHooks& hooks)
{
    if (!hooks.classes)
        return;
    for (const ClassEntry* entry = hooks.classes; entry->valid; ++entry) {
        Ov_Graph* graph = graphFor(definitions, hooks, *entry, 1);
        if (graph && graph->definition)
            for (int i = 0; i < graph->definition->curves.sets.count; ++i)
                graph->addCurves(hooks, static_cast<CurvesRep*>(graph->definition->curves.sets.items[i]));
    }
}

void Ov_GraphList::build(GraphList& definitions, const GraphHooks& hooks)
{
    if (!hooks.classes)
        return;
    for (const ClassEntry* entry = hooks.classes; entry->valid; ++entry) {
        Ov_Graph* graph = graphFor(definitions, hooks, *entry, 0);
        // A known graph without definition, kept by buildWithCurves, lands here too; it is logged
        // and the other classes go on.
        if (!graph || !graph->definition) {
            char line[160];
            snprintf(line, sizeof line, "Cannot initiate Graph (%s)!\n", entryName(*entry).c_str());
            logLine(line);
            continue;
        }
        // graphFor returns a known graph untouched, so its host from the earlier pass is replaced
        // by this one's here.
        graph->charts.host = hooks.charts;
        ChartList& chartDefs = graph->definition->charts;
        for (int i = 0; i < chartDefs.charts.count; ++i)
            graph->charts.createFor(hooks.findByKindId, graph, static_cast<ChartRep*>(chartDefs.charts.items[i]));
    }
}

Ov_Graph* Ov_GraphList::findGraph(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < graphs.count; ++i)
        if (graphs.items[i]->definition && strcmp(graphs.items[i]->definition->name, name) == 0)
            return graphs.items[i];
    return nullptr;
}

Ov_Graph* Ov_GraphList::findById(int wanted) const
{
    for (int i = 0; i < graphs.count; ++i)
        if (graphs.items[i]->id == wanted)
            return graphs.items[i];
    return nullptr;
}

Ov_Base* Ov_GraphList::find(int kind, const char* name) const
{
    if (!name)
        return nullptr;
    if (kind == Ov_Graph::kType)
        return findGraph(name);
    std::string graphName;
    const char* objectName = name;
    const bool qualified = splitQualified(name, graphName, objectName);
    // The search goes graph by graph: a chart in an earlier graph is found before a curve set of
    // the same name in a later one. An unqualified name tries them all, graphs without definition
    // included.
    for (int i = 0; i < graphs.count; ++i) {
        Ov_Graph* graph = graphs.items[i];
        if (qualified && (!graph->definition || graphName != graph->definition->name))
            continue;
        if (Ov_Curves* set = graph->findCurves(objectName))
            return set;
        if (Ov_Base* chart = graph->charts.findByName(objectName))
            return chart;
    }
    return nullptr;
}

Ov_Chart* Ov_GraphList::findChart(const Ov_Entity* entity, const char* name) const
{
    if (!entity || !name)
        return nullptr;
    std::string graphName;
    const char* chartName = name;
    const bool qualified = splitQualified(name, graphName, chartName);
    for (int i = 0; i < graphs.count; ++i) {
        Ov_Graph* graph = graphs.items[i];
        if (qualified && (!graph->definition || graphName != graph->definition->name))
            continue;
        if (Ov_Chart* chart = graph->findChartOf(Ov_Chart::kType, entity->id, chartName))
            return chart;
    }
    return nullptr;
}

Ov_Chart* Ov_GraphList::chartFor(GraphList& definitions, const char* name, Ov_Entity* entity)
{
    if (!entity || !name)
        return nullptr;
    std::string graphName;
    const char* chartName = name;
    const bool qualified = splitQualified(name, graphName, chartName);
    for (int i = 0; i < graphs.count; ++i) {
        Ov_Graph* graph = graphs.items[i];
        if (!graph->definition || (qualified && graphName != graph->definition->name))
            continue;
        auto* chartDef = static_cast<ChartRep*>(graph->definition->charts.find(chartName));
        if (!chartDef)
            continue;
        // Asking first keeps a repeated call from making a second chart for the same entity.
        if (Ov_Chart* chart = graph->charts.findFor(entity->id, chartName))
            return chart;
        graph->charts.createChart(entity, chartDef, graph);
        // The chart is fetched by look-up, so a creation that failed gives null.
        return graph->charts.findFor(entity->id, chartName);
    }
    // No graph of the list has it: the database's chart definition and its graph.
    auto* chartDef = dynamic_cast<ChartRep*>(definitions.findItem(ChartRep::kKind, chartName));
    auto* owner = chartDef ? dynamic_cast<GraphRep*>(chartDef->graph) : nullptr;
    // The definition alone is not enough: the owner's run-time graph must be in this list to hold
    // the chart.
    Ov_Graph* graph = owner ? findGraph(owner->name) : nullptr;
    if (!graph)
        return nullptr;
    graph->charts.createChart(entity, chartDef, graph);
    return graph->charts.findFor(entity->id, chartName);
}

Ov_Curves* Ov_GraphList::findCurves(const char* graphName, const char* curvesName) const
{
    Ov_Graph* graph = findGraph(graphName);
    return graph ? graph->findCurves(curvesName) : nullptr;
}

void Ov_GraphList::enterAll()
{
    for (int i = 0; i < graphs.count; ++i)
        if (!graphs.items[i]->disabled)
            graphs.items[i]->enter(graphs.items[i]->currentEvent);
}

void Ov_GraphList::printAll(FILE* file)
{
    for (int i = 0; i < graphs.count; ++i)
        if (!graphs.items[i]->disabled)
            graphs.items[i]->print(file);
}

int Ov_GraphList::saveAll(SnapshotStream& s)
{
    // Disabled graphs are saved, loaded and relinked too, so the order of the snapshot does not
    // depend on which are enabled.
    for (int i = 0; i < graphs.count; ++i)
        graphs.items[i]->save(s);
    return 1;
}

void Ov_GraphList::loadAll(SnapshotStream& s)
{
    for (int i = 0; i < graphs.count; ++i)
        graphs.items[i]->load(s);
}

void Ov_GraphList::relinkAll()
{
    for (int i = 0; i < graphs.count; ++i)
        graphs.items[i]->relink();
}

void Ov_GraphList::close(int code)
{
    for (int i = 0; i < graphs.count; ++i)
        if (!graphs.items[i]->disabled)
            graphs.items[i]->charts.closeAll(code);
}
