/*
 * Stores one point of a plan, ties it to its routine and manages the interface that holds the
 * routine's values for this point. read() only gets the routine's id; relink() turns it into a
 * pointer and, where the point has no interface yet, clones the routine's. Interfaces may be held
 * by several points at once, counted in shareCount, so they are let go through releaseInterface()
 * alone. copyTo() is the common base of all copies and decides between cloning and sharing.
 */
#include "dbmodel/PlanPoint.h"

#include <cstring>

#include "dbmodel/Database.h"
#include "dbmodel/EntScnRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/RoutineRep.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/DbScan.h"
#include "foundation/Identifiers.h"
#include "foundation/StringCopy.h"

PlanPoint::PlanPoint(const char* text) : Base(kPlanPointKind, text) {}

PlanPoint::PlanPoint(const PlanPoint* source) : Base(kPlanPointKind, nullptr)
{
    if (source)
        source->copyTo(this, 0);
}

PlanPoint::~PlanPoint()
{
    // Safe to run after clear() as well, because releaseInterface() leaves a null pointer behind
    // and then does nothing.
    Base::clear();
    releaseInterface();
}

void PlanPoint::clear()
{
    Base::clear();
    releaseInterface();
}

Base* PlanPoint::clone()
{
    auto* copy = new PlanPoint(static_cast<const char*>(nullptr));
    copyTo(copy, 0);
    return copy;
}

PlanPoint* PlanPoint::cloneShared() const
{
    // The interface is shared, not cloned: a value changed through one of the two points shows in
    // the other.
    auto* copy = new PlanPoint(static_cast<const char*>(nullptr));
    copyTo(copy, 1);
    return copy;
}

void PlanPoint::write(FILE* file)
{
    Base::write(file);
    position.write(file);
    // A point whose routine is not bound (no controller to look it up) keeps the id it read.
    fprintf(file, "%d\t%d\t%d\n", routine ? routine->id : routineId, usePosition, routineOption);
    // This flag tells read() whether an interface block follows.
    fprintf(file, "%d\n", interface ? 1 : 0);
    if (interface) {
        interface->addGroupsOf(routine);
        interface->save(file);
    }
    fprintf(file, "%d\t%d\t%d\n", featureId, featureManager, featureOption);
}

void PlanPoint::read(FILE* file, int version)
{
    Base::read(file, version);
    // Versions before 140 have two extra numbers here, which must be consumed to keep the stream
    // in step but are not kept.
    if (version < 140) {
        float dropped[2];
        if (dbScan(file, "%f\t%f\n", &dropped[0], &dropped[1]) != 2)
            return;
    }
    position.read(file);
    // The routine line grew over time: up to version 140 the id alone, from 141 to 258 also
    // usePosition, from 259 on routineOption too. A new point read from a version 200 file
    // therefore keeps routineOption at its default of 1.
    if (version <= 140) {
        if (dbScan(file, "%d\n", &routineId) != 1)
            return;
    } else if (version <= 258) {
        if (dbScan(file, "%d\t%d\n", &routineId, &usePosition) != 2)
            return;
    } else if (dbScan(file, "%d\t%d\t%d\n", &routineId, &usePosition, &routineOption) != 3) {
        return;
    }
    int hasInterface = 0;
    if (dbScan(file, "%d\n", &hasInterface) != 1)
        return;
    // Gives up the interface held so far before the pointer is overwritten, also when the file has
    // none for this point.
    releaseInterface();
    if (hasInterface) {
        interface = new UsrInterface(this, name);
        interface->load(file, version);
    }
    // Three feature numbers from version 457, two from 243 to 456, none before that.
    if (version >= 457) {
        if (dbScan(file, "%d\t%d\t%d\n", &featureId, &featureManager, &featureOption) != 3)
            return;
    } else if (version >= 243) {
        if (dbScan(file, "%d\t%d\n", &featureId, &featureManager) != 2)
            return;
    }
}

int PlanPoint::rename(const char* text, int checkUnique)
{
    // Works on its own copy of the identifier, which is freed at the end. A null text is treated
    // as an empty one.
    char* identifier = strDup(makeIdentifier(text ? text : "", nullptr));
    // The interface goes first: renameGroup() needs the old name, which Base::rename() below
    // replaces.
    if (interface) {
        if (*identifier && strcmp(identifier, name) != 0)
            interface->renameGroup(name, identifier);
        else
            interface->setName(identifier);
    }
    const int result = Base::rename(identifier, checkUnique);
    free(identifier);
    return result;
}

void PlanPoint::select(int delta)
{
    // A delta of 0 deselects outright; other values are added, so select(1) followed by select(-1)
    // returns to the earlier count.
    if (delta == 0)
        selectCount = 0;
    else
        selectCount = static_cast<int16_t>(selectCount + delta);
}

