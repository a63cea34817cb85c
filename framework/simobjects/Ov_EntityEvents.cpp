// An entity's reception of events and facts, its fact-base routing by target, and its
// five wait lists: joining them and serving them in the entity's cycle.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "dbmodel/EntRep.h"
#include "foundation/StringSearch.h"
#include "foundation/WCoord.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_EntityList.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/RunContext.h"
#include "simobjects/VirtualTarget.h"

namespace {

int currentCycle() { return runContext().tickCount; }

int isPointType(int type) { return type == kTypeEntryPoint || type == kTypeExitPoint; }

int isBehaviorType(int type)
{
    return type == kTypeLogicBehavior || type == kTypeKnowledgeBehavior || type == kTypeModelBehavior;
}

// Takes the fired entry out of the list: at its index when it is still there (a firing
// may have changed the list), else its last occurrence.
template <class T>
void dropFired(Array<T>& list, int index, T* entry)
{
    // When the entry is still at its index, the next one moves into that place. That is why the
    // serving loops do not advance after a firing.
    if (index < list.count && list.items[index] == entry)
        list.removeAt(index, 0);
    else
        list.remove(entry, 0, 1);
}

using ReceiveFn = void (*)(Ov_Entity*, Ov_Event*, int);
using HookFn = void (*)(Ov_Entity*, Ov_Event*);

// The point (x, y, z) an event's value points at, copied out a field at a time: a GUI
// record's payload sits inside its event at whatever offset the event's layout gives
// it, so the bytes are never read as a WCoord in place.
struct EventPoint {
    double x, y, z;
};
// offsetof is only certain to be valid for a standard-layout type, and eventPoint() depends on it.
static_assert(std::is_standard_layout_v<WCoord>);

// The value must be non-null and cover all three coordinates; receiveEvent() tests for null before
// calling.
EventPoint eventPoint(const void* value)
{
    const auto* bytes = static_cast<const unsigned char*>(value);
    EventPoint p;
    // Each copy takes the size of a double, so the coordinates of WCoord have to remain doubles.
    std::memcpy(&p.x, bytes + offsetof(WCoord, x), sizeof p.x);
    std::memcpy(&p.y, bytes + offsetof(WCoord, y), sizeof p.y);
    std::memcpy(&p.z, bytes + offsetof(WCoord, z), sizeof p.z);
    return p;
}

// These two give the function a virtual call on e would reach, so comparing them with the recorded
// ones shows whether a derived class overrides it.
ReceiveFn receiveTarget(Ov_Entity* e) { return virtualTarget<ReceiveFn>(e, &Ov_Entity::receiveEvent); }
HookFn hookTarget(Ov_Entity* e) { return virtualTarget<HookFn>(e, &Ov_Entity::onEntityEvent); }

// Ov_Entity's own receiveEvent and onEntityEvent, taken while an Ov_Entity is being
// built; null where the compiler cannot tell a virtual call's target.
struct OwnReception {
    ReceiveFn receive = nullptr;
    HookFn hook = nullptr;
};
OwnReception& ownReception()
{
    // One record for the whole program, created at the first call and shared by
    // noteOwnEventReception() and mayActOnEvents().
    static OwnReception own;
    return own;
}

}  // namespace

// ---- events ----

void Ov_Entity::noteOwnEventReception()
{
    // Has to be called from Ov_Entity's constructor. There a virtual call still resolves to
    // Ov_Entity's own functions, even when a derived object is being built; later it would record
    // the override instead.
    OwnReception& own = ownReception();
    if (!own.receive) {
        own.receive = receiveTarget(this);
        own.hook = hookTarget(this);
    }
}

bool Ov_Entity::reachesEveryEntity(const Ov_Event* event, int target)
{
    // On these targets receiveEvent() hands the event on and returns before its own walk. An
    // entity with no waiters of its own can still relay it to its leader or members, so what it
    // holds itself does not decide.
    switch (target) {
    case kScopeLogic:
    case kScopeKnowledge:
    case kScopeModel:
    case 12:
    case kScopeLeader:
    case kScopeMembers:
    case 25: return true;
    default: break;
    }
    // What receiveEvent and planEvent do with these names needs nothing of the entity.
    return event && (std::strcmp(event->name, "_EntUpdatePos") == 0 || std::strcmp(event->name, "_PlanInsert") == 0);
}

