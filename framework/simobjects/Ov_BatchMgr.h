#pragma once
// The controller's batch manager: one batch per generated batch class, bound to the
// definition of the same id. It starts the initial batches, steps and traces the
// current one during a run, and at the end of each run counts it and chooses the
// next run: the same batch, the successor its definition names, or none.
#include <cstdint>

#include "foundation/Array.h"

class Database;
class Ov_Batch;
class Ov_Value;
struct ClassEntry;

// What next answers besides the batch's own result.
inline constexpr int kBatchSuccessor = 1;
inline constexpr int kBatchNoRunLeft = 2;

class Ov_BatchMgr {
public:
    // Out of line: the batches are released where their class is complete.
    Ov_BatchMgr();
    ~Ov_BatchMgr();
    Ov_BatchMgr(const Ov_BatchMgr&) = delete;
    Ov_BatchMgr& operator=(const Ov_BatchMgr&) = delete;

    // One batch per valid entry of the class table, made by the factory and bound to the
    // database's batch of that id. A batch without definition is kept but never runs.
    void build(const Database* db, const ClassEntry* classes, Ov_Batch* (*factory)(int classCode));
    // At each simulation start.
    void start();
    void trace();
    // The current batch's step once per whole second; 0 when the second repeats.
    int step(int seconds);
    // At the end of each run; 2 when no run is left.
    int next();
    void notifyAll(int code, Ov_Value* value);
    void resetAll();
    Ov_Batch* findById(int id) const;
    Ov_Batch* findByName(const char* name) const;
    Ov_Batch* currentBatch();
    int count() const { return batches.count; }

    int32_t firstStart = 1;
    int32_t runCounter = 0;
    int32_t lastSecond = -1;
    DArray<Ov_Batch> batches;  // owned
    Ov_Batch* current = nullptr;

private:
    Ov_Batch* firstSelected() const;
    // Batches that can run: enabled and bound to a definition.
    static bool usable(const Ov_Batch* b);
};
