/*
 * Runs one routine: activateOn binds it to a plan point, then cycle passes the run number to the
 * generated isDone. Changes reach the routine through `target`, its parameters and the `updated`
 * flag, which stays up until the next done-test has run. The move-to calls turn the target into
 * speed, heading and altitude orders for the entity's dynamics. Parameter reports go out as
 * header, values and end record, in that order.
 */
#include "simobjects/Ov_PlanPoint.h"

#include "dbmodel/PlanPoint.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/NumberFormat.h"
#include "foundation/UserData.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"
#include "simobjects/UsrMessage.h"

Ov_PlanPoint::Ov_PlanPoint(int id_) : Ov_Base(id_, kTypePlanPoint) { Ov_Timer::owner = this; }

Ov_PlanPoint::~Ov_PlanPoint() { clocks.clear(); }

void Ov_PlanPoint::notify(int code, Ov_Value* value)
{
    if (code == 0)
        reset();
    else
        onNotify(code, value);
}

void Ov_PlanPoint::applyDefinitionRate()
{
    const RoutineRep* r = definition ? definition->routine : nullptr;
    if (r)
        setRate(static_cast<int>(r->rate), r->phase, r->active);
    else
        setRate(1, 0, 1);
}

// The rate is set before the hooks run, so a routine that picks its own rate in onNotify keeps it.
// Both hooks still see the old runCount and `reached`; zeroing runCount lets the plan's next run
// skip the rate test.
void Ov_PlanPoint::reset()
{
    applyDefinitionRate();
    if (firstRun) {
        onNotify(kNotifyFirstRun, currentEvent ? &currentEvent->value : nullptr);
        firstRun = 0;
    }
    clocks.clear();
    clocks.start("reset");
    onNotify(kNotifyEnter, currentEvent ? &currentEvent->value : nullptr);
    runCount = 0;
    reached = 0;
}

// Defaults go in before the point's own parameters, so those win, and the definition's rate is
// applied last, over a rate the parameters may have set.
void Ov_PlanPoint::activateOn(PlanPoint* point)
{
    updated = 1;
    definition = point;
    if (point) {
        id = point->id;
        hasTarget = point->usePosition;
    }
    findFeature();
    target = hasTarget && point ? point->position : WCoord();
    resetDefaults();
    if (point && point->interface)
        setUserData(point->interface);
    applyDefinitionRate();
    clocks.start("activate");
    clocks.start("start");
}

int Ov_PlanPoint::cycle()
{
    if (suspended)
        return 0;
    // Counted before the test, so the first isDone gets 1; a suspended cycle is not counted.
    ++runCount;
    const int r = isDone(runCount);
    updated = 0;
    return r;
}

int Ov_PlanPoint::save(SnapshotStream& s)
{
    Ov_Base::save(s);
    Ov_Timer::save(s);
    Ov_CycleRate::save(s);
    clocks.save(s);
    s.writeI32(suspended);
    s.writeI32(hasTarget);
    return 1;
}

// Reads in exactly the order save writes; a field added to one must be added at the same place in
// the other.
void Ov_PlanPoint::load(SnapshotStream& s)
{
    Ov_Base::load(s);
    Ov_Timer::load(s);
    Ov_CycleRate::load(s);
    clocks.load(s);
    suspended = s.readI32();
    hasTarget = s.readI32();
}

void Ov_PlanPoint::relink() { findFeature(); }

void Ov_PlanPoint::findFeature()
{
    feature = nullptr;
    if (definition && definition->featureId != -1 && scenario)
        feature = scenario->features.getFeature(definition->featureManager, definition->featureId);
}

// The steer forms test arrival afresh on each call and stop the entity when there; the plain forms
// latch `reached` and leave the speed alone. The radius is compared with a time: at 5, a target 4
// away in time counts as reached, one exactly 5 away does not. Without a target both report done;
// without dynamics only the steer forms do.
int Ov_PlanPoint::moveToward(float speed, float radius, bool steer, bool withAltitude)
{
    if (!steer && reached)
        return 1;
    if (!hasTarget)
        return 1;
    BasicDyn* dyn = entity ? entity->getDyn() : nullptr;
    if (!dyn)
        return steer ? 1 : 0;
    if (speed > -1.0f)
        dyn->setSpeed(speed);
    const WCoord& here = entity->position;
    const double heading =
        (dyn->useGreatCircle || here.ctype == 2) ? here.bearingTo(target) : here.headingTo(target.x, target.y);
    dyn->setHeading(heading);
    if (withAltitude)
        dyn->setAltitudeTo(target);
    if (static_cast<double>(radius) > dyn->timeToReachHorizontally(target)) {
        if (steer)
            dyn->setSpeed(0.0);
        reached = 1;
        return 1;
    }
    return steer ? 0 : reached;
}

void Ov_PlanPoint::applyGuiUserData()
{
    UsrRecordSource* source = runContext().guiInterface;
    if (!source)
        return;
    UsrInterface* ui = readUsrMessage(*source);
    if (!ui)
        return;
    ui->owner = definition;
    // setUserData must copy what it keeps, as the interface is deleted below.
    setUserData(ui);
    updated = 1;
    delete ui;
}

void Ov_PlanPoint::pushReportHeader(const char* block)
{
    UserDataSink* sink = userDataSink();
    if (!sink)
        return;
    sink->push(kUsrOwnerEntity, entity ? entity->defName() : "", "", "");
    sink->push(kTypePlanPoint, fmtInt(id), "", "");
    sink->push(kUsrInterface, block ? block : "", "", "");
}

void Ov_PlanPoint::beginUserData(const char* block)
{
    pushReportHeader(block);
    reportOpen = 1;
}

void Ov_PlanPoint::putUserData(const char* key, const char* value)
{
    // Values put outside a beginUserData and endUserData pair are dropped.
    if (!reportOpen)
        return;
    if (UserDataSink* sink = userDataSink())
        sink->push(kUsrVariable, value ? value : "", key ? key : "", "");
}

int Ov_PlanPoint::endUserData()
{
    reportOpen = 0;
    return sendUserData(kUsrEnd, "");
}

int Ov_PlanPoint::sendUserData(int code, const char* text)
{
    UserDataSink* sink = userDataSink();
    if (!sink)
        return 0;
    sink->push(code, text ? text : "", "", "");
    return 1;
}

void Ov_PlanPoint::reportUserData(const char* block, const char* value, const char* key)
{
    UserDataSink* sink = userDataSink();
    if (!sink)
        return;
    pushReportHeader(block);
    sink->push(kUsrVariable, value ? value : "", key ? key : "", "");
    sink->push(kUsrEnd, "", "", "");
}
