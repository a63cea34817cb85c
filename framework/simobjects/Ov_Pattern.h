#pragma once
// Run-time patterns: one per pattern class of the generated code, each with the
// run-time formations of its pattern record; and the controller's list of them, which
// updates the formations while running, drops their copies at stop and answers the
// look-ups by name, leader and member.
#include <cstdio>

#include "dbmodel/PatternRep.h"
#include "foundation/Array.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_Formation.h"

class Ov_Entity;

class Ov_Pattern : public Ov_Base {
public:
    static constexpr int kType = 98;

    explicit Ov_Pattern(int id = 0) : Ov_Base(id, kType) {}

    void notify(int, Ov_Value*) override {}
    void print(FILE* file) override;
    void addOutLink(int) override {}
    void trace(int) override {}
    void end() override {}
    void bind() override {}
    int step() override { return 0; }
    int cycle() override;
    Root* getDef() override { return definition; }
    int save(SnapshotStream&) override { return 1; }
    void load(SnapshotStream&) override {}
    void relink() override {}

    void resetFormations() { formations.removeCopies(); }
    Ov_Formation* findFormation(const char* name) const { return formations.findByName(name); }
    Ov_Formation* findFormationOf(int kind, const char* name) const;
    Ov_Formation* findFormationById(int kind, int id) const;
    Ov_Formation* findFormationOfMember(int kind, const Ov_Entity* member) const;
    Ov_Formation* findByLeader(const char* name) const { return formations.findByLeaderName(name); }
    Ov_Formation* findByLeaderOf(Ov_Base* object) const;

    Ov_FormationList formations;
    PatternRep* definition = nullptr;  // not owned
};

// What the generated code of the database supplies for patterns.
struct PatternHooks {
    const ClassEntry* classes = nullptr;            // getPatternClasses
    Ov_Pattern* (*newPattern)(int code) = nullptr;  // null makes nothing
    FormationFactory newFormation = nullptr;
};

class Ov_PatternList {
public:
    Ov_PatternList() = default;
    Ov_PatternList(const Ov_PatternList&) = delete;
    Ov_PatternList& operator=(const Ov_PatternList&) = delete;
    ~Ov_PatternList() { patterns.clear(1); }

    // At scenario selection: one pattern per class entry, its formations made from the
    // pattern record of the entry's name.
    void build(PatternList& definitions, const PatternHooks& hooks);
    void update();
    void reset();
    void enterAll();
    void printAll(FILE* file);
    void activateAll();
    Ov_Pattern* findPattern(const char* name) const;
    Ov_Pattern* findById(int id) const;
    Ov_Base* find(int kind, const char* name) const;
    Ov_Formation* findByLeader(const char* name) const;
    Ov_Formation* findByLeaderOf(Ov_Base* object) const;
    // A formation named after its last ':' part, copied into the list of its source;
    // the next reset deletes it. Null when none is found, and for kind 98.
    Ov_Formation* cloneFormation(int kind, const char* name);
    int saveAll(SnapshotStream& s);
    void loadAll(SnapshotStream& s);
    void relinkAll();
    // An entity about to be deleted leaves every formation.
    void forgetMember(const Ov_Entity* member);

    DArray<Ov_Pattern> patterns;
};
