/*
 * Owns the scheduling of the federate items and passes notifications, GUI requests and HLA
 * discoveries on to them. build() must run after the class table and factory are set; activation
 * then fills the start list, and cycle() starts those items and runs the ones on the cycle list.
 * Discoveries bind at once in run states 3, 4 and 6 and are queued otherwise, to be applied by a
 * later notify(). The scheduling lists point at the same items as the main array, so a stopped
 * item has to leave them.
 */
#include "network/Ov_FedItemMgr.h"

#include <cstdio>
#include <cstring>

#include "hla/FedRep.h"
#include "network/Networks.h"
#include "network/Ov_Network.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_BaseList.h"
#include "simobjects/RunContext.h"

namespace {

constexpr const char kObjectRoot[] = "HLAobjectRoot.";

// Strips the prefix at the start of the name only: "HLAobjectRoot.Aircraft" becomes "Aircraft",
// and other names come back unchanged. The result points into the argument, except that null gives
// an empty text.
const char* withoutObjectRoot(const char* name)
{
    if (!name)
        return "";
    const size_t n = sizeof kObjectRoot - 1;
    return std::strncmp(name, kObjectRoot, n) == 0 ? name + n : name;
}

// Names longer than 79 characters are cut to fit the record.
FedDiscovery makeDiscovery(int64_t classHandle, int32_t instanceHandle, const char* name)
{
    FedDiscovery d;
    d.classHandle = classHandle;
    d.instanceHandle = instanceHandle;
    std::snprintf(d.name, sizeof d.name, "%s", name ? name : "");
    return d;
}

// An item qualifies when its definition has the wanted role, does not refuse discovery, and the
// class handle was registered with addClassHandle. Role 1 is used for objects and 0 for
// interactions.
bool binds(const Ov_FedItem* item, int classKind, int64_t classHandle)
{
    const FedRep* def = item->definition;
    return def && def->role == classKind && def->noDiscovery == 0 && item->hasClassHandle(classHandle);
}

}  // namespace

// The scheduling lists and the kind list point at the items, so they are emptied before the items
// themselves.
Ov_FedItemMgr::~Ov_FedItemMgr()
{
    cycleList.clear(0);
    eventList.clear(0);
    startList.clear(0);
    ofKind_.clear(0);
    items.clear(1);
}

// Walks the table up to the first entry that is not valid. An item whose definition is not found
// is reported yet still kept, without a definition, so code that walks the items must test for
// null.
void Ov_FedItemMgr::build(Ov_Network* net, Networks* networks)
{
    network = net;
    if (!classes || !factory || !networks)
        return;
    for (const ClassEntry* e = classes; e->valid; ++e) {
        Ov_FedItem* item = factory(e->code);
        if (!item)
            continue;
        item->id = e->code;
        item->manager = this;
        // One byte longer than the table's field, so the name is terminated even when it fills the
        // field completely.
        char name[sizeof e->name + 1] = {};
        std::memcpy(name, e->name, sizeof e->name);
        if (auto* def = dynamic_cast<FedRep*>(networks->findByName(FedRep::kKind, name))) {
            item->setDefinition(def);
            item->network = net;
            if (def->disabled)
                item->disabled = 1;
        } else if (ControllerLink* c = runContext().controller) {
            char text[128];
            std::snprintf(text, sizeof text, "Cannot build Federate (%s)!\n", name);
            c->postMessage("HLA", text);
        }
        // Deletes an item the array refused, but not one refused because it is already there,
        // since the array still points at it.
        if (!items.add(item, 1) && !items.contains(item))
            delete item;
    }
}

void Ov_FedItemMgr::reset()
{
    forEachElement(items, [](Ov_FedItem* i) {
        if (!i->disabled && i->definition)
            i->resetState();
    });
}

void Ov_FedItemMgr::activate(Ov_Event* event, Ov_Base* from)
{
    forEachElement(items, [&](Ov_FedItem* i) {
        if (!i->disabled)
            i->activate(event, from);
    });
}

