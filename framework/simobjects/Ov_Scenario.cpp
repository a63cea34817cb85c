/*
 * Runs one scenario from activation to end: builds its templates, entities and player from the
 * definition, drives them tick by tick, and routes events and facts between controller, user code
 * and entities. activate() creates and wakes the objects, start() saves the date that tick()
 * counts from and stop() restores, and deactivate() deletes entities and player. An event raised
 * for the scenario scope goes first to the controller when there is one; the fall-through branch
 * of receiveEvent() is where user code, player and entities get it. The rest finds entities by
 * name, id or screen position, makes unused names, saves and loads snapshots, and feeds the GUI
 * and its monitor. Nearly all of it reads the shared run context for the simulation time,
 * controller and monitor, so that context must be set up first.
 */
#include "simobjects/Ov_Scenario.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dbmodel/EntRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/IdCounter.h"
#include "foundation/Identifiers.h"
#include "foundation/LeField.h"
#include "foundation/ObjectTypes.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringSplit.h"
#include "dbmodel/TerrainLink.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {
ControllerLink* ctl() { return runContext().controller; }
Ov_Value* valueOf(Ov_Event* e) { return e ? &e->value : nullptr; }
// Answers 1 only when a controller exists, so a caller that got 1 may use ctl() without its own
// null check.
int recording()
{
    ControllerLink* c = ctl();
    return c && c->recorderMode == 125;
}
// Screen distances of an entity symbol from its position, in pixels.
constexpr double kSymbolOffset = 10.0;
constexpr double kPickTolerance = 20.0;
}  // namespace

// The controller's raise without a relay of its own: the current scenario's route.
void ControllerLink::raiseEvent(const char* name, int kind, const void* data, int target)
{
    // Without a current scenario the event is dropped without a report.
    if (currentScenario)
        currentScenario->raiseEvent(name, kind, data, target);
}

Ov_Scenario::Ov_Scenario(int id_) : Ov_Base(id_, 17)
{
    scenario = this;
    facts.owner = this;
    lastCycleTime = runContext().simTime;
}

// The lists are released here in the body, while the other members, the arena among them, are
// still alive. The player belongs to no list and is deleted on its own.
Ov_Scenario::~Ov_Scenario()
{
    deleted = 1;
    // Cleared only when it is this scenario's arena, so that destroying one scenario leaves
    // another's current arena in place.
    if (runContext().arena == &arena)
        runContext().arena = nullptr;
    // Each list announces "_RemoveEnt" for the entities the GUI still sees, then
    // deletes them.
    entities.release();
    templates.release();
    delete player;
    player = nullptr;
}

Root* Ov_Scenario::getDef() { return definition; }

const char* Ov_Scenario::name() { return definition ? definition->getName() : ""; }

Ov_Entity* Ov_Scenario::newEntity(const char*, int, int) { return nullptr; }
Ov_Entity* Ov_Scenario::newEntity(const char*, Ov_Entity*, const WCoord*, const char*) { return nullptr; }
Ov_Entity* Ov_Scenario::newEntity(const char*, const char*, const WCoord*, const char*) { return nullptr; }
Ov_Entity* Ov_Scenario::newPlayer(int) { return nullptr; }

// ---- life cycle ----

