#include "simobjects/Ov_EntityList.h"

#include <cstring>
#include <unordered_map>

#include "dbmodel/EntRep.h"
#include "dbmodel/Viewer.h"
#include "foundation/LeField.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"

int& entityListCycleCounter()
{
    static int counter = 0;
    return counter;
}

namespace {
// The id that closes the entity states of a state file.
constexpr int32_t kStatesEnd = -999;

ControllerLink* ctl() { return runContext().controller; }
void countDeleted()
{
    if (ControllerLink* c = ctl())
        ++c->deletedEntities;
}
}  // namespace

Ov_EntityList::Ov_EntityList() = default;

Ov_EntityList::~Ov_EntityList()
{
    release();
    deferred.clear(1);
    deferredEntities_.clear();
}

void Ov_EntityList::deleteEntity(Ov_Entity* e)
{
    EntRep* def = e->definition;
    bool runtime = def && def->place().runtimeCopy();
    // The GUI must not keep showing a deleted entity in its slot.
    e->releaseOwnPoolRecord();
    delete e;
    // A database definition belongs to the database; a run-time copy to its entity.
    if (runtime)
        delete def;
}

Ov_Entity* Ov_EntityList::createFromDefinition(EntRep* def, Ov_Scenario* scn)
{
    if (!def || !scn || findById(def->id))
        return nullptr;
    return makeFromDefinition(def, scn);
}

void Ov_EntityList::createFromDefinitions(const Array<EntRep>& defs, Ov_Scenario* scn)
{
    if (!scn)
        return;
    // The listed ids with an entity of each, taken once instead of a walk of the list
    // for every definition; an entity that no longer bears its id sends the question
    // to the list itself.
    std::unordered_map<int32_t, Ov_Entity*> ids;
    for (int i = 0; i < entities.count; ++i)
        ids.try_emplace(entities.items[i]->id, entities.items[i]);
    for (int i = 0; i < defs.count; ++i) {
        EntRep* def = defs.items[i];
        if (!def)
            continue;
        if (auto it = ids.find(def->id); it != ids.end()) {
            Ov_Entity* e = it->second;
            if ((e->id == def->id && index_.holds(entities, e)) || findById(def->id))
                continue;
        }
        if (Ov_Entity* e = makeFromDefinition(def, scn))
            ids.try_emplace(e->id, e);
    }
}

Ov_Entity* Ov_EntityList::makeFromDefinition(EntRep* def, Ov_Scenario* scn)
{
    const char* cls = def->className && def->className[0] ? def->className : "Entity";
    Ov_Entity* e = scn->newEntity(cls, def->kind, def->id);
    if (!e)
        return nullptr;
    e->scenario = scn;
    e->entity = e;
    e->definition = def;
    if (!def->place().active())
        e->disable();
    e->attachEngines();
    add(e);
    // An entity switched off in its definition stays out of the entity events.
    if (e->disabled && e->poolRecord)
        e->poolRecord->setActive(0);
    return e;
}

int Ov_EntityList::add(Ov_Entity* e)
{
    if (!e)
        return -1;
    e->bindPoolRecord();
    if (ControllerLink* c = ctl()) {
        ++c->createdEntities;
        if (c->hasEventCallback())
            c->eventCallback("_NewEnt", e);
        if (e->type == kEntityType)
            if (Viewer* link = c->activeViewerLink())
                link->entityAdded(e);
    }
    if (index_.holds(entities, e))
        for (int i = 0; i < entities.count; ++i)
            if (entities.items[i] == e)
                return i;
    if (!entities.add(e))
        return entities.count - 1;
    index_.added(entities, e);
    names_.added(entities, e);
    e->listedIn = this;
    return entities.count - 1;
}

int Ov_EntityList::remove(Ov_Entity* e)
{
    if (!e || !entities.contains(e))
        return 0;
    // Every removed entity waits for its deletion, also one of a database definition
    // (whose definition stays with the database); a run-time copy takes its own along.
    if (!awaitsDeletion(e)) {
        auto* d = new DeferredDeletion;
        d->countdown = deletionDelay;
        d->entity = e;
        deferred.add(d);
        deferredEntities_.insert(e);
    }
    e->releasePoolRecord();
    if (ControllerLink* c = ctl())
        c->dropFocus(e);
    const int position = entities.remove(e, 0, 1);
    index_.removed(entities, e, position);
    names_.removed(entities, e);
    if (e->listedIn == this)
        e->listedIn = nullptr;
    return position;
}

