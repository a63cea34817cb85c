#pragma once
// The facts a definition holds, kept sorted by name.
#include "dbmodel/FctObj.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"

class FactList : public Root {
public:
    FactList();
    // Named as its owner names it, with no second copy of the name.
    explicit FactList(const char* name);
    ~FactList() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    virtual void copyListTo(FactList* dest) const;

    FctObj* find(const char* factName) const;
    void setFact(const char* factName, int hasValue, int value, int type);
    void removeFact(const char* factName);
    int swap(int i, int j);
    void sortByName();

    DArray<FctObj> facts;
};
