#include "common/CarLogic.h"

#include <cstdio>

#include "common/EntityCreation.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/Random.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Entity.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kFullTurn = 6.283185307179586;

BasicDyn* motionOf(Ov_Base* node) { return node->entity ? node->entity->getDyn() : nullptr; }

}  // namespace

int CarSpeedAction::cycle()
{
    if (id == codes_.action && entity)
        entity->setSpeed(static_cast<float>(codes_.speedBase + randNext() % codes_.speedSpread), kCarSpeedUnit);
    return 1;
}

void CarAlternatingTask::notify(int code, Ov_Value*)
{
    if (code == kNotifyEnter)
        phase = 0;
}

int CarAlternatingTask::cycle()
{
    if (phase == 0) {
        command(value_);
        phase = 1;
    } else if (phase == 1) {
        command(-value_);
        phase = 0;
    }
    return 0;
}

void CarElevTask::command(double value)
{
    if (BasicDyn* d = motionOf(this))
        d->setPitch(value);
}

void CarRollTask::command(double value)
{
    if (BasicDyn* d = motionOf(this))
        d->setRoll(value);
}

int CarTurnTask::cycle()
{
    if (!entity)
        return 0;
    double heading = entity->getHeading() + kQuarterTurn;
    if (heading > kPi)
        heading -= kFullTurn;
    else if (heading < -kPi)
        heading += kFullTurn;
    if (BasicDyn* d = entity->getDyn())
        d->setHeading(heading);
    return 0;
}

Ov_Point* CarLogic::newPoint(int type, int pointId, int kind, int definitionId)
{
    return new Ent_PntDef(type, pointId, kind, definitionId);
}

Ov_Task* CarLogic::newTask(int taskId)
{
    if (taskId == codes_.elev)
        return new CarElevTask(taskId);
    if (taskId == codes_.roll)
        return new CarRollTask(taskId);
    if (taskId == codes_.turn)
        return new CarTurnTask(taskId);
    return nullptr;
}

void CarLogic::setUserData(UsrInterface* ui)
{
    if (ui && !ui->getGroup("Lgk"))
        std::printf("Error Lgk::setUserData() with %s!\n", ui->interfaceName());
}

void CarLogic::getUserData(const char* target)
{
    if (target)
        putUserData(83, target);
    beginUserData("Lgk");
    endUserData();
}
