/*
 * Makes the go-to or wait routine of a class id for the given entity.
 */
#include "Routines.h"

Ov_PlanPoint* newRoutine(int classId, Ov_Entity* entity)
{
    switch (classId) {
    case kGoToRoutine: return new GoTo_Rtn(classId, entity);
    case kWaitRoutine: return new Wait_Rtn(classId, entity);
    default: return nullptr;
    }
}