void Ov_Scenario::activate(Ov_Event* event, Ov_Base*)
{
    // Set before anything is created, so that the templates, entities and player made below can
    // lie in this arena. With scenario arenas switched off the context holds none.
    runContext().arena = runContext().scenarioArenas ? &arena : nullptr;
    disabled = 0;
    setCurrentEvent(event);
    if (definition) {
        if (definition->catalog)
            templates.createFromDefinitions(*definition->catalog, this);
        if (ControllerLink* c = ctl())
            c->resetPoolNext();
        entities.createFromDefinitions(definition->entities, this);
    }
    // Comes after the creation above, because it walks the entity list and writes one activation
    // record for each entry. The player and the templates are not in that list.
    recordEntityEvents(event);
    // An existing player is kept; deactivate() sets the pointer to null, so a later activation
    // builds a new one.
    if (!player && definition && definition->scenarioPlayer) {
        player = newPlayer(id);
        Ov_Entity::attachDefinition(player, definition->scenarioPlayer.get(), this);
    }
    // Resets before the entities are activated: reset() empties the fact base, and facts asserted
    // during their activation would be lost if it ran later.
    reset();
    trace(-2);
    ++activations;
    entities.bindUnits();
    entities.activateAll(event, this, 0);
    entities.startModelsAll(event);
    if (player && !player->disabled)
        player->activate(event, this);
    features.activate(event, this);
    mesh.activate(event, this);
    winds.activate(event, this);
    roads.activate(event, this);
    // Started after reset(), which clears every clock.
    clocks.start("activate");
    halted = 0;
    // Only marks the start as due; tick() raises "_Start" once simulated time has moved on.
    startPending = 1;
}

void Ov_Scenario::reset()
{
    // The first-run notice goes out once in the life of the object, not once per activation, since
    // nothing here sets the flag again.
    if (firstRun) {
        notify(kNotifyFirstRun, valueOf(currentEvent));
        firstRun = 0;
    }
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
    facts.clear();
    lastCycleTime = runContext().simTime;
    resetMark = 0;
    // The user hook comes last, so facts it asserts survive the clearing above. It finds only the
    // clock "reset" and whatever entering the state has started.
    userReset();
}

void Ov_Scenario::start()
{
    notify(kNotifyStart, valueOf(currentEvent));
    // A batch of runs draws nothing: the view's projections wait for a display.
    if (ControllerLink* c = ctl(); !c || !c->batchMode) {
        if (TerrainLink* ground = terrain.terrainRecord())
            ground->updateLayers(kTerrainLayerUpdate);
        navigation.project(terrain.terrainRecord());
        navigation.updateOrbits(definition ? definition->startTime(nullptr) : 0.0);
    }
    if (player) {
        // The player's handlers read its own current event, so the scenario's event is handed over
        // before the call; pause() and resume() do the same.
        player->setCurrentEvent(currentEvent);
        player->start();
    }
    features.start();
    // Keeps the date as it stands at the start: tick() computes the running date from this copy
    // and stop() puts it back.
    if (definition)
        definition->saveDate();
    entities.startAll();
    if (runContext().network)
        runContext().network->notify(kNotifyStart, nullptr);
    clocks.start("start");
}

// Runs one cycle and hands the user cycle's code back to the caller. Code 2 does not cut the tick
// short: entities and player still run. Code 6 skips the expiry of facts and the entity cycles,
// but not the player.
int Ov_Scenario::tick(float time)
{
    // The cycle time follows the clock even while halted, so the first cycle afterwards does not
    // see the whole halt as elapsed time.
    if (halted) {
        lastCycleTime = runContext().simTime;
        return 0;
    }
    // Runs before lastCycleTime is updated, so user code can still measure the time since the
    // previous cycle.
    int r = userTick(time);
    lastCycleTime = runContext().simTime;
    // Facts and entities work in whole seconds, cut off and not rounded: 7.9 becomes 7.
    int s = static_cast<int>(time);
    if (r != 6) {
        facts.expire(s);
        entities.cycle(s);
    }
    // The player is only deactivated on code 2, not deleted; the object stays until deactivate()
    // or the destructor.
    if (player && !player->disabled && player->runCycle(s) == 2)
        player->deactivate(2);
    // Waits for a tick past 0.01 s, so a tick at time 0 does not raise it. The entities have
    // already run their cycle of this tick when "_Start" arrives.
    if (startPending && time > 0.01f) {
        raiseEvent("_Start", 1002, nullptr, kScopeScenario);
        startPending = 0;
    }
    // The date runs from the day saved at the start.
    if (definition && definition->savedDate && definition->savedDate->useDate)
        definition->date.julian = definition->savedDate->julian + time / 86400.0;
    return r;
}

