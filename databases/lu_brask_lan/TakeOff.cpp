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
constexpr double kLevelOffAltitude = 1800;

const ClassEntry kLogics[] = {{1, kTakeOffLogic, "TakeOff"}, {0, 0, ""}};

BasicDyn* motionOf(Ov_Base* node) { return node->entity ? node->entity->getDyn() : nullptr; }

}  // namespace

int TakeOff_Act::cycle()
{
    BasicDyn* d = motionOf(this);
    if (!d)
        return 1;
    switch (id) {
    case kLiftAction:
        d->setAltitudeMode(2, 0, kSlopeUnit);
        d->setPitch(kLiftPitch);
        d->setAltitude(kCruiseAltitude);
        break;
    case kTakeOffSpeedAction: d->setSpeed(kTakeOffSpeed); break;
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
    switch (id) {
    case kCheckAltitudeDelay: return entity && entity->getAltitude() > kLevelOffAltitude ? 1 : 0;
    case kCheckSpeedDelay: {
        BasicDyn* d = motionOf(this);
        return d && d->getSpeed() > kLiftSpeed ? 1 : 0;
    }
    default: return 0;
    }
}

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