// False means that an event outside those named by reachesEveryEntity() would find nothing here to
// act on it. In doubt the answer is true, which costs a needless delivery instead of losing an
// event.
bool Ov_Entity::mayActOnEvents() const
{
    // eventReceiverJoined_ stays set after the first waitEvent(), so an entity whose event list
    // has emptied again still answers true.
    if (eventReceiverJoined_ || plan || eventWait.count || logics.count() || knowledgeBases.count() ||
        behaviorTree.roots.count)
        return true;
    const OwnReception& own = ownReception();
    auto* self = const_cast<Ov_Entity*>(this);
    // An override may react in ways the lists do not show, and a null record means the targets
    // could not be compared; both count as a possible receiver.
    if (!own.receive || receiveTarget(self) != own.receive || hookTarget(self) != own.hook)
        return true;
    for (int i = 0; i < models.models.count; ++i) {
        const Ov_Model* m = models.models.items[i];
        if (m->components.events.count || m->dataModels.events.count)
            return true;
    }
    return false;
}

void Ov_Entity::eventReceiverJoined()
{
    if (eventReceiverJoined_)
        return;
    // Set before the list is told, so mayActOnEvents() already answers true if the list asks
    // during the notice. Later calls return above, and the list hears of this entity once.
    eventReceiverJoined_ = true;
    if (listedIn)
        listedIn->eventReceiversChanged();
}

// Routes an event by target: to one engine family, to the leader, to the members, or through the
// entity's own walk. The caller keeps its reference on all of these paths, refused events
// included.
void Ov_Entity::receiveEvent(Ov_Event* event, int target)
{
    if (!event || !event->name[0] || disabled)
        return;
    switch (target) {
    case kScopeLogic: logics.dispatchEvent(event, target); return;
    case kScopeKnowledge: knowledgeBases.dispatchEvent(event, target); return;
    case kScopeModel:
    case 12: models.deliverEvent(event, target); return;
    // Passed on with kScopeEntity, so the event stops at the leader and does not climb further.
    // Without a leader it is dropped.
    case kScopeLeader:
        if (leader)
            leader->receiveEvent(event, kScopeEntity);
        return;
    case kScopeMembers:
        // The entity can stand in its own member list, and is skipped so that it does not receive
        // what it sends to the others.
        for (int i = 0; i < members.count; ++i)
            if (members.items[i] != this)
                members.items[i]->receiveEvent(event, kScopeEntity);
        return;
    case 25: behaviorTree.dispatchEvent(event, target); return;
    default: break;
    }
    event->retain();  // a receiver may release what it was given before the walk ends
    if (std::strcmp(event->name, "_EntUpdatePos") == 0) {
        if (const void* value = event->value.pointer) {
            const EventPoint p = eventPoint(value);
            // The position is set before the two notices, so whoever answers them reads the new
            // one.
            setPosition(p.x, p.y, p.z);
            notify(143, nullptr);
            models.notifyAll(143, nullptr);
        }
    }
    // "_PlanInsert", "_RemovePlan", "_EnablePlan", "_FreezePlan", "_ReleasePlan" and
    // "_PlanUpdate" go to the entity's plan; without a plan they do nothing.
    planEvent(event, target);
    onEntityEvent(event);

    // The names are copied before the walk, so a firing that alters the event does not change what
    // the remaining points are compared with.
    const EventNames copied(*event);
    const int count = copied.count;
    const auto& names = copied.names;
    // Names are taken from the last to the first: with three of them the order is 2, 1, 0. A point
    // that matches several fires on the first one reached and then leaves the list.
    for (int n = count - 1; n >= 0; --n) {
        for (int i = 0; i < eventWait.count;) {
            Ov_Base* o = eventWait.items[i];
            // Disabled waiters keep their place in the list and can fire on a later event once
            // they are enabled.
            if (o->disabled || !isPointType(o->type)) {
                ++i;
                continue;
            }
            auto* p = static_cast<Ov_Point*>(o);
            if (!strMatchList(p->triggerNames(), names[n], ',') || !p->accepts(event)) {
                ++i;
                continue;
            }
            if (Ov_Timeline* line = runContext().timeline)
                line->logEvent(event, p);
            // A result of 2 marks the entity as ended, but the walk goes on and the other waiters
            // and engines still get the event.
            if (p->fireWith(event) == 2)
                ended = 1;
            dropFired(eventWait, i, o);
        }
    }
    logics.dispatchEvent(event, target);
    knowledgeBases.dispatchEvent(event, target);
    models.deliverEvent(event, target);
    behaviorTree.dispatchEvent(event, target);
    event->release();
}