void Ov_Scenario::pause()
{
    raiseEvent("_Pause", 1002, nullptr, kScopeScenario);
    notify(kNotifyPause, valueOf(currentEvent));
    if (player) {
        player->setCurrentEvent(currentEvent);
        player->pause();
    }
    entities.pauseAll();
}

void Ov_Scenario::resume()
{
    raiseEvent("_Resume", 1002, nullptr, kScopeScenario);
    notify(kNotifyResume, valueOf(currentEvent));
    if (player) {
        player->setCurrentEvent(currentEvent);
        player->resume();
    }
    entities.resumeAll();
}

void Ov_Scenario::stop()
{
    // The event goes out before the notices, while the entities are still running and the run's
    // date still stands.
    raiseEvent("_Stop", 1002, nullptr, kScopeScenario);
    notify(kNotifyStop, valueOf(currentEvent));
    if (player)
        player->notify(kNotifyStop, valueOf(currentEvent));
    features.stop();
    entities.stopAll();
    if (definition)
        definition->restoreDate();
    clocks.remove("start");
}

void Ov_Scenario::preStop(Ov_Event* event)
{
    if (player)
        player->notify(kNotifyPreStop, valueOf(event));
    notify(kNotifyPreStop, valueOf(event));
    entities.notifyAll(kNotifyPreStop, valueOf(event));
}

int Ov_Scenario::deactivate(int code)
{
    // A second call does nothing, so the entities are not deleted twice and the end is not traced
    // again.
    if (disabled)
        return code;
    entities.deactivateAndDeleteAll(code);
    features.deactivate(code);
    mesh.deactivate(code);
    winds.deactivate(code);
    roads.deactivate(code);
    // The player is not one of the entity list's entities: its creation is not counted in
    // the run statistics, so neither is its deletion.
    if (player) {
        player->deactivate(2);
        delete player;
        player = nullptr;
    }
    // A run that ends before its first tick past 0.01 s must not leave a "_Start" due.
    startPending = 0;
    notify(kNotifyPreStop, nullptr);
    // The GUI's monitor learns of the end even when it does not follow traces now.
    if (runContext().monitor)
        postTrace(-1);
    disabled = 1;
    trace(-2);
    clocks.start("deactivate");
    releaseEvent();
    // Done after the entities and the player are gone, so the arena stays current while they are
    // being taken down.
    if (runContext().arena == &arena)
        runContext().arena = nullptr;
    return code;
}

void Ov_Scenario::userCycleAll()
{
    entities.userCycle();
    if (player)
        player->userCycle();
}

void Ov_Scenario::bind()
{
    entities.bindAll();
    templates.bindAll();
    if (player)
        player->bind();
}

// ---- events ----

void Ov_Scenario::receiveEvent(Ov_Event* event, int target)
{
    // An event without a name is ignored, whatever its target.
    if (!event || !event->name[0])
        return;
    // The scenario, network and sprite scopes are left to the controller. Without one, a scenario
    // event is delivered straight to this object by calling again with the self scope, which lands
    // in the default branch; network and sprite events are dropped.
    switch (target) {
    case kScopePlayer:
        if (player)
            player->receiveEvent(event, kScopePlayer);
        return;
    case kScopeEntity: entities.deliverEvent(event, kScopeEntity); return;
    case kScopeScenario:
    case kScopeNetwork:
    case kScopeSprites:
        if (ControllerLink* c = ctl())
            c->dispatchEvent(event, target);
        else if (target == kScopeScenario)
            receiveEvent(event, kScopeScenarioSelf);
        return;
    default:
        // Order matters to handlers: built-in GUI commands act first, then the controller's
        // callback, the user's onEvent(), the player and last the entities. Each sees what the
        // ones before it changed.
        dispatchGuiCommand(event);
        // The callback's object is a run-time object: a value that holds anything else
        // (the bytes of a GUI record, a text) gives none, so an event the GUI names like
        // an announcement never passes its bytes off as an entity.
        if (ControllerLink* c = ctl(); c && c->hasEventCallback())
            c->eventCallback(event->name, event->value.kind == kValueObject ? event->value.pointer : nullptr);
        onEvent(event);
        if (player)
            player->receiveEvent(event, target);
        entities.deliverEvent(event, target);
    }
}

