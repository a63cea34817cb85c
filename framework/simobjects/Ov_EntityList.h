#pragma once
// A scenario's list of run-time entities (its entities, or its catalogue templates):
// creation from definitions, the binding of each entity to a slot of the shared
// entity pool, the cycle and the life cycle of all entities, removal with deferred
// deletion, finds, and the state records of recorded runs.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class EntRep;
class Ov_Entity;
class Ov_Event;
class Ov_Fact;
class Ov_Scenario;
class Ov_Value;
class SnapshotStream;

struct DeferredDeletion {
    int32_t countdown = 0;
    Ov_Entity* entity = nullptr;
};

class Ov_EntityList {
public:
    Ov_EntityList();
    Ov_EntityList(const Ov_EntityList&) = delete;
    Ov_EntityList& operator=(const Ov_EntityList&) = delete;
    ~Ov_EntityList();

    Ov_Entity* createFromDefinition(EntRep* def, Ov_Scenario* scn);
    int add(Ov_Entity* e);
    int remove(Ov_Entity* e);
    int deactivateAndDeleteAll(int code);
    void release();

    int cycle(int second);
    void activateAll(Ov_Event* event, Ov_Scenario* scn, int startModels = 0);
    void startModelsAll(Ov_Event* event);
    void startAll();
    void pauseAll();
    void resumeAll();
    void stopAll();
    void resetAll();
    void notifyAll(int code, Ov_Value* value);
    void userCycle();
    void bindAll();
    void printAll(FILE* file);
    void saveAll(SnapshotStream& s);
    void loadAll(SnapshotStream& s);
    void relinkAll();
    void bindUnits();
    // Every entity learns of the focus change (121 / 141 to the one the event holds).
    void focusAll(Ov_Event* event);
    void unfocusAll(Ov_Event* event);
    // The display update of every enabled entity whose record asks for one (byte 18).
    void updateDisplayAll();

    void deliverEvent(Ov_Event* event, int target);
    void deliverFact(Ov_Fact* fact, int target);

    Ov_Entity* findById(int id) const;
    Ov_Entity* findByName(const char* name) const;
    Ov_Entity* next(const Ov_Entity* e) const;

    void writeStates(FILE* file);
    int loadStates(FILE* file);
    void setGrowthStep(int step);

    int count() const { return entities.count; }
    Ov_Entity* at(int i) const { return entities.items[i]; }

    int32_t deletionDelay = 10;
    KArray<Ov_Entity> entities;  // owning: the list deletes its entities itself (definitions too)
    DArray<DeferredDeletion> deferred;

private:
    void deleteEntity(Ov_Entity* e);
    void serveDeferred();
};

// The list cycles counted by every list together; the deferred deletions are served
// on every eleventh.
int& entityListCycleCounter();
