/*
 * Routes events and facts from a run-time object to the receivers that a scope number picks, and
 * finds the fact bases the object reads from and stores into. The raise methods build an event or
 * fact and pass it to deliverEvent or deliverFact. Ownership differs between the two: whoever
 * raises an event releases it after delivery, while a fact is handed over and must not be touched
 * afterwards. The object's allocation, its hold on the current event and its snapshot state are
 * kept here too.
 */
#include "simobjects/Ov_Base.h"

#include <cstring>

#include "dbmodel/Base.h"
#include "dbmodel/ReactRep.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/ObjectArena.h"
#include "foundation/ObjectTypes.h"
#include "foundation/StringSplit.h"
#include "foundation/TimeFormat.h"
#include "simobjects/LiveObjects.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_FactBase.h"
#include "simobjects/EngineScope.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/SpriteLink.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/UsrMessage.h"
#include "dbmodel/UsrInterface.h"

// A Base definition decides for itself which families it belongs to; any other definition matches
// on its exact kind alone, and null belongs to none.
int defIsKindOf(Root* def, int family)
{
    if (!def)
        return 0;
    if (auto* base = dynamic_cast<Base*>(def))
        return base->isKindOf(family);
    return def->kind == family ? 1 : 0;
}

namespace {
// One thread builds and runs the objects of a scenario: a plain count is enough.
long gLiveObjects = 0;
}  // namespace

long liveObjects() { return gLiveObjects; }