void Ov_Scenario::receiveFact(Ov_Fact* fact, int scope)
{
    if (!fact)
        return;
    // Stays null for an unnamed fact, another scope or a missing player. Such a fact is released
    // below, so the caller must not use it after this call.
    Ov_FactBase* store = nullptr;
    if (fact->name[0]) {
        if (scope == kScopeScenario || scope == kScopeScenarioSelf)
            store = &facts;
        else if (scope == kScopePlayer && getPlayer())
            store = getPlayer()->getFactBase();
    }
    if (store)
        store->assertFact(fact);
    else
        fact->release();
}

void Ov_Scenario::raiseEvent(const char* text, int kind, const void* data, int target)
{
    // Stamped with the current simulation time before delivery. The release afterwards gives up
    // this method's hold, so a receiver that wants the event later needs a hold of its own.
    auto* e = new Ov_Event(text, kind, data, definition);
    e->time = static_cast<float>(runContext().simTime);
    receiveEvent(e, target);
    e->release();
}

void Ov_Scenario::deliverEventRecord(const uint8_t record[kEventRecordSize], int target)
{
    if (!record)
        return;
    auto* e = new Ov_Event;
    e->decode(record);
    // The record does not decide source and time: both are overwritten, so a replayed event
    // carries this scenario's definition and the present time.
    e->source = definition;
    e->time = static_cast<float>(runContext().simTime);
    receiveEvent(e, target);
    e->release();
}

int Ov_Scenario::recordEntityEvents(Ov_Event* event)
{
    if (!recording())
        return 0;
    ControllerLink* c = ctl();
    for (int i = 0; i < entities.count(); ++i)
        c->recordActivation(entities.at(i)->definition, event, entities.at(i)->id);
    return 1;
}

// ---- finding ----

Ov_Entity* Ov_Scenario::findEntity(const char* wanted)
{
    if (!wanted)
        return nullptr;
    // Names are compared as identifiers, so the wanted text is converted first. An entity of the
    // list wins over a player of the same name.
    const char* n = makeIdentifier(wanted, nullptr);
    if (Ov_Entity* e = entities.findByName(n))
        return e;
    return player && player->hasName(n) ? player : nullptr;
}

Ov_Entity* Ov_Scenario::findEntityById(int wanted)
{
    if (Ov_Entity* e = entities.findById(wanted))
        return e;
    return player && player->id == wanted ? player : nullptr;
}

Ov_Entity* Ov_Scenario::findTemplate(const char* wanted)
{
    return wanted ? templates.findByName(makeIdentifier(wanted, nullptr)) : nullptr;
}

Ov_Entity* Ov_Scenario::findTemplateById(int wanted) { return templates.findById(wanted); }

void* Ov_Scenario::findObject(int kind, const char* wanted)
{
    switch (kind) {
    case kEntityType: return findEntity(wanted);
    case 48: return features.findManager(wanted);
    case 59: return mesh.find(wanted);
    case 116:  // a wind area
    case 117:  // a wind tube
        return winds.find(kind, wanted);
    default: return nullptr;
    }
}

Ov_Entity* Ov_Scenario::entityAt(double x, double y)
{
    TerrainLink* view = definition ? definition->terrain : nullptr;
    if (!view)
        return nullptr;
    // The first match in list order wins, not the nearest. An entity that projects to (100, 200)
    // is hit for x between 70 and 110 and y between 190 and 230, ends excluded.
    for (int i = 0; i < entities.count(); ++i) {
        const WCoord& p = entities.at(i)->position;
        const Coord3D sp = view->worldToScreen(p.x, p.y, p.z);
        // The symbol is drawn up and to the right of the entity's position.
        if (std::fabs(sp.x - kSymbolOffset - x) < kPickTolerance &&
            std::fabs(sp.y + kSymbolOffset - y) < kPickTolerance)
            return entities.at(i);
    }
    return nullptr;
}