// The event starts with the creator's reference, dropped at the end. receiveEvent() holds its own
// during the walk, so a receiver that wants to keep the event must retain it.
void Ov_Entity::raiseEvent(const char* text, int kind, const void* data, int target)
{
    auto* e = new Ov_Event(text, kind, data, definition);
    e->time = static_cast<float>(runContext().simTime);
    receiveEvent(e, target);
    e->release();
}

void Ov_Entity::deliverEventRecord(const uint8_t* record, int target)
{
    if (!record)
        return;
    auto* e = new Ov_Event();
    e->decode(record);
    // Written after decode(), so the event bears this run's simulation time and not a time from
    // the record.
    e->time = static_cast<float>(runContext().simTime);
    receiveEvent(e, target);
    e->release();
}

// ---- facts ----

void Ov_Entity::receiveFact(Ov_Fact* fact, int target)
{
    // Unlike receiveEvent(), this uses up the caller's reference: each path for a non-null fact
    // releases it or passes it to a fact base.
    if (!fact)
        return;
    if (!fact->name[0] || disabled) {
        fact->release();
        return;
    }
    // For these targets the fact is only stored; neither this entity's waiters nor those of the
    // receivers are walked here.
    if (target == kScopeLeader || target == kScopeMembers) {
        storeFact(fact, target);
        return;
    }
    // A fact arriving with one reference now has two. For the entity's own scope the fact base
    // takes one and the last line drops the other; for another target the release below leaves
    // one, which the last line drops.
    fact->retain();  // the walk's own reference, whoever keeps the fact
    if (target == kScopeEntity || target == kScopePlayer)
        facts.assertFact(fact);
    else
        fact->release();  // not stored here: the walk holds the only reference
    // Runs after the fact has been asserted, so a point that fires can already find it in the fact
    // base.
    for (int i = 0; i < factWait.count;) {
        Ov_Base* o = factWait.items[i];
        if (o->disabled || !isPointType(o->type)) {
            ++i;
            continue;
        }
        auto* p = static_cast<Ov_Point*>(o);
        if (!strMatchList(p->triggerNames(), fact->name, ',') || !p->accepts(fact)) {
            ++i;
            continue;
        }
        if (Ov_Timeline* line = runContext().timeline)
            line->logFact(fact, p);
        if (p->fireWith(fact) == 2)
            ended = 1;
        dropFired(factWait, i, o);
    }
    logics.dispatchFact(fact, target);
    knowledgeBases.dispatchFact(fact, target);
    behaviorTree.dispatchFact(fact, target);
    fact->release();
}

namespace {

// A member's own copy of a fact (each fact base owns what it stores).
Ov_Fact* copyOf(const Ov_Fact* fact)
{
    auto* copy = new Ov_Fact(nullptr, fact->validity, fact->source);
    // The constructor gets no name, and the whole fixed-size array is copied instead.
    std::memcpy(copy->name, fact->name, sizeof copy->name);
    copy->listFlag = fact->listFlag;
    copy->time = fact->time;
    copy->value.copyFrom(fact->value);
    return copy;
}

}  // namespace

