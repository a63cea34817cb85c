/*
 * Builds the components of one kind and drives them and their waiting points through wait lists.
 * build makes the components from the class table, activate collects the points, binds the links
 * and activates the entry points, and the passes then take objects off the lists as their event,
 * fact, condition, deadline or cycle comes due. A result of 2 from a fired point or a component's
 * cycle becomes the network's endRequested. components and points own their objects, while the
 * wait lists only refer to them. A snapshot stores list entries as ids, which load keeps and
 * relink turns back into pointers.
 */
#include "network/Ov_NetManager.h"

#include <algorithm>
#include <cstring>

#include "dbmodel/PointRep.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/LeField.h"
#include "foundation/StringSearch.h"
#include "foundation/TimeFormat.h"
#include "network/Ov_Network.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/Ov_BaseList.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {

double now() { return runContext().simTime; }

// The walk of a pass over a wait list: the action answers whether the element leaves the
// list. An element that already left (an action may take others out too) is not taken
// out twice, and the element that took its place is looked at next.
template <class T, class F>
void walk(KArray<T>& list, F&& action)
{
    for (int i = 0; i < list.count;) {
        T* element = list.items[i];
        const bool leaves = action(element);
        // The list is checked again because the action may have changed it. With A, B, C and i =
        // 0, an action that takes A out itself leaves B at index 0; the test fails, i stays and B
        // comes next.
        if (i < list.count && list.items[i] == element) {
            if (leaves)
                list.removeAt(i, 0);
            else
                ++i;
        }
    }
}

// A waiting object is first looked at in the cycle after it joins a list.
int stampedAdd(KArray<Ov_Base>& list, Ov_Base* object)
{
    // conditionPass and cyclePass compare this stamp with tickCount, so an object that joins while
    // one of them runs is not run within that pass.
    object->stampNextCycle();
    return list.add(object, 1);
}

int isPoint(const Ov_Base* o) { return o->type == kTypeEntryPoint || o->type == kTypeExitPoint; }

}  // namespace

template <class K>
Ov_NetManager<K>::Ov_NetManager() = default;

template <class K>
Ov_NetManager<K>::~Ov_NetManager()
{
    components.clear(1);
    startList.clear(0);
    cycleList.clear(0);
    eventList.clear(0);
    factList.clear(0);
    conditionList.clear(0);
    timeList.clear(0);
    points.clear(1);
}

template <class K>
void Ov_NetManager<K>::build(Ov_Network* net, Networks* networks)
{
    network = net;
    definitions = networks ? &K::list(*networks) : nullptr;
    const ClassEntry* table = getClasses();
    if (!definitions || K::listDisabled(*definitions) || !table)
        return;
    for (const ClassEntry* e = table; e->valid; ++e) {
        Component* c = newComponent(net, e->code);
        if (!c)
            continue;
        c->id = e->code;
        c->manager = this;
        // A name that fills the whole field has no terminator of its own; the extra zeroed byte
        // ends the string even then.
        char name[sizeof e->name + 1] = {};
        std::memcpy(name, e->name, sizeof e->name);
        if (auto* def = dynamic_cast<Def*>(networks->findByName(K::kObjectType, name))) {
            // Definition and network are set before the first-run notice, so the handler can
            // already use both.
            c->setDefinition(def);
            c->network = net;
            c->notify(kNotifyFirstRun, nullptr);
            // Only direction 0 is scheduled here. The others stay disabled, because
            // Ov_NetComponent::activate returns before it would clear the flag, so reset,
            // notifyComponents and cyclePass leave them out.
            if (def->direction != 0)
                c->disabled = 1;
        } else {
            c->network = nullptr;
        }
        // A refused component is deleted only when the list does not already hold it; otherwise
        // the list would keep a dead pointer.
        if (!components.add(c, 1) && !components.contains(c))
            delete c;
    }
}

template <class K>
void Ov_NetManager<K>::reset()
{
    forEachElement(components, [](Component* c) {
        if (!c->disabled && c->definition)
            c->resetState();
    });
}

template <class K>
void Ov_NetManager<K>::bindPoint(Ov_Point* p, const PointEntry& entry)
{
    p->Ov_Timer::owner = p;
    p->engine = findById(entry.definitionId);
    p->network = network;
}

