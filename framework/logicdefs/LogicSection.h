#pragma once
// The logic definitions as the database root's section, and the one installer of the
// sections this library keeps, which every program, tool and test that reads a
// database calls before it makes its database.
#include <cstdio>

#include "dbmodel/DbSection.h"
#include "logicdefs/LogkList.h"

class Database;

class LogicSection : public DbSection {
public:
    LogicSection() : DbSection("Logics") {}

    int read(FILE* file, int version, const char* folder) override { return list.read(file, version, folder); }
    void write(FILE* file, const char* folder) override { list.write(file, folder); }
    void link() override { list.relink(); }
    void relinkGroups() override { list.relinkGroups(); }
    void refresh() override { list.postLink(); }
    void clear() override { list.clear(); }
    Base* findByKindId(int kind, int id) override { return list.findByKindId(kind, id); }
    BaseObj* findByName(int kind, const char* name) override
    {
        return kind == LogkRep::kKind ? list.find(name) : nullptr;
    }
    int countOfKind(int kind) const override;
    int remove(Base* record) override;
    void keepValues() override;
    void restoreValues() override;
    // Through the stream form, so the copy keeps every id and place.
    DbSection* clone() const override;

    LogkList list;
};

// Installs the makers of this library's database sections.
void installLogicdefsSections();
// The logic definitions of a database, or null when its logic section is not this
// library's.
LogkList* databaseLogics(Database* database);
