#include "simobjects/Ov_Component.h"

#include <cstdlib>
#include <cstring>

#include "dbmodel/BhvRep.h"
#include "dbmodel/CompRep.h"
#include "dbmodel/UsrInterface.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Model.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/TimedRecord.h"
#include "simobjects/UsrMessage.h"

int partHasAlias(Root* def, const char* text)
{
    auto* item = dynamic_cast<DModRep*>(def);
    return item && text ? item->hasName(text) : 0;
}

Ov_Component::Ov_Component(int id_) : Ov_Base(id_, kTypeComponent)
{
    Ov_Timer::owner = nullptr;
    // The derived class's members follow this class's last one.
    const uintptr_t derived = linesPastHold(&tickHeadLines + 1);
    tickHeadLines = static_cast<uint8_t>(1u | 1u << derived | 1u << (derived + 1));
}

Ov_Component::~Ov_Component()
{
    std::free(buffer);
    buffer = nullptr;
    clocks.clear();
}

Root* Ov_Component::getDef() { return definition; }

void Ov_Component::resetState()
{
    if (definition)
        setRate(static_cast<int>(definition->rate), definition->componentFlag, 1);
    else
        setRate(0, 0, 1);
    reset();
    if (definition && definition->userData)
        setUserData(definition->userData);
    if (behaviour && behaviour->definition) {
        if (UsrInterface* ui = behaviour->referenceUserData()) {
            if (const uint8_t* where = behaviour->referencePosition())
                ui->fillPositionValues(where);
            setUserData(ui);
        }
    }
    if (definition && definition->randomPhase)
        counter = std::rand() % (period + 1);
    if (model)
        model->cycleList.reschedule(this);
    clocks.clear();
    clocks.start("reset");
    enter(currentEvent);
    onReset();
}

void Ov_Component::activate(Ov_Event* event, Ov_Base*)
{
    if (firstRun) {
        notify(kNotifyFirstRun, eventValue());
        preStopSent = 0;
    }
    firstRun = 0;
    if (disabled)
        return;
    setCurrentEvent(event);
    resetState();
    if (model) {
        model->wakeTicks();
        stampNextCycle();
        model->cycleList.schedule(this);
    }
    if (behaviour)
        behaviour->markActive();
    clocks.start("activate");
    trace(1);
    if (hold < 0)
        hold = 0;
}

int Ov_Component::deactivate(int)
{
    trace(-1);
    clocks.start("deactivate");
    if (behaviour)
        behaviour->deactivate(1);
    if (!preStopSent)
        notify(kNotifyPreStop, nullptr);
    preStopSent = 1;
    notify(kNotifyHidden, nullptr);
    disabled = 1;
    firstRun = 1;
    releaseEvent();
    return 1;
}

void Ov_Component::trace(int mode)
{
    RunContext& rc = runContext();
    if (!entity || !guiWatches(entity) || rc.focusedKind != kTypeModel || disabled)
        return;
    const int second = static_cast<int>(rc.simTime);
    if (mode == 2 && second == lastTrace)
        return;
    lastTrace = second;
    MonitorTrace t;
    t.time = second;
    t.objectType = definition ? definition->kind : 0;
    t.kind = 12;
    t.scenario = scenario ? scenario->defName() : "";
    t.entity = entity->defName();
    t.owner = behaviour && behaviour->definition && behaviour->definition->name ? behaviour->definition->name : "";
    t.object = defName();
    t.value = mode;
    rc.monitor->push(t);
}

int Ov_Component::save(SnapshotStream& s)
{
    if (model)
        model->cycleList.syncCounter(this);
    saveTimedRecord(*this, *this, *this, clocks, s);
    return 1;
}

void Ov_Component::load(SnapshotStream& s)
{
    loadTimedRecord(*this, *this, *this, clocks, s);
    if (model)
        model->cycleList.reschedule(this);
}

void Ov_Component::start()
{
    if (disabled) {
        disabled = 0;
        activate(currentEvent, this);
    }
    notify(kNotifyStart, eventValue());
    clocks.start("start");
}

void Ov_Component::stop()
{
    if (!disabled) {
        notify(kNotifyStop, eventValue());
        disabled = 1;
    }
    clocks.remove("start");
    clocks.remove("pause");
}

void Ov_Component::pause()
{
    notify(kNotifyPause, eventValue());
    clocks.start("pause");
}

void Ov_Component::resume() { notify(kNotifyResume, eventValue()); }

void Ov_Component::stateToFile(FILE* file)
{
    Ov_Value v;
    v.set(kValueStream, file);
    notify(kNotifyStateToRecording, &v);
    v.clear();
}

void Ov_Component::stateFromFile(FILE* file)
{
    Ov_Value v;
    v.set(kValueStream, file);
    notify(kNotifyStateFromRecording, &v);
    v.clear();
}

int Ov_Component::stampActivate()
{
    clocks.start("activate");
    return 0;
}

int Ov_Component::applyGuiUserData()
{
    if (UsrRecordSource* source = runContext().guiInterface)
        Ov_Base::applyGuiUserData(*source);
    return 1;
}
