/*
 * Turns a routine class id into a new plan routine for the entity, or null when the id is unknown.
 */
#include "Routines.h"

Ov_PlanPoint* newRoutine(int classId, Ov_Entity* entity)
{
    switch (classId) {
    case kWaitRoutine: return new Wait_Rtn(classId, entity);
    case kSensorOnRoutine: return new SensorOn_Rtn(classId, entity);
    case kSensorOffRoutine: return new SensorOff_Rtn(classId, entity);
    case kGoToRoutine: return new GoTo_Rtn(classId, entity);
    default: return nullptr;
    }
}