// The arena is taken from the run context at the moment of allocation. Release gets the pointer
// alone, so an object may be deleted whatever arena the context names by then.
void* Ov_Base::operator new(std::size_t n)
{
    return ObjectArena::allocate(runContext().arena, n, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

// The language picks this form for classes aligned more strictly than plain new guarantees, for
// example one with an alignas(64) member.
void* Ov_Base::operator new(std::size_t n, std::align_val_t align)
{
    return ObjectArena::allocate(runContext().arena, n, static_cast<std::size_t>(align));
}

void Ov_Base::operator delete(void* p) { ObjectArena::release(p); }
void Ov_Base::operator delete(void* p, std::align_val_t) { ObjectArena::release(p); }

// The network is read from the run context once, at construction; a later change in the context
// does not reach this pointer by itself.
Ov_Base::Ov_Base(int id_, int type_) : network(runContext().network), type(type_), id(id_) { ++gLiveObjects; }

Ov_Base::~Ov_Base()
{
    --gLiveObjects;
    releaseEvent();
    deleted = 1;
    value.clear();
}

const char* Ov_Base::defName()
{
    Root* def = getDef();
    return def && def->name ? def->name : "";
}

void Ov_Base::print(FILE* file)
{
    // Null means the simulation log; when there is no log either, nothing is printed.
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    Root* def = getDef();
    fprintf(file, "   %s: (%s) is %s\n", objTypeName(def ? def->kind : 0), def && def->name ? def->name : "",
            disabled ? "disabled" : "enabled");
}

void Ov_Base::activate(Ov_Event* event, Ov_Base*)
{
    // Called before the event becomes current, so enter gets the new event as its argument while
    // currentEvent still holds the previous one.
    enter(event);
    setCurrentEvent(event);
}

void Ov_Base::onEvent(int, Ov_Event*) {}

void Ov_Base::applyGuiUserData(UsrRecordSource& source)
{
    UsrInterface* ui = readUsrMessage(source);
    if (!ui)
        return;
    // The values are stored before the notice goes out, so that a handler of the notice finds the
    // new ones. The record is deleted right after, so neither call may keep its pointer.
    setUserData(ui);
    notify(kNotifyUserData, nullptr);
    delete ui;
}

void Ov_Base::releaseEvent()
{
    Ov_Event* event = currentEvent;
    // Cleared before the release, which may destroy the event: code run by it then finds no
    // current event instead of a dying one.
    currentEvent = nullptr;
    if (event)
        event->release();
}

void Ov_Base::setCurrentEvent(Ov_Event* event)
{
    // Needed for more than speed: if this object held the last reference, releasing first would
    // destroy the very event that is to be retained.
    if (event == currentEvent)
        return;
    releaseEvent();
    currentEvent = event;
    if (event)
        event->retain();
}

void Ov_Base::stampNextCycle() { stamp = runContext().tickCount + 1; }

int Ov_Base::scopeOf() const
{
    // Gives the scope number under which this kind of object is addressed, in the numbering that
    // deliverEvent and factBaseOfScope read: type 1 gives 3 (the logic engine), 28 gives 4 (the
    // knowledge engine), 14 gives 6 (the entity). A type not listed counts as scenario scope, 7.
    switch (type) {
    case 1: return 3;
    case 7: return 2;
    case 14: return 6;
    case 28: return 4;
    case 29: return 1;
    case 38: return 5;
    case 60: return 11;
    case 107: return 20;
    default: return 7;
    }
}

int Ov_Base::isAncestor(const Ov_Base* node) const
{
    // Starts at the parent, so an object is not its own ancestor; a null node gives 0.
    for (const Ov_Base* p = parent; p; p = p->parent)
        if (p == node)
            return 1;
    return 0;
}

int Ov_Base::isWholeSecond() const
{
    const RunContext& rc = runContext();
    // With a base frequency of 20, ticks 0, 20 and 40 answer 1 and tick 30 answers 0. The test for
    // a positive frequency also keeps the remainder from dividing by zero.
    return rc.baseFrequency > 0 && rc.tickCount % rc.baseFrequency == 0 ? 1 : 0;
}

Ov_Curves* Ov_Base::getCurves(const char* graphName, const char* curveName) const
{
    // The look-up is a function installed in the run context; until one is there the answer is
    // null, as for an unknown name.
    auto find = runContext().findCurves;
    return find ? find(graphName, curveName) : nullptr;
}

Ov_Formation* Ov_Base::getFormation(const char* patternName, const char* formationName) const
{
    auto find = runContext().findFormation;
    return find ? find(patternName, formationName) : nullptr;
}

void Ov_Base::postToGui(const char* text, int value_)
{
    const RunContext& rc = runContext();
    if (!rc.gui)
        return;
    char cut[128];
    // The text is cut to 127 characters. strncpy writes no terminator when it fills its limit, so
    // the last byte is set by hand.
    std::strncpy(cut, text ? text : "", sizeof cut - 1);
    cut[sizeof cut - 1] = '\0';
    rc.gui->post(1002, timeFormat(rc.simTime), "", cut, type, value_);
}

int Ov_Base::save(SnapshotStream& s)
{
    // load reads these fields back in the same order and widths, so a change here needs the same
    // change there. The 16-bit flag tells whether an event follows.
    s.writeI32(id);
    s.writeI32(firstRun);
    s.writeI32(stamp);
    s.writeI32(disabled);
    value.save(s);
    s.writeU16(currentEvent ? 1 : 0);
    if (currentEvent)
        currentEvent->save(s);
    return 1;
}

void Ov_Base::load(SnapshotStream& s)
{
    id = s.readI32();
    firstRun = s.readI32();
    stamp = s.readI32();
    disabled = s.readI32();
    value.load(s);
    if (s.readU16() != 1) {
        releaseEvent();
        return;
    }
    // The stored event is rebuilt as an event of our own; the live one is kept only
    // when it is the same event, so no stored address is ever followed.
    Ov_Event* event = currentEvent;
    char storedName[kEventNameSize];
    // The name is only looked at in advance: the position is put back because the event's own load
    // reads its record from the start, name included.
    const size_t at = s.pos;
    s.readString(storedName, sizeof storedName);
    s.pos = at;
    // An event with further holders is not overwritten, since they would see its contents change
    // under them; with a refcount of 2, for instance, this object lets go of it and fills a new
    // one.
    if (!event || std::strcmp(event->name, storedName) != 0 || event->refcount > 1) {
        releaseEvent();
        event = new Ov_Event();
        // No retain here: the new event already carries one reference, and that becomes the one
        // releaseEvent gives back.
        currentEvent = event;
    }
    event->load(s);
}

// Routing -----------------------------------------------------------------

void Ov_Base::deliverEvent(Ov_Event* event, const Ov_Target* target)
{
    // The event stays the caller's: no branch below releases it, and a scope whose receiver is
    // absent simply delivers nothing.
    if (!event || !target)
        return;
    const int scope = target->scope;
    switch (scope) {
    case 0:
    case 7:
        if (scenario)
            scenario->receiveEvent(event, scope);
        break;
    case 2:
        if (logic) {
            // Where the dispatch in the logic engine begins. Without a target name it is the
            // direct parent; with one it is the nearest ancestor whose definition has that name.
            // If no ancestor matches, the engine is handed a null start.
            Ov_Base* start = nullptr;
            if (!target->name) {
                start = parent;
            } else {
                for (Ov_Base* p = parent; p; p = p->parent) {
                    if (std::strcmp(p->defName(), target->name) == 0) {
                        start = p;
                        break;
                    }
                }
            }
            logic->dispatchEvent(event, scope, start);
        }
        break;
    case 3:
        if (logic)
            logic->dispatchEvent(event, scope, nullptr);
        break;
    case 4:
        if (knowledge)
            knowledge->dispatchEvent(event, scope, nullptr);
        break;
    case 6:
        // A named target is looked up in the scenario, and a name not found drops the event: it
        // does not fall back to the object's own entity.
        if (target->name) {
            if (scenario)
                if (Ov_Entity* named = scenario->findEntity(target->name))
                    named->receiveEvent(event, 6);
        } else if (entity) {
            entity->receiveEvent(event, 6);
        }
        break;
    case 8:
    case 9:
    case 10:
    case 26:
    case 27:
    case 28:
    case 30:
        if (network)
            network->dispatchEvent(event, scope);
        break;
    case 11:
        if (scenario)
            if (Ov_Entity* player = scenario->getPlayer())
                player->receiveEvent(event, 11);
        break;
    case 13:
    case 14:
        if (entity)
            entity->receiveEvent(event, scope);
        break;
    case 20:
        if (SpriteLink* sprites = runContext().sprites)
            sprites->onEvent(event, scope);
        break;
    default: break;
    }
}

void Ov_Base::raiseEvent(Ov_Event* event)
{
    if (!event)
        return;
    // The type decides who gets the event. Engines, entities and scenarios receive it themselves,
    // some types hand it to a neighbour, and the others set a scope for deliverEvent. A value
    // still at -1 after the switch means no route was found, which is logged.
    int scope = -1;
    switch (type) {
    case 1:
        // The type is a plain number, so the cast checks that the object really is of that class;
        // if it is not, the break leads to the warning below.
        if (auto* self = dynamic_cast<EngineScope*>(this)) {
            self->dispatchEvent(event, 3, nullptr);
            return;
        }
        break;
    case 14:
        if (auto* self = dynamic_cast<Ov_Entity*>(this)) {
            self->receiveEvent(event, 6);
            return;
        }
        break;
    case 17:
        if (auto* self = dynamic_cast<Ov_Scenario*>(this)) {
            self->receiveEvent(event, 7);
            return;
        }
        break;
    case 60:
        // Returns even when there is no player, so the event is then dropped without the warning.
        if (scenario) {
            if (Ov_Entity* player = scenario->getPlayer())
                player->receiveEvent(event, 11);
        }
        return;
    case 18:
    // These two types handle the event in their own onEvent, under code 140, and nothing is routed
    // further.
    case 40: onEvent(140, event); return;
    case 28:
        if (auto* self = dynamic_cast<EngineScope*>(this)) {
            self->dispatchEvent(event, 4, nullptr);
            return;
        }
        break;
    case 137:
        if (entity) {
            entity->behaviorTree.dispatchEvent(event, kScopeBhvTree);
            return;
        }
        break;
    case 54: scope = 9; break;
    case 55: scope = 27; break;
    case 81: scope = 15; break;
    case 88: scope = 10; break;
    case 107: scope = 20; break;
    case 127: scope = 26; break;
    case 165: scope = 30; break;
    default: break;
    }
    if (scope >= 0) {
        const Ov_Target target{scope, nullptr};
        deliverEvent(event, &target);
        return;
    }
    if (FILE* log = simOutLog())
        fprintf(log, "Warning! Cannot raiseEvent for object <%s> type <%s>!\n", defName(), objTypeName(type));
}

void Ov_Base::deliverFact(Ov_Fact* fact, int scope)
{
    // From here on the fact belongs to this method. A branch that returns has passed it to the
    // receiver; one that breaks leads to the release at the end, as scope 11 does when the
    // scenario has no player.
    if (!fact)
        return;
    switch (scope) {
    case 0:
    case 7:
        if (scenario) {
            scenario->receiveFact(fact, scope);
            return;
        }
        break;
    case 11:
        if (scenario)
            if (Ov_Entity* player = scenario->getPlayer()) {
                player->receiveFact(fact, 11);
                return;
            }
        break;
    case 6:
    case 13:
    case 14:
        if (entity) {
            entity->receiveFact(fact, scope);
            return;
        }
        break;
    // The engines keep references of their own to what they store.
    case 3:
        if (logic)
            logic->dispatchFact(fact, 3, nullptr);
        break;
    case 4:
        if (knowledge)
            knowledge->dispatchFact(fact, 4, nullptr);
        break;
    default: break;
    }
    fact->release();
}

// Raising -------------------------------------------------------------------

void Ov_Base::raiseEventList(const char* text, int kind, const void* data, const Ov_Target* target, Root* source)
{
    // Without a source of its own the event names this object's definition as its origin.
    if (!source)
        source = getDef();
    if (!text)
        text = "";
    // A single name needs no splitting or copying, so it is delivered directly.
    if (!std::strchr(text, ',')) {
        Ov_Event* event = new Ov_Event(text, kind, data, source);
        deliverEvent(event, target);
        event->release();
        return;
    }
    int count = 0;
    char** split = strSplitStatic(text, ',', count);
    // A receiver may split texts of its own: the names are copied before delivery.
    static constexpr int kMaxNames = 255;
    char names[kMaxNames][256];
    // Only the first 255 names are raised, and each is cut to 255 characters.
    if (count > kMaxNames)
        count = kMaxNames;
    for (int i = 0; i < count; ++i) {
        std::strncpy(names[i], split[i], sizeof names[i] - 1);
        names[i][sizeof names[i] - 1] = '\0';
    }
    // The list is raised from its end: "A,B,C" delivers C, then B, then A. Each name gets an event
    // of its own, released before the next is built.
    for (int i = count - 1; i >= 0; --i) {
        Ov_Event* event = new Ov_Event(names[i], kind, data, source);
        deliverEvent(event, target);
        event->release();
    }
}

void Ov_Base::raiseEventValue(const char* text, int v, int scope, Root* source)
{
    Ov_Event* event = new Ov_Event(text, 0, nullptr, source ? source : getDef());
    // Set before the delivery, since receivers may read the value while the event is being
    // delivered.
    event->value.setInt(v);
    const Ov_Target target{scope, nullptr};
    deliverEvent(event, &target);
    event->release();
}

void Ov_Base::raiseEventValue(const char* text, double v, int scope, Root* source)
{
    Ov_Event* event = new Ov_Event(text, 0, nullptr, source ? source : getDef());
    event->value.setDouble(v);
    const Ov_Target target{scope, nullptr};
    deliverEvent(event, &target);
    event->release();
}

void Ov_Base::raiseFact(const char* text, int validity, int scope, Root* source)
{
    // There is no release here, unlike with events: deliverFact takes over the new fact. The same
    // holds for the three methods that follow.
    deliverFact(new Ov_Fact(text, validity, source ? source : getDef()), scope);
}

void Ov_Base::postFact(const char* text, int kind, const void* data, int validity, int scope, Root* source)
{
    deliverFact(new Ov_Fact(text, kind, data, validity, source ? source : getDef()), scope);
}

void Ov_Base::raiseFactValue(const char* text, int v, int validity, int scope, Root* source)
{
    auto* fact = new Ov_Fact(text, validity, source ? source : getDef());
    fact->value.setInt(v);
    deliverFact(fact, scope);
}

void Ov_Base::raiseFactValue(const char* text, double v, int validity, int scope, Root* source)
{
    auto* fact = new Ov_Fact(text, validity, source ? source : getDef());
    fact->value.setDouble(v);
    deliverFact(fact, scope);
}

// A reaction record: kind 0/34/35 in its kind word, the text in its event name, the
// target scope in its type word with the target name in its attached text, and the
// validity in its fact value.
int Ov_Base::raiseReaction(ReactRep* reaction, int kind, const void* data)
{
    // A record of kind 0 stands for no reaction. It gives 0, as a missing record does.
    if (!reaction || reaction->kind == 0)
        return 0;
    if (reaction->kind == 34) {
        // The reaction's text serves as the target name, so a reaction can address one named
        // ancestor (scope 2) or entity (scope 6). A fact takes no such name.
        const Ov_Target target{reaction->type, reaction->text};
        raiseEventList(reaction->eventName(), kind, data, &target, reaction);
    } else {
        postFact(reaction->eventName(), kind, data, reaction->FctObj::value, reaction->type, reaction);
    }
    // Tells that the reaction was raised, not that a receiver existed for it.
    return 1;
}

int Ov_Base::raiseReactionWith(ReactRep* reaction, Ov_Base* object)
{
    return raiseReaction(reaction, kValueObject, object);
}

// Fact bases ----------------------------------------------------------------

int Ov_Base::factChain(Ov_FactBase* out[6])
{
    // Candidates stand from the nearest base to the farthest, and findFact and removeFacts depend
    // on that order. The array passed in needs room for six, and the return value says how many
    // were filled.
    Ov_FactBase* candidates[6] = {};
    if (type == 29 || type == 7)
        candidates[0] = getFactBase();
    else if (type == 60 && scenario && scenario->getPlayer())
        candidates[0] = scenario->getPlayer()->getFactBase();
    candidates[1] = logic ? static_cast<Ov_Base*>(logic)->getFactBase() : nullptr;
    candidates[2] = knowledge ? static_cast<Ov_Base*>(knowledge)->getFactBase() : nullptr;
    candidates[3] = entity ? static_cast<Ov_Base*>(entity)->getFactBase() : nullptr;
    candidates[4] = scenario ? static_cast<Ov_Base*>(scenario)->getFactBase() : nullptr;
    candidates[5] = scenario && scenario->getPlayer() ? scenario->getPlayer()->getFactBase() : nullptr;
    int n = 0;
    for (Ov_FactBase* base : candidates) {
        if (!base)
            continue;
        bool seen = false;
        // One base can turn up under several roles: when the object's entity is also the player,
        // places 3 and 5 are the same base, and it is kept only at its first place.
        for (int i = 0; i < n; ++i)
            seen = seen || out[i] == base;
        if (!seen)
            out[n++] = base;
    }
    return n;
}

Ov_FactBase* Ov_Base::factBaseOfScope(int scope)
{
    // Answers only for scopes that stand for one base. The entity scopes 6, 13 and 14 give null
    // here, so callers turn to the entity for them before asking. Scope 1 exists only for an
    // object of type 29.
    switch (scope) {
    case 1: return type == 29 ? getFactBase() : nullptr;
    case 2: return parent ? parent->getFactBase() : nullptr;
    case 3: return logic ? static_cast<Ov_Base*>(logic)->getFactBase() : nullptr;
    case 4: return knowledge ? static_cast<Ov_Base*>(knowledge)->getFactBase() : nullptr;
    case 0:
    case 7: return scenario ? static_cast<Ov_Base*>(scenario)->getFactBase() : nullptr;
    case 11: return scenario && scenario->getPlayer() ? scenario->getPlayer()->getFactBase() : nullptr;
    default: return nullptr;
    }
}

Ov_Fact* Ov_Base::findFact(const char* name)
{
    Ov_FactBase* chain[6];
    const int n = factChain(chain);
    // The first hit wins, so a fact in a nearer base hides one of the same name farther along the
    // chain.
    for (int i = 0; i < n; ++i)
        if (Ov_Fact* fact = chain[i]->findFact(name))
            return fact;
    return nullptr;
}

int Ov_Base::isFact(const char* names)
{
    if (!names)
        return 0;
    // A comma list asks whether at least one name is known: "A,B" gives 1 when only B is found. A
    // null list gives 0.
    if (!std::strchr(names, ','))
        return findFact(names) ? 1 : 0;
    int count = 0;
    char** split = strSplitStatic(names, ',', count);
    for (int i = 0; i < count; ++i)
        if (findFact(split[i]))
            return 1;
    return 0;
}

int Ov_Base::isFactIn(const char* name, int scope) { return findFactIn(name, scope) ? 1 : 0; }

Ov_Fact* Ov_Base::findFactIn(const char* name, int scope)
{
    // The three entity scopes use the entity's own look-up instead of a single base.
    if (scope == 6 || scope == 13 || scope == 14)
        return entity ? static_cast<Ov_Base*>(entity)->findFact(name) : nullptr;
    Ov_FactBase* base = factBaseOfScope(scope);
    return base ? base->findFact(name) : nullptr;
}

Ov_FactBase* Ov_Base::storeBaseOf()
{
    // Picks the one base a new fact goes to, first by run-time type and then by the family of the
    // definition. There is no fallback along the way: an object of family 1 without a logic engine
    // gets null, even if its scenario has a fact base.
    if (type == 29)
        return getFactBase();
    if (type == 60)
        return scenario && scenario->getPlayer() ? scenario->getPlayer()->getFactBase() : nullptr;
    if (type == 7)
        return parent ? parent->getFactBase() : nullptr;
    Root* def = getDef();
    if (defIsKindOf(def, 1))
        return logic ? static_cast<Ov_Base*>(logic)->getFactBase() : nullptr;
    if (defIsKindOf(def, 28))
        return knowledge ? static_cast<Ov_Base*>(knowledge)->getFactBase() : nullptr;
    if (defIsKindOf(def, 14))
        return entity ? static_cast<Ov_Base*>(entity)->getFactBase() : nullptr;
    return scenario ? static_cast<Ov_Base*>(scenario)->getFactBase() : nullptr;
}

void Ov_Base::assertFact(Ov_Fact* fact)
{
    if (!fact)
        return;
    // The caller gives the fact away in either case: the base takes it, or it is released here
    // because there is nowhere to store it.
    if (Ov_FactBase* base = storeBaseOf())
        base->assertFact(fact);
    else
        fact->release();
}

void Ov_Base::assertFactCopy(const Ov_Fact* fact)
{
    if (!fact)
        return;
    // The given fact stays with its caller; only the copy is handed to assertFact. It is built
    // without a name, and the whole name buffer is copied afterwards, so the name does not pass
    // through the constructor's text argument.
    auto* copy = new Ov_Fact(nullptr, fact->validity, fact->source);
    std::memcpy(copy->name, fact->name, sizeof copy->name);
    copy->listFlag = fact->listFlag;
    copy->value.copyFrom(fact->value);
    assertFact(copy);
}

void Ov_Base::assertNewFact(const char* text, int validity, Root* source)
{
    assertFact(new Ov_Fact(text, validity, source ? source : getDef()));
}

void Ov_Base::newFactValueIn(const char* text, int kind, const void* data, int validity, int scope, Root* source)
{
    if (scope == 6 || scope == 13 || scope == 14) {
        // The fact is built only once its receiver is known to exist, so a missing entity or base
        // leaves nothing to release.
        if (entity)
            entity->storeFact(new Ov_Fact(text, kind, data, validity, source ? source : getDef()), scope);
        return;
    }
    Ov_FactBase* base = factBaseOfScope(scope);
    if (base)
        base->assertFact(new Ov_Fact(text, kind, data, validity, source ? source : getDef()));
}

void Ov_Base::newFactIn(const char* text, int validity, int scope, Root* source)
{
    if (scope == 6 || scope == 13 || scope == 14) {
        if (entity)
            entity->storeFact(new Ov_Fact(text, validity, source ? source : getDef()), scope);
        return;
    }
    if (Ov_FactBase* base = factBaseOfScope(scope))
        base->assertFact(new Ov_Fact(text, validity, source ? source : getDef()));
}

int Ov_Base::removeFacts(const char* name)
{
    Ov_FactBase* chain[6];
    const int n = factChain(chain);
    for (int i = 0; i < n; ++i)
        if (chain[i]->findFact(name))
            return chain[i]->removeFacts(name);
    return 0;
}

int Ov_Base::removeFactsIn(const char* name, int scope)
{
    // The scope is passed on, because the entity itself tells 6, 13 and 14 apart.
    if (scope == 6 || scope == 13 || scope == 14)
        return entity ? entity->removeFactsScoped(name, scope) : 0;
    Ov_FactBase* base = factBaseOfScope(scope);
    return base ? base->removeFacts(name) : 0;
}

void Ov_Base::clearFactsIn(int scope)
{
    if (scope == 6 || scope == 13 || scope == 14) {
        if (entity)
            entity->clearFactsScoped(scope);
        return;
    }
    // A scope without a base clears nothing.
    if (Ov_FactBase* base = factBaseOfScope(scope))
        base->clear();
}
