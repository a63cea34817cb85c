#pragma once
// The pattern list as the database root's section: the root reads and writes the
// stream's pattern block, in one file or with a side file per record, through it.
#include "dbmodel/DbSection.h"
#include "dbmodel/PatternRep.h"

class PatternSection : public DbSection {
public:
    PatternSection() : DbSection("Patterns") {}

    int read(FILE* file, int version, const char* folder) override;
    void write(FILE* file, const char* folder) override { list.write(file, folder); }
    void link() override { list.link(); }
    void clear() override { list.deleteAll(); }
    Base* findByKindId(int kind, int id) override;
    int countOfKind(int kind) const override { return kind == PatternRep::kKind ? list.records.count : 0; }
    DbSection* clone() const override;

    PatternList list;
};
