/*
 * Saves and loads a timed object's parts in one fixed order, which must stay the same in both
 * functions, and notifies the object last, when all its parts are done.
 */
#include "simobjects/TimedRecord.h"

#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_ClockList.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"

void saveTimedRecord(Ov_Base& object, const Ov_Timer& timer, const Ov_CycleRate& rate, const Ov_ClockList& clocks,
                     SnapshotStream& s)
{
    // The qualified call skips any override, so an object's own save can call this function
    // without recursion.
    object.Ov_Base::save(s);
    timer.save(s);
    rate.save(s);
    clocks.save(s);
    object.notify(kNotifySaved, nullptr);
}

void loadTimedRecord(Ov_Base& object, Ov_Timer& timer, Ov_CycleRate& rate, Ov_ClockList& clocks, SnapshotStream& s)
{
    object.Ov_Base::load(s);
    timer.load(s);
    rate.load(s);
    clocks.load(s);
    object.notify(kNotifyLoaded, nullptr);
}
