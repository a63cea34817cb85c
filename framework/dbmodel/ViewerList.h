/*
 * Declares the list that owns the viewer descriptions and offers short yes-or-no questions about
 * them. Some questions concern the first active record, others just the enabled flag of a kind,
 * and the two can differ while a viewer is busy. Changes of activation should go through activate,
 * which keeps the flags of the kinds consistent.
 */
#pragma once
// The viewer descriptions of the database, in the database file or in the side file
// "viewers.db", and the rule that makes one of them the active viewer.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/ViewerRep.h"

class ViewerList : public BaseList {
public:
    ViewerList() = default;
    ~ViewerList() override;

    ViewerRep* find(const char* name) override;
    ObjList* items() override { return &records; }

    // The index is not checked. The cast relies on records holding nothing but ViewerRep objects.
    ViewerRep* at(int i) const { return static_cast<ViewerRep*>(records.items[i]); }
    int count() const { return records.count; }
    ViewerRep* add(ViewerRep* record);
    ViewerRep* addNew(int x, int y, int kind);
    void activate(Viewer* viewer);
    Viewer* findByKind(int kind) const;
    Viewer* findEnabledByKind(int kind) const;
    ViewerRep* firstActive() const;
    int rename(const char* oldName, const char* newName);
    void collectInto(Array<BaseObj>& array) const;
    void copyTo(ViewerList& dst) const;
    void deleteAll() { records.clear(1); }
    void write(FILE* db, const char* dir);
    void read(FILE* db, int version, const char* dir);

    // These compare the kind of the first active record, so they give 0 when no enabled viewer is
    // free.
    int activeIsConsole() const { return activeKindIs(0); }
    int activeIsUser() const { return activeKindIs(1); }
    int activeIsOpenGl() const { return activeKindIs(2); }
    int activeIsVegaPrime() const { return activeKindIs(3); }
    int activeIsGEarth() const { return activeKindIs(4); }
    int activeIsOsg() const { return activeKindIs(5); }
    int activeIsStk() const { return activeKindIs(6); }
    int activeIsDelta3D() const { return activeKindIs(7); }
    int activeIsGlStudio() const { return activeKindIs(9); }
    int activeIsTriton() const { return activeKindIs(10); }
    int activeIsQt() const { return activeKindIs(11); }
    int activeIsSimQt() const { return activeKindIs(12); }
    int activeIsOsgEarth() const { return activeKindIs(14); }
    int activeIsTitan() const { return activeKindIs(15); }
    // From here on a busy viewer counts too, because only the flag of the first record of the kind
    // is asked.
    int osgEnabled() const { return findEnabledByKind(5) ? 1 : 0; }
    int tritonEnabled() const { return enabledFlagOfKind(10); }
    int silverLiningEnabled() const { return enabledFlagOfKind(13); }
    int titanEnabled() const { return enabledFlagOfKind(15); }
    int simQtEnabled() const { return enabledFlagOfKind(12); }
    int activeUsesOpenGl() const;
    int activeOwnsMainLoop() const;

    // Stored ahead of the record count in the list's body.
    int32_t option = 0;
    // Typed by the base class so that items can hand it out as a general object list.
    DArray<BaseObj> records;

private:
    ViewerRep* firstOfKind(int kind) const;
    int activeKindIs(int kind) const;
    int enabledFlagOfKind(int kind) const;
    void writeBody(FILE* file);
    void readBody(FILE* file, int version);
};
