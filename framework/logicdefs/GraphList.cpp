/*
 * Keeps the graph definitions of a database and moves them between memory and disk. Without a
 * folder, read and write keep each graph's record in the database file; with one, that file holds
 * the count and a name per graph, and the records lie in side files. Reading leaves the graphs in
 * file order and unlinked, so relinkAll has to follow to tie items to their graphs and sort by
 * name. The list owns its graphs: deleteAll, the destructor and a new read delete them.
 */
#include "logicdefs/GraphList.h"

#include <cstring>
#include <memory>
#include <string>

#include "dbmodel/RecordWord.h"
#include "dbmodel/SideFiles.h"
#include "foundation/DbTextCodec.h"
#include "logicdefs/SideFileReport.h"
#include "foundation/DbScan.h"

namespace {
// A new graph lies this far below the lowest one of the view, and never above 150.
constexpr int kNewGraphStep = 100;
// Floor of the search for the lowest graph: with no graphs, or with graphs at 20 and 30, the new
// one lands at 50 + 100 = 150.
constexpr int kNewGraphLowestY = 50;

}  // namespace

GraphList::~GraphList() { deleteAll(); }

// A graph that is already listed is not added twice, but the list is sorted again, so a graph
// whose name changed finds its new place.
GraphRep* GraphList::add(GraphRep* graph)
{
    if (!graph)
        return nullptr;
    if (graph->id == -1)
        graph->assignId();
    if (!graphs.contains(graph) && !graphs.add(graph))
        return nullptr;
    objListSortByName(graphs);
    return graph;
}

GraphRep* GraphList::newGraph(const char* name)
{
    int lowest = kNewGraphLowestY;
    for (int i = 0; i < graphs.count; ++i)
        if (at(i)->y > lowest)
            lowest = at(i)->y;
    auto* graph = new GraphRep(name);
    graph->y = lowest + kNewGraphStep;
    graph->assignId();
    graphs.add(graph);
    objListSortByName(graphs);
    return graph;
}

BaseObj* GraphList::findItem(int kind, const char* text)
{
    if (!text)
        return nullptr;
    std::string graphName;
    const char* itemName = text;
    const bool named = std::strchr(text, ':') != nullptr;
    if (named) {
        // The graph name ends at the first ':' and the item name starts after the last one, so
        // "plot::temp" splits into "plot" and "temp".
        graphName.assign(text, std::strchr(text, ':'));
        itemName = std::strrchr(text, ':') + 1;
    }
    for (int i = 0; i < graphs.count; ++i) {
        GraphRep* graph = at(i);
        if (named && graphName != graph->name)
            continue;
        if (BaseObj* hit = graph->findByName(kind, itemName))
            return hit;
    }
    return nullptr;
}

BaseObj* GraphList::findByKindId(int kind, int id)
{
    for (int i = 0; i < graphs.count; ++i) {
        // The graphs themselves answer too, so the root's id look-up reaches them.
        if (kind == GraphRep::kKind && at(i)->id == id)
            return at(i);
        if (BaseObj* hit = at(i)->findByKindId(kind, id))
            return hit;
    }
    return nullptr;
}

BaseObj* GraphList::findById(int id) { return objListFindById(graphs, id); }

int GraphList::countName(int kind, const char* name) const
{
    int total = 0;
    for (int i = 0; i < graphs.count; ++i)
        total += at(i)->countName(kind, name);
    return total;
}

// Answers 1 even when no graph has the old name; 0 means the new name is taken, be it by the very
// graph to be renamed.
int GraphList::renameGraph(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    if (BaseObj* graph = find(oldName))
        graph->rename(newName, 0);
    return 1;
}

KArray<BaseObj>* GraphList::getAll(int kind) const
{
    if (kind == GraphRep::kKind)
        return nullptr;
    return new KArray<BaseObj>;
}

void GraphList::deleteAll() { graphs.clear(1); }

// Index 0 lands at y 100 and index 3 at 250. A record older than version 39 carries no place, so
// its graph stays here.
GraphRep* GraphList::newGraphAt(int index)
{
    auto* graph = new GraphRep;
    graph->x = 100;
    graph->y = 100 + 50 * index;
    return graph;
}

// The old graphs go before the first line is scanned. A failure part-way answers 0 and leaves the
// graphs read up to then in the list.
int GraphList::read(FILE* file, int version, const char* folder)
{
    deleteAll();
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to make graphs.
        if (feof(file) || ferror(file))
            return 0;
        GraphRep* graph = nullptr;
        if (folder) {
            graph = readSideFile(file, folder, i);
        } else {
            // Held by the pointer until the record has proved whole, so a damaged graph is deleted
            // on the way out.
            std::unique_ptr<GraphRep> inlined(newGraphAt(i));
            const long before = ftell(file);
            inlined->read(file, version);
            if (!inlined->readDamaged() && streamMovedOn(file, before))
                graph = inlined.release();
        }
        if (!graph)
            return 0;
        graphs.add(graph);
    }
    return 1;
}

// Null ends the whole section's read. A side file that cannot be opened does not: its graph comes
// back without items and the read goes on.
GraphRep* GraphList::readSideFile(FILE* file, const char* folder, int index)
{
    const std::string token = dbReadToken(file);
    if (token.empty() && (feof(file) || ferror(file)))
        return nullptr;
    GraphRep* graph = newGraphAt(index);
    FILE* side = plainSideName(token) ? graph->openFile("r", folder, kGraphSideFile.extension, token.c_str()) : nullptr;
    if (!side) {
        // Kept under the name the database file gives it, so the next save keeps it.
        reportUnopenedSideFile("Cannot open graph file <%s>!!\n", *graph, folder, token, kGraphSideFile.extension);
        graph->setNameRaw(token.c_str(), 1);
        return graph;
    }
    int kindCode = 0;
    int sideVersion = 0;
    // The side file states its own version, which governs how its record is read, whatever version
    // the database file has.
    bool ok =
        dbScan(side, "%d\t%d\n", &kindCode, &sideVersion) == 2 && sideVersion >= 0 && sideVersion <= kDbFormatVersion;
    if (ok) {
        graph->read(side, sideVersion);
        ok = !graph->readDamaged();
    }
    fclose(side);
    if (!ok) {
        // Nothing of a damaged side file is kept, so a save cannot replace it.
        reportSideFile("Cannot read graph file <%s>!!\n", sideFilePath(folder, token, kGraphSideFile.extension));
        delete graph;
        return nullptr;
    }
    return graph;
}

// A side file that fails is reported and counted, and the graphs after it are still written.
int GraphList::write(FILE* file, const char* folder)
{
    int unwritten = 0;
    dbWriteNumbers(file, {graphs.count});
    for (int i = 0; i < graphs.count; ++i) {
        GraphRep* graph = at(i);
        if (!folder) {
            graph->write(file);
            continue;
        }
        dbWriteToken(file, graph->name);
        if (!graph->writeSideFile(folder, kGraphSideFile.extension, kGraphSideFile.kindCode)) {
            reportSideFile("Cannot write graph file <%s>!!\n",
                           sideFilePath(folder, graph->name, kGraphSideFile.extension));
            ++unwritten;
        }
    }
    return unwritten;
}

void GraphList::relinkAll()
{
    for (int i = 0; i < graphs.count; ++i)
        at(i)->relink();
    objListSortByName(graphs);
}