bool Ov_EntityList::awaitsDeletion(const Ov_Entity* e) const
{
    if (deferredEntities_.size() == static_cast<size_t>(deferred.count))
        return deferredEntities_.count(e) != 0;
    for (int i = 0; i < deferred.count; ++i)
        if (deferred.items[i]->entity == e)
            return true;
    return false;
}

void Ov_EntityList::serveDeferred()
{
    for (int i = 0; i < deferred.count;) {
        DeferredDeletion* d = deferred.items[i];
        if (d->countdown >= 0)
            --d->countdown;
        if (d->countdown == 0) {
            deferredTaken(d->entity);
            deleteEntity(d->entity);
            countDeleted();
            deferred.removeAt(i, 1);
            continue;
        }
        ++i;
    }
}

// What an entity's own tick reads besides its models, in two stages: its cycle line
// and the lines of its position and definition link, then what those lines lead to (its
// record's slot and, publishing, its definition's line of the placement). Only a tick
// that publishes reads the entity's class line (its motion link's calls to it) and the
// end of its slot (the position and attitude written there); a free-running one reads
// the slot's words of its counter and freeze byte alone, and its exporter keeps a copy
// of the definition's trail link.
// Inlined by force: a helper that only gives hints is taken for a call without effect
// and dropped.
[[gnu::always_inline]] static inline void prefetchEntity(const Ov_Entity* e, int stage, bool publishes)
{
    if (stage == 0) {
        if (publishes)
            __builtin_prefetch(e);
        __builtin_prefetch(&e->work);
        __builtin_prefetch(&e->position);
        __builtin_prefetch(&e->definition);
        return;
    }
    if (const EntRecordView* r = e->poolRecord) {
        static_assert(EntPlacement::kRunCounter < EntRecordView::kFrozen);
        __builtin_prefetch(r->data() + (publishes ? 0 : EntPlacement::kRunCounter));
        __builtin_prefetch(r->data() + (publishes ? EntPlacement::kSize - 1 : EntRecordView::kFrozen));
    }
    if (const EntRep* d = e->definition; d && publishes)
        __builtin_prefetch(&d->placement);
}

// The walk is bound by fetching from memory what each entity's tick reads: its own
// lines, then its models one pointer level at a time. Each level is asked for one
// entity ahead of the level after it, once the level before it is in the cache: the
// first level six entities ahead of the one that ticks next. Two or four entities a
// level ran slower at many entities: the lines asked for first are likely pushed out of
// the first-level cache again before their tick reads them.
// Only hints, over the entities in the list at this step: one that leaves it meanwhile
// is never read through them.
static inline void prefetchAhead(Ov_Entity* const* items, int i, int count, bool publishes)
{
    constexpr int kAhead = 1;
    constexpr int kFirst = kAhead * (Ov_ModelMgr::kTickStages + 1);
    if (i + kFirst < count)
        prefetchEntity(items[i + kFirst], 0, publishes);
    if (i + kFirst - kAhead < count)
        prefetchEntity(items[i + kFirst - kAhead], 1, publishes);
    // Each stage by its number, so that the compiler gives each its own code.
    const auto tickStage = [&](int stage) {
        const int ahead = i + kFirst - kAhead * (stage + 1);
        if (ahead < count)
            items[ahead]->models.prefetchTick(stage);
    };
    static_assert(Ov_ModelMgr::kTickStages == 5);
    tickStage(0);
    tickStage(1);
    tickStage(2);
    tickStage(3);
    tickStage(4);
}