// Discoveries are bound in these states and queued in others. Without a runState function the
// state counts as 0, so they are queued.
int Ov_FedItemMgr::runStateApplies()
{
    const int state = runContext().runState ? runContext().runState() : 0;
    return state == 3 || state == 4 || state == 6 ? 1 : 0;
}

// The first matching item takes the object and the search ends, so the order of the class table
// decides between items sharing a class handle.
void Ov_FedItemMgr::bindObject(const FedDiscovery& d)
{
    for (int i = 0; i < items.count; ++i)
        if (binds(items.items[i], 1, d.classHandle)) {
            items.items[i]->addInstance(d.instanceHandle, withoutObjectRoot(d.name));
            return;
        }
}

// Unlike an object, an interaction goes to each item that matches.
void Ov_FedItemMgr::bindInteraction(const FedDiscovery& d)
{
    forEachElement(items, [&](Ov_FedItem* i) {
        if (binds(i, 0, d.classHandle))
            i->addInstance(d.instanceHandle, d.name);
    });
}

// The items hear the code before queued discoveries are bound. kNotifyPreStop never applies the
// queues, whatever the run state.
void Ov_FedItemMgr::notify(int code, Ov_Value* value)
{
    forEachElement(items, [&](Ov_FedItem* i) {
        if (!i->disabled)
            i->notify(code, value);
    });
    if (code == kNotifyPreStop || !runStateApplies())
        return;
    // Applied records stay queued: each later notify applies them again.
    for (const FedDiscovery& d : objectQueue)
        bindObject(d);
    for (const FedDiscovery& d : interactionQueue)
        bindInteraction(d);
}

void Ov_FedItemMgr::cycle()
{
    while (startList.count > 0) {
        // The item leaves the list before it starts, so the loop moves on even though start() does
        // not remove it. The cast relies on the lists holding nothing but Ov_FedItem objects.
        auto* first = static_cast<Ov_FedItem*>(startList.items[0]);
        startList.removeAt(0, 0);
        first->start();
    }
    // Unlike the component managers, this pass does not look at the cycle stamp.
    for (int i = 0; i < cycleList.count;) {
        auto* item = static_cast<Ov_FedItem*>(cycleList.items[i]);
        if (item->disabled || !item->check()) {
            ++i;
            continue;
        }
        const int result = item->cycle();
        ++item->runs;
        item->lastRun = runContext().simTime;
        if (result == 0) {
            ++i;
            continue;
        }
        // A non-zero result ends the item, and 2 also asks the network to end. deactivate()
        // normally takes it off this list, which moves the next item to the same index: with A, B,
        // C and A ending at 0, B is now at 0, so i must not advance. The test below removes the
        // item only if it is still there.
        item->deactivate(result);
        if (result == 2 && network)
            network->endRequested = 1;
        if (i < cycleList.count && cycleList.items[i] == item)
            cycleList.removeAt(i, 0);
    }
}

// The items are told to stop while the lists are still filled; clearing them afterwards also drops
// whatever was listed during that notification.
int Ov_FedItemMgr::deactivate(int code)
{
    notify(kNotifyStop, nullptr);
    cycleList.clear(0);
    eventList.clear(0);
    startList.clear(0);
    return code;
}

void Ov_FedItemMgr::removeFromLists(Ov_Base* object)
{
    eventList.remove(object, 0);
    cycleList.remove(object, 0);
    startList.remove(object, 0);
}

void Ov_FedItemMgr::entityRemoved(Ov_Entity* entity)
{
    forEachElement(items, [&](Ov_FedItem* i) { i->entityRemoved(entity); });
}

// Calls the items directly with the manager as the value. Unlike notify(), this reaches disabled
// items too and does not touch the discovery queues.
void Ov_FedItemMgr::focusEntity()
{
    Ov_Value v;
    v.set(kValueObject, this);
    forEachElement(items, [&](Ov_FedItem* i) { i->notify(121, &v); });
}

void Ov_FedItemMgr::unfocusEntity()
{
    Ov_Value v;
    v.set(kValueObject, this);
    forEachElement(items, [&](Ov_FedItem* i) { i->notify(141, &v); });
}

Ov_FedItem* Ov_FedItemMgr::findById(int id) const { return findElementById(items, id); }

