#pragma once
// What the run loop asks of the batch manager. The batch manager implements it
// and the program installs it in the controller (Ov_RTC::batches); without one
// a database has no batch runs.

class RtBatchDriver {
public:
    // At every run start.
    virtual void start() = 0;
    // Once per tick in batch mode at the whole simulated seconds; 1 ends the run.
    virtual int step(int second) = 0;
    // After a stop: counts the run and selects the next one; 2 when none is left.
    virtual int next() = 0;
    // Once a second in batch mode.
    virtual void trace() = 0;
    virtual int runCounter() const = 0;
    // At the end of the program: every enabled batch back to its start.
    virtual void resetEnabled() = 0;

protected:
    ~RtBatchDriver() = default;
};
