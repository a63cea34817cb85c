/*
 * Arms entry and exit points and carries out what they do when they fire. activate sets the rate
 * and puts the point on its owner's wait lists, by cycle, time, event, fact or condition; fire
 * then starts or ends the target found through the owner and raises the point's reaction.
 * setWaitTime turns trigger texts into either a wake time in `deadline` or a cycle count in the
 * rate. The list functions work on arrays of points, which collectPoints fills from an owner's
 * table.
 */
#include "simobjects/Ov_Point.h"

#include <cstring>

#include "dbmodel/PointRep.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/TimeFormat.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/WakeTime.h"

namespace {

int wholeSecond() { return static_cast<int>(runContext().simTime); }

// Seconds of a time text, or of an all-digit text; -1 for anything else.
double limitSeconds(const char* text, int fromNow, bool& isTime, bool& isNumber)
{
    isTime = timeIsText(text) != 0;
    isNumber = !isTime && text && *text && isAllDigits(text);
    // Only time texts are moved by the current time: at second 12 a text worth 30 s gives 42,
    // while the digits "30" stay 30.
    if (isTime)
        return timeTextToSeconds(text) + (fromNow ? wholeSecond() : 0);
    if (isNumber)
        return strDigitsToInt(text);
    return -1;
}

}  // namespace

Ov_Point::Ov_Point(int type_, int id_, int definitionKind_, int definitionId_)
    : Ov_Base(id_, type_), definitionId(definitionId_), definitionKind(definitionKind_)
{
    Ov_Timer::owner = this;
}

Root* Ov_Point::getDef() { return definition; }

const char* Ov_Point::triggerNames() const { return definition ? definition->trigger.name : ""; }

// The trigger's last time text is the time of a wait (the one time old files stored);
// the middle and the last bound a random wait.
int Ov_Point::setWaitTime(int firstKind)
{
    // The result is 1 for a wake time in `deadline`, -1 for a cycle count put into the rate, and 0
    // when the texts give neither. The caller must have checked that there is a definition.
    const TriggerRep& t = definition->trigger;
    const int fromNow = t.selector == 2;
    const int scaledWord = definition->rate.phase;
    bool isTime = false, isNumber = false;
    if (firstKind == kTriggerFixedTime) {
        const double at = limitSeconds(t.timeC, fromNow, isTime, isNumber);
        if (isTime) {
            deadline = static_cast<float>(at);
            return 1;
        }
        // The digits "5" make a rate of 5 with the counter at zero; an unusable text sets the rate
        // to -1.
        setRate(isNumber ? static_cast<int>(at) : -1, scaledWord, 1);
        counter = 0;
        return isNumber ? -1 : 0;
    }
    if (firstKind == kTriggerRandomTime) {
        bool upperTime = false, upperNumber = false;
        const double lower = limitSeconds(t.timeB, 0, isTime, isNumber);
        const double upper = limitSeconds(t.timeC, 0, upperTime, upperNumber);
        // Both bounds must be of the same sort; one time and one number end at the -1 rate below.
        if (isTime && upperTime) {
            // From now, the whole second moves the law's location, never its spread.
            deadline = static_cast<float>(drawWake(t.option, lower, upper, fromNow ? wholeSecond() : 0));
            return 1;
        }
        if (isNumber && upperNumber) {
            setRate(static_cast<int>(drawWake(t.option, lower, upper, 0)), scaledWord, 1);
            counter = 0;
            return -1;
        }
        setRate(-1, scaledWord, 1);
        return 0;
    }
    return 0;
}

// Recomputes the rate and the wait but, unlike activate, puts the point on no list. An inactive
// rate counts as period 0, and a counted wait overwrites the period set here.
void Ov_Point::rearm()
{
    if (!definition)
        return;
    const int period = definition->rate.active ? static_cast<int>(definition->rate.rate) : 0;
    setRate(period, definition->rate.phase, 1);
    const int timing = definition->trigger.switchA;
    if (timing == kTriggerFixedTime || timing == kTriggerRandomTime)
        setWaitTime(timing);
}

