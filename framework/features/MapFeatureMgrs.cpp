/*
 * Creates a feature manager from its exact, case-sensitive name; the caller receives a new object
 * it has to own.
 */
#include "features/MapFeatureMgrs.h"

#include <cstring>

#include "features/LocPointMgr.h"
#include "features/PathMgr.h"

FeatureMgr* newMapFeatureMgr(const char* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "Points") == 0)
        return new LocPointMgr(name, nullptr, nullptr);
    if (std::strcmp(name, "Paths") == 0)
        return new PathMgr(name, nullptr, nullptr);
    return nullptr;
}
