#pragma once
// The batch manager behind the loop's batch steps: the controller starts, steps,
// traces and ends batch runs through it, and reads its run counter.
#include "rtc/RtBatchDriver.h"
#include "simobjects/Ov_BatchMgr.h"

class BatchManagerDriver final : public RtBatchDriver {
public:
    void start() override { manager.start(); }
    int step(int second) override { return manager.step(second); }
    int next() override { return manager.next(); }
    void trace() override { manager.trace(); }
    int runCounter() const override { return manager.runCounter; }
    void resetEnabled() override { manager.resetAll(); }

    Ov_BatchMgr manager;
};
