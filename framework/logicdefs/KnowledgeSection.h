#pragma once
// The knowledge definitions as the database root's section.
#include <cstdio>

#include "dbmodel/DbSection.h"
#include "logicdefs/KnowList.h"

class Database;

class KnowledgeSection : public DbSection {
public:
    KnowledgeSection() : DbSection("Knowledge") {}

    int read(FILE* file, int version, const char* folder) override { return list.read(file, version, folder); }
    void write(FILE* file, const char* folder) override { unwritten = list.write(file, folder); }
    int unwrittenFiles() const override { return unwritten; }
    void link() override { list.relinkAll(); }
    void refresh() override { list.postLink(); }
    void clear() override { list.deleteAll(); }
    Base* findByKindId(int kind, int id) override { return list.findByKindId(kind, id); }
    BaseObj* findByName(int kind, const char* name) override
    {
        return kind == KnowRep::kKind ? list.find(name) : nullptr;
    }
    int countOfKind(int kind) const override;
    int remove(Base* record) override { return list.remove(dynamic_cast<KnowRep*>(record)); }
    void keepValues() override;
    void restoreValues() override;
    // Through the stream form, so the copy keeps every id and place.
    DbSection* clone() const override;

    KnowList list;

private:
    int unwritten = 0;
};

// The knowledge definitions of a database, or null when its knowledge section is not
// this library's.
KnowList* databaseKnowledge(Database* database);