int Ov_EntityList::cycle(int second)
{
    const RunContext& rc = runContext();
    const bool publishes = !rc.freeRun;
    for (int i = 0; i < entities.count;) {
        Ov_Entity* e = entities.items[i];
        prefetchAhead(entities.items, i, entities.count, publishes);
        // A frozen entity is only stamped; so is an idle one, frozen or not, as its
        // runCycle would: its record (the freeze byte) is not read.
        if ((!e->disabled && e->cycleIsIdle(second)) || e->isFrozen()) {
            e->lastCycleTime = rc.simTime;
        } else if (!e->disabled && e->runCycle(second) == 2) {
            e->deactivate(2);
            remove(e);
            continue;
        }
        ++i;
    }
    int& counter = entityListCycleCounter();
    if (++counter > 10) {
        counter = 0;
        serveDeferred();
    }
    return 0;
}

static int hasLeader(const Ov_Entity* e)
{
    return e->leader &&
           ((e->definition && e->definition->place().unitId()) || (e->poolRecord && e->poolRecord->unitId()));
}

int Ov_EntityList::deactivateAndDeleteAll(int code)
{
    for (int i = 0; i < entities.count; ++i)
        if (!hasLeader(entities.items[i]))
            entities.items[i]->deactivate(2);
    // From the front, the rest still listed while each goes: the list holds no empty
    // slot, so each leaves without the others moving.
    while (entities.count) {
        Ov_Entity* e = entities.items[0];
        entities.removeFirst(0);
        deleteEntity(e);
        countDeleted();
    }
    while (deferred.count) {
        DeferredDeletion* d = deferred.items[0];
        Ov_Entity* e = d->entity;
        deferred.removeFirst(1);
        deferredTaken(e);
        deleteEntity(e);
        countDeleted();
    }
    return code;
}

void Ov_EntityList::release()
{
    ControllerLink* c = ctl();
    for (int i = 0; i < entities.count; ++i) {
        Ov_Entity* e = entities.items[i];
        if (c && c->hasEventCallback() && (!e->poolRecord || !e->poolRecord->isFree()))
            c->eventCallback("_RemoveEnt", e);
    }
    while (entities.count) {
        Ov_Entity* e = entities.items[0];
        entities.removeFirst(0);
        deleteEntity(e);
    }
    while (deferred.count) {
        Ov_Entity* e = deferred.items[0]->entity;
        deferred.removeFirst(1);
        deferredTaken(e);
        deleteEntity(e);
    }
    entities.reset(0);
}

void Ov_EntityList::activateAll(Ov_Event* event, Ov_Scenario* scn, int startModels)
{
    for (int i = 0; i < entities.count; ++i) {
        Ov_Entity* e = entities.items[i];
        if (!e->disabled)
            e->activate(event, scn, startModels);
        else
            e->firstRunStep(event);
        if (ControllerLink* c = ctl(); c && c->recorderMode == 126)
            c->updateEvent(e, event);
    }
}

void Ov_EntityList::startModelsAll(Ov_Event* event)
{
    for (int i = 0; i < entities.count; ++i)
        if (!entities.items[i]->disabled)
            entities.items[i]->models.activateAll(event, entities.items[i]);
}

#define FOR_ENABLED(call)                                                                                              \
    for (int i = 0; i < entities.count; ++i)                                                                           \
        if (!entities.items[i]->disabled)                                                                              \
    entities.items[i]->call

void Ov_EntityList::startAll() { FOR_ENABLED(start()); }
void Ov_EntityList::pauseAll() { FOR_ENABLED(pause()); }
void Ov_EntityList::resumeAll() { FOR_ENABLED(resume()); }
void Ov_EntityList::stopAll() { FOR_ENABLED(stop()); }
#undef FOR_ENABLED

// Every enabled entity whose class has a user cycle of its own, as a walk of every
// position would reach it (the others' call does nothing).
void Ov_EntityList::userCycle()
{
    visitHearers(
        EntityListIndex::kUserCycle,
        [](Ov_Entity* e) {
            if (!e->disabled)
                e->userCycle();
        },
        [](const std::vector<EntityListIndex::Hearer>&, size_t) {});
}

void Ov_EntityList::resetAll()
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->resetAll();
}

void Ov_EntityList::notifyAll(int code, Ov_Value* value)
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->notify(code, value);
}

void Ov_EntityList::bindAll()
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->bind();
}

void Ov_EntityList::printAll(FILE* file)
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->print(file);
}

void Ov_EntityList::saveAll(SnapshotStream& s)
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->save(s);
}

