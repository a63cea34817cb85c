#pragma once
// The behaviour-tree definitions as the database root's section.
#include <cstdio>

#include "dbmodel/DbSection.h"
#include "logicdefs/BhvTreeList.h"

class Database;

class BhvTreeSection : public DbSection {
public:
    BhvTreeSection() : DbSection("BehaviourTrees") {}

    int read(FILE* file, int version, const char* folder) override { return list.read(file, version, folder); }
    void write(FILE* file, const char* folder) override { unwritten = list.write(file, folder); }
    int unwrittenFiles() const override { return unwritten; }
    void link() override { list.relinkAll(); }
    void clear() override { list.clear(); }
    Base* findByKindId(int kind, int id) override { return list.findByKindId(kind, id); }
    BaseObj* findByName(int kind, const char* name) override
    {
        return kind == BhvTreeRep::kKind ? list.find(name) : nullptr;
    }
    int countOfKind(int kind) const override;
    int remove(Base* record) override { return list.remove(dynamic_cast<BhvTreeRep*>(record)); }
    // Through the stream form, so the copy keeps every id and place.
    DbSection* clone() const override;

    BhvTreeList list;

private:
    int unwritten = 0;
};

// The behaviour-tree definitions of a database, or null when its tree section is not
// this library's.
BhvTreeList* databaseBhvTrees(Database* database);
