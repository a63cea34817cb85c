#pragma once
// The one documented change between a database's first and second write: a terrain that
// was never measured (made new, or read from a file before version 500) has no span and
// no line-of-sight step of its own, and reading its section at the current version
// recomputes both from the corners, replacing the step the file holds. A harness of a
// whole database compares from the second write when the first database holds one.

#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "terrain/TerrainRep.h"

namespace fuzz {

inline bool unmeasured(TerrainLink* link)
{
    const auto* terrain = dynamic_cast<const TerrainRep*>(link);
    return terrain && terrain->span == 0;
}

inline bool holdsUnmeasuredTerrain(const Database& db)
{
    if (db.hasTerrain && unmeasured(db.terrain))
        return true;
    for (int i = 0; i < db.scenarios.count; ++i)
        if (db.scenarios.items[i] && unmeasured(db.scenarios.items[i]->terrain))
            return true;
    return false;
}

}  // namespace fuzz