template <class K>
void Ov_NetManager<K>::activate(Ov_Event* event, Ov_Base* from)
{
    if (activated)
        return;
    // The order matters: bind looks its points up by id, so they must exist first, and the links
    // must be set in all components before an entry point's activation can follow them.
    collectPoints(points, *this);
    forEachElement(components, [](Component* c) {
        if (c->definition)
            c->bind();
    });
    lastCycleTime = now();
    lastWholeSecond = 0;
    bytesSinceStat = 0;
    forEachElement(points, [&](Ov_Point* p) {
        if (p->type == kTypeEntryPoint && p->definition)
            p->activate(event, from);
    });
    activated = 1;
}

template <class K>
int Ov_NetManager<K>::deactivate(int code)
{
    // Handlers hear of the stop while lists, points and links are still whole.
    notify(kNotifyStop, nullptr);
    startList.clear(0);
    cycleList.clear(0);
    eventList.clear(0);
    factList.clear(0);
    conditionList.clear(0);
    timeList.clear(0);
    // The components keep links to the points: the next activation binds them again.
    forEachElement(components, [](Component* c) { c->entryPoint = c->exitPoint = c->successor = nullptr; });
    // Cleared only after the lists and the component links that referred to these points.
    points.clear(1);
    lastWholeSecond = 0;
    activated = 0;
    lastCycleTime = now();
    return code;
}

template <class K>
int Ov_NetManager<K>::raiseEvent(const char* names, int kind, const void* value, int targetKind)
{
    if constexpr (!K::kPlain) {
        // A target other than the kind's own is first raised on the components, with the target
        // passed along. For the kind's own number this step is skipped and only the waiting points
        // are served.
        if (targetKind != K::kTargetKind) {
            const Ov_Target target{targetKind, nullptr};
            forEachElement(components,
                           [&](Component* c) { c->raiseEventList(names, kind, value, &target, c->definition); });
        }
    }
    auto* event = new Ov_Event(names, kind, value, nullptr);
    event->time = static_cast<float>(now());
    int count = 0;
    // At most 16 names are used, each cut to kEventNameSize - 1 characters. They are copied
    // because a fired point may raise events and split names while the loop still runs.
    char** split = event->getNames(count);
    char copies[16][kEventNameSize];
    count = std::min(count, 16);
    for (int i = 0; i < count; ++i) {
        std::strncpy(copies[i], split[i], kEventNameSize - 1);
        copies[i][kEventNameSize - 1] = '\0';
    }
    // Names are served from last to first: for the list a,b the points waiting for b fire before
    // those waiting for a. A point waiting for both fires once, unless it stays on the list.
    for (int n = count - 1; n >= 0; --n) {
        walk(eventList, [&](Ov_Base* o) {
            if (o->disabled || !isPoint(o))
                return false;
            auto* p = static_cast<Ov_Point*>(o);
            if (!strMatchList(p->triggerNames(), copies[n], ',') || !p->accepts(event))
                return false;
            if (Ov_Timeline* t = runContext().timeline)
                t->logEvent(event, p);
            fired(p->fireWith(event));
            // Plain kinds let go of a point after one firing; the others keep it while its
            // definition has repeat set.
            if constexpr (K::kPlain)
                return true;
            return !(p->definition && p->definition->repeat);
        });
    }
    // Read before release, which may delete the event; the count leaves out the reference held
    // here.
    const int left = event->refcount - 1;
    event->release();
    return left;
}

template <class K>
void Ov_NetManager<K>::notifyComponents(int code, Ov_Value* value)
{
    forEachElement(components, [&](Component* c) {
        // Disabled components hear nothing here, whereas entityRemoved and the two focus calls
        // reach them as well.
        if (!c->disabled)
            c->notify(code, value);
    });
}

template <class K>
void Ov_NetManager<K>::entityRemoved(Ov_Entity* entity)
{
    forEachElement(components, [&](Component* c) { c->entityRemoved(entity); });
}

template <class K>
void Ov_NetManager<K>::focusEntity()
{
    Ov_Value v;
    v.set(kValueObject, this);
    forEachElement(components, [&](Component* c) { c->notify(121, &v); });
}

template <class K>
void Ov_NetManager<K>::unfocusEntity()
{
    Ov_Value v;
    v.set(kValueObject, this);
    forEachElement(components, [&](Component* c) { c->notify(141, &v); });
}

