// The entity's side of its plan: creating it from the definition, cycling it, the
// plan events of the GUI and of user code, and the GUI's user data for a plan point.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dbmodel/EntRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/Ov_Plan.h"
#include "simobjects/Ov_PlanPoint.h"
#include "simobjects/Ov_Target.h"
#include "simobjects/RunContext.h"

namespace {

// The int an event carries: copied into its payload, or behind its pointer.
int eventInt(const Ov_Event* e)
{
    // A null pointer is answered through asInt as well, so the copy below never reads through
    // null.
    if (e->value.kind == kValueInt || !e->value.pointer)
        return e->value.asInt();
    int32_t v;
    // Copied as bytes, so the pointer need not be aligned for an int.
    std::memcpy(&v, e->value.pointer, sizeof v);
    return v;
}

}  // namespace

// Replaces the plan the entity has. Without a definition, or with a plan that has no points, the
// entity is left with none.
void Ov_Entity::attachPlan()
{
    deletePlan();
    PlanDef* def = definition ? definition->plan : nullptr;
    if (!def || def->points.count == 0)
        return;
    def->relink();
    plan = new Ov_Plan;
    // deletePlan leaves this bit up; the entity's cycle lowers it once it finds no plan.
    work |= kWorkPlan;
    eventReceiverJoined();
    // A plan that answers 0 at its start is dropped at once, so plan is either started or null.
    if (!plan->start(def, this))
        deletePlan();
}

void Ov_Entity::deletePlan()
{
    delete plan;
    plan = nullptr;
}

void Ov_Entity::cyclePlan()
{
    // An answer of 1 ends the plan; with any other it stays for the next cycle.
    if (plan && plan->cycle() == 1)
        deletePlan();
}

// Carries out a plan command first, then shows the same event to the plan that is left: one just
// made by an insertion sees it too, one removed whole does not.
void Ov_Entity::planEvent(Ov_Event* event, int target)
{
    if (!event || !event->name[0] || disabled)
        return;
    switch (target) {
    case 3:
    case 4:
    case 5:
    case 12:
    case 13:
    case 14:
    case 25: return;  // events for one engine or for the unit
    default: break;
    }
    const char* n = event->name;
    if (std::strcmp(n, "_PlanInsert") == 0) {
        if (const uint8_t* record = planRecordOf(event)) {
            // An insertion into an entity without a plan starts an empty one, with no definition,
            // to take the record.
            if (!plan) {
                plan = new Ov_Plan;
                work |= kWorkPlan;
                eventReceiverJoined();
                plan->start(nullptr, this);
            }
            plan->insert(record);
        }
    } else if (std::strcmp(n, "_RemovePlan") == 0) {
        if (plan) {
            const int which = eventInt(event);
            // -1 takes the whole plan away; any other number goes to the plan as the one to
            // remove.
            if (which == -1)
                deletePlan();
            else
                plan->remove(which);
        }
    } else if (std::strcmp(n, "_EnablePlan") == 0) {
        if (plan)
            plan->enable();
    } else if (std::strcmp(n, "_FreezePlan") == 0) {
        if (plan)
            plan->freeze(eventInt(event));
    } else if (std::strcmp(n, "_ReleasePlan") == 0) {
        if (plan)
            plan->release(eventInt(event));
    }
    if (plan)
        plan->update(event);
}

// Returns 1 when the data went to a point and 0 when there is no plan, no valid number or no such
// point.
int Ov_Entity::applyPlanUserUpdate(const char* pointIdText)
{
    if (!plan || !pointIdText || !*pointIdText)
        return 0;
    errno = 0;
    char* end = nullptr;
    const long wanted = std::strtol(pointIdText, &end, 10);
    // The whole text must be a number: "12x" stops at the x and is refused.
    if (errno != 0 || *end != '\0' || wanted < -2147483647L || wanted > 2147483647L)
        return 0;
    const int pointId = static_cast<int>(wanted);
    // The running point takes the data in its routine and the entity gets an event about it; any
    // other point is looked up in the plan's definition, without an event.
    if (plan->routine && plan->runningId() == pointId) {
        plan->routine->applyGuiUserData();
        auto* e = new Ov_Event("_UsrUpdate", kTypePlanPoint, plan->routine, definition);
        e->time = static_cast<float>(runContext().simTime);
        receiveEvent(e, kScopeEntity);
        e->release();
        return 1;
    }
    PlanPoint* p = plan->plan ? plan->plan->findPoint(pointId) : nullptr;
    if (!p)
        return 0;
    plan->applyGuiUserData(p->interface);
    return 1;
}
