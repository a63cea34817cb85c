/*
 * Owns a copy of the plan and at most one live routine, with `routine` and `point` either both set
 * or both null between calls. The routine points at an element of that copy, so it must be dropped
 * before the point or the plan is deleted. cycle advances through moveOn and startAt, while
 * insert, remove, freeze and update change the copy between cycles and bring the running routine
 * into line.
 */
#include "simobjects/Ov_Plan.h"

#include <cstring>
#include <span>

#include "dbmodel/EntRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/LeField.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/Ov_PlanPoint.h"
#include "simobjects/RunContext.h"
#include "simobjects/UsrMessage.h"

namespace {

constexpr int kGuiPayloadSize = 264;

template <class T>
T fieldAt(const uint8_t* record, int at)
{
    return le::get<T>(std::span<const uint8_t>(record, kGuiPayloadSize), static_cast<std::size_t>(at));
}

}  // namespace

const uint8_t* planRecordOf(const Ov_Event* event)
{
    if (!event || (event->value.kind != kValueBorrowed && event->value.kind != kValuePlain))
        return nullptr;
    return static_cast<const uint8_t*>(event->value.pointer);
}

Ov_Plan::~Ov_Plan()
{
    dropRoutine();
    delete plan;
}

int Ov_Plan::start(const PlanDef* definition, Ov_Entity* owner)
{
    entity = owner;
    dropRoutine();
    delete plan;
    plan = new PlanDef(definition);
    plan->active = 1;
    plan->held = 0;
    point = nullptr;
    if (plan->points.count == 0)
        return 0;
    // The result is 1 even if startAt finds no class that makes a routine; the next cycle() then
    // returns 1 too.
    startAt(plan->points.items[0]);
    return 1;
}

void Ov_Plan::dropRoutine()
{
    delete routine;
    routine = nullptr;
}

PlanPoint* Ov_Plan::after(PlanPoint* p) const
{
    const int i = plan ? plan->indexOf(p) : -1;
    if (i < 0 || i + 1 >= plan->points.count)
        return nullptr;
    return plan->points.items[i + 1];
}

// Callers drop the old routine first, since `routine` is overwritten here without a delete, and
// `plan` must exist. The try count bounds the walk when a repeating plan wraps: with three points
// and a start at the third, it tries third, first, second and then leaves `point` null.
void Ov_Plan::startAt(PlanPoint* from)
{
    RunContext& rc = runContext();
    PlanPoint* p = from;
    for (int tries = 0; p && tries < plan->points.count; ++tries) {
        Ov_PlanPoint* r = rc.newRoutine ? rc.newRoutine(p->routineId, entity) : nullptr;
        if (r) {
            point = p;
            routine = r;
            r->entity = entity;
            // Has to precede activateOn, which looks up the target feature through the scenario.
            r->scenario = entity ? entity->scenario : nullptr;
            r->activateOn(p);
            return;
        }
        // A point whose class makes no routine is passed over as if done.
        p = after(p);
        if (!p && plan->loop && plan->points.count)
            p = plan->points.items[0];
    }
    point = nullptr;
}

void Ov_Plan::moveOn()
{
    // Kept before `point` is cleared, because the successor is found from the old point's place in
    // the list.
    PlanPoint* current = point;
    dropRoutine();
    point = nullptr;
    if (!plan)
        return;
    PlanPoint* next = after(current);
    if (!next && plan->loop && plan->points.count)
        next = plan->points.items[0];
    if (next)
        startAt(next);
}

int Ov_Plan::runningId() const { return routine && point ? point->id : -1; }

void Ov_Plan::tellGui(const char* name, int pointId)
{
    ControllerLink* c = runContext().controller;
    if (!c)
        return;
    uint8_t payload[kGuiPayloadSize] = {};
    le::put<int32_t>(payload, 0, pointId);
    le::put<int32_t>(payload, 12, entity ? entity->id : 0);
    le::put<int32_t>(payload, 16, 1);
    c->postSimTo(name, entity ? entity->defName() : "", payload, kGuiPayloadSize);
}

// A plan that runs out returns 0 on the cycle its last routine finishes and 1 on the next, whereas
// giving up returns 1 at once. A held or inactive plan that still has a routine returns 0.
int Ov_Plan::cycle()
{
    if (!routine)
        return 1;
    if (!plan->active || plan->held)
        return 0;
    // The first run after activation always happens; later ones when the rate says so.
    if (routine->runCount != 0 && !routine->check())
        return 0;
    if (routine->suspended)
        return 0;
    const int r = routine->cycle();
    if (r == kRoutineDone) {
        // Sent before moveOn, which deletes the routine and clears the point being reported.
        tellGui("_RoutineDone", point ? point->id : routine->id);
        moveOn();
    } else if (r == kRoutineGiveUp) {
        dropRoutine();
        point = nullptr;
        return 1;
    }
    if (routine) {
        ++routine->runs;
        routine->lastRun = runContext().simTime;
    }
    return 0;
}

