/*
 * Runs one receive-only cycle; a paused manager returns 1 before receiving, and status 6 leaves
 * lastCycleTime unchanged.
 */
#include "network/Ov_ClientMgr.h"

#include "simobjects/RunContext.h"

int Ov_ClientMgr::cycle(double t)
{
    if (paused)
        return 1;
    const int status = receive(t);
    startPass();
    if (status != 6) {
        lastCycleTime = runContext().simTime;
        oncePerSecondPasses(t, false);
        conditionPass();
        cyclePass();
    }
    return status;
}
