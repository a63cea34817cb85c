/*
 * Runs a model and its parts: tick walks the components in the cycle wait list that are due,
 * retires the finished ones and then runs the model's own cycle. activate readies the parts and
 * goes through reset and enter; deactivate empties the wait list, and tick calls it once the model
 * has ended. Result codes tie this together: 0 and 7 keep a component in the list, while 2 from a
 * component or from the model's cycle ends the whole model. save and load pass the same fields in
 * the same order.
 */
#include "simobjects/Ov_Model.h"

#include "dbmodel/EntRep.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_ModelMgr.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/VirtualTarget.h"

namespace {

using ModelCycleFn = int (*)(Ov_Model*);

ModelCycleFn modelCycleTarget(Ov_Model* m)
{
    // The cast picks the cycle without arguments, as cycle(int) exists too; the result is the
    // function a virtual call on m would reach.
    return virtualTarget<ModelCycleFn>(m, static_cast<int (Ov_Model::*)()>(&Ov_Model::cycle));
}

// Ov_Model's own (empty) cycle, taken while an Ov_Model is being built.
ModelCycleFn& emptyModelCycle()
{
    // Null until the first model is built, then shared by all models; tick compares against it.
    static ModelCycleFn fn = nullptr;
    return fn;
}

}  // namespace

Ov_Model::Ov_Model(int id_) : Ov_Base(id_, kTypeModel)
{
    // Here the object is still an Ov_Model: its cycle is the base's.
    if (!emptyModelCycle())
        emptyModelCycle() = modelCycleTarget(this);
    model = this;
}

Ov_Model::~Ov_Model()
{
    if (tickerOf)
        tickerOf->forgetTickers();
    components.destroyAll();
    dataModels.destroyAll();
    cycleList.clear(false);
    clocks.clear();
}

Root* Ov_Model::getDef() { return definition; }

void Ov_Model::notify(int code, Ov_Value* v)
{
    components.notifyEnabled(code, v);
    for (int i = 0; i < dataModels.all.count; ++i)
        if (!dataModels.all.items[i]->disabled)
            dataModels.all.items[i]->notify(code, v);
}

HeardCodes Ov_Model::partsHeard() const
{
    // Disabled parts count as well, though notify passes over disabled data models, so the answer
    // still holds when one is enabled later.
    HeardCodes heard;
    for (int i = 0; i < components.all.count; ++i)
        heard |= components.all.items[i]->heardCodes();
    for (int i = 0; i < dataModels.all.count; ++i)
        heard |= dataModels.all.items[i]->heardCodes();
    return heard;
}

void Ov_Model::print(FILE* file)
{
    if (!file)
        file = simOutLog();
    if (!file)
        return;
    fprintf(file, "    +++ Model %s:\n", defName());
    if (cycleList.size() == 0) {
        fprintf(file, "No Cycle List\n");
        return;
    }
    fprintf(file, "Cycle Wait List (%d)\n", cycleList.size());
    for (int i = 0; i < cycleList.size(); ++i)
        cycleList.at(i)->print(file);
}

void Ov_Model::wakeFromManager()
{
    if (passingManager)
        passingManager->wake(this);
    passedOver = 0;
    passingManager = nullptr;
}

void Ov_Model::activate(Ov_Event* event, Ov_Base* from)
{
    wakeTicks();
    // Without definition the model counts as one not marked disabled.
    if (definition && definition->isDisabled())
        return;
    // Cleared before the parts start, since activateComponent refuses to work while the model is
    // disabled.
    disabled = 0;
    ended = 0;
    setCurrentEvent(event);
    dataModels.activateAll();
    components.activateAll(event, from);
    reset();
    // Started after reset, which clears all clocks and would drop it.
    clocks.start("activate");
    spare = 0;
}