// The new point takes over at once unless the running point comes before it. With point 2 running,
// an insert at 5 leaves the routine alone, while an insert at 2 drops it and starts the new point.
void Ov_Plan::insert(int pointId, int classCode, double x, double y, double z, int withTarget)
{
    if (!plan)
        plan = new PlanDef;
    auto* p = new PlanPoint("");
    p->id = pointId;
    p->usePosition = withTarget;
    p->routineId = classCode;
    p->position = WCoord(x, y, z, 0);
    p->relink();
    p->setEntity(entity ? entity->definition : nullptr);
    const int running = routine ? routine->id : -1;
    plan->insertPoint(p);
    if (routine && running < pointId) {
        routine->id = point->id;  // the plan renumbered its points
        return;
    }
    dropRoutine();
    point = nullptr;
    startAt(p);
}

void Ov_Plan::insert(const uint8_t* record)
{
    if (!record)
        return;
    insert(fieldAt<int32_t>(record, kPlanRecId), fieldAt<int32_t>(record, kPlanRecCode),
           fieldAt<float>(record, kPlanRecX), fieldAt<float>(record, kPlanRecY), fieldAt<float>(record, kPlanRecZ),
           fieldAt<int32_t>(record, kPlanRecHasPosition));
}

void Ov_Plan::remove(int pointId)
{
    PlanPoint* victim = plan ? plan->findPoint(pointId) : nullptr;
    if (!victim)
        return;
    // Moving on comes before removePoint, since the successor can only be found while the victim
    // is still in the list.
    if (victim == point) {
        moveOn();
        // A plan that wraps back onto the point it removes keeps no routine of it.
        if (point == victim) {
            dropRoutine();
            point = nullptr;
        }
    }
    plan->removePoint(pointId);
    if (routine && point)
        routine->id = point->id;
}

// -1 holds the whole plan, and that hold lasts across moves to other points. Another id suspends
// just the running routine, the flag goes away with that routine, and an id that is not running is
// ignored.
void Ov_Plan::freeze(int pointId)
{
    if (!plan)
        return;
    if (pointId == -1)
        plan->held = 1;
    else if (routine && runningId() == pointId)
        routine->suspended = 1;
}

void Ov_Plan::release(int pointId)
{
    if (!plan)
        return;
    if (pointId == -1)
        plan->held = 0;
    else if (routine && runningId() == pointId)
        routine->suspended = 0;
}

void Ov_Plan::enable()
{
    if (plan)
        plan->active = 1;
    if (routine)
        routine->clocks.start("activate");
}

// Keeps the plan copy, so restart() can begin again from its first point.
void Ov_Plan::finish()
{
    dropRoutine();
    point = nullptr;
    tellGui("_PlanDone", -1);
}

void Ov_Plan::restart()
{
    dropRoutine();
    point = nullptr;
    if (plan && plan->points.count)
        startAt(plan->points.items[0]);
    tellGui("_PlanRestart", -1);
}

void Ov_Plan::update(Ov_Event* event)
{
    if (!event || std::strcmp(event->name, "_PlanUpdate") != 0 || !plan)
        return;
    const uint8_t* record = planRecordOf(event);
    if (!record)
        return;
    PlanPoint* p = plan->findPoint(fieldAt<int32_t>(record, kPlanRecId));
    if (!p)
        return;
    const WCoord at(fieldAt<float>(record, kPlanRecX), fieldAt<float>(record, kPlanRecY),
                    fieldAt<float>(record, kPlanRecZ), 0);
    p->usePosition = fieldAt<int32_t>(record, kPlanRecHasPosition);
    p->position = at;
    // The edit stays in the plan copy for later runs; the routine holds its own target, so a
    // running point needs that changed too.
    if (p == point && routine) {
        routine->target = at;
        routine->updated = 1;
    }
}

void Ov_Plan::reloadTarget()
{
    if (!routine || !point)
        return;
    const WCoord& p = point->position;
    // Each coordinate is narrowed to float, as in the GUI records: 16777217 becomes 16777216.
    routine->target = WCoord(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), 0);
    routine->updated = 1;
}

void Ov_Plan::applyGuiUserData(UsrInterface* into)
{
    UsrRecordSource* source = runContext().guiInterface;
    if (!source)
        return;
    UsrInterface* ui = readUsrMessage(*source);
    if (!ui)
        return;
    if (into)
        into->merge(ui);
    delete ui;
}
