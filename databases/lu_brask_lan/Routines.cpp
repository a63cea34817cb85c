/*
 * Carries out the steps of an entity's plan. A routine's isDone is asked again and again, steers
 * through the entity's motion model and answers running or done. StartTrajectory_Rtn passes the
 * entity on to its MotionFollow, and EndTrajectory_Rtn later reads that follower's status.
 */
#include "Routines.h"

#include <cstdio>
#include <cstdlib>

#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "features/MotionFollow.h"
#include "features/TrajPoint.h"
#include "foundation/StringCopy.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Component.h"
#include "simobjects/Ov_Entity.h"

namespace {

constexpr int kTrajectoryPointKind = 2;

MotionFollow* followerOf(Ov_Entity* e)
{
    return e ? dynamic_cast<MotionFollow*>(e->getObject(kTypeComponent, "MotionFollow")) : nullptr;
}

// Without a group or with an empty value, speed keeps what it had; text that is not a number gives
// 0.
void readSpeed(CInterface* g, float& speed)
{
    const char* t = g ? g->getValue("speed") : "";
    if (t && *t)
        speed = static_cast<float>(std::strtod(t, nullptr));
}

}  // namespace

int BraskWait_Rtn::isDone(int runs)
{
    // The first run clears the flag, so a routine started again drives to its point again.
    if (runs <= 1)
        arrived = 0;
    BasicDyn* d = entity ? entity->getDyn() : nullptr;
    if (hasTarget && !arrived && d) {
        d->setHeadingTo(target);
        if (d->timeToReach(target) > 1.0)
            return kRoutineRunning;
        d->setSpeed(0);
        arrived = 1;
        // The wait's clock restarts on arrival, so the time spent driving does not count as
        // waiting.
        clocks.set("activate", 0);
    }
    return Wait_Rtn::isDone(runs);
}

int StartTrajectory_Rtn::isDone(int)
{
    BasicDyn* d = entity ? entity->getDyn() : nullptr;
    if (!d)
        return kRoutineRunning;
    d->setSpeed(speed);
    d->setHeadingTo(target);
    d->setAltitude(target.z);
    // At 10 m/s the handover comes within 30 m of the point.
    if (d->timeToReachHorizontally(target) >= 3.0)
        return kRoutineRunning;
    auto* point = dynamic_cast<TrajPoint*>(static_cast<VFeature*>(feature));
    MotionFollow* follow = followerOf(entity);
    if (!point || point->featureKind != kTrajectoryPointKind || !follow)
        return kRoutineRunning;
    // The follower needs its trajectory before it can start from one of the points, and move comes
    // last.
    follow->setTrajectory(point->trajectory, 0);
    follow->startFrom(point);
    follow->move();
    return kRoutineDone;
}

void StartTrajectory_Rtn::setUserData(UsrInterface* ui)
{
    if (ui)
        readSpeed(group(ui, "StartTrajectory", "StartTrajectory"), speed);
}

void StartTrajectory_Rtn::reportPairs() { putUserData("speed", strFromFloat(speed)); }

int EndTrajectory_Rtn::isDone(int)
{
    const MotionFollow* follow = followerOf(entity);
    return follow && follow->status == MotionFollow::kDone ? kRoutineDone : kRoutineRunning;
}

void EndTrajectory_Rtn::setUserData(UsrInterface* ui)
{
    if (ui)
        readSpeed(group(ui, "EndTrajectory", "EndTrajectory"), speed);
}

void EndTrajectory_Rtn::reportPairs() { putUserData("speed", strFromFloat(speed)); }

Ov_PlanPoint* newRoutine(int classId, Ov_Entity* entity)
{
    switch (classId) {
    case kWaitRoutine: return new BraskWait_Rtn(entity);
    case kSensorOnRoutine: return new SensorOn_Rtn(classId, entity);
    case kSensorOffRoutine: return new SensorOff_Rtn(classId, entity);
    case kGotoRoutine: return new GoTo_Rtn(classId, entity, "Goto");
    case kStartTrajectoryRoutine: return new StartTrajectory_Rtn(entity);
    case kEndTrajectoryRoutine: return new EndTrajectory_Rtn(entity);
    default: return nullptr;
    }
}
