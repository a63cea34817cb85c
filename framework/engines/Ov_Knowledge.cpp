// The knowledge base's points and contexts, their lookups and control by name, its life
// cycle and what it reports.
#include "engines/Ov_Knowledge.h"

#include <cstring>

#include "dbmodel/PointRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/UsrInterface.h"
#include "engines/EngineUserData.h"
#include "engines/Ov_Logic.h"
#include "engines/Ov_Node.h"
#include "logicdefs/CntxtRep.h"
#include "logicdefs/KnowRep.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/UsrMessage.h"

namespace {

const NodeTableEntry kNoContexts[1] = {};
const PointEntry kNoPoints[1] = {};

Ov_Value* valueOf(Ov_Event* event) { return event ? &event->value : nullptr; }

// A name field of a generated table, which may fill its 80 bytes.
struct TableName {
    explicit TableName(const char (&field)[80])
    {
        std::memcpy(text, field, sizeof field);
        text[sizeof field] = '\0';
    }
    char text[81];
};

}  // namespace

Ov_Knowledge* knowledgeOf(const Ov_Base* object)
{
    return object && object->knowledge && object->knowledge->type == kTypeKnowledge
               ? static_cast<Ov_Knowledge*>(object->knowledge)
               : nullptr;
}

Ov_Knowledge::Ov_Knowledge(int id_) : EngineScope(id_, kTypeKnowledge)
{
    knowledge = this;
    facts.owner = this;
}

Ov_Knowledge::~Ov_Knowledge() { clear(); }

void Ov_Knowledge::clear()
{
    // The wait lists hold points and contexts: they are emptied before either goes.
    emptyWaitLists();
    points.clear(1);
    contexts.clear(1);
    facts.clear();
    clocks.clear();
    releaseEvent();
}

Root* Ov_Knowledge::getDef() { return definition; }

const char* Ov_Knowledge::traceBehaviourName() { return behavior ? behavior->defName() : ""; }

const PointEntry* Ov_Knowledge::pointTable() { return kNoPoints; }
const NodeTableEntry* Ov_Knowledge::contextTable() { return kNoContexts; }

// ---- nodes ----

PointRep* Ov_Knowledge::findPointDef(const PointEntry& entry)
{
    if (!definition)
        return nullptr;
    // The entry names its owner: a context by name, any other record by its id.
    const TableName name(entry.name);
    BaseObj* owner = entry.kind == kTypeContext ? definition->findByName(kTypeContext, name.text)
                                                : definition->findByKindId(entry.kind, entry.definitionId);
    return owner ? dynamic_cast<PointRep*>(owner->getPoint(entry.type)) : nullptr;
}

void Ov_Knowledge::bindPoint(Ov_Point* point, const PointEntry&)
{
    point->knowledge = this;
    point->engine = this;
    point->entity = entity;
    point->scenario = entity ? entity->scenario : scenario;
}

void Ov_Knowledge::buildContexts()
{
    for (const NodeTableEntry* e = contextTable(); e && e->valid; ++e) {
        Ov_Context* c = newContext(e->id);
        if (!c)
            continue;
        const TableName name(e->name);
        auto* def = definition ? dynamic_cast<CntxtRep*>(definition->findByName(kTypeContext, name.text)) : nullptr;
        // A context without its definition could not be bound, started or ended.
        if (!def) {
            if (!contexts.contains(c))
                delete c;
            continue;
        }
        c->definition = def;
        c->knowledge = this;
        c->entity = entity;
        c->scenario = entity ? entity->scenario : scenario;
        if (!contexts.contains(c) && !contexts.add(c))
            delete c;
    }
}

int Ov_Knowledge::buildNodes()
{
    collectPoints(points, *this);
    buildContexts();
    return 1;
}

void Ov_Knowledge::bind()
{
    for (int i = 0; i < contexts.count; ++i)
        contexts.items[i]->bind();
}

Ov_Base* Ov_Knowledge::findNodeByRef(int kind, int wanted)
{
    if (kind == kTypeEntryPoint || kind == kTypeExitPoint)
        return pointsFindById(points, wanted);
    if (kind == kTypeContext)
        for (int i = 0; i < contexts.count; ++i)
            if (contexts.items[i]->id == wanted)
                return contexts.items[i];
    return nullptr;
}

