/*
 * Keeps the flight plans in one array and hands work on to them in list order; a search stops at
 * the first plan that answers. Plans made by create(), read() or a GUI command all enter through
 * add(). Writing and reading mirror each other: the count, the plans, then the list's own header,
 * so a change to one side needs the same change in the other.
 */
#include "navigation/FPlanList.h"

#include <cstring>

#include "dbmodel/RuntimeFileMode.h"
#include "navigation/GuiRecordFields.h"
#include "navigation/Navigation.h"
#include "navigation/RecordListOps.h"

FlightPlan* FPlanList::add(BaseObj* record)
{
    // A null pointer or an object of another class fails the cast and leaves the list as it was.
    auto* plan = dynamic_cast<FlightPlan*>(record);
    if (!plan)
        return nullptr;
    objListAddSorted(plans, plan);
    return plan;
}

FlightPlan* FPlanList::create(int x, int y, const char* name)
{
    return add(new FlightPlan(this, navigation, x, y, name));
}

Base* FPlanList::getSelected(int kind) const
{
    for (int i = 0; i < plans.count; ++i)
        if (Base* hit = at(i)->getSelected(kind))
            return hit;
    return nullptr;
}

int FPlanList::selectByName(const char* name)
{
    // Adds to the selection: plans that are already selected stay so.
    FlightPlan* plan = find(name);
    if (!plan)
        return 0;
    plan->select(1);
    return 1;
}

void FPlanList::deselectAll()
{
    for (int i = 0; i < plans.count; ++i)
        at(i)->deselect();
}

void FPlanList::deselectKind(int kind)
{
    for (int i = 0; i < plans.count; ++i)
        at(i)->deselectKind(kind);
}

int FPlanList::deselectHook(int kind)
{
    // Kind 1118 keeps the current selection; the answer is 0 either way.
    if (kind != 1118)
        deselectAll();
    return 0;
}

void FPlanList::relinkAll()
{
    linkState = 0;
    for (int i = 0; i < plans.count; ++i)
        at(i)->relink();
}

void FPlanList::computeLegsAll()
{
    for (int i = 0; i < plans.count; ++i)
        at(i)->computeLegs();
}

void FPlanList::recomputeAll()
{
    for (int i = 0; i < plans.count; ++i)
        at(i)->recompute();
}

void FPlanList::project(TerrainRep* view)
{
    if (!view)
        return;
    for (int i = 0; i < plans.count; ++i)
        at(i)->project(view);
}

const char* FPlanList::firstError() const
{
    // The helper takes a list it could change, hence the cast in a const method.
    return objListFirstError(const_cast<ObjList&>(static_cast<const ObjList&>(plans)));
}

Base* FPlanList::firstErrorObject() const
{
    return objListFirstProblem(const_cast<ObjList&>(static_cast<const ObjList&>(plans)));
}

void FPlanList::markAll()
{
    for (int i = 0; i < plans.count; ++i)
        at(i)->markHook();
}

void FPlanList::purge() { purgeMarked<FlightPlan>(plans); }

const char* FPlanList::uniqueName(FlightPlan* plan) { return uniqueListName(*this, plan, "FPlan_%d"); }

KArray<BaseObj>* FPlanList::getAll(int kind) const { return kind == kKind ? copyOfList(plans) : nullptr; }

FlightPlan* FPlanList::findPlanWithName(const BaseObj* object) const
{
    // A plan without a names array is passed over; the others compare by text, so a different
    // object with the same name matches too.
    for (int i = 0; i < plans.count; ++i)
        if (at(i)->names && at(i)->hasName(object))
            return at(i);
    return nullptr;
}

int FPlanList::routeTime(const char* planName, float speed, const char* fromName) const
{
    // A null name ends the loop at once. The answer -1 means no such plan, while the plan itself
    // answers -2 for an unknown starting point.
    for (int i = 0; planName && i < plans.count; ++i)
        if (std::strcmp(at(i)->name, planName) == 0)
            return at(i)->routeTime(speed, fromName);
    return -1;
}

void FPlanList::onGuiCommand(const unsigned char* record)
{
    if (!record)
        return;
    using namespace fplancmd;
    const int id = guiField<std::int32_t>(record, kId);
    // One byte longer than the field, which leaves room for a terminator after 80 characters.
    char name[kNameSize + 1];
    guiTextField(record, kName, name);
    switch (guiField<std::int32_t>(record, kCommand)) {
    case kCreatePlan: {
        FlightPlan* plan = create(0, 0, nullptr);
        plan->rename(name, 0);
        // The id sent by the GUI replaces the one the plan got on entering the list.
        plan->id = id;
        break;
    }
    case kUpdatePoint: {
        FlightPlan* plan = find(name);
        if (!plan)
            return;
        // The lookup asks for the point kind, so the cast holds even when the plan itself has this
        // id.
        auto* point = static_cast<FlightPoint*>(plan->findByKindId(FlightPoint::kKind, id));
        if (!point) {
            point = new FlightPoint(plan);
            point->id = id;
            plan->addPoint(point);
        }
        char line[kLineSize + 1];
        guiTextField(record, kLine, line);
        point->parseLine(line, guiField<float>(record, kX), guiField<float>(record, kY), guiField<float>(record, kZ));
        plan->recompute();
        break;
    }
    default: break;
    }
}

void FPlanList::write(FILE* file)
{
    // The plans' code is written whatever the kind of file.
    const int mode = runtimeFileMode();
    setRuntimeFileMode(0);
    std::fprintf(file, "%d\n", plans.count);
    for (int i = 0; i < plans.count; ++i)
        at(i)->write(file);
    writeHeader(file);
    setRuntimeFileMode(mode);
}

int FPlanList::read(FILE* file, int version)
{
    // Drops the pointers without deleting the old plans, so their holder must still have them or
    // have deleted them.
    removeAll();
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // The count is only believed while the stream lasts.
        if (std::feof(file))
            return 0;
        auto* plan = new FlightPlan(this, navigation, 0, 0, nullptr);
        // A plan joins the list only when its whole record was read, so a failed one is deleted
        // here. Plans read before it stay in the list although the answer is 0.
        if (!plan->readRecord(file, version)) {
            delete plan;
            return 0;
        }
        add(plan);
    }
    return readHeader(file, version) && !std::ferror(file) ? 1 : 0;
}

void FPlanList::forgetRecord(const void* record)
{
    for (int i = 0; i < plans.count; ++i)
        at(i)->forgetRecord(record);
}

void FPlanList::forgetAllRecords()
{
    for (int i = 0; i < plans.count; ++i)
        at(i)->dropRecords();
}
