/*
 * Holds the five parts of the network, which are federate items, sockets and the DIS, CIGI and
 * MQTT managers, and passes calls on to them. attach must hand over the three managers before
 * build, because build and the calls after it use them without a null test. A run goes from
 * activate through repeated cycle calls to deactivate, with disabled, stopped and endRequested
 * deciding what cycle does and answers. Events enter through dispatchEvent, which picks the
 * receivers by target kind, while objects are listed and found by their object type.
 */
#include "network/Ov_Network.h"

#include <cstring>

#include "dbmodel/SimOutLog.h"
#include "foundation/StringSearch.h"
#include "hla/FedRep.h"
#include "network/NetworkSection.h"
#include "simobjects/Ov_BaseList.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/UsrMessage.h"

namespace {

// The switches below sort objects by these two numbers and by the kObjectType of the three kinds.
constexpr int kFedType = 53;
constexpr int kSocketType = 54;

}  // namespace

// Events raised on the network itself come back to its own dispatch.
Ov_Network::Ov_Network() { network = this; }

Ov_Network::~Ov_Network()
{
    // The parts hear of the end while all of them still exist. The managers are tested for null
    // here, since attach may never have been called.
    fedItems.notify(kNotifyPreStop, nullptr);
    sockets.notify(kNotifyPreStop, nullptr);
    if (disMgr)
        disMgr->notify(kNotifyPreStop, nullptr);
    if (cigiMgr)
        cigiMgr->notify(kNotifyPreStop, nullptr);
    if (clientMgr)
        clientMgr->notify(kNotifyPreStop, nullptr);
    disMgr.reset();
    cigiMgr.reset();
    clientMgr.reset();
    clocks.clear();
}

void Ov_Network::attach(std::unique_ptr<Ov_DisMgr> dis, std::unique_ptr<Ov_CigiMgr> cigi,
                        std::unique_ptr<Ov_ClientMgr> mqtt)
{
    disMgr = std::move(dis);
    cigiMgr = std::move(cigi);
    clientMgr = std::move(mqtt);
}

void Ov_Network::build(Database* database) { buildFrom(databaseNetworks(database)); }

void Ov_Network::buildFrom(Networks* networks)
{
    definitions_ = networks;
    fedItems.build(this, definitions_);
    sockets.build(this, definitions_);
    disMgr->build(this, definitions_);
    cigiMgr->build(this, definitions_);
    clientMgr->build(this, definitions_);
}

int Ov_Network::componentCount()
{
    return cigiMgr->componentCount() + clientMgr->componentCount() + disMgr->componentCount() + sockets.count() +
           fedItems.count();
}

void Ov_Network::notify(int code, Ov_Value* v)
{
    fedItems.notify(code, v);
    sockets.notify(code, v);
    disMgr->notify(code, v);
    cigiMgr->notify(code, v);
    clientMgr->notify(code, v);
}

int Ov_Network::prepare()
{
    if (disabled)
        return 2;
    if (disMgr->componentCount())
        disMgr->prepare();
    if (cigiMgr->componentCount())
        cigiMgr->prepare();
    return 0;
}

void Ov_Network::resetParts()
{
    // firstRun is cleared before the notice, so the notice goes out once and ahead of the parts'
    // own resets.
    if (firstRun) {
        firstRun = 0;
        notify(kNotifyFirstRun, currentEvent ? &currentEvent->value : nullptr);
    }
    fedItems.reset();
    sockets.reset();
    disMgr->reset();
    cigiMgr->reset();
    clientMgr->reset();
    clocks.clear();
    clocks.start("reset", 0.0);
    enter(currentEvent);
}

void Ov_Network::reset() { resetParts(); }