template <class K>
void Ov_NetManager<K>::removeFromLists(Ov_Base* object)
{
    // This may run in the middle of a pass, as from a component's deactivate in cyclePass; walk
    // checks for elements that have gone.
    eventList.remove(object, 0);
    cycleList.remove(object, 0);
    factList.remove(object, 0);
    conditionList.remove(object, 0);
    startList.remove(object, 0);
}

template <class K>
int Ov_NetManager<K>::addToCycleList(Ov_Base* object)
{
    return stampedAdd(cycleList, object);
}

template <class K>
int Ov_NetManager<K>::addToEventList(Ov_Base* object)
{
    return stampedAdd(eventList, object);
}

template <class K>
int Ov_NetManager<K>::addToFactList(Ov_Base* object)
{
    return stampedAdd(factList, object);
}

template <class K>
int Ov_NetManager<K>::addToConditionList(Ov_Base* object)
{
    return stampedAdd(conditionList, object);
}

template <class K>
int Ov_NetManager<K>::addToStartList(Ov_Base* object)
{
    // No stamp is set, since startPass does not test one: the object is taken by the next
    // startPass, or by the one now running.
    return startList.add(object, 1);
}

template <class K>
int Ov_NetManager<K>::addToTimeList(Ov_Timer* record)
{
    if (record->owner)
        record->owner->stampNextCycle();
    // A record already waiting may have a new deadline, so the list is sorted again instead of
    // holding the record twice; the answer is then 0.
    if (timeList.contains(record)) {
        std::stable_sort(timeList.items, timeList.items + timeList.count,
                         [](const Ov_Timer* a, const Ov_Timer* b) { return a->deadline < b->deadline; });
        return 0;
    }
    // Equal deadlines keep their order of arrival: into 5, 7, 7, 9 a new 7 goes at index 3.
    // timePass needs this ascending order.
    int at = 0;
    while (at < timeList.count && !(timeList.items[at]->deadline > record->deadline))
        ++at;
    return timeList.insertAt(at, record) ? 1 : 0;
}

template <class K>
typename Ov_NetManager<K>::Component* Ov_NetManager<K>::findByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < components.count; ++i) {
        Root* def = components.items[i]->getDef();
        if (def && def->name && std::strcmp(def->name, name) == 0)
            return components.items[i];
    }
    return nullptr;
}

template <class K>
typename Ov_NetManager<K>::Component* Ov_NetManager<K>::findByDef(const Def* def) const
{
    // A null def finds the first component that has no definition.
    for (int i = 0; i < components.count; ++i)
        if (components.items[i]->definition == def)
            return components.items[i];
    return nullptr;
}

template <class K>
Ov_Base* Ov_NetManager<K>::findById(int wanted) const
{
    // Components are asked first, for themselves and for their linked points. A point that no
    // component links yet is found by the second search, which bind depends on.
    for (int i = 0; i < components.count; ++i)
        if (Ov_Base* hit = components.items[i]->findPoint(wanted))
            return hit;
    return pointsFindById(points, wanted);
}

template <class K>
PointRep* Ov_NetManager<K>::findPointDef(int kind, int wanted) const
{
    return definitions ? dynamic_cast<PointRep*>(definitions->findByKindId(kind, wanted)) : nullptr;
}

// ---- passes ----

template <class K>
int Ov_NetManager<K>::pointMayRun(const Ov_Base* o)
{
    return o->stamp <= runContext().tickCount && !o->disabled && isPoint(o) ? 1 : 0;
}

template <class K>
void Ov_NetManager<K>::fired(int result)
{
    // Ov_Network::cycle reads endRequested after its parts have run, so a 2 does not cut the
    // current pass short.
    if (result == 2 && network)
        network->endRequested = 1;
}

template <class K>
void Ov_NetManager<K>::startPass()
{
    while (startList.count > 0) {
        Ov_Base* first = startList.items[0];
        // Removed before start runs, so an object queued again meanwhile is not lost. The loop
        // ends only on an empty list and so also starts what is added during the pass; objects of
        // another type are dropped.
        startList.removeAt(0, 0);
        if (first->type == K::kObjectType)
            static_cast<Component*>(first)->start();
    }
}

