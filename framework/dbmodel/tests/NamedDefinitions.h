#pragma once
// Definitions found by kind and name, as the sections of the definition libraries
// answer an entity's selections; the section owns none of them.
#include <cstring>
#include <utility>
#include <vector>

#include "dbmodel/BaseObj.h"
#include "dbmodel/DbSection.h"

namespace dbtest {

class NamedDefinitions : public DbSection {
public:
    explicit NamedDefinitions(std::vector<BaseObj*> records) : DbSection("Definitions"), defs(std::move(records)) {}
    int read(FILE*, int, const char*) override { return 1; }
    void write(FILE*, const char*) override {}
    BaseObj* findByName(int kind, const char* wanted) override
    {
        for (BaseObj* d : defs)
            if (d->kind == kind && wanted && std::strcmp(d->name, wanted) == 0)
                return d;
        return nullptr;
    }
    int countOfKind(int kind) const override
    {
        int n = 0;
        for (const BaseObj* d : defs)
            n += d->kind == kind ? 1 : 0;
        return n;
    }
    DbSection* clone() const override { return new NamedDefinitions(defs); }

    std::vector<BaseObj*> defs;
};

}  // namespace dbtest
