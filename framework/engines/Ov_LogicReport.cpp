// What a logic reports about itself: its dump, its monitor traces, its user data to the
// GUI and the user data it takes back, and its snapshot record.
#include <cstring>

#include "dbmodel/SimOutLog.h"
#include "dbmodel/UsrInterface.h"
#include "engines/Ov_Logic.h"
#include "foundation/UserData.h"
#include "logicdefs/LogkRep.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/UsrMessage.h"

namespace {

// Writes the nodes' records one after another with no count or id before them, so loadAll has to
// meet the same nodes in the same order.
template <class T>
void saveAll(const Array<T>& list, SnapshotStream& s)
{
    for (int i = 0; i < list.count; ++i)
        static_cast<Ov_Base*>(list.items[i])->save(s);
}

// Reads into nodes that already exist and creates none; the length of the list, not the stream,
// decides how many records are taken.
template <class T>
void loadAll(const Array<T>& list, SnapshotStream& s)
{
    for (int i = 0; i < list.count; ++i)
        static_cast<Ov_Base*>(list.items[i])->load(s);
}

template <class T>
void relinkAll(const Array<T>& list)
{
    for (int i = 0; i < list.count; ++i)
        static_cast<Ov_Base*>(list.items[i])->relink();
}

// A count, then four bytes for each id. Nodes are stored by id because their addresses mean
// nothing in a later run.
void saveIds(const KArray<Ov_Base>& list, SnapshotStream& s)
{
    s.writeI32(list.count);
    for (int i = 0; i < list.count; ++i)
        s.writeI32(list.items[i]->id);
}

// A count of records of a size that the stream still holds; a larger one fails the load.
int32_t readCount(SnapshotStream& s, size_t recordSize)
{
    const int32_t n = s.readI32();
    // A position at or past the end counts as nothing left; the plain subtraction would wrap to a
    // huge unsigned number.
    const size_t left = s.pos < s.bytes.size() ? s.bytes.size() - s.pos : 0;
    // The sign is tested before the cast, and dividing avoids the overflow a multiplication could
    // bring. With 30 bytes left and records of 12, 30 / 12 gives 2, so a count of 3 fails.
    if (n < 0 || static_cast<size_t>(n) > left / recordSize) {
        s.failed = true;
        ++s.shortReads;
        return 0;
    }
    return n;
}

void loadIds(SnapshotStream& s, std::vector<int32_t>& into)
{
    const int32_t n = readCount(s, 4);
    into.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        into[static_cast<size_t>(i)] = s.readI32();
}

void printList(FILE* file, const char* label, const KArray<Ov_Base>& list)
{
    if (!list.count) {
        std::fprintf(file, "       No %s List\n", label);
        return;
    }
    std::fprintf(file, std::strcmp(label, "Immediate") == 0 ? "       %s List (%d)\n" : "       %s Wait List (%d)\n",
                 label, list.count);
    for (int i = 0; i < list.count; ++i)
        list.items[i]->print(file);
}

}  // namespace

// ---- dump ----

void Ov_Logic::print(FILE* file)
{
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    std::fprintf(file, "    +++ Logic %s is %s\n", defName(), disabled ? "disabled" : "enabled");
    printList(file, "Event", eventWait);
    printList(file, "Fact", factWait);
    if (!timeWait.count) {
        std::fputs("       No Time List\n", file);
    } else {
        std::fprintf(file, "       Time Wait List (%d)\n", timeWait.count);
        // This list holds timers, not nodes, so each is printed through its owner. One without an
        // owner is counted in the heading but prints nothing.
        for (int i = 0; i < timeWait.count; ++i)
            if (Ov_Base* node = timeWait.items[i]->owner)
                node->print(file);
    }
    printList(file, "Condition", condWait);
    printList(file, "Cycle", cycleWait);
    printList(file, "Immediate", immediate);
}

// ---- monitor traces ----