Ov_Entity* Ov_Scenario::entityAtWorld(const WCoord& point)
{
    TerrainLink* view = definition ? definition->terrain : nullptr;
    if (!view)
        return nullptr;
    // The point itself is projected without the symbol offset. The 10-pixel offset is below the
    // tolerance of 20, so an entity standing exactly there is still hit, unless an earlier one in
    // the list also is.
    const Coord3D sp = view->worldToScreen(point.x, point.y, point.z);
    return entityAt(sp.x, sp.y);
}

int Ov_Scenario::switchEntity(const char* wanted, int mode)
{
    // Answers 1 when the entity exists, even if it was already in the wanted state or the mode is
    // neither 1 nor 2; 0 means only that the name was not found.
    Ov_Entity* e = findEntity(wanted);
    if (!e)
        return 0;
    if (mode == 1 && e->disabled)
        e->activate(currentEvent, this);
    else if (mode == 2 && !e->disabled)
        e->deactivate(2);
    return 1;
}

int Ov_Scenario::freezeEntity(const char* wanted)
{
    Ov_Entity* e = findEntity(wanted);
    if (!e)
        return 0;
    e->freeze();
    return 1;
}

int Ov_Scenario::unfreezeEntity(const char* wanted)
{
    Ov_Entity* e = findEntity(wanted);
    if (!e)
        return 0;
    e->unfreeze();
    return 1;
}

// ---- unique names ----

int Ov_Scenario::nameUsed(const char* n) { return findEntity(n) != nullptr; }

// Counts up from the number at the end of the name and returns the first name that neither a
// listed entity nor the player holds. It returns the name unchanged when it has no text before the
// number, or when no candidate is left, so callers must test the result again.
const char* Ov_Scenario::nextFreeName(const char* n)
{
    char* head = nullptr;
    char* number = nullptr;
    strSplitNumber(n, &head, &number);
    if (!head || !head[0])
        return n;
    // A name without a number counts as 1, so the first candidate for "Tank" is "Tank2"; for
    // "Tank3" it is "Tank4".
    const long long k = number ? strNumberValue(number) : 1;
    char base[256];
    std::snprintf(base, sizeof base, "%s", head);
    // The numbers after k that a listed name holds, found in one walk: a name is looked
    // for as an identifier, and the identifier of base and a number is base's followed by
    // the number's digits.
    const int tries = entities.count() + 1;
    const std::string ident = makeIdentifier(base, nullptr);
    // One slot more than there are entities, so the entities alone cannot fill them all. Slot t
    // stands for number k + 1 + t: with k = 3 and four entities, the five slots are 4 to 8.
    std::vector<char> taken(static_cast<std::size_t>(tries), 0);
    for (int i = 0; i < entities.count(); ++i) {
        const Ov_Entity* e = entities.at(i);
        const char* name = e->definition ? e->definition->getName() : nullptr;
        if (!name || std::strncmp(name, ident.c_str(), ident.size()) != 0)
            continue;
        // Digits as "%d" writes them: no sign, no leading zero.
        const char* digits = name + ident.size();
        // At most 18 digits, so that the sum below fits a long long. A name such as "Tank07" is
        // passed over, because no candidate is ever written that way.
        if (digits[0] < '1' || digits[0] > '9' || std::strlen(digits) > 18)
            continue;
        long long v = 0;
        const char* d = digits;
        for (; *d >= '0' && *d <= '9'; ++d)
            v = v * 10 + (*d - '0');
        // The whole rest of the name must be digits and the number must fall within the slots.
        // With k = 3, "Tank5" marks slot 1, while "Tank5b" and "Tank2" mark none.
        if (*d == 0 && v > k && v - k <= tries)
            taken[static_cast<std::size_t>(v - k - 1)] = 1;
    }
    for (int t = 0; t < tries; ++t) {
        if (taken[static_cast<std::size_t>(t)])
            continue;
        // 21 characters hold the longest long long, sign included, and the terminator.
        char* candidate = strGetNew(static_cast<int>(std::strlen(base)) + 21);
        std::sprintf(candidate, "%s%lld", base, k + 1 + t);
        // The player is not in the walk above, so each candidate is checked against it here.
        if (!(player && player->hasName(candidate)))
            return candidate;
    }
    return n;
}

