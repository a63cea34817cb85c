/*
 * Keeps a federate item's schedule, users, class handles and instances, and reports changes to the
 * controller and the monitor. Activation puts the item on the manager's start list; the manager's
 * next cycle calls start(), which puts items of role 0 on the event and cycle lists as their
 * definition asks. Instances live in the definition's table, while users and class handles live in
 * the item itself. Most entry points tolerate a missing definition, manager or controller by doing
 * less.
 */
#include "network/Ov_FedItem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/LeField.h"
#include "hla/FedRep.h"
#include "network/NetKinds.h"
#include "network/Ov_FedItemMgr.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/EntRecordView.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/UsrMessage.h"

namespace {

// The HLA view of the GUI's monitor; traces carry object value 10 and trace kind 8.
constexpr int kHlaView = 1025;
constexpr int kFedObjectValue = 10;
constexpr int kFedTraceKind = 8;

// "_FedUsedBy": i32 +1 or -1, the entity's name, the item's name.
constexpr int kUsedByValue = 0;
// Each text field takes 80 bytes: 4 + 80 = 84 is where the item's name starts, and 84 + 80 = 164
// is the whole payload.
constexpr int kUsedByEntity = 4;
constexpr int kUsedByItem = 84;
constexpr int kUsedBySize = 164;

Ov_Scenario* currentScenario()
{
    ControllerLink* c = runContext().controller;
    return c ? c->currentScenario : nullptr;
}

// The target must have 80 bytes. strncpy writes no terminator when the text has 79 characters or
// more, so the last byte is set by hand; shorter texts are padded with zeros.
void putText(uint8_t* at, const char* text)
{
    std::strncpy(reinterpret_cast<char*>(at), text ? text : "", 79);
    at[79] = 0;
}

}  // namespace

Ov_FedItem::Ov_FedItem(int classId) : Ov_Base(classId, 53) { Ov_Timer::owner = this; }

Ov_FedItem::~Ov_FedItem() { users.clear(0); }

Root* Ov_FedItem::getDef() { return definition; }

const char* Ov_FedItem::itemName() const { return definition && definition->name ? definition->name : ""; }

// Clears the item's own disabled flag but respects the definition's. The item does not start here:
// it waits on the start list until the manager's cycle takes it off and calls start().
void Ov_FedItem::activate(Ov_Event* event, Ov_Base*)
{
    if (!definition || definition->disabled)
        return;
    disabled = 0;
    setCurrentEvent(event);
    if (firstRun) {
        if (traceOn)
            trace(1);
        firstRun = 0;
    }
    if (manager)
        manager->addToStartList(this);
}

// Items of another role than 0 are not put on the event or cycle list here; they just get the
// notification. kNotifyFirstRun goes out on each start with a definition, not just the first, and
// is sent after the lists are set up.
int Ov_FedItem::start()
{
    if (!definition)
        return 1;
    if (definition->role == 0) {
        if (!!definition->eventName[0] && manager) {
            stampNextCycle();
            manager->addToEventList(this);
        }
        setRate(static_cast<int>(definition->rate), definition->phase, 1);
        counter = 0;
        if (active && manager) {
            stampNextCycle();
            manager->addToCycleList(this);
        }
    }
    notify(kNotifyFirstRun, nullptr);
    return 1;
}

// Takes the item off the manager's three lists and hands the code back unchanged.
// Ov_FedItemMgr::cycle calls this while walking its cycle list, so that loop has to allow for the
// list shrinking.
int Ov_FedItem::deactivate(int code)
{
    if (traceOn)
        trace(-1);
    if (manager)
        manager->removeFromLists(this);
    releaseEvent();
    return code;
}

void Ov_FedItem::resetState()
{
    enter(currentEvent);
    refreshUsers();
    usersChanged = 0;
}

// The entity must not be null, as its name is read without a test; addUser and removeUser check it
// first. Without a controller nothing is posted.
void Ov_FedItem::postUsedBy(Ov_Entity* e, int32_t v)
{
    ControllerLink* c = runContext().controller;
    if (!c)
        return;
    uint8_t payload[kUsedBySize] = {};
    le::put<int32_t>(payload, kUsedByValue, v);
    putText(payload + kUsedByEntity, e->name());
    putText(payload + kUsedByItem, itemName());
    c->postSimTo("_FedUsedBy", "", 0, 0, payload, kUsedBySize);
}

// Rebuilds the user list from the definition's use table. Inactive uses and ids the current
// scenario cannot find are passed over, and without a definition or scenario the list stays empty.
void Ov_FedItem::refreshUsers()
{
    users.clear(0);
    Ov_Scenario* scn = currentScenario();
    if (!definition || !scn)
        return;
    for (const FedUse& u : definition->usedBy) {
        if (!u.active)
            continue;
        if (Ov_Entity* e = scn->findEntityById(u.id)) {
            users.add(e, 1);
            postUsedBy(e, 1);
        }
    }
}

// A null entity changes no list; it is reported to the controller, when there is one, under the
// item's name.
void Ov_FedItem::addUser(Ov_Entity* e)
{
    if (!e) {
        if (ControllerLink* c = runContext().controller) {
            char title[128];
            std::snprintf(title, sizeof title, "FedItem %s", itemName());
            c->postMessage(title, "Ov_FedItem::add(null)!");
        }
        return;
    }
    users.add(e, 1);
    postUsedBy(e, 1);
}