int Ov_Model::deactivate(int code)
{
    wakeTicks();
    // A second call changes nothing more, so the event is not released twice.
    if (disabled)
        return code;
    cycleList.clear();
    disabled = 1;
    clocks.start("deactivate");
    releaseEvent();
    return code;
}

int Ov_Model::save(SnapshotStream& s)
{
    wakeTicks();
    clocks.save(s);
    components.saveAll(s);
    dataModels.saveAll(s);
    // load must read the parts and these four values in this same order, so a change here needs
    // the same change there.
    s.writeI32(lastCycle);
    s.writeI32(ended);
    s.writeI32(traceCountdown);
    s.writeI32(spare);
    notify(kNotifySaved, nullptr);
    return 1;
}

void Ov_Model::load(SnapshotStream& s)
{
    wakeTicks();
    clocks.load(s);
    components.loadAll(s);
    dataModels.loadAll(s);
    lastCycle = s.readI32();
    ended = s.readI32();
    traceCountdown = s.readI32();
    spare = s.readI32();
    notify(kNotifyLoaded, nullptr);
}

void Ov_Model::relink()
{
    components.relinkAll();
    dataModels.relinkAll();
    notify(kNotifyRelinked, nullptr);
}

void Ov_Model::reset()
{
    wakeTicks();
    // Makes the next tick with a nonzero number count as a new cycle.
    lastCycle = 0;
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
    // Cleared after enter, which can still see that this is the first run.
    firstRun = 0;
}

int Ov_Model::hold(int kind, const char* name)
{
    if (!isComponentKind(kind))
        return 0;
    Ov_Component* c = components.findByName(name);
    if (!c)
        return 0;
    // tick gives a held component the result 7: it does not run but keeps its place in the list.
    c->hold = 1;
    return 1;
}

int Ov_Model::unhold(int kind, const char* name)
{
    if (!isComponentKind(kind))
        return 0;
    Ov_Component* c = components.findByName(name);
    if (!c)
        return 0;
    c->hold = 0;
    return 1;
}

int Ov_Model::endComponent(int kind, const char* name)
{
    if (!isComponentKind(kind))
        return 0;
    Ov_Component* c = components.findByName(name);
    if (!c)
        return 0;
    c->deactivate(1);
    return 1;
}

void Ov_Model::activateComponent(Root* def, Ov_Event* event, Ov_Base* from)
{
    if (disabled || !def || !isComponentKind(def->kind))
        return;
    if (Ov_Component* c = components.findById(def->id))
        c->activate(event, from);
}

int Ov_Model::removeFromCycle(Ov_Component* c) { return cycleList.remove(c); }

void Ov_Model::deliverEvent(Ov_Event* event)
{
    if (!event || !event->name[0])
        return;
    components.deliverEvent(event);
    dataModels.deliverEvent(event);
}

int Ov_Model::setUserData(int kind, UsrInterface* ui)
{
    if (isComponentKind(kind))
        components.setUserDataByName(ui);
    else if (kind == kTypeDataModel)
        dataModels.setUserDataByName(ui);
    return 0;
}

Ov_Base* Ov_Model::find(int kind, const char* name)
{
    if (isComponentKind(kind))
        return components.findByName(name);
    if (kind == kTypeDataModel)
        return dataModels.findByName(name);
    return nullptr;
}

Ov_Base* Ov_Model::findById(int kind, int wanted)
{
    if (isComponentKind(kind))
        return components.findById(wanted);
    if (kind == kTypeDataModel)
        return dataModels.findById(wanted);
    return nullptr;
}

Ov_Base* Ov_Model::findByName(const char* name)
{
    if (Ov_Base* c = components.findByName(name))
        return c;
    return dataModels.findByName(name);
}

Ov_Base* Ov_Model::findById(int wanted)
{
    if (Ov_Base* c = components.findById(wanted))
        return c;
    return dataModels.findById(wanted);
}

void Ov_Model::startAll()
{
    components.startAll();
    dataModels.startAll();
    clocks.start("start");
}

