#pragma once
// A database made once for every input of a harness and reset as a fresh one for each:
// making one builds every section and the default classes, which took more of an input's
// time than reading a small file.

#include <string>

#include "FuzzSupport.h"
#include "dbmodel/Database.h"
#include "dbmodel/ScenarioDate.h"
#include "terrain/TileLayer.h"

namespace fuzz {

// The process state of resetProcessState, and the tile layers' access token, which a
// database's read sets for the whole process and a file without a tile layer then saves.
// The scenario dates' clock stands still: a scenario dated from the clock takes the time
// of its read, and two reads of one input a second apart (the input's and a fresh
// database's) would write two dates.
inline void resetDatabaseProcessState()
{
    resetProcessState();
    TileLayer::setAccessToken(TileLayer::kDefaultAccessToken);
    // 2026-12-31 00:00:00 UTC.
    scnSetClock([] { return int64_t{1798675200}; });
}

// For one input: the database as a fresh one made where this stands (the process's
// counters put back, then reset, which takes ids and random draws as the constructor takes
// them), and cleared at the end, so that what the input read is freed within it and the
// fuzzer's count of allocations and frees still matches. A database a harness hands here
// is a new one or one the FreshDatabase before cleared: it holds no records that a clear
// would have to free before the counters are put back.
class FreshDatabase {
public:
    explicit FreshDatabase(Database& db) : db_(db)
    {
        resetDatabaseProcessState();
        db_.reset();
    }
    ~FreshDatabase() { db_.clear(); }
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

private:
    Database& db_;
};

// A first write held against what a database made for the input alone writes from the
// same bytes, as a program reads its first file: a leftover of the reset that doubles alike
// in both passes of the round trip shows here. read(db) reads the input into db (1 when
// it loads), write(db) writes it. Making a database costs more than most inputs, so each
// first write is held against one once.
template <class Read, class Write>
void checkAgainstFresh(CheckedTexts& alike, const std::string& once, Read read, Write write)
{
    if (alike.holds(once))
        return;
    resetDatabaseProcessState();
    std::string fresh;
    {
        Database db;
        FUZZ_CHECK(read(db) == 1, once);
        fresh = write(db);
    }
    FUZZ_CHECK(fresh == once, once + "\n-- a fresh database wrote --\n" + fresh);
    alike.add(once);
}

}  // namespace fuzz