void Ov_Entity::storeFact(Ov_Fact* fact, int scope)
{
    // Takes over the caller's reference: it goes to one fact base or is released, so the caller
    // must not use the fact afterwards without a reference of its own.
    if (!fact)
        return;
    if (scope == kScopeEntity) {
        facts.assertFact(fact);
    } else if (scope == kScopeLeader && leader) {
        leader->facts.assertFact(fact);
    } else if (scope == kScopeMembers) {
        for (int i = 0; i < members.count; ++i)
            if (members.items[i] != this)
                members.items[i]->facts.assertFact(copyOf(fact));
        // The members received copies, so the original is no longer needed, even when there was no
        // member to store it.
        fact->release();
    } else {
        // A leader scope without a leader ends here too, because the test above asks for both.
        fact->release();
    }
}

// The result says that the scope was served, not that a fact was removed: entity and members give
// 1 even when nothing matched. Only the leader scope passes on the fact base's own answer.
int Ov_Entity::removeFactsScoped(const char* nm, int scope)
{
    if (scope == kScopeEntity) {
        facts.removeFacts(nm);
        return 1;
    }
    if (scope == kScopeLeader)
        return leader ? leader->facts.removeFacts(nm) : 0;
    if (scope == kScopeMembers) {
        for (int i = 0; i < members.count; ++i)
            if (members.items[i] != this)
                members.items[i]->facts.removeFacts(nm);
        return 1;
    }
    return 0;
}

void Ov_Entity::clearFactsScoped(int scope)
{
    if (scope == kScopeEntity)
        facts.clear();
    else if (scope == kScopeLeader && leader)
        leader->facts.clear();
    else if (scope == kScopeMembers)
        for (int i = 0; i < members.count; ++i)
            if (members.items[i] != this)
                members.items[i]->facts.clear();
}

int Ov_Entity::removeFacts(const char* nm, int target)
{
    if (target == kScopeEntity || target == kScopeLeader || target == kScopeMembers)
        return removeFactsScoped(nm, target);
    return removeFactsIn(nm, target);
}

void Ov_Entity::clearFacts(int target) { clearFactsIn(target); }

void Ov_Entity::setFact(const char* nm, int validity, int target) { newFactIn(nm, validity, target, definition); }

void Ov_Entity::setFactValue(const char* nm, int kind, const void* data, int validity, int target)
{
    newFactValueIn(nm, kind, data, validity, target, definition);
}

// ---- wait lists ----

namespace {

// A waiter joins a list once and is looked at again from the next cycle on.
template <class List, class Waiter>
int joinWaitList(List& list, Waiter* w)
{
    if (!w)
        return 0;
    // The condition and cycle servers skip a waiter whose stamp lies above the current cycle:
    // stamped 11, it is passed over in cycle 10 and examined in cycle 11. The walks over arriving
    // events and facts do not compare the stamp.
    w->stampNextCycle();
    return list.add(w, 1);
}

}  // namespace

int Ov_Entity::waitEvent(Ov_Point* p)
{
    // Reported before the point joins, so the entity list learns that this entity can now act on
    // events.
    if (p)
        eventReceiverJoined();
    return joinWaitList(eventWait, p);
}

int Ov_Entity::waitFact(Ov_Point* p) { return joinWaitList(factWait, p); }

int Ov_Entity::waitCondition(Ov_Base* o)
{
    // Condition and cycle waits raise a work bit, whereas serveSecondLists() finds time and fact
    // waits by the count of their lists.
    work |= kWorkConditionWait;
    return joinWaitList(conditionWait, o);
}

int Ov_Entity::waitCycle(Ov_Point* p)
{
    work |= kWorkCycleWait;
    return joinWaitList(cycleWait, p);
}

int Ov_Entity::waitTime(Ov_Timer* t) { return joinTimeList(timeWait, t); }

void Ov_Entity::leaveWaitLists(Ov_Base* p)
{
    eventWait.remove(p, 0);
    factWait.remove(p, 0);
    conditionWait.remove(p, 0);
    cycleWait.remove(p, 0);
    // The time list holds timers, so the match is on their owner, and one owner may have several.
    // Walking backwards keeps a removal from shifting an entry not yet examined.
    for (int i = timeWait.count - 1; i >= 0; --i)
        if (timeWait.items[i]->owner == p)
            timeWait.removeAt(i, 0);
}