void Ov_Point::activate(Ov_Event* event, Ov_Base*)
{
    // Without a definition there is no trigger to arm on.
    if (!definition)
        return;
    disabled = 0;
    setCurrentEvent(event);
    const TriggerRep& t = definition->trigger;
    const int period = definition->rate.active ? static_cast<int>(definition->rate.rate) : 0;
    // Set before setWaitTime, which replaces this rate when the trigger counts cycles.
    setRate(period, definition->rate.phase, 1);
    enter(currentEvent);
    if (!pointOwner)
        return;
    if (t.switchA == kTriggerCycleList) {
        pointOwner->waitCycle(this);
        stamp = -1;
        deadline = static_cast<float>(wholeSecond());
    } else if (t.switchA == kTriggerFixedTime || t.switchA == kTriggerRandomTime) {
        // A counted wait counts cycles on the cycle list; a wake time waits on the time list.
        const int how = setWaitTime(t.switchA);
        if (how == 1)
            pointOwner->waitTime(this);
        else if (how == -1)
            pointOwner->waitCycle(this);
    }
    // The three switches are tested independently, so one point can wait for a time, an event and
    // a condition at once.
    if (t.switchB == kTriggerEvent || t.switchB == kTriggerEventAlt)
        pointOwner->waitEvent(this);
    else if (t.switchB == kTriggerFact)
        pointOwner->waitFact(this);
    if (t.switchC == kTriggerCondition)
        pointOwner->waitCondition(this);
    if (type == kTypeEntryPoint && (t.switchA == kTriggerCycleList || t.switchA == kTriggerFixedTime))
        traceValue(1);
}

int Ov_Point::watched() const { return guiWatches(entity); }

// The record's kind follows the owner: 3 for logic, 4 for knowledge, and for entity and player
// owners 3 if the engine's type is 15, else 4. Other owners pass their own kind through.
void Ov_Point::traceValue(int value_)
{
    if (!watched())
        return;
    MonitorTrace r;
    r.time = wholeSecond();
    r.objectType = definition ? definition->kind : 0;
    r.value = value_;
    r.object = defName();
    const char* scn = scenario ? scenario->defName() : "";
    const char* ent = entity ? entity->defName() : "";
    switch (ownerKind) {
    case kPointOwnerLogic:
        r.kind = 3;
        r.scenario = scn;
        r.entity = ent;
        r.owner = pointOwner ? pointOwner->traceBehaviourName() : "";
        r.detail = definition && definition->description ? definition->description : "";
        r.extra = pointOwner ? pointOwner->traceEngineName() : "";
        break;
    case kPointOwnerKnowledge:
        r.kind = 4;
        r.scenario = scn;
        r.entity = ent;
        r.owner = pointOwner ? pointOwner->traceBehaviourName() : "";
        r.extra = pointOwner ? pointOwner->traceEngineName() : "";
        break;
    case kPointOwnerEntity:
    case kPointOwnerPlayer:
        r.kind = engine && engine->type == 15 ? 3 : 4;
        r.scenario = scn;
        r.entity = ent;
        r.owner = definition && definition->owner ? definition->owner->getName() : "";
        break;
    default:
        r.kind = ownerKind;
        r.extra = pointOwner ? pointOwner->traceEngineName() : "";
        break;
    }
    runContext().monitor->push(r);
}

// An entry point activates its target; an exit point ends it by exit code. Code 2 also deactivates
// the parent and returns 1, or returns 2 when there is no parent; 5 returns 5; the rest return
// what finishTarget answers. With no engine or no target the result is 1 and no reaction is
// raised.
int Ov_Point::fire()
{
    if (!engine)
        return 1;
    traceValue(1);
    BaseObj* ref = definition ? definition->owner : nullptr;
    Ov_Base* target = ref && pointOwner ? pointOwner->findTarget(ref->kind, ref->id) : nullptr;
    if (!target)
        return 1;
    int result = 1;
    if (type == kTypeEntryPoint) {
        target->activate(currentEvent, this);
    } else {
        // `definition` and `pointOwner` need no test from here on, because a target is found only
        // through both.
        switch (definition->exitCode) {
        case 2:
            target->deactivate(2);
            if (parent) {
                parent->deactivate(1);
            } else {
                result = 2;
            }
            break;
        case 5:
            target->deactivate(5);
            result = 5;
            break;
        default: result = pointOwner->finishTarget(target); break;
        }
        pointOwner->removeTarget(target);
    }
    ReactRep& react = definition->react;
    // Kind 34 raises events within the scope of the reaction's type and text, 0 raises nothing,
    // and other kinds raise a fact.
    if (react.kind == 34) {
        const Ov_Target scope{react.type, react.text};
        raiseEventList(react.eventName(), 0, nullptr, &scope, definition);
    } else if (react.kind != 0) {
        raiseFact(react.eventName(), react.FctObj::value, react.type, definition);
    }
    traceValue(-1);
    // Released late, because an entry target is handed this event above.
    releaseEvent();
    return result;
}