const char* Ov_Scenario::uniqueName(const char* wanted)
{
    if (!nameUsed(wanted))
        return wanted;
    const char* c = nextFreeName(wanted);
    // Still used when nextFreeName() gave the name back unchanged; a fresh id is then appended,
    // and that result is not checked again.
    if (nameUsed(c)) {
        char* s = strGetNew(static_cast<int>(std::strlen(wanted)) + 12);
        std::sprintf(s, "%s_%d", wanted, idNext());
        c = s;
    }
    return c;
}

const char* Ov_Scenario::uniqueNameFor(EntRep* def)
{
    // Tries ever less readable names in turn: the definition's own, the next free number, the type
    // code with the definition's id, and last the name with a fresh id. Only the last is returned
    // without a check.
    const char* n = def->getName();
    if (!nameUsed(n))
        return n;
    const char* c = nextFreeName(n);
    if (!nameUsed(c))
        return c;
    const char* code = objTypeCode(def->kind);
    char* s = strGetNew(static_cast<int>(std::strlen(code ? code : "")) + 12);
    std::sprintf(s, "%s_%d", code ? code : "", def->id);
    if (!nameUsed(s))
        return s;
    char* t = strGetNew(static_cast<int>(std::strlen(n)) + 12);
    std::sprintf(t, "%s_%d", n, idNext());
    return t;
}

const char* Ov_Scenario::numberedName(EntRep* def)
{
    // One counter for all scenarios of the process, raised on each call whatever the name and
    // never reset. The result is not compared with existing names.
    static int counter = 0;
    ++counter;
    char* s = strGetNew(static_cast<int>(std::strlen(def->getName())) + 12);
    std::sprintf(s, "%s_%d", def->getName(), counter);
    return s;
}

// ---- GUI, print, snapshots ----

void Ov_Scenario::sendToGui(const char* text)
{
    ControllerLink* c = ctl();
    if (!c)
        return;
    // A fixed record of 264 bytes: the text at 0, cut to 127 characters and always ended by the
    // zero fill, and the object type as eight bytes at 256. It is posted under the scenario's
    // name.
    uint8_t payload[264] = {};
    std::strncpy(reinterpret_cast<char*>(payload), text ? text : "", 127);
    le::put<int64_t>(payload, 256, type);
    c->postSim(name(), payload, sizeof payload);
}

void Ov_Scenario::print(FILE* file)
{
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    std::fprintf(file, "+++ Scenario %s (Ent=%d)-(Tmpl=%d)\n", name(), entities.count(), templates.count());
    facts.print(file);
    if (player)
        player->print(file);
    entities.printAll(file);
}

int Ov_Scenario::save(SnapshotStream& s)
{
    // load() must read in exactly this order. No mark tells whether a player was written, so the
    // snapshot has to be loaded into a scenario that has a player exactly when the saved one did.
    Ov_Base::save(s);
    entities.saveAll(s);
    clocks.save(s);
    if (player)
        player->save(s);
    s.writeI32(resetMark);
    s.writeI32(activations);
    s.writeI32(halted);
    s.writeF64(lastCycleTime);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_Scenario::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    entities.loadAll(s);
    clocks.load(s);
    if (player)
        player->load(s);
    resetMark = s.readI32();
    activations = s.readI32();
    halted = s.readI32();
    lastCycleTime = s.readF64();
    notify(kNotifyLoaded, nullptr);
}

void Ov_Scenario::relink()
{
    entities.relinkAll();
    if (player)
        player->relink();
    notify(kNotifyRelinked, nullptr);
}

// ---- focus, announcements, reference time ----