int Ov_Logic::watches(const Ov_Entity* of) const
{
    // The entity must be watched and the focus must lie on this very logic. Nodes pass their own
    // entity here, so their traces follow the logic's focus.
    const RunContext& rc = runContext();
    return guiWatches(of) && rc.focusedKind == kTypeLogic && rc.focusedObject == this ? 1 : 0;
}

int Ov_Logic::watchedByGui() const { return watches(entity); }

void Ov_Logic::trace(int mode)
{
    if (!watchedByGui())
        return;
    // Asked for only after the watch test, because it stamps lastTrace; an unwatched trace must
    // not use up the second for a later retrace.
    const int second = traceSecond(*this, mode);
    if (second < 0)
        return;
    MonitorTrace r;
    r.time = second;
    r.objectType = definition ? definition->kind : kTypeLogic;
    r.kind = 3;
    r.scenario = scenario ? scenario->defName() : "";
    r.entity = entity->defName();
    r.owner = traceBehaviourName();
    r.object = defName();
    r.value = mode;
    runContext().monitor->push(r);
}

// ---- user data ----

void Ov_Logic::pushUserRecord(int code, const char* text, const char* key, const char* extra)
{
    // Null texts go out as empty strings, and without a sink the record is dropped.
    if (UserDataSink* sink = userDataSink())
        sink->push(code, text ? text : "", key ? key : "", extra ? extra : "");
}

// Opens a message with entity, behaviour and interface records in that order. Values follow
// through putUserValue, and endUserData closes it.
void Ov_Logic::beginUserData(const char* block)
{
    pushUserRecord(kUsrOwnerEntity, entity ? entity->defName() : "", "", "");
    if (behavior)
        pushUserRecord(behavior->type, behavior->defName(), "", "");
    else
        pushUserRecord(kUsrNoBehaviour, "", "", "");
    pushUserRecord(kUsrInterface, block, "", "");
    // putUserValue sends nothing while this is zero, so values outside an open block are dropped.
    userDataBlock = 1;
}

// A reported value travels in the key field, its variable's name in the text.
void Ov_Logic::putUserValue(const char* value, const char* name)
{
    if (userDataBlock)
        pushUserRecord(kUsrVariable, name, value, "");
}

void Ov_Logic::putUserData(int code, const char* text) { pushUserRecord(code, text, "", ""); }

void Ov_Logic::endUserData()
{
    pushUserRecord(kUsrEnd, "", "", "");
    userDataBlock = 0;
}

// A complete message for a single value, from header to closing record, which needs no
// beginUserData and leaves userDataBlock as it was.
void Ov_Logic::sendUserValue(const char* block, const char* value, const char* name)
{
    // The closing record counts the message on the channel.
    pushUserRecord(kUsrOwnerEntity, entity ? entity->defName() : "", "", "");
    if (behavior)
        pushUserRecord(behavior->type, behavior->defName(), "", "");
    else
        pushUserRecord(kUsrNoBehaviour, "", "", "");
    pushUserRecord(kUsrInterface, block, "", "");
    pushUserRecord(kUsrVariable, name, value, "");
    pushUserRecord(kUsrEnd, "", "", "");
}

int Ov_Logic::takeGuiUserData()
{
    UsrRecordSource* ring = runContext().guiInterface;
    if (!ring)
        return 1;
    if (UsrInterface* ui = readUsrMessage(*ring)) {
        ui->owner = definition;
        setUserData(ui);
        // The message is owned here and goes away after setUserData, so a pointer to it must not
        // be kept.
        delete ui;
    }
    return 1;
}

// ---- snapshot ----