void Ov_Model::pauseAll()
{
    components.pauseAll();
    dataModels.pauseAll();
}

void Ov_Model::resumeAll()
{
    components.resumeAll();
    dataModels.resumeAll();
}

void Ov_Model::stopAll()
{
    components.stopAll();
    dataModels.stopAll();
    clocks.remove("start");
}

void Ov_Model::stateToFile(FILE* file)
{
    components.stateToFileAll(file);
    dataModels.stateToFileAll(file);
    Ov_Value v;
    v.set(kValueStream, file);
    notify(kNotifyStateToRecording, &v);
    v.clear();
}

void Ov_Model::stateFromFile(FILE* file)
{
    components.stateFromFileAll(file);
    dataModels.stateFromFileAll(file);
    Ov_Value v;
    v.set(kValueStream, file);
    notify(kNotifyStateFromRecording, &v);
    v.clear();
}

int Ov_Model::tick(int cycleNumber, double now, const Ov_Entity* watched)
{
    wakeTicks();
    if (cycleNumber != lastCycle) {
        lastCycle = cycleNumber;
        // The count is set to 3 in each new cycle while the entity is watched and drops by one per
        // tick, so with one tick per cycle two more ticks are traced after the last watched one,
        // with 2 and 1.
        if (watched && watched == entity)
            traceCountdown = 3;
        // Whether the definition is a run-time copy is fixed when the entity is made, so
        // the first tick that sees the definition decides it for good.
        if (firstCycle && entity && entity->definition) {
            if (entity->definition->place().runtimeCopy())
                dataModels.notifyAll(kNotifyFirstTick, nullptr);
            firstCycle = 0;
        }
    }
    // Positions whose rate is not due on this walk are passed over unread.
    CycleWaitList& list = cycleList;
    list.beginWalk();
    while (list.cursor < list.size()) {
        const int i = list.cursor;
        Ov_Component* c = list.dueAt(i);
        if (!c) {
            ++list.cursor;
            continue;
        }
        int r;
        // hold is tested before disabled, so a component that is both stays in the list until it
        // is released.
        if (c->hold)
            r = 7;
        else if (c->disabled)
            r = 1;
        else
            r = list.runCycle(i);
        bool removed = false;
        if (r != 0 && r != 7) {
            c->deactivate(r);
            // Result 2 also ends the model, but the walk goes on: the remaining due components
            // still run before the deactivate below.
            if (r == 2)
                ended = 1;
            removed = removeFromCycle(c) >= 0;
        }
        ++c->runs;
        c->lastRun = now;
        if (traceCountdown)
            c->trace(r);
        if (c->behaviour && r != c->exitNoted) {
            c->behaviour->lastExit = r;
            c->exitNoted = r;
        }
        // A removal moves the next component to this position: taking B from A, B, C at position 1
        // leaves C there, and stepping on would pass it over.
        if (!removed)
            ++list.cursor;
    }
    list.endWalk();
    if (traceCountdown > 0)
        --traceCountdown;
    // Worked out on the first tick, when the object is fully built and its override can be seen. 2
    // means cycle is Ov_Model's empty one and the call is saved; an unresolved target gives 1, so
    // cycle is called.
    if (cycleCall == 0) {
        ModelCycleFn fn = modelCycleTarget(this);
        cycleCall = fn && fn == emptyModelCycle() ? 2 : 1;
    }
    const int r = cycleCall == 2 ? 0 : cycle();
    // ended keeps the answer at 2 on later ticks until activate or load changes it.
    if (ended || r == 2)
        deactivate(2);
    return ended ? 2 : r;
}

int Ov_Model::cycle(int cycleNumber)
{
    const RunContext& rc = runContext();
    // When the GUI does not watch the focused entity, null is passed and the trace count is not
    // renewed.
    return tick(cycleNumber, rc.simTime, guiWatches(rc.focusedEntity) ? rc.focusedEntity : nullptr);
}
