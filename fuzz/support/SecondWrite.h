#pragma once
// The two documented changes between a database's first and second write, after which a
// harness of a whole database compares from the second write:
// - a terrain that was never measured (made new, or read from a file before version 500)
//   has no span and no line-of-sight step of its own, and reading its section at the
//   current version recomputes both from the corners, replacing the step the file holds;
// - options that never reached their model and component lists (a file before version
//   109, or a section cut short before them) hold none, and reading the lists at the
//   current version first puts the default ones in;
// - a network record (a PDU, a packet, a station message or an interface definition) whose
//   user data the link leaves with more than one group: the next link empties such an
//   interface and gives it only the groups the record needs.

#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScnRep.h"
#include "network/CigiPkt.h"
#include "network/NetworkSection.h"
#include "network/PduRep.h"
#include "network/StnMsg.h"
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

// Both lists are empty only where their item was not read: its read adds the defaults.
inline bool optionsWithoutLists(const Database& db)
{
    return db.options.list_dml.count == 0 && db.options.list_cmp.count == 0;
}

template <class Record>
bool manyGroups(const BaseObj* record)
{
    const auto* r = dynamic_cast<const Record*>(record);
    return r && r->userData.get() && r->userData.get()->groupCount() > 1;
}

inline bool userDataTheLinkEmpties(const Database& db)
{
    const Networks* nets = databaseNetworks(const_cast<Database*>(&db));
    if (!nets)
        return false;
    for (const DArray<BaseObj>* list :
         {&nets->pduList.records, &nets->pduList.definitions.defs, &nets->packetList.records,
          &nets->packetList.definitions.defs, &nets->stnMsgList.messages})
        for (int i = 0; i < list->count; ++i)
            if (manyGroups<PduRep>(list->items[i]) || manyGroups<CigiPkt>(list->items[i]) ||
                manyGroups<StnMsg>(list->items[i]) || manyGroups<InterfaceDef>(list->items[i]))
                return true;
    return false;
}

inline bool changesAtSecondWrite(const Database& db)
{
    return holdsUnmeasuredTerrain(db) || optionsWithoutLists(db) || userDataTheLinkEmpties(db);
}

// The first writes a process has checked: those whose second write was the first, and
// those whose second write differed by a change the format makes there and whose third
// was the second. The round trip is the same for the same text (the process state is put
// back before each read), so a text met again is not read again; one of the second kind
// needs only the database that wrote it held against the change (on a grown corpus one
// input in six that reads whole is such a text met again).
struct CheckedWrites {
    CheckedTexts alike;
    CheckedTexts changedAtSecond;
};

// A whole database's round trip from its first write: again(text) reads a written text
// into a fresh database and writes it. The second write is the first, or, where the first
// database holds one of the changes above, the third is the second. The separator names the
// write in a failure's print-out. A first write that is the input itself (a file as the
// writer writes it) was read once already, as was a text the process has checked before.
template <class Again>
void checkDatabaseWrites(const Database& first, const std::string& once, Again again, const char* separator,
                         CheckedWrites& checked, std::string_view input = {})
{
    if (once == input)
        return;
    // One pass over the text for both tables.
    const CheckedTexts::Entry key = CheckedTexts::key(once);
    if (checked.alike.holds(key))
        return;
    // Whether the difference is allowed depends on the first database, not on the text.
    if (checked.changedAtSecond.holds(key)) {
        FUZZ_CHECK(changesAtSecondWrite(first), once + separator + again(once));
        return;
    }
    const std::string twice = again(once);
    if (twice == once) {
        checked.alike.add(key);
        return;
    }
    FUZZ_CHECK(changesAtSecondWrite(first), once + separator + twice);
    const std::string thrice = again(twice);
    FUZZ_CHECK(thrice == twice, twice + separator + thrice);
    checked.changedAtSecond.add(key);
}

}  // namespace fuzz
