#pragma once
// The graph definitions as the database root's section.
#include <cstdio>

#include "dbmodel/DbSection.h"
#include "logicdefs/GraphList.h"

class Database;

class GraphSection : public DbSection {
public:
    GraphSection() : DbSection("Graphs") {}

    int read(FILE* file, int version, const char* folder) override { return list.read(file, version, folder); }
    void write(FILE* file, const char* folder) override { unwritten = list.write(file, folder); }
    int unwrittenFiles() const override { return unwritten; }
    void link() override { list.relinkAll(); }
    void clear() override { list.deleteAll(); }
    Base* findByKindId(int kind, int id) override { return list.findByKindId(kind, id); }
    BaseObj* findByName(int kind, const char* name) override
    {
        return kind == GraphRep::kKind ? list.find(name) : list.findItem(kind, name);
    }
    int countOfKind(int kind) const override;
    int remove(Base* record) override;
    void forget(Base* record) override;
    void restoreValues() override;
    // Through the stream form, so the copy keeps every id and place.
    DbSection* clone() const override;

    GraphList list;

private:
    int unwritten = 0;
};

// The graph definitions of a database, or null when its graph section is not this
// library's.
GraphList* databaseGraphs(Database* database);