void Ov_EntityList::loadAll(SnapshotStream& s)
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->load(s);
}

void Ov_EntityList::relinkAll()
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->relink();
}

void Ov_EntityList::bindUnits()
{
    for (int i = 0; i < entities.count; ++i) {
        Ov_Entity* e = entities.items[i];
        bool unit = (e->definition && e->definition->place().isUnit()) || (e->poolRecord && e->poolRecord->isUnit());
        if (!unit || !e->definition)
            continue;
        e->members.removeAll();
        for (int m = 0; m < e->definition->members.count; ++m) {
            EntScnRep* ref = e->definition->members.items[m];
            if (Ov_Entity* member = ref ? findById(ref->id) : nullptr) {
                e->members.add(member, 1);
                member->leader = e;
            }
        }
    }
}

void Ov_EntityList::focusAll(Ov_Event* event)
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->focusChanged(event);
}

void Ov_EntityList::unfocusAll(Ov_Event* event)
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->unfocusChanged(event);
}

void Ov_EntityList::updateDisplayAll()
{
    for (int i = 0; i < entities.count; ++i) {
        Ov_Entity* e = entities.items[i];
        if (!e->disabled && e->poolRecord && e->poolRecord->data()[EntPlacement::kShown])
            e->updateDisplay();
    }
}

namespace {

void deliverTo(Ov_Entity* e, Ov_Event* event, int target)
{
    if (e->poolRecord && e->poolRecord->active())
        e->receiveEvent(event, target);
}

}  // namespace

void Ov_EntityList::deliverEvent(Ov_Event* event, int target)
{
    if (Ov_Entity::reachesEveryEntity(event, target)) {
        deliverEventToEvery(event, target);
        return;
    }
    // The entities that provably do nothing on the event are passed by.
    visitHearers(
        EntityListIndex::kEvents, [&](Ov_Entity* e) { deliverTo(e, event, target); },
        [](const std::vector<EntityListIndex::Hearer>&, size_t) {});
}

void Ov_EntityList::deliverEventToEvery(Ov_Event* event, int target)
{
    for (int i = 0; i < entities.count; ++i)
        deliverTo(entities.items[i], event, target);
}

void Ov_EntityList::deliverFact(Ov_Fact* fact, int target)
{
    for (int i = 0; i < entities.count; ++i)
        entities.items[i]->receiveFact(fact, target);
}

Ov_Entity* Ov_EntityList::findById(int id) const
{
    for (int i = 0; i < entities.count; ++i)
        if (entities.items[i]->id == id)
            return entities.items[i];
    return nullptr;
}

Ov_Entity* Ov_EntityList::findByName(const char* name) const { return name ? names_.find(entities, name) : nullptr; }

Ov_Entity* Ov_EntityList::next(const Ov_Entity* e) const
{
    for (int i = 0; i + 1 < entities.count; ++i)
        if (entities.items[i] == e)
            return entities.items[i + 1];
    return nullptr;
}

void Ov_EntityList::writeStates(FILE* file)
{
    for (int i = 0; i < entities.count; ++i) {
        Ov_Entity* e = entities.items[i];
        if (e->disabled)
            continue;
        uint8_t id[4];
        le::put<int32_t>(id, 0, e->id);
        std::fwrite(id, sizeof id, 1, file);
        e->writeState(file);
    }
    uint8_t end[4];
    le::put<int32_t>(end, 0, kStatesEnd);
    std::fwrite(end, sizeof end, 1, file);
}

int Ov_EntityList::loadStates(FILE* file)
{
    for (int pos = 0;; ++pos) {
        uint8_t word[4];
        if (std::fread(word, sizeof word, 1, file) != 1)
            return 1;
        const int32_t id = le::get<int32_t>(word, 0);
        if (id == kStatesEnd)
            return 1;
        Ov_Entity* e = pos < entities.count && entities.items[pos]->id == id ? entities.items[pos] : findById(id);
        if (!e)
            return 0;
        if (!e->readState(file))
            return 1;
    }
}

void Ov_EntityList::setGrowthStep(int step)
{
    entities.step = step ? step : 100;
    deferred.step = step ? step : 100;
}
