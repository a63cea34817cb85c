/*
 * Supplies the tables of the take-off flowchart, the behaviour of its nodes and the factory for
 * its logic. The node ids in the tables are the values that the actions and delays switch on, so
 * the two must agree. Actions set targets on the entity's motion model and return without waiting;
 * delays then compare the actual speed and altitude with thresholds below those targets.
 */
#include "TakeOff.h"

#include <cstdio>

#include "common/EntityCreation.h"
#include "dbmodel/UsrInterface.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Entity.h"

namespace {

constexpr int kSlopeUnit = 1;
constexpr double kLiftPitch = 0.7853981633974483;  // 45 degrees
constexpr double kCruiseAltitude = 2000;
// Lies 200 m below the cruise target, so the altitude delay can pass while the aircraft is still
// climbing.
constexpr double kLevelOffAltitude = 1800;

// Each table here closes with a row whose first field is 0; new rows go before it.
const ClassEntry kLogics[] = {{1, kTakeOffLogic, "TakeOff"}, {0, 0, ""}};

// The flowchart starts at the take-off speed action; each action but the last waits
// on its delay before the next one.
const PointEntry kPoints[] = {{1, kTypeEntryPoint, kTakeOffPoint, "TO_speed", "", kTypeAction, kTakeOffSpeedAction},
                              {0, 0, 0, "", "", 0, 0}};
const NodeTableEntry kActions[] = {{1, kTakeOffSpeedAction, "TO_speed", ""},
                                   {1, kLiftAction, "Lift", ""},
                                   {1, kStabilizeAction, "stabilize", ""},
                                   {0, 0, "", ""}};
const NodeTableEntry kDelays[] = {
    {1, kCheckSpeedDelay, "check_speed", ""}, {1, kCheckAltitudeDelay, "check_altitude", ""}, {0, 0, "", ""}};

BasicDyn* motionOf(Ov_Base* node) { return node->entity ? node->entity->getDyn() : nullptr; }

}  // namespace

int TakeOff_Act::cycle()
{
    BasicDyn* d = motionOf(this);
    // Without a motion model the action still returns 1, the same result as when it has set its
    // targets.
    if (!d)
        return 1;
    switch (id) {
    case kLiftAction:
        d->setAltitudeMode(2, 0, kSlopeUnit);
        d->setPitch(kLiftPitch);
        d->setAltitude(kCruiseAltitude);
        break;
    case kTakeOffSpeedAction: d->setSpeed(kTakeOffSpeed); break;
    // Changes the altitude mode that the lift set, then gives the 2000 m target again.
    case kStabilizeAction:
        d->setAltitudeMode(0, 0, kSlopeUnit);
        d->setAltitude(kCruiseAltitude);
        break;
    default: break;
    }
    return 1;
}

int TakeOff_Dly::condition()
{
    // Both comparisons are strict: at exactly 1800 m the altitude delay still waits. A missing
    // entity or motion model also counts as not yet.
    switch (id) {
    case kCheckAltitudeDelay: return entity && entity->getAltitude() > kLevelOffAltitude ? 1 : 0;
    case kCheckSpeedDelay: {
        BasicDyn* d = motionOf(this);
        return d && d->getSpeed() > kLiftSpeed ? 1 : 0;
    }
    default: return 0;
    }
}

const PointEntry* TakeOff_Lgk::pointTable() { return kPoints; }
const NodeTableEntry* TakeOff_Lgk::actionTable() { return kActions; }
const NodeTableEntry* TakeOff_Lgk::delayTable() { return kDelays; }

Ov_Point* TakeOff_Lgk::newPoint(int type, int pointId, int kind, int definitionId)
{
    return new Ent_PntDef(type, pointId, kind, definitionId);
}

void TakeOff_Lgk::setUserData(UsrInterface* ui)
{
    if (ui && !ui->getGroup("TakeOff"))
        std::printf("Error TakeOff::setUserData() with %s!\n", ui->interfaceName());
}

void TakeOff_Lgk::getUserData(const char* target)
{
    if (target)
        putUserData(83, target);
    beginUserData("TakeOff");
    endUserData();
}

const ClassEntry* logicClasses() { return kLogics; }

Ov_Logic* newLogic(int classId) { return classId == kTakeOffLogic ? new TakeOff_Lgk : nullptr; }