template <class K>
void Ov_NetManager<K>::oncePerSecondPasses(double t, bool everySecondOnly)
{
    // With the mark at 12 and everySecondOnly set, t = 12.9 gives 0 whole seconds and nothing
    // runs, while t = 13.0 gives 1, so the passes run and the mark becomes 13. Without the flag
    // they run at 12.9 too; only t = 12.0 exactly is left out.
    const int64_t whole = static_cast<int64_t>(t);
    const bool due = everySecondOnly ? static_cast<int64_t>(t - static_cast<double>(lastWholeSecond)) != 0
                                     : t != static_cast<double>(lastWholeSecond);
    if (!due)
        return;
    lastWholeSecond = whole;
    if (timeList.count > 0)
        timePass();
    if (factList.count > 0)
        factPass();
}

template <class K>
void Ov_NetManager<K>::timePass()
{
    const float t = static_cast<float>(now());
    for (int i = 0; i < timeList.count;) {
        Ov_Timer* record = timeList.items[i];
        // The list is sorted by deadline, so the first one still ahead ends the pass.
        if (record->deadline > t)
            return;
        Ov_Base* owner = record->owner;
        // A record whose owner cannot run now keeps its place and is looked at again in a later
        // pass.
        if (!owner || owner->stamp > runContext().tickCount || owner->disabled || !isPoint(owner)) {
            ++i;
            continue;
        }
        // Taken out before fire, so that the point can wait again with a new deadline. i stays, as
        // the next record has moved into this place.
        timeList.removeAt(i, 0);
        fired(static_cast<Ov_Point*>(owner)->fire());
    }
}

template <class K>
void Ov_NetManager<K>::factPass()
{
    walk(factList, [&](Ov_Base* o) {
        if (o->disabled || !isPoint(o))
            return false;
        auto* p = static_cast<Ov_Point*>(o);
        if (!p->isFact(p->triggerNames()))
            return false;
        fired(p->fire());
        return true;
    });
}

template <class K>
void Ov_NetManager<K>::conditionPass()
{
    walk(conditionList, [&](Ov_Base* o) {
        if (!pointMayRun(o))
            return false;
        auto* p = static_cast<Ov_Point*>(o);
        if (!p->active || !p->check())
            return false;
        // Counts the tests made when the point is due, whether or not the condition then holds.
        ++p->runs;
        p->lastRun = now();
        if (!p->testCondition())
            return false;
        fired(p->fire());
        return true;
    });
}

template <class K>
void Ov_NetManager<K>::cyclePass()
{
    walk(cycleList, [&](Ov_Base* o) {
        if (o->stamp > runContext().tickCount || o->disabled)
            return false;
        if (o->type == kTypeEntryPoint) {
            fired(static_cast<Ov_Point*>(o)->fire());
            return true;
        }
        if (o->type != K::kObjectType)
            return false;
        auto* c = static_cast<Component*>(o);
        const bool due = c->active && c->check();
        // K::always lets a component run even in cycles where its rate is not due.
        if (!due && !(c->definition && K::always(*c->definition)))
            return false;
        const int result = c->cycle();
        if (c->traceFlag)
            c->trace(2);
        ++c->runs;
        c->lastRun = now();
        // 0 keeps the component on the list. Another result becomes the code of deactivate, so a 2
        // starts no successor and also requests the end of the network.
        if (result == 0)
            return false;
        c->deactivate(result);
        fired(result);
        return true;
    });
}

template <class K>
void Ov_NetManager<K>::postStatistics(double t, int kind, const uint16_t* fields, int count)
{
    const int64_t whole = static_cast<int64_t>(t);
    if (static_cast<int64_t>(t - static_cast<double>(lastStatSecond)) == 0)
        return;
    lastStatSecond = whole;
    uint8_t payload[32] = {};
    // The payload has room for 16 fields of two bytes, and further ones are dropped. Three fields
    // make a record of 6 bytes.
    if (count > 16)
        count = 16;
    for (int i = 0; i < count; ++i)
        le::put<uint16_t>(payload, 2 * static_cast<std::size_t>(i), fields[i]);
    if (ControllerLink* c = runContext().controller)
        c->postSimTo(timeFormat(static_cast<double>(whole)), "", kind, 0, payload, 2 * count);
}

// ---- dump and snapshots ----

