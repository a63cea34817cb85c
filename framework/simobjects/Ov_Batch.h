#pragma once
// One batch of a batch run at run time: the generated batch class decides at the end
// of every run whether the batch runs again, and steps once per simulated second
// while a run goes on. The batch manager starts, counts and chains the batches.
#include <cstdint>

#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_Timer.h"

class BatchRep;
class Ov_BatchMgr;

inline constexpr int kTypeBatch = 81;
// The monitor kind of batch traces; the monitor ring passes it in free run.
inline constexpr int kBatchTraceKind = 15;

class Ov_Batch : public Ov_Base, public Ov_Timer {
public:
    explicit Ov_Batch(int id = 0);
    ~Ov_Batch() override;

    // notify stays pure: the generated class answers it.
    int deactivate(int code) override;
    void trace(int mode) override;
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override;
    void relink() override {}

    // Once per whole simulated second of a run; 1 asks the controller to stop the run.
    virtual int step(int seconds) = 0;
    // At the end of each run: 1 ends the batch (its successor follows), 2 ends the
    // batch runs, anything else runs the batch again.
    virtual int cycle(Ov_BatchMgr* manager) = 0;

    // The batch start: 111 on the first one; a definition that skips the batch stops
    // it there; otherwise selected, counters and clock "start" anew, traced.
    void start();
    void reset();

    BatchRep* definition = nullptr;  // not owned
    Ov_ClockList clocks;
    int32_t spare = 0;
    int16_t selected = 0;
    int16_t started = 0;
    int32_t runCount = 0;
};
