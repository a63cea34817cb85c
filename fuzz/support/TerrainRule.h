#pragma once
// The one documented change between a database's first and second write: a terrain that
// was never measured (made new, or read from a file before version 500) has no span and
// no line-of-sight step of its own, and reading its section at the current version
// recomputes both from the corners, replacing the step the file holds. A harness of a
// whole database compares from the second write when the first database holds one.

#include <string>
#include <string_view>

#include "FuzzSupport.h"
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

// A whole database's round trip from its first write: again(text) reads a written text
// into a fresh database and writes it. The second write is the first, or, where the first
// database holds an unmeasured terrain, the third is the second. The separator names the
// write in a failure's print-out. A first write that is the input itself (a file as the
// writer writes it) was read once already, as was a text whose second write the process
// has found the same before.
template <class Again>
void checkDatabaseWrites(const Database& first, const std::string& once, Again again, const char* separator,
                         CheckedTexts& checked, std::string_view input = {})
{
    if (once == input || checked.holds(once))
        return;
    const std::string twice = again(once);
    if (twice == once) {
        checked.add(once);
        return;
    }
    // Whether the difference is allowed depends on the first database, not on the text:
    // such a text is not kept as checked.
    FUZZ_CHECK(holdsUnmeasuredTerrain(first), once + separator + twice);
    const std::string thrice = again(twice);
    FUZZ_CHECK(thrice == twice, twice + separator + thrice);
}

}  // namespace fuzz
