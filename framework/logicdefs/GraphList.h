#pragma once
// The database's graph definitions: read and written inside the database file, or each
// in a side file "<name>.gph" of a split database; kept sorted by name.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "foundation/Array.h"
#include "logicdefs/GraphRep.h"

class GraphList : public BaseList {
public:
    GraphList() = default;
    ~GraphList() override;
    GraphList(const GraphList&) = delete;
    GraphList& operator=(const GraphList&) = delete;

    BaseObj* find(const char* name) override { return objListFind(graphs, name); }
    ObjList* items() override { return &graphs; }
    GraphRep* at(int i) const { return static_cast<GraphRep*>(graphs.items[i]); }
    int count() const { return graphs.count; }

    // Numbers the graph when it has no id, appends it and sorts the list.
    GraphRep* add(GraphRep* graph);
    // A new graph 100 below the lowest one of the editor's view (150 for the first).
    GraphRep* newGraph(const char* name);
    // "graph:item" asks only the graphs of that name for the item after the last ':';
    // a text without ':' asks every graph.
    BaseObj* findItem(int kind, const char* text);
    BaseObj* findByKindId(int kind, int id);
    BaseObj* findById(int id);
    int countName(int kind, const char* name) const;
    // 0 when a graph has the new name; else the graph of the old name takes it.
    int renameGraph(const char* oldName, const char* newName);
    // None for kind 41; any other kind gets a new, empty list, which the caller owns.
    KArray<BaseObj>* getAll(int kind) const;
    void deleteAll();
    // 1 read; 0 when the section is damaged or ends before its last graph.
    int read(FILE* file, int version, const char* folder);
    // The number of side files that could not be written.
    int write(FILE* file, const char* folder);
    void relinkAll();

    DArray<BaseObj> graphs;

private:
    // Graph i of a section, placed before it reads (a record from 39 on sets its own place).
    GraphRep* newGraphAt(int index);
    GraphRep* readSideFile(FILE* file, const char* folder, int index);
};
