#include "Logic.h"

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

const ClassEntry kLogics[] = {{1, kCarLogic, "Lgk"}, {0, 0, ""}};

// The logic starts at once: the speed is set and the three tasks run side by side.
const PointEntry kPoints[] = {{1, kTypeEntryPoint, kSetSpeedPoint, "SetSpeed", "", kTypeAction, kSetSpeedAction},
                              {1, kTypeEntryPoint, kElevEntry, "elev", "", kTypeTask, kElevTask},
                              {1, kTypeEntryPoint, kRollEntry, "roll", "", kTypeTask, kRollTask},
                              {1, kTypeEntryPoint, kTurnEntry, "turn", "", kTypeTask, kTurnTask},
                              {0, 0, 0, "", "", 0, 0}};
const NodeTableEntry kTasks[] = {
    {1, kElevTask, "elev", ""}, {1, kRollTask, "roll", ""}, {1, kTurnTask, "turn", ""}, {0, 0, "", ""}};
const NodeTableEntry kActions[] = {{1, kSetSpeedAction, "SetSpeed", ""}, {0, 0, "", ""}};

BasicDyn* motionOf(Ov_Base* node) { return node->entity ? node->entity->getDyn() : nullptr; }

}  // namespace

int Lgk_ActDef::cycle()
{
    if (id == kSetSpeedAction && entity)
        entity->setSpeed(static_cast<float>(3 + randNext() % 4), kSetSpeedUnit);
    return 1;
}

void Lgk_AlternatingTask::notify(int code, Ov_Value*)
{
    if (code == kNotifyEnter)
        phase = 0;
}

int Lgk_AlternatingTask::cycle()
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

void Lgk_Tsk_elev::command(double value)
{
    if (BasicDyn* d = motionOf(this))
        d->setPitch(value);
}

void Lgk_Tsk_roll::command(double value)
{
    if (BasicDyn* d = motionOf(this))
        d->setRoll(value);
}

int Lgk_Tsk_turn::cycle()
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

Ov_Point* Lgk_Lgk::newPoint(int type, int pointId, int kind, int definitionId)
{
    return new Ent_PntDef(type, pointId, kind, definitionId);
}

const PointEntry* Lgk_Lgk::pointTable() { return kPoints; }
const NodeTableEntry* Lgk_Lgk::taskTable() { return kTasks; }
const NodeTableEntry* Lgk_Lgk::actionTable() { return kActions; }

Ov_Task* Lgk_Lgk::newTask(int taskId)
{
    switch (taskId) {
    case kElevTask: return new Lgk_Tsk_elev;
    case kRollTask: return new Lgk_Tsk_roll;
    case kTurnTask: return new Lgk_Tsk_turn;
    default: return nullptr;
    }
}

void Lgk_Lgk::setUserData(UsrInterface* ui)
{
    if (ui && !ui->getGroup("Lgk"))
        std::printf("Error Lgk::setUserData() with %s!\n", ui->interfaceName());
}

void Lgk_Lgk::getUserData(const char* target)
{
    if (target)
        putUserData(83, target);
    beginUserData("Lgk");
    endUserData();
}

const ClassEntry* logicClasses() { return kLogics; }

Ov_Logic* newLogic(int classId) { return classId == kCarLogic ? new Lgk_Lgk : nullptr; }
