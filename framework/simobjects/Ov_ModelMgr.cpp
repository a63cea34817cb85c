/*
 * Builds an entity's models and carries entity-wide actions to them in creation order; the cycle
 * is the one that saves work. A model whose tick would only count gets a bit in passing, and later
 * cycles skip it. When at most two models are left ticking they are noted, so that the next cycle
 * reaches them directly. The bits stand for positions in the array, so they are trusted only while
 * the count of models is unchanged. A wake clears the bit, gives back the last cycle number missed
 * and drops the note, which a later tick rebuilds.
 */
#include "simobjects/Ov_ModelMgr.h"

#include <cstring>

#include "dbmodel/ModelList.h"
#include "simobjects/RunContext.h"

// Returns the component or data model made, not the model. For any other kind the result is null
// although the model has joined, so null alone does not mean that nothing was created.
Ov_Base* Ov_ModelMgr::create(const char* modelName, const char* objectName, int kind, ModelList* modelList,
                             Ov_Scenario* scenario, Ov_Entity* entity)
{
    const RunContext& rc = runContext();
    const ClassEntry* entry = findClass(rc.modelClasses, modelName);
    // An unknown class name still reaches the factory, as code -1; a null from there ends the
    // creation.
    const int code = entry ? entry->code : -1;
    Ov_Model* m = rc.newModel ? rc.newModel(code) : nullptr;
    if (!m)
        return nullptr;
    ModelRep* def = modelList && modelName ? modelList->find(modelName) : nullptr;
    if (def) {
        m->definition = def;
        // Both fields are set directly as well as through the virtual setters, since an override
        // need not store them.
        m->entity = entity;
        m->scenario = scenario;
        m->setScenario(scenario);
        m->setEntity(entity);
        // A model with a definition begins disabled, so startAll, pauseAll, resumeAll and stopAll
        // skip it until the flag is cleared.
        m->disabled = 1;
    }
    // Until the list takes the model it belongs to this method, which deletes it when the add is
    // refused.
    if (!models.add(m)) {
        delete m;
        return nullptr;
    }
    work.raise();
    Ov_Base* part = nullptr;
    if (isComponentKind(kind))
        part = m->components.create(m, objectName, kind);
    else if (kind == kTypeDataModel)
        part = m->dataModels.create(m, objectName);
    receivers.changed();
    return part;
}

int Ov_ModelMgr::cycle(int cycleNumber)
{
    const int n = models.count;
    if (n == 0)
        return 0;
    const RunContext& rc = runContext();
    const double now = rc.simTime;
    const bool watching = rc.monitor && !rc.guiMuted && rc.rateDivisor > 0.063;
    // This is null too when the GUI is active but no entity has the focus; idle models may then
    // still be passed over.
    const Ov_Entity* watched = watching ? rc.focusedEntity : nullptr;
    // While the GUI watches an entity every model ticks: its trace starts on the tick.
    if (passing && (watched || n != passingCount || !rc.passIdleModels))
        wakeAll();
    // Counted once per cycle and before the first tick, so that a model set aside during this
    // cycle records the new count and is not taken for one that missed it.
    if (passing) {
        ++passes;
        passedCycle = cycleNumber;
    }
    // What the models read was asked for by the walk over the entities (prefetchTick),
    // a few entities ahead. The bits are read again at each step: a model woken by an
    // earlier one ticks. A model's bit is 0 past the 64th: those are never passed over.
    const bool mayPass = !watched && rc.passIdleModels;
    // The short way needs a valid note, at least one model passed over and a bit for each model.
    // Otherwise the array is walked from the start, and that walk rebuilds the note.
    if (!tickers_[0] || !passing || n > 64) {
        tickFrom(0, n, cycleNumber, now, watched, mayPass);
        return 0;
    }
    // The noted models in list order, as the walk of the array would find them while
    // nothing else changes; the array is walked on from the last model ticked where
    // something did (a wake or a model gone drops the note, a model made changes the
    // count).
    uint64_t ticking = ~passing & (n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1);
    bool passedOne = false;
    int next = 0;
    // Each round drops the lowest set bit, so k and the bit's position advance together and
    // tickers_[k] is the model at index i.
    for (int k = 0; ticking; ++k, ticking &= ticking - 1) {
        if (!tickers_[0] || models.count != n || k > 1) {
            tickFrom(next, n, cycleNumber, now, watched, mayPass);
            return 0;
        }
        const int i = __builtin_ctzll(ticking);
        Ov_Model* m = tickers_[k];
        m->tick(cycleNumber, now, watched);
        if (mayPass && m->tickOnlyCounts()) {
            passOver(m, uint64_t{1} << i);
            passedOne = true;
        }
        // Kept so that a fallback to the array starts behind the last model ticked and ticks none
        // twice.
        next = i + 1;
    }
    // The set of ticking models has shrunk, so the old note would reach a model that is now passed
    // over.
    if (passedOne)
        noteTickers();
    return 0;
}

