#pragma once
// The orbit records of the database: the orbit section of the database file, the link
// pass that prepares their models, and the ground tracks recomputed at a date.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BWin.h"
#include "dbmodel/BaseList.h"
#include "navigation/OrbitRep.h"

class Navigation;

class OrbitList : public BaseList, public BWin {
public:
    OrbitList() = default;
    ~OrbitList() override;

    OrbitRep* find(const char* name) override;
    ObjList* items() override { return &orbits; }
    OrbitRep* at(int i) const { return static_cast<OrbitRep*>(orbits.items[i]); }
    int count() const { return orbits.count; }

    // A fresh id when it has none, this list as its owner, once, then sorted by name.
    OrbitRep* add(OrbitRep* orbit);
    OrbitRep* create(int x, int y, int isTle, const char* name);
    OrbitRep* findById(int id) const;
    BaseObj* findByKindId(int kind, int id) const;
    Base* getSelected(int kind) const;
    // Empties the list without deleting the records.
    void removeAll();
    // Deletes every record: the list owns none, its holder decides.
    void deleteAll();
    void relinkAll();
    int checkAll();
    const char* firstError() const;
    Base* firstErrorObject() const;
    void showAll();
    void hideAll();
    // Recomputes every track at a Julian date; a record whose track fails stays, with an
    // empty track. Answers the number of records tracked.
    int update(double date);
    void purge();
    void markAll();
    // A visit of the marked records that the container makes with its other lists;
    // it changes nothing.
    void visitMarked(int) const {}
    const char* uniqueName(OrbitRep* orbit);
    // A new array (the caller deletes it) of every record for kind 131, else null.
    KArray<BaseObj>* getAll(int kind) const;
    OrbitRep* findByListener(const Base* object) const;
    void convertSelectedTle();

    // The orbit section: 1 read; 0 when it is cut short or damaged.
    int read(FILE* file, int version);
    void write(FILE* file);

    std::int16_t quiet = 0;
    Navigation* navigation = nullptr;  // not owned
    KArray<BaseObj> orbits;            // the records are deleted by their holder
};
