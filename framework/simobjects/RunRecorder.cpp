/*
 * Picks the installed recorder by its current mode, so at most one of the two look-ups answers at
 * a time.
 */
#include "simobjects/RunRecorder.h"

#include "simobjects/RunContext.h"

RunRecorder* activeRecorder()
{
    RunRecorder* r = runContext().recorder;
    return r && r->mode == RunRecorder::kRecord ? r : nullptr;
}

RunRecorder* activeReplayer()
{
    RunRecorder* r = runContext().recorder;
    return r && r->mode == RunRecorder::kReplay ? r : nullptr;
}