Ov_Base* Ov_Knowledge::findNodeById(int wanted)
{
    if (Ov_Base* p = pointsFindById(points, wanted))
        return p;
    return findNodeByRef(kTypeContext, wanted);
}

Ov_Context* Ov_Knowledge::findContext(const char* name)
{
    for (int i = 0; name && i < contexts.count; ++i)
        if (std::strcmp(contexts.items[i]->defName(), name) == 0)
            return contexts.items[i];
    return nullptr;
}

Ov_Base* Ov_Knowledge::findNode(int kind, const char* name)
{
    if (kind == kTypeContext)
        return findContext(name);
    if (kind == kTypeEntryPoint || kind == kTypeExitPoint)
        return pointsFind(points, kind, name, "");
    return nullptr;
}

void Ov_Knowledge::activateTarget(const Root* reference, Ov_Event* event, Ov_Base* from)
{
    if (disabled || !reference)
        return;
    if (Ov_Base* node = findNodeByRef(reference->kind, reference->id))
        node->activate(event, from);
}

int Ov_Knowledge::disableNode(int kind, const char* name)
{
    Ov_Context* c = kind == kTypeContext ? findContext(name) : nullptr;
    if (c)
        c->disabled = 1;
    return c ? 1 : 0;
}

int Ov_Knowledge::enableNode(int kind, const char* name)
{
    Ov_Context* c = kind == kTypeContext ? findContext(name) : nullptr;
    if (c)
        c->disabled = 0;
    return c ? 1 : 0;
}

int Ov_Knowledge::endNode(int kind, const char* name)
{
    Ov_Context* c = kind == kTypeContext ? findContext(name) : nullptr;
    if (c)
        c->deactivate(kExitDone);
    return c ? 1 : 0;
}

// ---- life cycle ----

void Ov_Knowledge::activate(Ov_Event* event, Ov_Base*)
{
    if (!definition || definition->disabled)
        return;
    disabled = 0;
    abortFlag = 0;
    setCurrentEvent(event);
    for (int i = 0; i < points.count; ++i) {
        Ov_Point* p = points.items[i];
        if (p->type == kTypeEntryPoint && !disabled && p->definition)
            activateTarget(p->definition, currentEvent, this);
    }
    reset();
    if (behavior)
        behavior->markActive();
    trace(kTraceActive);
    clocks.start("activate");
    frozen = 0;
    // Offered after every entry point is armed: one waiting for this very event fires.
    if (currentEvent && currentEvent->name[0])
        dispatchEvent(currentEvent, kScopeKnowledge, nullptr);
}

void Ov_Knowledge::reset()
{
    if (firstRun)
        notify(kNotifyFirstRun, valueOf(currentEvent));
    firstRun = 0;
    preReset();
    if (definition)
        setUserData(definition->userInterface.get());
    if (behavior && behavior->definition)
        if (UsrInterface* ui = behavior->referenceUserData()) {
            ui->fillPositionValues(behavior->referencePosition());
            setUserData(ui);
        }
    enter(currentEvent);
    facts.clear();
    clocks.clear();
    clocks.start("reset");
    userReset();
    notify(kNotifyStart, valueOf(currentEvent));
    retraceCounter = 0;
    lastCycle = 0;
}

int Ov_Knowledge::deactivate(int code)
{
    if (disabled)
        return code;
    for (int i = 0; i < contexts.count; ++i)
        contexts.items[i]->notify(kNotifyPreStop, nullptr);
    notify(kNotifyPreStop, nullptr);
    emptyWaitLists();
    if (definition && definition->endReaction.kind != 0 && code != kExitKill)
        raiseReaction(&definition->endReaction, 0, nullptr);
    trace(kTraceEnded);
    clocks.start("deactivate");
    // Disabled before the behaviour ends, so that its call back finds it ended.
    disabled = 1;
    firstRun = 1;
    if (behavior)
        behavior->deactivate(kExitDone);
    notify(kNotifyEnd, nullptr);
    releaseEvent();
    return code;
}

void Ov_Knowledge::notifyAll(int code, Ov_Value* value)
{
    notify(code, value);
    for (int i = 0; i < contexts.count; ++i)
        contexts.items[i]->notify(code, value);
}