void Ov_FedItem::removeUser(Ov_Entity* e)
{
    if (!e) {
        if (ControllerLink* c = runContext().controller) {
            char title[128];
            std::snprintf(title, sizeof title, "FedItem %s", itemName());
            c->postMessage(title, "Ov_FedItem::del(null)!");
        }
        return;
    }
    users.remove(e, 0);
    postUsedBy(e, -1);
}

// Looks through the present users first, then in the whole current scenario. An entity found the
// second way is returned but not added to the users; that takes a call of addUser.
Ov_Entity* Ov_FedItem::findUser(const char* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < users.count; ++i)
        if (users.items[i]->hasName(name))
            return users.items[i];
    Ov_Scenario* scn = currentScenario();
    Ov_Entity* e = scn ? scn->findEntity(name) : nullptr;
    // Only an entity whose pool slot marks it may be taken as a user.
    return e && e->poolRecord && e->poolRecord->spareByte() != 0 ? e : nullptr;
}

// Ignores zero and handles already held, so repeating a call has no effect.
void Ov_FedItem::addClassHandle(int64_t handle)
{
    if (handle != 0 && !hasClassHandle(handle))
        classHandles.push_back(handle);
}

int Ov_FedItem::hasClassHandle(int64_t handle) const
{
    return std::find(classHandles.begin(), classHandles.end(), handle) != classHandles.end() ? 1 : 0;
}

void Ov_FedItem::addInstance(int32_t handle, const char* name)
{
    if (!definition)
        return;
    definition->addInstance(handle, name);
    traceInstance(1, handle, name);
}

// Returns 0 for an instance the definition does not know. The name is copied and the trace sent
// before the removal, because the table entry that holds the name goes away with it.
int Ov_FedItem::removeInstance(int32_t handle)
{
    FedInstance* known = definition ? definition->findInstance(handle) : nullptr;
    if (!known)
        return 0;
    char name[sizeof known->name];
    std::memcpy(name, known->name, sizeof name);
    traceInstance(-1, handle, name);
    return definition->removeInstance(handle);
}

// Mode 1 reports an instance as present and -1 as removed; traceInstances repeats mode 1 for the
// whole table.
void Ov_FedItem::traceInstance(int mode, int32_t handle, const char* name)
{
    if (!netMonitorShows(kHlaView))
        return;
    // Sixteen bytes hold any 32-bit handle: the longest, -2147483648, needs 11 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(handle));
    MonitorTrace r;
    r.time = static_cast<int32_t>(runContext().simTime);
    r.objectType = kFedObjectValue;
    r.kind = kFedTraceKind;
    r.detail = name ? name : "";
    r.object = itemName();
    r.value = mode;
    r.extra = text;
    runContext().monitor->push(r);
}

void Ov_FedItem::traceInstances()
{
    if (!definition)
        return;
    for (const FedInstance& i : definition->instances)
        traceInstance(1, i.handle, i.name);
}

// Mode 2 is limited to one trace per whole second: calls at 12.2 and 12.9 both give second 12, so
// the later one is dropped. Other modes pass without this limit and leave lastTrace alone.
void Ov_FedItem::trace(int mode)
{
    if (!netMonitorShows(kHlaView))
        return;
    const int second = static_cast<int>(runContext().simTime);
    if (mode == 2) {
        if (lastTrace == second)
            return;
        lastTrace = second;
    }
    MonitorTrace r;
    r.time = second;
    r.objectType = kFedObjectValue;
    r.kind = kFedTraceKind;
    r.object = itemName();
    r.value = mode;
    runContext().monitor->push(r);
}

// Reads GUI records up to the end record or the end of the source. An interface record with text
// selects the entity, and variable records fill one group, which is created on the first variable
// if the definition supplied none.
int Ov_FedItem::applyGuiData()
{
    auto* ui = new UsrInterface(definition, itemName());
    ui->addGroupsOf(definition);
    CInterface* group = ui->groupCount() ? ui->getGroup(nullptr) : nullptr;
    if (UsrRecordSource* source = runContext().guiInterface) {
        UsrRecord r;
        char text[kUsrRecTextSize], key[kUsrRecTextSize];
        while (source->next(r) && r.code() != kUsrEnd) {
            if (r.code() == kUsrInterface) {
                r.value(text);
                if (text[0])
                    if (Ov_Scenario* scn = currentScenario())
                        entity = scn->findEntity(text);
            } else if (r.code() == kUsrVariable) {
                r.value(text);
                r.name(key);
                if (!group) {
                    group = new CInterface(itemName());
                    ui->addGroup(group);
                }
                // The record's name serves as both the variable's key and its number: key "12"
                // gives id 12, and a key that does not start with a number gives 0.
                if (UsrVariable* v = group->setVariable(key, text))
                    v->id = static_cast<int16_t>(std::atoi(key));
            }
        }
    }
    setUserData(ui);
    delete ui;
    return 1;
}

// The three base parts are written in the order load() reads them; changing one side alone would
// misread the stream. Users, class handles and instances are not written here. The notification
// comes last, after the base state is written.
int Ov_FedItem::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    Ov_Timer::save(s);
    Ov_CycleRate::save(s);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_FedItem::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    Ov_Timer::load(s);
    Ov_CycleRate::load(s);
    notify(kNotifyLoaded, nullptr);
}
