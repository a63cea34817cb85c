#pragma once
// A scenario's list of run-time entities (its entities, or its catalogue templates):
// creation from definitions, the binding of each entity to a slot of the shared
// entity pool, the cycle and the life cycle of all entities, removal with deferred
// deletion, finds, and the state records of recorded runs.
#include <cstdint>
#include <cstdio>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "foundation/Array.h"
#include "simobjects/EntityListIndex.h"
#include "simobjects/EntityNameIndex.h"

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
    // createFromDefinition of each definition in turn.
    void createFromDefinitions(const Array<EntRep>& defs, Ov_Scenario* scn);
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

    // The event to each active entity that may act on it, in list order (every one for
    // the events Ov_Entity::reachesEveryEntity names).
    void deliverEvent(Ov_Event* event, int target);
    // The event to each active entity at every position of the live list.
    void deliverEventToEvery(Ov_Event* event, int target);
    void deliverFact(Ov_Fact* fact, int target);

    Ov_Entity* findById(int id) const;
    Ov_Entity* findByName(const char* name) const;
    Ov_Entity* next(const Ov_Entity* e) const;

    void writeStates(FILE* file);
    int loadStates(FILE* file);
    void setGrowthStep(int step);

    int count() const { return entities.count; }
    Ov_Entity* at(int i) const { return entities.items[i]; }

    // The entities that may act on a notify code, ascending by position: a broadcast
    // visits them alone. Valid until the next change of the list or the next call;
    // hearersVersion moves on whenever the answer may have changed.
    const std::vector<EntityListIndex::Hearer>& hearersOf(int code) { return index_.hearersOf(entities, code); }
    int hearersVersion() const { return index_.version(); }
    // A listed entity's receivers changed, or the table was written from outside.
    void receiversChanged()
    {
        index_.invalidate();
        names_.invalidate();
    }
    // A listed entity's name changed.
    void namesChanged() { names_.invalidate(); }
    // A listed entity may act on events delivered to it now.
    void eventReceiversChanged() { index_.eventReceiversChanged(); }

    // Visits each entity that may act on `code` (hearersOf) in list order, as a walk of
    // every position of the live list would reach it: from the position of the last one
    // visited to the next that may act, the index asked again after every visit (a visit
    // that removes an entity before it makes both pass by the one that moved into its
    // place). ahead(hearers, j) is called before the j-th one is visited.
    template <class Visit, class Ahead>
    void visitHearers(int code, Visit visit, Ahead ahead)
    {
        visitHearers(code, nullptr, visit, ahead);
    }
    // The same walk that also visits `also` (when not null) at each of its positions, as
    // if it were a hearer.
    template <class Visit, class Ahead>
    void visitHearers(int code, Ov_Entity* also, Visit visit, Ahead ahead)
    {
        int last = -1;  // the position of the last one visited
        int version = -1;
        size_t j = 0;
        int alsoAt = -1;  // the first position of `also` after the last visited, -1: none
        bool alsoStale = also != nullptr;
        for (;;) {
            const std::vector<EntityListIndex::Hearer>& h = hearersOf(code);
            if (hearersVersion() != version) {
                version = hearersVersion();
                j = static_cast<size_t>(
                    std::upper_bound(h.begin(), h.end(), last,
                                     [](int p, const EntityListIndex::Hearer& x) { return p < x.position; }) -
                    h.begin());
                alsoStale = also != nullptr;
            }
            if (alsoStale) {
                alsoAt = positionAfter(also, last);
                alsoStale = false;
            }
            if (also && alsoAt >= 0 && (j >= h.size() || alsoAt < h[j].position)) {
                if (alsoAt >= count() || at(alsoAt) != also) {
                    receiversChanged();
                    continue;
                }
                last = alsoAt;
                alsoStale = true;
                visit(also);
                continue;
            }
            if (j >= h.size())
                break;
            const EntityListIndex::Hearer x = h[j];
            if (at(x.position) != x.entity) {
                receiversChanged();  // the table was written from outside
                continue;
            }
            ahead(h, j);
            last = x.position;
            ++j;
            if (alsoAt == last)
                alsoStale = true;  // it was a hearer there
            visit(x.entity);
        }
    }

    int32_t deletionDelay = 10;
    // Owning: the list deletes its entities itself (definitions too). Changed through
    // the list's operations; whoever writes it otherwise calls receiversChanged.
    KArray<Ov_Entity> entities;
    DArray<DeferredDeletion> deferred;

private:
    // Whether e waits in `deferred`. The set answers while it holds as many as the
    // table (the list's own operations keep both in step); otherwise the table is read.
    bool awaitsDeletion(const Ov_Entity* e) const;
    void deferredTaken(const Ov_Entity* e) { deferredEntities_.erase(e); }
    std::unordered_set<const Ov_Entity*> deferredEntities_;
    // The first position of e after `after`, -1 when none.
    int positionAfter(const Ov_Entity* e, int after) const
    {
        for (int i = after + 1; i < entities.count; ++i)
            if (entities.items[i] == e)
                return i;
        return -1;
    }
    void deleteEntity(Ov_Entity* e);
    // createFromDefinition past its checks.
    Ov_Entity* makeFromDefinition(EntRep* def, Ov_Scenario* scn);
    EntityListIndex index_;
    mutable EntityNameIndex names_;
    void serveDeferred();
};

// The list cycles counted by every list together; the deferred deletions are served
// on every eleventh.
int& entityListCycleCounter();
