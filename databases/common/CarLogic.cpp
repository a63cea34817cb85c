/*
 * Drives simple cars: an action sets a random speed, two tasks swing pitch and roll between
 * opposite values, and a third adds a quarter turn to the heading on each cycle. CarLogic fills
 * tables that tie entry points to definition ids, and newTask builds tasks by those same ids, so
 * both draw on one set of codes. CarPointTables keeps, for each class id, the entry point that
 * leads to its logic.
 */
#include "common/CarLogic.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/EntityCreation.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/Random.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/Ov_Entity.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kFullTurn = 6.283185307179586;

BasicDyn* motionOf(Ov_Base* node) { return node->entity ? node->entity->getDyn() : nullptr; }

// Text beyond 79 characters is cut off, leaving room for the terminator.
void setName(char (&field)[80], const char* text) { std::snprintf(field, sizeof field, "%s", text); }

PointEntry entryPoint(int id, const char* name, const char* owner, int kind, int definitionId)
{
    PointEntry p{};
    p.valid = 1;
    p.type = kTypeEntryPoint;
    p.id = id;
    setName(p.name, name);
    setName(p.owner, owner);
    p.kind = kind;
    p.definitionId = definitionId;
    return p;
}

NodeTableEntry node(int id, const char* name)
{
    NodeTableEntry n{};
    n.valid = 1;
    n.id = id;
    setName(n.name, name);
    return n;
}

}  // namespace

int CarSpeedAction::cycle()
{
    // With a base of 10 and a spread of 5, a draw of 13 gives 10 + 3 = 13. The spread must not be
    // zero, as it is a divisor.
    if (id == codes_.action && entity)
        entity->setSpeed(static_cast<float>(codes_.speedBase + randNext() % codes_.speedSpread), kCarSpeedUnit);
    return 1;
}

void CarAlternatingTask::notify(int code, Ov_Value*)
{
    // Entering again restarts the swing, so the next cycle commands +value_ whichever half was
    // due.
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
    // One wrap is enough for a heading that starts within half a turn of zero: 3.0 grows to 4.571
    // and becomes -1.712.
    if (heading > kPi)
        heading -= kFullTurn;
    else if (heading < -kPi)
        heading += kFullTurn;
    if (BasicDyn* d = entity->getDyn())
        d->setHeading(heading);
    return 0;
}

CarPointTables::CarPointTables(std::vector<int> classIds) : ids_(std::move(classIds))
{
    // The ids are sorted before the rows are filled, because of() bisects them and uses the
    // position found as the index into tables_.
    std::sort(ids_.begin(), ids_.end());
    tables_.resize(ids_.size());
    for (size_t i = 0; i < ids_.size(); ++i)
        tables_[i].rows[0] =
            entryPoint(carLogicEntry(ids_[i]), "Lgk", "", kTypeLogicBehavior, carLogicSelection(ids_[i]));
}

const PointEntry* CarPointTables::of(int classId) const
{
    const auto at = std::lower_bound(ids_.begin(), ids_.end(), classId);
    // For an unknown class the search stops at the next larger id or at the end, hence both tests.
    if (at == ids_.end() || *at != classId)
        return nullptr;
    return tables_[static_cast<size_t>(at - ids_.begin())].rows;
}

CarLogic::CarLogic(const CarLogicCodes& codes) : Ov_Logic(codes.logic), codes_(codes)
{
    points_[0] = entryPoint(codes.point, codes.actionName, "", kTypeAction, codes.action);
    points_[1] = entryPoint(codes.elevEntry, "elev", "", kTypeTask, codes.elev);
    points_[2] = entryPoint(codes.rollEntry, "roll", "", kTypeTask, codes.roll);
    points_[3] = entryPoint(codes.turnEntry, "turn", "", kTypeTask, codes.turn);
    tasks_[0] = node(codes.elev, "elev");
    tasks_[1] = node(codes.roll, "roll");
    tasks_[2] = node(codes.turn, "turn");
    actions_[0] = node(codes.action, codes.actionName);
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
    // Nothing is taken from ui: a missing group only prints a message, and a null ui is ignored.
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