void Ov_ModelMgr::tickFrom(int from, int n, int cycleNumber, double now, const Ov_Entity* watched, bool mayPass)
{
    // From index 64 on the bit is 0, either from here or because the shift pushes it out. Such a
    // model always passes the skip test and ticks, and can never be set aside.
    uint64_t bit = from < 64 ? uint64_t{1} << from : 0;
    // Both bounds are needed: n keeps out models appended during the walk, and the live count
    // guards against an array that shrank under it.
    for (int i = from; i < n && i < models.count; ++i, bit <<= 1) {
        if (passing & bit)
            continue;
        Ov_Model* m = models.items[i];
        m->tick(cycleNumber, now, watched);
        if (mayPass && bit && m->tickOnlyCounts())
            passOver(m, bit);
    }
    noteTickers();
}

// Expects a model that has just ticked in the current cycle, so its own lastCycle is still right.
// The stored pass count lets wake tell whether a cycle has gone by since.
void Ov_ModelMgr::passOver(Ov_Model* m, uint64_t bit)
{
    passing |= bit;
    passingCount = models.count;
    m->passedOver = 1;
    m->passingManager = this;
    m->passedSince = passes;
}

// Rebuilds the note from the bits. It stays empty when no model is passed over, none ticks, more
// than two tick, there are over 64 models, or the count has moved since the bits were set.
void Ov_ModelMgr::noteTickers()
{
    forgetTickers();
    const int n = models.count;
    if (!passing || n > 64 || n != passingCount)
        return;
    // Shifting a 64-bit word by 64 is undefined, so 64 models get the full mask separately. With 5
    // models and passing at binary 11010, ticking becomes 00101: models 0 and 2.
    uint64_t ticking = ~passing & (n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1);
    if (ticking == 0 || __builtin_popcountll(ticking) > 2)
        return;
    for (int k = 0; ticking; ++k, ticking &= ticking - 1) {
        Ov_Model* m = models.items[__builtin_ctzll(ticking)];
        m->tickerOf = this;
        tickers_[k] = m;
    }
}

// Undoes both ends of the link, the slot here and the model's pointer back to this manager.
void Ov_ModelMgr::forgetTickers()
{
    // Written only where something was noted: a manager whose models all tick leaves its
    // tick line unwritten.
    for (Ov_Model*& m : tickers_) {
        if (m) {
            m->tickerOf = nullptr;
            m = nullptr;
        }
    }
}

// A model set aside in cycle 100 while passes is 5 stores 5. Cycle 101 raises passes to 6 and
// keeps 101 as passedCycle, so a later wake gives the model 101; a wake before that cycle leaves
// its own 100.
void Ov_ModelMgr::wake(Ov_Model* m)
{
    forgetTickers();
    // Passed over since it was set aside: the tick it missed last saw this number.
    if (m->passedSince != passes)
        m->lastCycle = passedCycle;
    m->passedOver = 0;
    m->passingManager = nullptr;
    // The model does not know its index, so its bit is found by searching the positions that have
    // one.
    for (int i = 0; i < models.count && i < 64; ++i)
        if (models.items[i] == m)
            passing &= ~(uint64_t{1} << i);
}

void Ov_ModelMgr::wakeAll()
{
    forgetTickers();
    for (int i = 0; i < models.count && i < 64; ++i)
        if (passing >> i & 1)
            models.items[i]->wakeTicks();
    // Drops any bit still set, so that the next cycle starts with no model passed over.
    passing = 0;
}

void Ov_ModelMgr::activateAll(Ov_Event* event, Ov_Base* from)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->activate(event, from);
}

// Hands back the code it was given; the models' own results are not gathered.
int Ov_ModelMgr::deactivateAll(int code)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->deactivate(code);
    return code;
}

void Ov_ModelMgr::endAll()
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->deactivate(1);
}

void Ov_ModelMgr::notifyAll(int code, Ov_Value* value)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->notify(code, value);
}

// Each stage reads only pointers that the stage before asked for, so the stages must run in rising
// order with time between them. Running them out of order gives the same results but waits on the
// cache.
void Ov_ModelMgr::prefetchNotice(int stage) const
{
    if (stage == 0) {
        __builtin_prefetch(models.items);
        return;
    }
    for (int i = 0; i < models.count; ++i) {
        const Ov_Model* m = models.items[i];
        if (stage == 1) {
            __builtin_prefetch(m);
            __builtin_prefetch(&m->components.all);
            __builtin_prefetch(&m->dataModels.all);
        } else if (stage == 2) {
            __builtin_prefetch(m->components.all.items);
            __builtin_prefetch(m->dataModels.all.items);
        } else {
            // The object's start and its disabled field may lie on different cache lines, so both
            // are asked for.
            for (int k = 0; k < m->components.all.count; ++k) {
                __builtin_prefetch(m->components.all.items[k]);
                __builtin_prefetch(&m->components.all.items[k]->disabled);
            }
            for (int k = 0; k < m->dataModels.all.count; ++k) {
                __builtin_prefetch(m->dataModels.all.items[k]);
                __builtin_prefetch(&m->dataModels.all.items[k]->disabled);
            }
        }
    }
}