// Compares the definition's name, so an item without a definition cannot be found this way.
Ov_FedItem* Ov_FedItemMgr::findByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < items.count; ++i) {
        const FedRep* def = items.items[i]->definition;
        if (def && def->name && std::strcmp(def->name, name) == 0)
            return items.items[i];
    }
    return nullptr;
}

// The result is one shared list that the next call overwrites; a caller must finish with it, or
// copy it, before asking for another kind.
KArray<Ov_FedItem>& Ov_FedItemMgr::itemsOfKind(int classKind)
{
    ofKind_.clear(0);
    forEachElement(items, [&](Ov_FedItem* i) {
        if (i->definition && i->definition->role == classKind)
            ofKind_.add(i);
    });
    return ofKind_;
}

// For an unknown name it returns 0 without reading any of the GUI records.
int Ov_FedItemMgr::acceptGuiRecord(const char* text)
{
    Ov_FedItem* item = findByName(text);
    if (!item)
        return 0;
    item->applyGuiData();
    return 1;
}

void Ov_FedItemMgr::discoverObject(int64_t classHandle, int32_t instanceHandle, const char* name)
{
    // The prefix is removed before the name is cut to 79 characters, so it takes up no room in the
    // record.
    const FedDiscovery d = makeDiscovery(classHandle, instanceHandle, withoutObjectRoot(name));
    if (runStateApplies())
        bindObject(d);
    else
        objectQueue.push_back(d);
}

// Keeps the name as given, prefix included, apart from the cut to the record's size.
void Ov_FedItemMgr::discoverInteraction(int64_t classHandle, int32_t instanceHandle, const char* name)
{
    const FedDiscovery d = makeDiscovery(classHandle, instanceHandle, name);
    if (runStateApplies())
        bindInteraction(d);
    else
        interactionQueue.push_back(d);
}

void Ov_FedItemMgr::removeInstance(int32_t instanceHandle)
{
    forEachElement(items, [&](Ov_FedItem* i) {
        if (i->definition && i->definition->findInstance(instanceHandle))
            i->removeInstance(instanceHandle);
    });
}

int Ov_FedItemMgr::routeCallbackA(int id, int64_t handle, const void* data)
{
    // Remembers the last item found, shared with routeCallbackB, so a run of callbacks for one id
    // searches once. The null test matters for id 0, which equals the initial lastRoutedId_, and
    // makes a failed search run again next time.
    if (!lastRouted_ || lastRoutedId_ != id) {
        lastRouted_ = findById(id);
        lastRoutedId_ = id;
    }
    return lastRouted_ ? lastRouted_->callbackA(handle, data) : 0;
}

int Ov_FedItemMgr::routeCallbackB(int id, int64_t handle, const void* data)
{
    if (!lastRouted_ || lastRoutedId_ != id) {
        lastRouted_ = findById(id);
        lastRoutedId_ = id;
    }
    return lastRouted_ ? lastRouted_->callbackB(handle, data) : 0;
}

// Each item raises the events itself, with its own definition as the last argument; disabled items
// are included.
void Ov_FedItemMgr::raiseEvent(const char* names, int kind, const void* value, int targetKind)
{
    const Ov_Target target{targetKind, nullptr};
    forEachElement(items, [&](Ov_FedItem* i) { i->raiseEventList(names, kind, value, &target, i->definition); });
}

void Ov_FedItemMgr::runAll()
{
    forEachElement(items, [](Ov_FedItem* i) {
        if (!i->disabled)
            i->run();
    });
}

void Ov_FedItemMgr::save(SnapshotStream& s)
{
    forEachElement(items, [&](Ov_FedItem* i) { i->save(s); });
}

// Neither save() nor load() handles a count or an id here, so loading needs the same items in the
// same order as when they were saved.
void Ov_FedItemMgr::load(SnapshotStream& s)
{
    forEachElement(items, [&](Ov_FedItem* i) { i->load(s); });
}

void Ov_FedItemMgr::relink()
{
    forEachElement(items, [](Ov_FedItem* i) { i->relink(); });
}
