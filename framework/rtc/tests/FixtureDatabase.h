#pragma once
// The test database of the fixtures, loaded into a database of the test's own whose id
// counter is the process's until the holder goes, so that what the test adds takes ids
// after the file's.
#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"

class FixtureDatabase {
public:
    FixtureDatabase() : previous_(idSetCounter(&db.idCounter)) { loaded = db.loadRt(ORV_FIXTURES_DIR, "rtdemo"); }
    ~FixtureDatabase() { idSetCounter(previous_); }
    FixtureDatabase(const FixtureDatabase&) = delete;
    FixtureDatabase& operator=(const FixtureDatabase&) = delete;

    Database db;
    int loaded = 0;

private:
    int* previous_;
};