void Ov_ModelMgr::resetAll()
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->reset();
}

void Ov_ModelMgr::updateAll()
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->components.updateAll();
}

void Ov_ModelMgr::printAll(FILE* file)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->print(file);
}

void Ov_ModelMgr::bindAll()
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->bind();
}

// No count or name is written here, so loadAll relies on the same models standing in the same
// order.
int Ov_ModelMgr::saveAll(SnapshotStream& s)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->save(s);
    return 1;
}

void Ov_ModelMgr::loadAll(SnapshotStream& s)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->load(s);
}

void Ov_ModelMgr::relinkAll()
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->relink();
}

void Ov_ModelMgr::stateToFileAll(FILE* file)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->stateToFile(file);
}

void Ov_ModelMgr::stateFromFileAll(FILE* file)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->stateFromFile(file);
}

// An event without a name is dropped before it reaches a model. The second argument plays no part.
void Ov_ModelMgr::deliverEvent(Ov_Event* event, int)
{
    if (!event || !event->name[0])
        return;
    for (int i = 0; i < models.count; ++i)
        models.items[i]->deliverEvent(event);
}

void Ov_ModelMgr::setUserData(int kind, UsrInterface* ui)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->setUserData(kind, ui);
}

void Ov_ModelMgr::focusAll(Ov_Event* event)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->focusAll(event);
}

void Ov_ModelMgr::unfocusAll(Ov_Event* event)
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->unfocusAll(event);
}

// This and the three methods after it skip disabled models, unlike the activate, notify, reset and
// snapshot walks.
void Ov_ModelMgr::startAll()
{
    for (int i = 0; i < models.count; ++i)
        if (!models.items[i]->disabled)
            models.items[i]->startAll();
}

void Ov_ModelMgr::pauseAll()
{
    for (int i = 0; i < models.count; ++i)
        if (!models.items[i]->disabled)
            models.items[i]->pauseAll();
}

void Ov_ModelMgr::resumeAll()
{
    for (int i = 0; i < models.count; ++i)
        if (!models.items[i]->disabled)
            models.items[i]->resumeAll();
}

void Ov_ModelMgr::stopAll()
{
    for (int i = 0; i < models.count; ++i)
        if (!models.items[i]->disabled)
            models.items[i]->stopAll();
}

// Compares definition names; where several models share one, the earliest created is returned.
Ov_Model* Ov_ModelMgr::findModel(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < models.count; ++i)
        if (std::strcmp(models.items[i]->defName(), name) == 0)
            return models.items[i];
    return nullptr;
}

// For parts, the kind only decides whether a search is made. Each model's components are tried
// before its data models, and the first name match wins whatever its kind.
Ov_Base* Ov_ModelMgr::find(int kind, const char* name) const
{
    if (kind == kTypeModel)
        return findModel(name);
    if (!isComponentKind(kind) && kind != kTypeDataModel && kind != kTypeAnyPart)
        return nullptr;
    for (int i = 0; i < models.count; ++i) {
        if (Ov_Base* c = models.items[i]->components.findByName(name))
            return c;
        if (Ov_Base* d = models.items[i]->dataModels.findByName(name))
            return d;
    }
    return nullptr;
}

// The order is the model itself, its components, its data models, then the next model, so an id
// used twice yields the first in that order.
Ov_Base* Ov_ModelMgr::findById(int wanted) const
{
    for (int i = 0; i < models.count; ++i) {
        Ov_Model* m = models.items[i];
        if (m->id == wanted)
            return m;
        if (Ov_Base* c = m->components.findById(wanted))
            return c;
        if (Ov_Base* d = m->dataModels.findById(wanted))
            return d;
    }
    return nullptr;
}

// The list is never null; with no match it is simply empty, and must still be deleted.
KArray<Ov_Base>* Ov_ModelMgr::collectComponents(const char* name) const
{
    auto* list = new KArray<Ov_Base>;
    for (int i = 0; i < models.count; ++i)
        models.items[i]->components.collectByName(*list, name);
    return list;
}

KArray<Ov_Base>* Ov_ModelMgr::collectDataModels(const char* name) const
{
    auto* list = new KArray<Ov_Base>;
    for (int i = 0; i < models.count; ++i)
        models.items[i]->dataModels.collectByName(*list, name);
    return list;
}

void Ov_ModelMgr::deleteAll()
{
    // This writes into the noted models, so it has to run while they still exist.
    forgetTickers();
    passing = 0;
    models.reset(1);
}
