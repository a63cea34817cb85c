/*
 * Plugs the graph list into the database as one of its sections, passing look-up, removal and
 * copying on to the list and its graphs. A record may be a graph or an item inside one, so removal
 * tries the list first and then each graph.
 */
#include "logicdefs/GraphSection.h"

#include "dbmodel/Database.h"

// For kAnyKind the graphs alone are counted, not the curve sets and charts in them.
int GraphSection::countOfKind(int kind) const
{
    if (kind == GraphRep::kKind || kind == kAnyKind)
        return list.count();
    if (kind == CurvesRep::kKind || kind == ChartRep::kKind) {
        int total = 0;
        for (int i = 0; i < list.count(); ++i)
            total += kind == CurvesRep::kKind ? list.at(i)->curves.sets.count : list.at(i)->charts.charts.count;
        return total;
    }
    return 0;
}

int GraphSection::remove(Base* record)
{
    auto* graph = dynamic_cast<GraphRep*>(record);
    if (graph && list.graphs.contains(graph)) {
        list.graphs.remove(graph, 1);
        return 1;
    }
    // A curve set or chart leaves the graph that holds it.
    for (int i = 0; i < list.count(); ++i) {
        GraphRep* owner = list.at(i);
        auto* item = dynamic_cast<BaseObj*>(record);
        if (item && (owner->curves.sets.contains(item) || owner->charts.charts.contains(item))) {
            owner->remove(item);
            return 1;
        }
    }
    return 0;
}

void GraphSection::forget(Base* record)
{
    for (int i = 0; i < list.count(); ++i)
        list.at(i)->forget(record);
}

void GraphSection::restoreValues()
{
    for (int i = 0; i < list.count(); ++i)
        list.at(i)->clearValues();
}

// The null folder puts the graphs into the temporary file itself, so no side file is touched.
// Reading leaves them unlinked, hence the relink at the end. Without a temporary file the copy has
// no graphs.
DbSection* GraphSection::clone() const
{
    auto* copy = new GraphSection;
    if (FILE* buffer = tmpfile()) {
        const_cast<GraphList&>(list).write(buffer, nullptr);
        rewind(buffer);
        copy->list.read(buffer, kDbFormatVersion, nullptr);
        fclose(buffer);
        copy->list.relinkAll();
    }
    return copy;
}

GraphList* databaseGraphs(Database* database)
{
    auto* section = database ? dynamic_cast<GraphSection*>(database->graphs.get()) : nullptr;
    return section ? &section->list : nullptr;
}