int Ov_Point::fireWith(Ov_Event* event)
{
    setCurrentEvent(event);
    return fire();
}

int Ov_Point::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    Ov_Timer::save(s);
    Ov_CycleRate::save(s);
    return 1;
}

void Ov_Point::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    Ov_Timer::load(s);
    Ov_CycleRate::load(s);
}

// ---- point lists ----

void pointsResetAll(Array<Ov_Point>& list)
{
    // Restores the rates and calls enter with the event each point still holds. Wait times are not
    // recomputed, and a point without a definition gets period 0 and phase 0.
    for (int i = 0; i < list.count; ++i) {
        Ov_Point* p = list.items[i];
        const int period = p->definition && p->definition->rate.active ? static_cast<int>(p->definition->rate.rate) : 0;
        p->setRate(period, p->definition ? p->definition->rate.phase : 0, 1);
        p->enter(p->currentEvent);
    }
}

void pointsPrintAll(const Array<Ov_Point>& list, FILE* file)
{
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    for (int i = 0; i < list.count; ++i) {
        Ov_Point* p = list.items[i];
        // An exit point named Stop with id 7, third in the list, prints as "3 X(Stop) 7".
        std::fprintf(file, "%d %c(%s) %d\n", i + 1, p->type == kTypeEntryPoint ? 'E' : 'X', p->defName(), p->id);
    }
}

// Types are not compared, so where an entry and an exit share an id the first in the list is
// returned.
Ov_Point* pointsFindById(const Array<Ov_Point>& list, int wanted)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->id == wanted)
            return list.items[i];
    return nullptr;
}

Ov_Point* pointsFind(const Array<Ov_Point>& list, int type, const char* name, const char* description)
{
    if (!name)
        return nullptr;
    // A null description equals an empty one on both sides, so passing null finds only points
    // without a description text.
    const char* wantedDesc = description ? description : "";
    for (int i = 0; i < list.count; ++i) {
        Ov_Point* p = list.items[i];
        if (p->type != type || std::strcmp(p->defName(), name) != 0)
            continue;
        const char* d = p->definition && p->definition->description ? p->definition->description : "";
        if (std::strcmp(d, wantedDesc) == 0)
            return p;
    }
    return nullptr;
}

Ov_Point* pointsFindByKindRef(const Array<Ov_Point>& list, int type, int definitionId)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->type == type && list.items[i]->definitionId == definitionId)
            return list.items[i];
    return nullptr;
}

// Writes no count and no separators of its own, so pointsLoadAll needs the same points in the same
// order.
int pointsSaveAll(const Array<Ov_Point>& list, SnapshotStream& s)
{
    for (int i = 0; i < list.count; ++i)
        list.items[i]->save(s);
    return 1;
}

void pointsLoadAll(const Array<Ov_Point>& list, SnapshotStream& s)
{
    for (int i = 0; i < list.count; ++i)
        list.items[i]->load(s);
}

void pointsRelinkAll(const Array<Ov_Point>& list)
{
    for (int i = 0; i < list.count; ++i)
        list.items[i]->relink();
}

// Returns how many points were added, not the list's length: with four table entries, one already
// listed and one lacking a definition the owner requires, it returns 2. Three owner kinds start
// from an emptied list; the others add to what is there.
int collectPoints(Array<Ov_Point>& list, PointOwner& owner)
{
    const int kind = owner.pointOwnerKind();
    if (kind == kPointOwnerCigi || kind == kPointOwnerDis || kind == kPointOwnerMqtt)
        list.clear();
    const PointEntry* table = owner.pointTable();
    if (!table)
        return 0;
    int made = 0;
    for (const PointEntry* e = table; e->valid; ++e) {
        Ov_Point* p = owner.newPoint(e->type, e->id, e->kind, e->definitionId);
        // A factory that answers a listed point again adds nothing.
        if (!p || list.contains(p))
            continue;
        PointRep* def = owner.findPointDef(*e);
        // An owner that keeps undefined points leaves their `definition` null, which is why
        // activate, rearm and pointsResetAll test it.
        if (!def && !owner.keepsUndefinedPoints()) {
            delete p;
            continue;
        }
        p->pointOwner = &owner;
        if (def) {
            p->definition = def;
            owner.bindPoint(p, *e);
        }
        p->ownerKind = kind;
        // A point the list did not take has no other holder here, so it is freed and not counted.
        if (list.add(p))
            ++made;
        else
            delete p;
    }
    return made;
}

void disableObject(Ov_Base* object)
{
    if (object)
        object->disable();
}
