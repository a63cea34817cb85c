/*
 * Carries one batch through start, reset and deactivation and sends its traces to the monitor.
 */
#include "simobjects/Ov_Batch.h"

#include "dbmodel/BatchRep.h"
#include "foundation/NumberFormat.h"
#include "simobjects/MonitorSink.h"
#include "simobjects/RunContext.h"

Ov_Batch::Ov_Batch(int id_) : Ov_Base(id_, kTypeBatch) { Ov_Timer::owner = this; }

Ov_Batch::~Ov_Batch() { clocks.clear(); }

Root* Ov_Batch::getDef() { return definition; }

int Ov_Batch::deactivate(int code)
{
    // The notify and the trace come first, while the batch still holds its event and its selected
    // flag.
    notify(kNotifyPreStop, nullptr);
    trace(-1);
    releaseEvent();
    selected = 0;
    return code;
}

void Ov_Batch::trace(int mode)
{
    // Batch traces go out whatever the GUI focuses; the ring lets them through in free run.
    RunContext& rc = runContext();
    if (!rc.monitor)
        return;
    MonitorTrace t;
    t.time = static_cast<int32_t>(rc.simTime);
    t.objectType = 15;
    t.kind = kBatchTraceKind;
    t.object = defName();
    t.value = mode;
    t.extra = fmtInt(runCount);
    rc.monitor->push(t);
}

void Ov_Batch::start()
{
    if (firstRun)
        notify(kNotifyFirstRun, nullptr);
    firstRun = 0;
    // A batch stopped here may have had its first-run notify but is not entered or selected;
    // Ov_BatchMgr::next reads selected afterwards.
    if (!definition || definition->isDisabled())
        return;
    selected = 1;
    disabled = 0;
    enter(currentEvent);
    // Cleared before the trace, which sends runCount as its extra text, so a start trace shows 0.
    runCount = 0;
    started = 0;
    clocks.clear();
    clocks.start("start");
    trace(1);
    started = 1;
}

void Ov_Batch::reset()
{
    enter(currentEvent);
    runCount = 0;
    started = 0;
    clocks.clear();
    clocks.start("start");
}