void Ov_Network::activate(Ov_Event* event, Ov_Base* from)
{
    disabled = 0;
    endRequested = 0;
    // Stored before resetParts, which hands the event's value to the first-run notice and the
    // event to enter.
    setCurrentEvent(event);
    resetParts();
    fedItems.activate(event, from);
    sockets.activate(event, from);
    disMgr->activate(event, from);
    cigiMgr->activate(event, from);
    clientMgr->activate(event, from);
    clocks.start("activate", 0.0);
    clocks.start("start", 0.0);
    // Cleared last: until here a stopped network answers 0 from cycle without running a part.
    stopped = 0;
}

int Ov_Network::cycle(double t)
{
    if (stopped)
        return 0;
    if (disabled)
        return 2;
    if (fedItems.count())
        fedItems.cycle();
    if (sockets.count())
        sockets.cycle(t);
    if (disMgr->componentCount())
        disMgr->cycle(t);
    if (cigiMgr->componentCount())
        cigiMgr->cycle(t);
    if (clientMgr->componentCount())
        clientMgr->cycle(t);
    userCycle();
    // A request made during this cycle is answered only here, after the other parts and userCycle
    // have had their turn. The flag is not cleared by this, so later cycles answer 2 as well until
    // activate resets it.
    return endRequested ? 2 : 0;
}

void Ov_Network::close(int runState)
{
    // State 8 closes the sockets only when the definition's closeAtStop is 1, but calls close on
    // the managers in either case; state 9 closes the sockets regardless and leaves the managers
    // alone. Another state closes nothing.
    if (runState == 8) {
        if (definitions_ && definitions_->socketList.closeAtStop == 1)
            sockets.closeAll();
        disMgr->close();
        cigiMgr->close();
        clientMgr->close();
    } else if (runState == 9) {
        sockets.closeAll();
    }
}

int Ov_Network::deactivate(int code)
{
    // A second deactivate sends no notices and only hands the code back.
    if (disabled)
        return code;
    notify(kNotifyStop, nullptr);
    sockets.deactivate(code);
    fedItems.deactivate(code);
    disMgr->deactivate(code);
    cigiMgr->deactivate(code);
    clientMgr->deactivate(code);
    // Set after the parts have ended, because dispatchEvent drops events once disabled is set;
    // events raised by the parts while they end can still be delivered.
    disabled = 1;
    clocks.start("deactivate", 0.0);
    clocks.remove("start");
    releaseEvent();
    return code;
}

void Ov_Network::setScenario(Ov_Scenario* scn) { sockets.setScenario(scn); }

void Ov_Network::dispatchEvent(Ov_Event* event, int kind)
{
    if (!event || !event->name[0] || disabled || !isNetworkTargetKind(kind))
        return;
    int count = 0;
    char** split = event->getNames(count);
    // The receivers split names of their own: the names are copied first.
    char names[16][kEventNameSize];
    // Names after the sixteenth are dropped.
    if (count > 16)
        count = 16;
    for (int i = 0; i < count; ++i) {
        std::strncpy(names[i], split[i], kEventNameSize - 1);
        names[i][kEventNameSize - 1] = '\0';
    }
    Ov_Timeline* timeline = runContext().timeline;
    for (int n = count - 1; n >= 0; --n) {
        const char* name = names[n];
        // Kinds 0 and 8 reach all five receivers, while 10, 9, 27, 26 and 30 each reach one. An
        // event of kind 26, for instance, goes to cigiMgr alone.
        if (kind == 0 || kind == 8 || kind == 10) {
            forEachElement(fedItems.items, [&](Ov_FedItem* item) {
                if (item->disabled || !item->definition || !strMatchList(item->definition->eventName, name, ','))
                    return;
                if (timeline)
                    timeline->logEvent(event, this);
                item->onEvent(event);
            });
        }
        if (kind == 0 || kind == 8 || kind == 9)
            sockets.sendOnEvent(event, name);
        const int valueKind = event->value.kind;
        const void* value = event->value.pointer;
        // When the number passed equals the manager's kTargetKind, raiseEvent leaves its
        // components out and serves only the waiting points, so the event is not raised anew on
        // the way.
        if (kind == 0 || kind == 8 || kind == 27)
            disMgr->raiseEvent(name, valueKind, value, 27);
        if (kind == 0 || kind == 8 || kind == 26)
            cigiMgr->raiseEvent(name, valueKind, value, 26);
        if (kind == 0 || kind == 8 || kind == 30)
            clientMgr->raiseEvent(name, valueKind, value, 30);
    }
}

