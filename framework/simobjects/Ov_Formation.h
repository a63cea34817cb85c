#pragma once
// Run-time formation: one slot per point of its formation pattern, the leader's first;
// each slot holds its member and the place computed from the leader's position. And
// the owning list of the formations of one pattern.
#include <cstdint>
#include <cstdio>

#include "dbmodel/FormPattern.h"
#include "foundation/Array.h"
#include "foundation/WCoord.h"
#include "simobjects/Ov_Base.h"

class Ov_Entity;
class Ov_Pattern;
class Ov_FormationList;

struct FormationSlot {
    FormPoint* point = nullptr;   // not owned: the pattern point
    Ov_Entity* member = nullptr;  // not owned; null when free
    WCoord place;
    int32_t arrived = 0;
};

class Ov_Formation : public Ov_Base {
public:
    static constexpr int kType = 99;

    explicit Ov_Formation(int id = 0) : Ov_Base(id, kType) {}
    // A copy: the source's id, definition, pattern and list, its slots without members.
    Ov_Formation(const Ov_Formation& source);
    ~Ov_Formation() override { slots.clear(1); }

    // Any code rebuilds the slots from the definition, all free, and enables the formation.
    void notify(int code, Ov_Value* value) override;
    void print(FILE*) override {}
    void addOutLink(int) override {}
    void end() override {}
    void bind() override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return definition; }
    int save(SnapshotStream&) override { return 1; }
    void load(SnapshotStream&) override {}
    void relink() override {}

    int setLeader(Ov_Entity* leader, float heading);
    void updatePositions(float heading, float scale);
    int join(Ov_Entity* member);
    int leave(Ov_Entity* member);
    int indexOf(const Ov_Entity* member) const;
    FormationSlot* slotOf(const Ov_Entity* member) const;
    void swapMembers(int i, int j);
    int isEmpty() const;
    int hasFreeSlot() const;
    int allArrived() const;
    int isLeader(const char* name) const;
    void raiseToMembers(const char* name);
    void takeLayout(const Ov_Formation& other);
    // Frees every slot the entity holds, the leader's included; 1 when it held one.
    int forgetMember(const Ov_Entity* member);

    FormPattern* definition = nullptr;  // not owned
    Ov_Pattern* pattern = nullptr;      // not owned
    Ov_FormationList* list = nullptr;   // not owned
    DArray<FormationSlot> slots;
    int32_t reserved = 0;
    int32_t isCopy = 0;
};

// Makes the formation object of a pattern for a definition's id, or null (the
// generated formation factory).
using FormationFactory = Ov_Formation* (*)(Ov_Pattern* pattern, int id);

class Ov_FormationList {
public:
    Ov_FormationList() = default;
    Ov_FormationList(const Ov_FormationList&) = delete;
    Ov_FormationList& operator=(const Ov_FormationList&) = delete;
    ~Ov_FormationList() { formations.clear(1); }

    void createFormation(Ov_Pattern* pattern, FormPattern* definition);
    void update();
    void removeCopies();
    void enterAll();
    void notifyAll(int code, Ov_Value* value);
    void printAll(FILE* file);
    Ov_Formation* findById(int id) const;
    Ov_Formation* findByName(const char* name) const;
    Ov_Formation* findByMember(const Ov_Entity* member) const;
    Ov_Formation* findByLeaderName(const char* name) const;
    // An entity about to be deleted leaves every formation of the list.
    void forgetMember(const Ov_Entity* member);

    FormationFactory factory = nullptr;  // the generated factory; null makes nothing
    DArray<Ov_Formation> formations;
};
