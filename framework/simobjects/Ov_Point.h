#pragma once
// A waiting point: the run-time object of an entry or exit point of a definition. Its
// owner (an entity or the player, a logic, a knowledge base, a network manager) builds
// it from a generated point table, arms it on the owner's wait lists and fires it when
// the trigger is met: an entry point activates its target, an exit point ends it, then
// the point raises its reaction and is traced for the GUI.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

class PointRep;
class Ov_Point;

inline constexpr int kTypeEntryPoint = 2;
inline constexpr int kTypeExitPoint = 3;

// Owner kinds of a point.
inline constexpr int kPointOwnerLogic = 3;
inline constexpr int kPointOwnerKnowledge = 4;
inline constexpr int kPointOwnerEntity = 6;
inline constexpr int kPointOwnerUnset = 7;
inline constexpr int kPointOwnerPlayer = 11;
inline constexpr int kPointOwnerCigi = 26;
inline constexpr int kPointOwnerDis = 27;
inline constexpr int kPointOwnerMqtt = 30;

// One entry of a generated point table; an entry whose valid word is 0 ends it.
struct PointEntry {
    int32_t valid;
    int32_t type;  // 2 entry, 3 exit
    int32_t id;
    char name[80];
    char owner[80];
    int32_t kind;
    int32_t definitionId;
};
static_assert(sizeof(PointEntry) == 180);
static_assert(offsetof(PointEntry, name) == 12 && offsetof(PointEntry, owner) == 92);
static_assert(offsetof(PointEntry, kind) == 172 && offsetof(PointEntry, definitionId) == 176);

// What a point needs of its owner: the generated table and factory, the search of
// definitions and targets, and the five wait lists.
class PointOwner {
public:
    virtual int pointOwnerKind() const = 0;
    virtual const PointEntry* pointTable() = 0;
    virtual Ov_Point* newPoint(int type, int id, int kind, int definitionId) = 0;
    // The point definition of a table entry (null when none), then the owner links.
    virtual PointRep* findPointDef(const PointEntry& entry) = 0;
    // Whether a point whose definition is not found is built all the same (a logic
    // skips it).
    virtual int keepsUndefinedPoints() const { return 1; }
    virtual void bindPoint(Ov_Point* point, const PointEntry& entry) = 0;
    virtual Ov_Base* findTarget(int kind, int id) = 0;
    // Logics, knowledge bases and managers forget a target an exit point ended.
    virtual void removeTarget(Ov_Base*) {}
    // An exit point that neither aborts nor kills ends its target with 1; a logic fires
    // a synchro instead. Answers the point's result: 2 ends the owner.
    virtual int finishTarget(Ov_Base* target)
    {
        target->deactivate(1);
        return 1;
    }
    virtual int waitCycle(Ov_Point* point) = 0;
    virtual int waitTime(Ov_Timer* timer) = 0;
    virtual int waitEvent(Ov_Point* point) = 0;
    virtual int waitFact(Ov_Point* point) = 0;
    virtual int waitCondition(Ov_Base* object) = 0;
    // Texts of the trace records: the behaviour's name and the engine's name.
    virtual const char* traceBehaviourName() { return ""; }
    virtual const char* traceEngineName() { return ""; }

protected:
    ~PointOwner() = default;
};

class Ov_Point : public Ov_Base, public Ov_Timer, public Ov_CycleRate {
public:
    Ov_Point(int type, int id, int definitionKind, int definitionId);

    void notify(int, Ov_Value*) override {}
    // Arms the point on its owner's wait lists.
    void activate(Ov_Event* event, Ov_Base* from) override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override {}

    // The generated test whether an event that matches the trigger names is taken.
    virtual int accepts(Ov_Event* event) = 0;
    // The generated condition of a condition wait.
    virtual int testCondition() { return 0; }

    // Activates or ends the target, raises the reaction; 1, 2 (end) or 5 (kill).
    int fire();
    // Takes the event as its current event, then fires.
    int fireWith(Ov_Event* event);
    // The wake time of a time wait (1), a counted wait of cycles (-1), or nothing (0).
    int setWaitTime(int firstKind);
    // A new wake time of a time-triggered point that keeps waiting, and its rate restarted.
    void rearm();
    // The trigger names (a comma list), "" without definition.
    const char* triggerNames() const;
    // 1 while the owner entity is the one the GUI watches.
    int watched() const;
    void traceValue(int value);

    Ov_Base* engine = nullptr;  // not owned; bound by the owner
    PointRep* definition = nullptr;
    int32_t definitionId = 0;
    int32_t definitionKind = 0;
    int32_t ownerKind = kPointOwnerUnset;
    PointOwner* pointOwner = nullptr;  // not owned
};

// The operations on an owner's point list.
void pointsResetAll(Array<Ov_Point>& list);
void pointsPrintAll(const Array<Ov_Point>& list, FILE* file);
Ov_Point* pointsFindById(const Array<Ov_Point>& list, int id);
Ov_Point* pointsFind(const Array<Ov_Point>& list, int type, const char* name, const char* description);
Ov_Point* pointsFindByKindRef(const Array<Ov_Point>& list, int type, int definitionId);
int pointsSaveAll(const Array<Ov_Point>& list, SnapshotStream& s);
void pointsLoadAll(const Array<Ov_Point>& list, SnapshotStream& s);
void pointsRelinkAll(const Array<Ov_Point>& list);
// Builds the points of an owner from its table (every owner kind goes through here;
// the network managers' lists are emptied first by their own ownership mode).
int collectPoints(Array<Ov_Point>& list, PointOwner& owner);
void disableObject(Ov_Base* object);