int Ov_Network::raiseEvent(const char* names, int kind, const void* value, int targetKind)
{
    // A kind that is no network target becomes 8, which dispatchEvent delivers to all receivers.
    const Ov_Target target{isNetworkTargetKind(targetKind) ? targetKind : 8, nullptr};
    raiseEventList(names, kind, value, &target, nullptr);
    return 1;
}

void Ov_Network::entityRemoved(Ov_Entity* entity)
{
    fedItems.entityRemoved(entity);
    sockets.entityRemoved(entity);
    disMgr->entityRemoved(entity);
    cigiMgr->entityRemoved(entity);
    clientMgr->entityRemoved(entity);
}

void Ov_Network::focusEntity(Ov_Entity* entity)
{
    // Only the sockets receive the entity itself; the three managers send their components a value
    // that holds the manager.
    fedItems.focusEntity();
    sockets.focusEntity(entity);
    disMgr->focusEntity();
    cigiMgr->focusEntity();
    clientMgr->focusEntity();
}

void Ov_Network::unfocusEntity(Ov_Entity* entity)
{
    fedItems.unfocusEntity();
    sockets.unfocusEntity(entity);
    disMgr->unfocusEntity();
    cigiMgr->unfocusEntity();
    clientMgr->unfocusEntity();
}

int Ov_Network::isFederateRecord(const unsigned char* record)
{
    if (!record)
        return 0;
    UsrRecord r;
    // The caller must supply at least kUsrRecordSize bytes; that many are read whatever the
    // record's code turns out to be.
    std::memcpy(r.bytes.data(), record, kUsrRecordSize);
    if (r.code() != kFedType)
        return 0;
    char text[kUsrRecTextSize];
    return fedItems.acceptGuiRecord(r.value(text));
}

int Ov_Network::selectFedItem(const char* name)
{
    Ov_FedItem* item = fedItems.findByName(name);
    if (!item)
        return 0;
    item->traceInstances();
    item->refreshUsers();
    return 1;
}

void Ov_Network::print(FILE* file)
{
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    std::fprintf(file, "    +++ Network %s is %s\n", "Networks", disabled ? "disabled" : "enabled");
    sockets.dump(file);
}

