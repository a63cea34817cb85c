#pragma once
// The contexts of one knowledge definition: read in file order, kept sorted by name when
// added one by one, owned by the list.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "foundation/Array.h"
#include "logicdefs/CntxtRep.h"

class CntxtList : public BaseList {
public:
    CntxtList() = default;
    ~CntxtList() override;

    BaseObj* find(const char* name) override;
    ObjList* items() override { return &contexts; }

    // "%d\n" count, then that many contexts in file order; 0 for a damaged count or record.
    int read(FILE* file, int version);
    void write(FILE* file);
    // Numbers the context when it has none, appends it once and sorts the list.
    CntxtRep* add(CntxtRep* context);
    // A new numbered context of the knowledge definition at (x, y), added.
    CntxtRep* addNew(BaseObj* knowledge, int x, int y, const char* name);
    void setKnowledge(BaseObj* knowledge);
    void deleteAll();
    // Removes and deletes a member; 0 when it is none.
    int remove(CntxtRep* context);
    // Deletes the other list's contexts and fills it with copies of these.
    void copyTo(CntxtList& other) const;
    // 0 when a context has the new name; else renames the one of the old name (if any)
    // and answers 1.
    int rename(const char* oldName, const char* newName);
    void clearFlags();
    void sort() { objListSortByName(contexts); }
    int count() const { return contexts.count; }
    CntxtRep* at(int i) const { return static_cast<CntxtRep*>(contexts.items[i]); }
    int contains(const BaseObj* record) const { return contexts.contains(record); }

    DArray<BaseObj> contexts;
};