void PlanPoint::relink()
{
    // Without a database the routine pointer stays as it is and no interface is fetched.
    if (Database* db = getDatabase()) {
        routine = db->findRoutine(routineId);
        if (interface)
            interface->addGroupsOf(routine);
        else if (routine && routine->interface)
            interface = routine->interface->clone();
    }
    link = nullptr;
    // Takes ownership back, since the owner may have been cleared when another holder let go of
    // the shared interface.
    if (interface)
        interface->owner = this;
    needsRelink = 0;
}

int PlanPoint::check()
{
    syncInterface();
    return 1;
}

Base* PlanPoint::forget(Base* record)
{
    // Only link is compared; the routine pointer is not touched here.
    if (record && link == record)
        link = nullptr;
    return nullptr;
}

void PlanPoint::takeInterfaceOf(UsrInterface* source)
{
    if (!source) {
        releaseInterface();
    } else if (!interface) {
        // Takes a clone, so the source keeps its own interface. An interface already held under
        // the same name is kept with its values; only a different name leads to a replacement.
        interface = source->clone();
    } else if (strcmp(interface->name, source->name) != 0) {
        releaseInterface();
        interface = source->clone();
    }
    if (interface)
        interface->owner = this;
}

void PlanPoint::syncInterface()
{
    // A point with no routine bound keeps its interface. A bound routine without an interface,
    // however, makes the point give its own up.
    if (!routine)
        return;
    takeInterfaceOf(routine->interface.get());
}

void PlanPoint::adoptInterface(UsrInterface* source) { takeInterfaceOf(source); }

void PlanPoint::releaseInterface()
{
    if (!interface)
        return;
    // The count holds the holders beyond the first. With two holders it is 1: the first release
    // brings it to 0 and the interface lives on, the second brings it to -1 and deletes it.
    --interface->shareCount;
    if (interface->shareCount < 0) {
        interface->clear(kAnyKind);
        delete interface;
    } else if (interface->owner == this) {
        // Another point still holds it; this one may be deleted next, so it must
        // not stay the owner. The holders take it back at their next sync,
        // relink or copy.
        interface->owner = nullptr;
    }
    interface = nullptr;
}

void PlanPoint::copyTo(PlanPoint* target, int share) const
{
    if (!target || target == this)
        return;
    copyFields(target);
    target->routine = routine;
    target->link = link;
    target->featureManager = featureManager;
    target->featureId = featureId;
    target->position = position;
    target->added = added;
    target->featureOption = featureOption;
    target->mark1 = mark1;
    target->mark2 = mark2;
    target->usePosition = usePosition;
    target->routineOption = routineOption;
    target->routineId = routineId;
    target->entity = entity;
    // The plan pointer still names the source's plan, so a caller that puts the copy elsewhere has
    // to set it, as PlanDef::copyPoints() does.
    target->plan = plan;
    if (share == 0) {
        copyBaseTo(target);
    } else {
        // A sharing copy starts unselected and with the display and hold state cleared, unlike a
        // full copy.
        copyRootTo(target);
        code.clearInto(&target->code);
        target->selectCount = 0;
        target->displayWord = 0;
        target->hold = 0;
    }
    target->id = id;
    // Must come before the new pointer is stored, or the target's earlier share would never be
    // given back. If both already share one interface, the source's share keeps it alive.
    target->releaseInterface();
    if (share == 0) {
        target->interface = interface ? interface->clone() : nullptr;
    } else if (interface) {
        target->interface = interface;
        ++interface->shareCount;
    }
    // The newest holder becomes the owner, so sharing moves ownership from the source to the copy.
    if (target->interface)
        target->interface->owner = target;
}

void PlanPoint::setEntity(EntScnRep* newEntity)
{
    entity = newEntity;
    Base::setScenario(newEntity ? newEntity->scenario : nullptr);
}

PlanPoint* PlanPoint::previous() const
{
    if (!plan)
        return nullptr;
    // Looks the point up by address, so the answer is right even while ids lag behind a move.
    const int i = plan->indexOf(this);
    return i > 0 ? plan->points.items[i - 1] : nullptr;
}

PlanPoint* PlanPoint::next() const
{
    if (!plan)
        return nullptr;
    const int i = plan->indexOf(this);
    // The test for i >= 0 matters: for a point not in the plan, -1 + 1 would return the first
    // point.
    return (i >= 0 && i + 1 < plan->points.count) ? plan->points.items[i + 1] : nullptr;
}

void PlanPoint::takeLastRoutine()
{
    // Meant for a point not yet in the entity's plan; if it were already the last one, it would
    // only copy from itself.
    if (!entity || !entity->plan || entity->plan->points.count < 1)
        return;
    if (PlanPoint* last = entity->plan->points.items[entity->plan->points.count - 1])
        routine = last->routine;
}

void PlanPoint::keepValues()
{
    // Both marks go here, while resetValues() clears mark2 only.
    mark1 = 0;
    mark2 = 0;
    if (interface)
        interface->keepValues();
}

void PlanPoint::resetValues()
{
    mark2 = 0;
    // On a shared interface this empties the variables for the other holders too.
    if (interface)
        interface->clearVariables();
}