int Ov_Logic::save(SnapshotStream& s)
{
    // Nodes come first, kind by kind, then the logic's own fields. load reads in exactly this
    // sequence, so a change here needs the same change there.
    saveAll(tasks, s);
    saveAll(states, s);
    saveAll(actions, s);
    saveAll(points, s);
    saveAll(links, s);
    saveAll(groups, s);
    saveAll(choices, s);
    saveAll(splitters, s);
    saveAll(delays, s);
    saveAll(watchers, s);
    saveAll(synchros, s);
    Ov_Base::save(s);
    facts.save(s);
    clocks.save(s);
    saveIds(eventWait, s);
    saveIds(factWait, s);
    saveIds(condWait, s);
    saveIds(cycleWait, s);
    saveIds(immediate, s);
    // Each timer takes 12 bytes: owner id, kind and deadline, the record size load gives to
    // readCount.
    s.writeI32(timeWait.count);
    for (int i = 0; i < timeWait.count; ++i) {
        const Ov_Timer* t = timeWait.items[i];
        s.writeI32(t->owner ? t->owner->id : 0);
        s.writeI32(t->kind);
        s.writeF32(t->deadline);
    }
    saveIds(echoList, s);
    s.writeI32(lastCycle);
    s.writeI32(abortFlag);
    s.writeI32(retraceCounter);
    s.writeI32(frozen);
    notify(kNotifySaved, nullptr);
    return 1;
}

// Leaves the logic half restored: values are in place, but the wait lists are empty and their ids
// sit in loaded_ until relink runs.
void Ov_Logic::load(SnapshotStream& s)
{
    loadAll(tasks, s);
    loadAll(states, s);
    loadAll(actions, s);
    loadAll(points, s);
    loadAll(links, s);
    loadAll(groups, s);
    loadAll(choices, s);
    loadAll(splitters, s);
    loadAll(delays, s);
    loadAll(watchers, s);
    loadAll(synchros, s);
    Ov_Base::load(s);
    facts.load(s);
    clocks.load(s);
    // The lists hold ids until relink finds their nodes.
    emptyWaitLists();
    loaded_ = std::make_unique<LoadedLists>();
    LoadedLists& l = *loaded_;
    loadIds(s, l.event);
    loadIds(s, l.fact);
    loadIds(s, l.condition);
    loadIds(s, l.cycle);
    loadIds(s, l.immediate);
    const int32_t timers = readCount(s, 12);
    l.time.resize(static_cast<size_t>(timers));
    for (LoadedTimer& t : l.time) {
        t.id = s.readI32();
        t.kind = s.readI32();
        t.deadline = s.readF32();
    }
    loadIds(s, l.echo);
    lastCycle = s.readI32();
    abortFlag = s.readI32();
    retraceCounter = s.readI32();
    frozen = s.readI32();
    notify(kNotifyLoaded, nullptr);
}

void Ov_Logic::relink()
{
    // The nodes first, in the order of the record.
    relinkAll(tasks);
    relinkAll(states);
    relinkAll(actions);
    relinkAll(points);
    relinkAll(links);
    relinkAll(groups);
    relinkAll(choices);
    relinkAll(splitters);
    relinkAll(delays);
    relinkAll(watchers);
    relinkAll(synchros);
    // Without a freshly loaded record the present lists stay as they are; the reset below keeps a
    // second relink from filling them again.
    if (loaded_) {
        const LoadedLists& l = *loaded_;
        // An id that names no node is dropped.
        auto fill = [this](KArray<Ov_Base>& list, const std::vector<int32_t>& ids) {
            list.removeAll();
            for (int32_t id : ids)
                if (Ov_Base* node = findNodeById(id))
                    list.add(node, 1);
        };
        fill(eventWait, l.event);
        fill(factWait, l.fact);
        fill(condWait, l.condition);
        fill(cycleWait, l.cycle);
        fill(immediate, l.immediate);
        fill(echoList, l.echo);
        // A Time entry is the node's own timer again, so that a later waitTime finds it.
        timeWait.removeAll();
        for (const LoadedTimer& t : l.time) {
            // An id whose node has no timer, or whose timer is listed already, is skipped; of two
            // records for one node the first wins.
            Ov_Timer* timer = nodeTimer(findNodeById(t.id));
            if (!timer || timeWait.contains(timer))
                continue;
            timer->kind = t.kind;
            timer->deadline = t.deadline;
            timeWait.add(timer);
        }
        // Comes after the lists are filled, because the nodes' listed flags have to agree with
        // them.
        markListed();
        loaded_.reset();
    }
    notify(kNotifyRelinked, nullptr);
}