int Ov_Network::save(SnapshotStream& s)
{
    // load reads in exactly this order, so a new field has to be added to both at the same place.
    fedItems.save(s);
    sockets.save(s);
    disMgr->save(s);
    cigiMgr->save(s);
    clientMgr->save(s);
    clocks.save(s);
    s.writeI32(endRequested);
    s.writeI32(spare);
    s.writeI32(stopped);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_Network::load(SnapshotStream& s)
{
    fedItems.load(s);
    sockets.load(s);
    disMgr->load(s);
    cigiMgr->load(s);
    clientMgr->load(s);
    clocks.load(s);
    endRequested = s.readI32();
    spare = s.readI32();
    stopped = s.readI32();
    notify(kNotifyLoaded, nullptr);
}

void Ov_Network::relink()
{
    fedItems.relink();
    sockets.relink();
    disMgr->relink();
    cigiMgr->relink();
    clientMgr->relink();
    // Sent last, so that handlers run after the relink of all five parts.
    notify(kNotifyRelinked, nullptr);
}

// ---- lists and look-ups by object type ----

int Ov_Network::addToCycleList(Ov_Base* o)
{
    if (!o)
        return 0;
    // Federate items and sockets are stamped here, whereas the managers stamp in their own
    // addToCycleList. The stamp puts the first look into the next cycle.
    switch (o->type) {
    case kFedType: o->stampNextCycle(); return fedItems.addToCycleList(o);
    case kSocketType: o->stampNextCycle(); return sockets.addToCycleList(o);
    case DisKind::kObjectType: return disMgr->addToCycleList(o);
    case CigiKind::kObjectType: return cigiMgr->addToCycleList(o);
    case MqttKind::kObjectType: return clientMgr->addToCycleList(o);
    default: return 0;
    }
}

int Ov_Network::addToEventList(Ov_Base* o)
{
    if (!o)
        return 0;
    switch (o->type) {
    case kFedType: o->stampNextCycle(); return fedItems.addToEventList(o);
    case kSocketType: o->stampNextCycle(); return sockets.addToEventList(o);
    case DisKind::kObjectType: return disMgr->addToEventList(o);
    case CigiKind::kObjectType: return cigiMgr->addToEventList(o);
    case MqttKind::kObjectType: return clientMgr->addToEventList(o);
    default: return 0;
    }
}

int Ov_Network::addToStartList(Ov_Base* o)
{
    if (!o)
        return 0;
    switch (o->type) {
    case kFedType: return fedItems.addToStartList(o);
    case kSocketType: return sockets.addToStartList(o);
    case DisKind::kObjectType: return disMgr->addToStartList(o);
    case CigiKind::kObjectType: return cigiMgr->addToStartList(o);
    case MqttKind::kObjectType: return clientMgr->addToStartList(o);
    default: return 0;
    }
}

int Ov_Network::addToServerList(Ov_Base* o) { return o && o->type == kSocketType ? sockets.addToServerList(o) : 0; }

void Ov_Network::removeFromLists(Ov_Base* o)
{
    // The object's type is not looked at; the parts are asked in turn, whichever lists it waits
    // on.
    sockets.removeFromLists(o);
    fedItems.removeFromLists(o);
    disMgr->removeFromLists(o);
    cigiMgr->removeFromLists(o);
    clientMgr->removeFromLists(o);
}

Ov_Base* Ov_Network::findComponent(int type, const char* name)
{
    switch (type) {
    case kFedType: return fedItems.findByName(name);
    case kSocketType: return sockets.findByName(name);
    case DisKind::kObjectType: return disMgr->findByName(name);
    case CigiKind::kObjectType: return cigiMgr->findByName(name);
    case MqttKind::kObjectType: return clientMgr->findByName(name);
    default: return nullptr;
    }
}

Ov_Base* Ov_Network::findComponentById(int type, int id)
{
    // For the three manager kinds the id may also be that of a waiting point, as their findById
    // searches those too, so the type of the result need not be the type asked for.
    switch (type) {
    case kFedType: return fedItems.findById(id);
    case kSocketType: return sockets.findById(id);
    case DisKind::kObjectType: return disMgr->findById(id);
    case CigiKind::kObjectType: return cigiMgr->findById(id);
    case MqttKind::kObjectType: return clientMgr->findById(id);
    default: return nullptr;
    }
}

int Ov_Network::disableComponent(int type, const char* name)
{
    // Only federate items and sockets can be switched by name. A DIS, CIGI or MQTT type answers 0
    // here, although findComponent accepts it.
    Ov_Base* o = type == kFedType || type == kSocketType ? findComponent(type, name) : nullptr;
    if (!o)
        return 0;
    o->disable();
    return 1;
}

int Ov_Network::enableComponent(int type, const char* name)
{
    Ov_Base* o = type == kFedType || type == kSocketType ? findComponent(type, name) : nullptr;
    if (!o)
        return 0;
    // Only the flag is cleared; the object is not activated and joins no list here.
    o->disabled = 0;
    return 1;
}

int Ov_Network::deactivateComponent(int type, const char* name)
{
    Ov_Base* o = type == kFedType || type == kSocketType ? findComponent(type, name) : nullptr;
    if (!o)
        return 0;
    // The same code that Ov_NetComponent::finish passes.
    o->deactivate(1);
    return 1;
}