void Ov_Entity::serveTimeList()
{
    const float now = static_cast<float>(runContext().simTime);
    const int cycleNow = currentCycle();
    // Stops at the first deadline still to come, which requires the list to be in ascending order.
    // With deadlines 2, 5 and 9 at time 5, the first two are looked at and the third ends the
    // loop.
    for (int i = 0; i < timeWait.count && timeWait.items[i]->deadline <= now;) {
        Ov_Timer* t = timeWait.items[i];
        Ov_Base* o = t->owner;
        // A due timer whose owner cannot fire yet stays in the list and is tried again at the next
        // serving.
        if (!o || o->stamp > cycleNow || o->disabled || !isPointType(o->type)) {
            ++i;
            continue;
        }
        if (static_cast<Ov_Point*>(o)->fire() == 2)
            ended = 1;
        // Removed by pointer, not by index, since the firing may have added or taken out other
        // timers.
        timeWait.remove(t, 0, 1);
    }
}

void Ov_Entity::serveFactList()
{
    for (int i = 0; i < factWait.count;) {
        Ov_Base* o = factWait.items[i];
        if (o->disabled || !isPointType(o->type)) {
            ++i;
            continue;
        }
        auto* p = static_cast<Ov_Point*>(o);
        // Asks about the facts rather than waiting for an arrival, so a point that joined after
        // its fact was received can still fire.
        if (!p->isFact(p->triggerNames())) {
            ++i;
            continue;
        }
        if (p->fire() == 2)
            ended = 1;
        dropFired(factWait, i, o);
    }
    factWait.changes = 0;
}

void Ov_Entity::serveConditionList()
{
    const int cycleNow = currentCycle();
    const double now = runContext().simTime;
    for (int i = 0; i < conditionWait.count;) {
        Ov_Base* o = conditionWait.items[i];
        if (o->stamp > cycleNow || o->disabled) {
            ++i;
            continue;
        }
        if (isPointType(o->type)) {
            auto* p = static_cast<Ov_Point*>(o);
            if (!p->check()) {
                ++i;
                continue;
            }
            // The outcome is held back until the run is counted, so runs and lastRun cover failed
            // tests as well as met ones.
            const bool met = p->testCondition() != 0;
            ++p->runs;
            p->lastRun = now;
            if (!met) {
                ++i;
                continue;
            }
            if (p->fire() == 2)
                ended = 1;
            dropFired(conditionWait, i, o);
        } else if (isBehaviorType(o->type)) {
            auto* b = static_cast<Ov_Behavior*>(o);
            if (!b->testCondition()) {
                ++i;
                continue;
            }
            // A behaviour waits here for its start condition; once that is met it is activated
            // with the entity's current event and leaves the list.
            b->activate(currentEvent, this);
            dropFired(conditionWait, i, o);
        } else {
            ++i;
        }
    }
}

void Ov_Entity::serveCycleList()
{
    const int cycleNow = currentCycle();
    for (int i = 0; i < cycleWait.count;) {
        Ov_Base* o = cycleWait.items[i];
        if (o->stamp > cycleNow || o->disabled || o->type != kTypeEntryPoint) {
            ++i;
            continue;
        }
        // A counted wait fires when its count of cycles is reached; a plain cycle wait
        // (period 0) on the first cycle it is served.
        auto* p = static_cast<Ov_Point*>(o);
        // check() is asked only of an active point; one that is not active fires as soon as its
        // stamp allows.
        if (p->active && !p->check()) {
            ++i;
            continue;
        }
        if (p->fire() == 2)
            ended = 1;
        dropFired(cycleWait, i, o);
    }
}

void Ov_Entity::serveSecondLists()
{
    // Timers go first, and the fact list's count is read only afterwards, so a point that starts
    // waiting for a fact during a timer's firing is served in the same call.
    if (timeWait.count)
        serveTimeList();
    if (factWait.count)
        serveFactList();
}