void Ov_Knowledge::start()
{
    if (disabled)
        activate(currentEvent, this);
    notifyAll(kNotifyStart, valueOf(currentEvent));
    clocks.start("start");
}

void Ov_Knowledge::stop()
{
    if (!disabled) {
        notifyAll(kNotifyStop, valueOf(currentEvent));
        disabled = 1;
    }
    clocks.remove("start");
    clocks.remove("pause");
}

void Ov_Knowledge::pause()
{
    notifyAll(kNotifyPause, valueOf(currentEvent));
    clocks.start("pause");
}

void Ov_Knowledge::resume() { notifyAll(kNotifyResume, valueOf(currentEvent)); }

// ---- reporting ----

namespace {

void printList(FILE* file, const char* label, const KArray<Ov_Base>& list)
{
    if (!list.count) {
        std::fprintf(file, "No %s List\n", label);
        return;
    }
    std::fprintf(file, "%s Wait List (%d)\n", label, list.count);
    for (int i = 0; i < list.count; ++i)
        list.items[i]->print(file);
}

}  // namespace

void Ov_Knowledge::print(FILE* file)
{
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    std::fprintf(file, "    +++ Knowledge %s is %s\n", defName(), disabled ? "disabled" : "enabled");
    printList(file, "Event", eventWait);
    printList(file, "Fact", factWait);
    if (!timeWait.count) {
        std::fputs("No Time List\n", file);
    } else {
        std::fprintf(file, "Time Wait List (%d)\n", timeWait.count);
        for (int i = 0; i < timeWait.count; ++i)
            if (Ov_Base* node = timeWait.items[i]->owner)
                node->print(file);
    }
    printList(file, "Condition", condWait);
    printList(file, "Cycle", cycleWait);
}

int Ov_Knowledge::watches(const Ov_Entity* of) const
{
    const RunContext& rc = runContext();
    return guiWatches(of) && rc.focusedKind == kTypeKnowledge && rc.focusedObject == this ? 1 : 0;
}

void Ov_Knowledge::trace(int mode)
{
    if (!watches(entity))
        return;
    const int second = traceSecond(*this, mode);
    if (second < 0)
        return;
    MonitorTrace r;
    r.time = second;
    r.objectType = definition ? definition->kind : kTypeKnowledge;
    r.kind = kMonitorKindKnowledge;
    r.scenario = scenario ? scenario->defName() : "";
    r.entity = entity->defName();
    r.owner = traceBehaviourName();
    r.object = defName();
    r.value = mode;
    runContext().monitor->push(r);
}

void Ov_Knowledge::beginUserData(const char* block)
{
    pushUserHeader(entity, behavior, block);
    userDataBlock = 1;
}

// A reported value travels in the key field, its variable's name in the text.
void Ov_Knowledge::putUserValue(const char* value, const char* name)
{
    if (userDataBlock)
        pushUserRecord(kUsrVariable, name, value, "");
}

void Ov_Knowledge::putUserData(int code, const char* text) { pushUserRecord(code, text, "", ""); }

void Ov_Knowledge::endUserData()
{
    pushUserRecord(kUsrEnd, "", "", "");
    userDataBlock = 0;
}

void Ov_Knowledge::sendUserValue(const char* block, const char* value, const char* name)
{
    pushUserHeader(entity, behavior, block);
    pushUserRecord(kUsrVariable, name, value, "");
    pushUserRecord(kUsrEnd, "", "", "");
}

int Ov_Knowledge::takeGuiUserData()
{
    UsrRecordSource* ring = runContext().guiInterface;
    if (!ring)
        return 1;
    if (UsrInterface* ui = readUsrMessage(*ring)) {
        ui->owner = definition;
        setUserData(ui);
        delete ui;
    }
    return 1;
}

// ---- snapshot: the clocks only; wait lists and contexts start afresh at the next activation ----

int Ov_Knowledge::save(SnapshotStream& s)
{
    clocks.save(s);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_Knowledge::load(SnapshotStream& s)
{
    clocks.load(s);
    notify(kNotifyLoaded, nullptr);
}

void Ov_Knowledge::relink() { notify(kNotifyRelinked, nullptr); }
