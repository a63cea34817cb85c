#pragma once
// The controller's list of every run-time scenario of the program, one per scenario
// class of the generated code; it owns them.
#include <cstdint>

#include "foundation/Array.h"

class Database;
class Ov_Scenario;
class SnapshotStream;

// One record of the generated scenario class table; valid 0 ends the table.
struct ScenarioClass {
    int32_t valid = 0;
    int32_t classId = 0;
    char name[80] = {};
};

class Ov_ScenarioList : public DArray<Ov_Scenario> {
public:
    // The generated class table and factory.
    using Factory = Ov_Scenario* (*)(int classId);

    Ov_Scenario* build(Database* db, const char* name, const ScenarioClass* table, Factory make);
    Ov_Scenario* find(const char* name) const;
    Ov_Scenario* findById(int id) const;
    void bindAll();
    void deactivateAll();
    void resetAll();
    void saveAll(SnapshotStream& s);
    void loadAll(SnapshotStream& s);
    void relinkAll();
};