template <class K>
void Ov_NetManager<K>::dump(FILE* file)
{
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    std::fprintf(file, K::kDumpTitle, components.count);
    struct Section {
        KArray<Ov_Base>* list;
        const char* title;
        const char* none;
    };
    auto printList = [&](const char* title, const char* none, int n, auto&& at) {
        if (n == 0) {
            std::fputs(none, file);
            return;
        }
        std::fprintf(file, title, n);
        for (int i = 0; i < n; ++i)
            if (Ov_Base* o = at(i))
                o->print(file);
    };
    const Section lists[] = {{&eventList, "  Event Wait List (%d)\n", "  No Event List\n"},
                             {&factList, "  Fact Wait List (%d)\n", "  No Fact List\n"}};
    for (const Section& s : lists)
        printList(s.title, s.none, s.list->count, [&](int i) { return s.list->items[i]; });
    printList("  Time Wait List (%d)\n", "  No Time List\n", timeList.count,
              [&](int i) { return timeList.items[i]->owner; });
    printList("  Condition Wait List (%d)\n", "  No Condition List\n", conditionList.count,
              [&](int i) { return conditionList.items[i]; });
    printList("  Cycle Wait List (%d)\n", "  No Cycle List\n", cycleList.count,
              [&](int i) { return cycleList.items[i]; });
}

template <class K>
int Ov_NetManager<K>::save(SnapshotStream& s)
{
    pointsSaveAll(points, s);
    forEachElement(components, [&](Component* c) { c->save(s); });
    // loadedIds_ and the array in relink follow the order of these lists, so the three must be
    // changed together.
    for (KArray<Ov_Base>* list : {&eventList, &factList, &conditionList, &cycleList}) {
        s.writeI32(list->count);
        for (int i = 0; i < list->count; ++i)
            s.writeI32(list->items[i]->id);
    }
    s.writeI32(timeList.count);
    for (int i = 0; i < timeList.count; ++i) {
        const Ov_Timer* t = timeList.items[i];
        s.writeI32(t->owner ? t->owner->id : 0);
        s.writeF32(t->deadline);
    }
    s.writeF64(lastCycleTime);
    // The stored mark keeps its 16-bit form; load widens it again from lastCycleTime.
    s.writeU16(static_cast<uint16_t>(static_cast<int16_t>(lastWholeSecond)));
    return 1;
}

template <class K>
void Ov_NetManager<K>::load(SnapshotStream& s)
{
    pointsLoadAll(points, s);
    forEachElement(components, [&](Component* c) { c->load(s); });
    // Only ids are kept here; relink looks the objects up once everything has been read. The
    // failed test ends a loop whose count came from a broken stream.
    for (auto& ids : loadedIds_) {
        ids.clear();
        const int32_t n = s.readI32();
        for (int32_t i = 0; i < n && !s.failed; ++i)
            ids.push_back(s.readI32());
    }
    loadedTimes_.clear();
    const int32_t n = s.readI32();
    for (int32_t i = 0; i < n && !s.failed; ++i) {
        const int32_t owner = s.readI32();
        const float due = s.readF32();
        loadedTimes_.emplace_back(owner, due);
    }
    lastCycleTime = s.readF64();
    // Read only to move past the stored mark, which is taken from the time instead: 70000.5 gives
    // 70000, where 16 bits would hold 4464.
    s.readU16();
    lastWholeSecond = static_cast<int64_t>(lastCycleTime);
    loaded_ = true;
}

template <class K>
void Ov_NetManager<K>::relink()
{
    pointsRelinkAll(points);
    forEachElement(components, [](Component* c) { c->relink(); });
    // A relink without a load before it leaves the lists untouched.
    if (!loaded_)
        return;
    loaded_ = false;
    KArray<Ov_Base>* lists[] = {&eventList, &factList, &conditionList, &cycleList};
    for (int k = 0; k < 4; ++k) {
        lists[k]->clear(0);
        // Ids that name no object are dropped. The objects are added directly, not through
        // stampedAdd, so their stamps stay as they are.
        for (int32_t id : loadedIds_[k])
            if (Ov_Base* o = findById(id))
                lists[k]->add(o, 1);
        loadedIds_[k].clear();
    }
    // Each time record goes back to the point of its id; a record that names none is
    // dropped.
    timeList.clear(0);
    for (const auto& [owner, due] : loadedTimes_) {
        if (Ov_Point* p = pointsFindById(points, owner)) {
            p->deadline = due;
            // Appending keeps the ascending deadlines timePass needs, because save wrote the
            // records in list order.
            timeList.add(p, 1);
        }
    }
    loadedTimes_.clear();
}

template class Ov_NetManager<DisKind>;
template class Ov_NetManager<CigiKind>;
template class Ov_NetManager<MqttKind>;
