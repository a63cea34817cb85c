#pragma once
// The selections of an entity definition: references to the logics (15),
// knowledge bases (16), model records (39) and behaviour trees (136) it runs,
// drawn as diagram nodes that may form groups.
// Interim form: the operations the entity definition calls, over the diagram
// node's own record; the logic-definition subsystem replaces it with the full
// references (definition names, group ids, run-time class binding).
#include "dbmodel/StateObj.h"
#include "foundation/Array.h"

class EntRep;
class UsrInterface;

inline constexpr int kEntLogkKind = 15;
inline constexpr int kEntKnowKind = 16;
inline constexpr int kEntModlKind = 39;
inline constexpr int kEntBhvTKind = 136;

class BhvRep : public StateObj {
public:
    BhvRep(int kind, EntRep* owner);
    ~BhvRep() override;

    void moveTo(int, int) override {}
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }
    // A copy with id -1.
    Base* clone() override;
    Base* forget(Base* record) override;
    // The reference's own points belong to it, whatever owner name the file gave.
    void relink() override;
    virtual BhvRep* copyKeepId();
    virtual void bindClass(int) {}
    virtual int isGrouped() { return group ? 1 : 0; }
    virtual void valueHook(int) {}
    UsrInterface* getInterface() override { return nullptr; }

    // Binds the reference to a definition (null unbinds); "???" takes the
    // definition's name. Non-zero when that name is already used in the owner's list.
    static int attachTo(BhvRep* ref, BaseObj* definition);
    static void relinkOwner(BhvRep* ref, EntRep* entity, int, int);
    static void resolveGroups(BhvRep*) {}
    static void treeHook(BhvRep*) {}
    static void updateGroupName(BhvRep*) {}
    static BhvRep* findMatching(BhvRep* ref, int kind, const char* name, const char* description);

    BaseObj* definition = nullptr;  // not owned
    EntRep* ownerEntity = nullptr;  // not owned
    BhvRep* group = nullptr;        // not owned
    KArray<BhvRep> subs;            // members when the reference is a group

protected:
    void copyRefTo(BhvRep* dest) const;
};

struct BaseBhv {
    // Moves the reference into the group, out of its former one.
    static void add(BhvRep* group, BhvRep* ref);
    // The owning entity of the reference and of all its sub-behaviours.
    static void setOwnerEntity(BhvRep* ref, EntRep* entity);
};

class EntLogkRep : public BhvRep {
public:
    explicit EntLogkRep(EntRep* owner) : BhvRep(kEntLogkKind, owner) {}
};
class EntKnowRep : public BhvRep {
public:
    explicit EntKnowRep(EntRep* owner) : BhvRep(kEntKnowKind, owner) {}
};
class EntModlRep : public BhvRep {
public:
    explicit EntModlRep(EntRep* owner) : BhvRep(kEntModlKind, owner) {}
};
class EntBhvTRep : public BhvRep {
public:
    explicit EntBhvTRep(EntRep* owner) : BhvRep(kEntBhvTKind, owner) {}
};

// A new reference of one of the four kinds (null for any other).
BhvRep* makeSelection(int kind, EntRep* owner);