void Ov_Scenario::focusWith(Ov_Entity* e, int code)
{
    if (!e)
        return;
    // One event serves everyone; its value carries the entity whose focus changes. Scenario,
    // entities and player hear of it before the controller raises the named event.
    auto* event = new Ov_Event("Entity", 1004, e, definition);
    notify(code, &event->value);
    if (code == 121) {
        entities.focusAll(event);
        if (player)
            player->focusChanged(event);
    } else {
        entities.unfocusAll(event);
        if (player)
            player->unfocusChanged(event);
    }
    if (ControllerLink* c = ctl())
        c->raiseEvent(code == 121 ? "ENTITY_FOCUS" : "ENTITY_UNFOCUS", 1004, e, kScopeScenario);
    // The event does not own the entity, so the pointer is taken out before the event is given up.
    event->value.clearPointer();
    event->release();
}

void Ov_Scenario::announceEntities()
{
    for (int i = 0; i < entities.count(); ++i) {
        Ov_Entity* e = entities.at(i);
        // Only entities marked as copies made at run time are announced; those without a pool
        // record are passed over.
        if (!e->poolRecord || !e->poolRecord->data()[EntPlacement::kRuntimeCopy])
            continue;
        // Copied byte by byte, since the field in the record need not be aligned for a 16-bit
        // read.
        int16_t source;
        std::memcpy(&source, e->poolRecord->data() + EntPlacement::kSourceId, sizeof source);
        // Templates are searched first, so an id found in both lists is announced as a new entity
        // and not as a clone. An id found in neither is not announced.
        if (Ov_Entity* t = templates.findById(source))
            e->announce(nullptr, t->name(), "_NewEnt");
        else if (Ov_Entity* b = entities.findById(source))
            e->announce(b, nullptr, "_CloneEnt");
    }
}

void Ov_Scenario::setReferenceTime(int32_t t)
{
    if (definition)
        definition->setDate(t);
    if (ControllerLink* c = ctl()) {
        uint8_t payload[4];
        le::put<int32_t>(payload, 0, t);
        c->postSim("_UpdReferenceTime", payload, sizeof payload);
    }
}

void Ov_Scenario::updateDisplay()
{
    notify(138, nullptr);  // refresh
    if (player)
        player->updateDisplay();
    entities.updateDisplayAll();
    features.project();
    mesh.update();
    winds.update();
    navigation.project(terrain.terrainRecord());
    if (TerrainLink* ground = terrain.terrainRecord())
        ground->updateLayers(kTerrainLayerUpdate);
}

void Ov_Scenario::scrollView(float x, float y)
{
    if (TerrainLink* view = terrain.terrainRecord()) {
        const TerrainViewValues v = view->viewValues();
        // Offsets come in view units and are turned into those of the terrain view: at scale 2 and
        // zoom 1.5, x = 10 becomes 30.
        const float s = v.scale * v.zoom;
        view->setViewOffsets(x * s, y * s);
    }
    features.project();
    mesh.update();
    winds.update();
}

void Ov_Scenario::resizeView(int width, int height, int)
{
    if (TerrainLink* view = terrain.terrainRecord())
        view->setSize(width, height);
    features.project();
    mesh.update();
    winds.update();
}

// ---- monitor ----

void Ov_Scenario::postTrace(int mode)
{
    // Uses the monitor without a check, so callers must have tested it. Without a definition the
    // record carries the object's own type.
    MonitorTrace r;
    r.time = static_cast<int32_t>(runContext().simTime);
    r.objectType = definition ? definition->kind : type;
    r.kind = 7;
    r.scenario = name();
    r.value = mode;
    runContext().monitor->push(r);
}

void Ov_Scenario::trace(int mode)
{
    const RunContext& rc = runContext();
    if (!rc.monitor || rc.guiMuted || rc.rateDivisor <= 0.063)
        return;
    int now = static_cast<int>(rc.simTime);
    // Periodic traces (mode 2) are limited to one per whole simulated second: after a trace at
    // 12.2, one at 12.8 is dropped. Other modes always pass, but they also set lastTrace and so
    // suppress a periodic trace in the same second.
    if (mode == 2 && now == lastTrace)
        return;
    lastTrace = now;
    postTrace(mode);
}
