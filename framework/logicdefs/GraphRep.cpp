#include "logicdefs/GraphRep.h"

#include <cstring>

void GraphRep::relink()
{
    BaseObj::relink();
    curves.setGraph(this);
    charts.setGraph(this);
    objListSortByName(curves.sets);
}

GraphRep* GraphList::add(GraphRep* graph)
{
    if (!graph)
        return nullptr;
    if (graph->id == -1)
        graph->assignId();
    graphs.add(graph, 1);
    return graph;
}

ChartRep* GraphList::findChart(int kind, const char* name) const
{
    if (kind != ChartRep::kKind || !name)
        return nullptr;
    for (int i = 0; i < graphs.count; ++i)
        if (BaseObj* chart = static_cast<GraphRep*>(graphs.items[i])->charts.find(name))
            return static_cast<ChartRep*>(chart);
    return nullptr;
}

GraphRep* GraphList::graphOf(const BaseObj* record) const
{
    for (int i = 0; i < graphs.count; ++i) {
        auto* graph = static_cast<GraphRep*>(graphs.items[i]);
        if (record && (graph->charts.charts.contains(record) || graph->curves.sets.contains(record)))
            return graph;
    }
    return nullptr;
}
